/*
 * Dialog listing one row per print-font slot: a sample label drawn in the slot's font and colour,
 * and a change button beside it. The change button runs a font chooser and then a colour chooser.
 * It writes the results straight into the caller's CFont and COLORREF arrays, so closing the
 * dialog has nothing left to apply. Both arrays are indexed 0 to kPrintFontCount - 1, so each must
 * hold at least that many entries and must outlive the dialog.
 */
#include "treeview/CPrintFontDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ColorChoice.h"
#include "platform/desktop/CFont.h"
#include "platform/base/ColorRef.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "treeview/FontChoice.h"

namespace {

// Row labels, indexed like the caller's font and colour arrays; the array bound ties their count
// to kPrintFontCount.
const char* const kNames[kPrintFontCount] = {"トップ階層", "第１階層", "第２階層", "第３階層", "第４階層",
                                             "第５階層",   "その他の階層", "テキスト", "ヘッダ",   "フッタ"};

}  // namespace

CPrintFontDlg::CPrintFontDlg(wxWindow* parent, CFont* fonts, COLORREF* colours)
    : wxDialog(parent, wxID_ANY, CP932ToWx("印刷用フォントの設定")), m_pFonts(fonts), m_pColors(colours) {
  // Two columns, sample and then button, with 6 pixels between rows and 12 between columns; column
  // 0 takes any extra width.
  auto* grid = new wxFlexGridSizer(2, 6, 12);
  grid->AddGrowableCol(0);
  for (int i = 0; i < kPrintFontCount; ++i) {
    m_samples[i] = new wxStaticText(this, SampleId(i), CP932ToWx(kNames[i]));
    grid->Add(m_samples[i], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxButton(this, ChangeId(i), CP932ToWx("変更")), 0, wxALIGN_CENTER_VERTICAL);
    // i is captured by value, so each button edits only its own slot even though one loop builds
    // them all.
    Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { OnChange(i); }, ChangeId(i));
    ShowSample(i);
  }
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxEXPAND | wxALL, 8);
  // One button only: every change is already in the caller's fonts.
  auto* close = new wxButton(this, IDOK, CP932ToWx("閉じる"));
  close->SetDefault();
  top->Add(close, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(top);
  // Enter and Escape both end with IDOK, because no change can be undone.
  SetAffirmativeId(IDOK);
  SetEscapeId(IDOK);
}

void CPrintFontDlg::ShowSample(int index) {
  // A slot without a font keeps the label's default font, but its colour is still applied.
  if (m_pFonts[index].HasFont()) m_samples[index]->SetFont(m_pFonts[index].GetWxFont());
  m_samples[index]->SetForegroundColour(ColorRefToWx(m_pColors[index]));
  m_samples[index]->Refresh();
}

void CPrintFontDlg::OnChange(int index) {
  CFont& font = m_pFonts[index];
  LOGFONT lf{};
  // Cancelling the font chooser returns before the colour chooser, so the slot's font and colour
  // both stay as they were.
  if (!ChooseLogFont(this, font, lf)) return;
  // GTK's font chooser offers no text colour: the colour chooser follows it, and cancelling that
  // keeps the colour the font had.
  ChooseColorRef(this, m_pColors[index]);
  // The old font object is released before being rebuilt from the chosen LOGFONT.
  font.DeleteObject();
  font.CreateFontIndirect(&lf);
  ShowSample(index);
  // A larger or smaller font changes the label's size, so the layout and dialog size are
  // recomputed.
  Layout();
  Fit();
}

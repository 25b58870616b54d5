// Printing the outline from the tree pane: the print job, its preview, page setup, and the print
// fonts of the settings.
#include <wx/print.h>
#include <wx/printdlg.h>

#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "app/OptionsEdit.h"
#include "foundation/CPrintMargins.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/CTextOutputOptions.h"
#include "model/Footnotes.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/base/MulDiv.h"
#include "platform/framework/PrinterSettings.h"
#include "treeview/COwnerListBox.h"
#include "treeview/CPrnFormDlg.h"
#include "treeview/CTrView.h"
#include "treeview/CTreePrintPreview.h"
#include "treeview/CTreePrintout.h"

namespace {

// One settings section for each print font. Index i names the same section when LoadPrintFonts
// reads and when SavePrintFonts writes, so the array order must match the font indices.
const char* const kFontSections[kPrintFontCount] = {
    "PrintFont0", "PrintFont1",    "PrintFont2",      "PrintFont3",     "PrintFont4",
    "PrintFont5", "PrintFont6",    "PrintFontText",   "PrintFontHeader", "PrintFontFooter"};

// The face used whenever a section holds no font of its own, and the face of the header and footer
// fonts made in the old format.
const char kDefaultFace[] = "ＭＳ ゴシック";

// The font again with its height and width taken from the screen's resolution to the printer's.
void ScaleFont(CFont& font, int ppiX, int ppiY) {
  LOGFONT lf;
  if (!font.GetLogFont(&lf)) return;
  // Height and width are scaled by printer pixels per inch over screen pixels per inch. For
  // example, a height of 16 at 96 screen ppi and 600 printer ppi becomes MulDiv(16, 600, 96) =
  // 100. If GetLogFont fails, the font is left unchanged.
  const int screen = CFont::GetScreenPPI();
  lf.lfHeight = MulDiv(lf.lfHeight, ppiY, screen);
  lf.lfWidth = MulDiv(lf.lfWidth, ppiX, screen);
  font.CreateFontIndirect(&lf);
}

}  // namespace

int CTrView::LoadPrintFonts(CFont* fonts, COLORREF* colours, int ppiX, int ppiY) {
  int zoom = ReadSetting(Settings::Print::FontZoom);
  // When the first section has no face name, zoom is forced to 2. Default sizes are then 22 for
  // the text fonts and 12 for the header and footer fonts.
  if (ReadSetting(InSection(Settings::Font::FaceName, kFontSections[0]), "").IsEmpty()) zoom = 2;
  // With zoom 2, every font is loaded and scaled to the printer whenever ppiY is positive.
  // Otherwise the fonts from before the header come in with a default of 64 and are not scaled.
  // The flag passed to LoadProfileFont is TRUE only for the indices up to kPrintFontLevel6.
  for (int i = 0; i < kPrintFontCount; ++i) {
    const bool level = i <= kPrintFontLevel6;
    const bool band = i >= kPrintFontHeader;
    if (zoom == 2) {
      LoadProfileFont(fonts[i], kFontSections[i], kDefaultFace, band ? 12 : 22, level ? TRUE : FALSE);
      if (ppiY > 0) ScaleFont(fonts[i], ppiX, ppiY);
    } else if (!band) {
      LoadProfileFont(fonts[i], kFontSections[i], kDefaultFace, 64, level ? TRUE : FALSE);
    } else {
      // The old format kept no header and footer fonts: they are made with the defaults.
      fonts[i].CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0x30, kDefaultFace);
      if (ppiY > 0) ScaleFont(fonts[i], ppiX, ppiY);
    }
  }
  // Colours are read for every index, whatever the zoom is.
  for (int i = 0; i < kPrintFontCount; ++i)
    colours[i] = static_cast<COLORREF>(ReadSetting(Settings::Print::PrintFontColor, i));
  // The zoom is returned so that the caller can tell which size convention the fonts follow.
  return zoom;
}

// Without an application object, nothing is written. Otherwise the zoom, each font in its own
// section, and each colour by index are stored.
void CTrView::SavePrintFonts(const CFont* fonts, const COLORREF* colours, int zoom) {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  WriteSetting(Settings::Print::FontZoom, zoom);
  for (int i = 0; i < kPrintFontCount; ++i) SaveProfileFont(fonts[i], kFontSections[i]);
  for (int i = 0; i < kPrintFontCount; ++i)
    WriteSetting(Settings::Print::PrintFontColor, i, static_cast<int>(colours[i]));
}

// Gathers the program settings, the pane's print fields and the document's header and footer, if
// there is a document. The fonts are loaded only so that the colours get filled in; the CFont
// array is then discarded.
TreePrintSettings CTrView::GetPrintSettings() const {
  TreePrintSettings settings;
  settings.bunsho = ReadSetting(Settings::Print::Bunsho);
  settings.page = ReadSetting(Settings::Print::Page);
  settings.lineHeight = ReadSetting(Settings::Print::LineHeight);
  settings.pageMode = ReadSetting(Settings::Print::PageMode);
  settings.titleMargin = ReadSetting(Settings::Print::TitleMargin);
  settings.checkPrint = ReadSetting(Settings::Print::CheckPrint);
  settings.checkBmp = ReadSetting(Settings::Print::CheckBmp);
  settings.checkText = m_strMarkCheck;
  settings.fontRel = ReadSetting(Settings::Print::FontRel);
  settings.tabSpace = ReadSetting(Settings::View::TabNo);
  settings.columns = m_nPrintColumns;
  settings.indent = m_bPrintIndent;
  settings.indentSho = m_bPrintIndentSho;
  settings.treeColor = m_bPrintTreeColor;
  // chapterDisplay and showNumbers follow what the list box currently shows. Without a list box,
  // both are false.
  settings.chapterDisplay = m_pListBox && m_pListBox->m_nTreeMode == 1;
  settings.showNumbers = m_pListBox && m_pListBox->m_bShowSho;
  if (CKestavonDoc* doc = GetDocument()) {
    const CDocProperties& properties = doc->GetTree().GetProperties();
    settings.header = properties.m_strHeader;
    settings.footer = properties.m_strFooter;
    settings.headerLine = properties.m_bHeaderLine;
    settings.footerLine = properties.m_bFooterLine;
    settings.titleFirstLine = properties.m_bAutoTitle;
  }
  CFont fonts[kPrintFontCount];
  LoadPrintFonts(fonts, settings.colours, 0, 0);
  return settings;
}

std::unique_ptr<CTreePrintout> CTrView::MakePrintout() {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return nullptr;
  doc->CommitTextArea();
  CTextOutputOptions options;
  options.Load();
  // The printout works on a copy of the tree, so pruning, footnote conversion and expanding never
  // touch the document.
  auto model = std::make_unique<ATREE>(doc->GetTree());
  const BOOL filtered = model->GetCheckFilter() != 0;
  int start = SelectedItem();
  // Printing starts at the selected item only when m_bPrintSelected is set and no check filter is
  // on; otherwise it starts at 0.
  if (start < 0 || !m_bPrintSelected || filtered) start = 0;
  if (!ReadSetting(Settings::Print::DellineOut) || filtered) {
    // PruneForPrint may move start. When it leaves nothing to print, a message appears and no
    // printout is made.
    if (!model->PruneForPrint(&start)) {
      AfxMessageBox("印刷対象ツリーがありません");
      return nullptr;
    }
  }
  ConvertFootnotes(*model, options);
  // Every item prints, folded or not: the copy shows them all, so each has its row.
  model->ExpandAll(0);
  model->MakeTreeData();
  // end is one past the last printed item. For example, with a selected start of 3 whose subtree
  // covers 3 to 6, GetNextSibling gives 7.
  const int end = m_bPrintSelected && !filtered ? model->GetNextSibling(start, TRUE) : model->GetDirDataCount();
  return std::make_unique<CTreePrintout>(std::move(model), start, end, GetPrintSettings());
}

void CTrView::OnFilePrint(wxCommandEvent&) {
  std::unique_ptr<CTreePrintout> printout = MakePrintout();
  if (!printout) return;
  wxPrintDialogData data(GetAppPrintData());
  wxPrinter printer(&data);
  // The print data is stored back for the next job only when printing succeeds.
  if (printer.Print(this, printout.get(), true)) GetAppPrintData() = printer.GetPrintDialogData().GetPrintData();
}

void CTrView::OnFilePrintPreview(wxCommandEvent&) {
  std::unique_ptr<CTreePrintout> preview = MakePrintout();
  if (!preview) return;
  // The preview takes two printouts, one to display and one to print from the preview. Both are
  // built separately, and CTreePrintPreview receives them through release.
  std::unique_ptr<CTreePrintout> print = MakePrintout();
  wxPrintDialogData data(GetAppPrintData());
  auto* printPreview = new CTreePrintPreview(preview.release(), print.release(), &data);
  // A preview that fails to initialise is deleted, and no frame opens.
  if (!printPreview->IsOk()) {
    delete printPreview;
    return;
  }
  // The frame is parented on the main frame and shown without being modal, so this method returns
  // while the preview stays open.
  auto* frame = new CTreePreviewFrame(printPreview, AfxGetMainFrameWindow(), CP932ToWx("印刷プレビュー"));
  frame->Initialize();
  frame->Show();
}

void CTrView::OnFilePageSetup(wxCommandEvent&) {
  CPrintMargins margins;
  // The margins are loaded from the "Print" section. PageSetup then handles the dialog.
  margins.Load("Print");
  margins.PageSetup(this);
}

void CTrView::OnPrintFormat(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  doc->CommitTextArea();
  CFont fonts[kPrintFontCount];
  COLORREF colours[kPrintFontCount];
  LoadPrintFonts(fonts, colours, 0, 0);
  const CString settingsPath = CTextOutputOptions::GetSettingsPath();
  const CDocProperties& properties = doc->GetTree().GetProperties();
  CPrnFormDlg dialog(this);
  dialog.LoadSettings(settingsPath);
  dialog.m_bHLine = properties.m_bHeaderLine;
  dialog.m_bFLine = properties.m_bFooterLine;
  dialog.m_bCheckFilter = doc->GetTree().GetCheckFilter() != 0 ? 1 : 0;
  // With a check filter on, printing only the selection is shown as off. This matches
  // MakePrintout, which ignores the selection under a filter.
  dialog.m_bSelected = dialog.m_bCheckFilter ? 0 : m_bPrintSelected;
  dialog.m_strHeader = properties.m_strHeader;
  dialog.m_strFooter = properties.m_strFooter;
  dialog.m_pFonts = fonts;
  dialog.m_pColors = colours;
  // Called after all the fields are set, so that the dialog opens showing them.
  dialog.TransferDataToWindow();
  if (dialog.ShowModal() != IDOK) return;
  // A failed save shows a warning, but the fonts and the fields are still stored.
  if (!dialog.SaveSettings(settingsPath)) AfxMessageBox("印刷設定を保存できませんでした", MB_ICONEXCLAMATION);
  // The dialog has stored the zoom of screen sizes, in which its font dialog edits them.
  SavePrintFonts(fonts, colours, 2);
  // These layout choices are kept only in the pane's members; nothing here writes them to the
  // settings.
  m_bPrintSelected = dialog.m_bSelected;
  m_nPrintColumns = dialog.m_nDangumi;
  m_bPrintIndent = dialog.m_bIndent;
  m_bPrintIndentSho = dialog.m_bIndentSho;
  m_bPrintTreeColor = dialog.m_bTreeColor;
  // The header and footer are kept in the document, outside its undo history.
  OptionsEdit edit(*doc);
  CDocProperties& stored = edit.Properties();
  stored.m_bHeaderLine = dialog.m_bHLine;
  stored.m_bFooterLine = dialog.m_bFLine;
  stored.m_strHeader = dialog.m_strHeader;
  stored.m_strFooter = dialog.m_strFooter;
}

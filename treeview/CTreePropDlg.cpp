/*
 * Builds a two-column grid of labelled choices for the title output and the category to set on the
 * trees below one tree, and moves the picks to and from m_nOutput and m_nCategory. The first entry
 * of each choice stands for -1 in its member, so each stored value is its selection minus one.
 */
#include "treeview/CTreePropDlg.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "model/CCategoryArray.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"

namespace {

constexpr const char* kOutputs[] = {"変更無し", "章立て文字付きタイトル", "章立て文字無しタイトル",
                                    "タイトル無し（テキストのみ）", "出力しない"};

wxChoice* AddChoice(wxWindow* dialog, wxSizer* grid, int id, const char* label) {
  grid->Add(new wxStaticText(dialog, wxID_ANY, CP932ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
  auto* choice = new wxChoice(dialog, id);
  grid->Add(choice, 1, wxEXPAND);
  return choice;
}

}  // namespace

CTreePropDlg::CTreePropDlg(wxWindow* parent, const CCategoryArray& categories)
    : wxDialog(parent, wxID_ANY, CP932ToWx("配下のツリーの属性変更")) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 8, 8);
  grid->AddGrowableCol(1);
  wxChoice* output = AddChoice(this, grid, IDC_OUTPUT, "タイトル出力設定(&T):");
  for (const char* text : kOutputs) output->Append(CP932ToWx(text));
  wxChoice* category = AddChoice(this, grid, IDC_CATEGORY, "カテゴリ(&C):");
  category->Append(CP932ToWx("変更無し"));
  category->Append(CP932ToWx("未設定"));
  // Category k goes to selection k + 1, after the two leading entries: m_nCategory 0 is selection
  // 1, and category 2 is selection 3.
  for (int k = 1; k <= categories.GetCount(); ++k) category->Append(CP932ToWx(categories.GetName(k).str()));
  top->Add(grid, 0, wxALL | wxEXPAND, 10);
  top->Add(CreateOkCancelButtons(this), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 10);
  SetSizerAndFit(top);
}

bool CTreePropDlg::TransferDataToWindow() {
  // m_nOutput values -1 to 3 map to selections 0 to 4, which are the five kOutputs entries in
  // order.
  static_cast<wxChoice*>(FindWindow(IDC_OUTPUT))->SetSelection(m_nOutput + 1);
  static_cast<wxChoice*>(FindWindow(IDC_CATEGORY))->SetSelection(m_nCategory + 1);
  return true;
}

bool CTreePropDlg::TransferDataFromWindow() {
  m_nOutput = static_cast<wxChoice*>(FindWindow(IDC_OUTPUT))->GetSelection() - 1;
  m_nCategory = static_cast<wxChoice*>(FindWindow(IDC_CATEGORY))->GetSelection() - 1;
  return true;
}

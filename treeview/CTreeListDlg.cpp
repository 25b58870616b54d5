/*
 * Shows a list of trees in a report list with each tree's own title and its two times, and below
 * it the selected tree's path and text. Rows are inserted in the order of m_items, so a row number
 * is also an index into m_items. Selecting a row, by the user or through ShowRow, fills the path
 * line and the text box. The jump button, or activating a row, looks the selected row's path up in
 * the tree, stores the result in m_nResult and ends the dialog with wxID_OK.
 */
#include "treeview/CTreeListDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "model/ATREE.h"
#include "model/CDirData.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/DialogButtons.h"

namespace {

// The item's own title: the path's last part, cut before a 0x02 byte when it holds one.
CString OwnTitle(const CString& path) {
  // Takes the part after the last 0x01, or the whole path when there is none (ReverseFind gives
  // -1, so Mid starts at 0); for example, parts A, 0x01, B, 0x02, c give B.
  CString title = path.Mid(path.ReverseFind('\x01') + 1);
  const int cut = title.ReverseFind('\x02');
  return cut >= 0 ? title.Left(cut) : title;
}

}  // namespace

CTreeListDlg::CTreeListDlg(wxWindow* parent, const std::vector<const CDirData*>& items, const ATREE& tree)
    : wxDialog(parent, wxID_ANY, CP932ToWx("最新更新ツリー一覧"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_items(items),
      m_tree(tree) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListCtrl(this, IDC_LIST, wxDefaultPosition, wxSize(460, 220),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  top->Add(m_list, 1, wxALL | wxEXPAND, 10);
  m_path = new wxStaticText(this, IDC_PATH, wxEmptyString);
  top->Add(m_path, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  m_text = new wxTextCtrl(this, IDC_TEXT, wxEmptyString, wxDefaultPosition, wxSize(460, 140),
                          wxTE_MULTILINE | wxTE_READONLY);
  top->Add(m_text, 1, wxALL | wxEXPAND, 10);
  top->Add(CreateOkCancelButtons(this), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 10);
  // OK and Cancel are relabelled, and OK is bound to OnJump below, which takes the place of wx's
  // own OK handling.
  if (auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK))) ok->SetLabel(CP932ToWx("ジャンプ"));
  if (auto* cancel = dynamic_cast<wxButton*>(FindWindow(wxID_CANCEL))) cancel->SetLabel(CP932ToWx("閉じる"));
  SetSizerAndFit(top);
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CTreeListDlg::OnItemChanged, this);
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CTreeListDlg::OnActivated, this);
  Bind(wxEVT_BUTTON, &CTreeListDlg::OnJump, this, wxID_OK);
}

// Drops the first part of the path and joins the rest with " > ": parts R, A, B split at 0x01 give
// "A > B", and a path without 0x01 stays whole.
CString CTreeListDlg::PathLabel(const CString& path) {
  const int first = path.Find('\x01');
  CString label = first < 0 ? path : path.Mid(first + 1);
  label.Replace("\x01", " > ");
  return label;
}

bool CTreeListDlg::TransferDataToWindow() {
  if (!m_strCaption.IsEmpty()) SetTitle(CP932ToWx(m_strCaption.str()));
  // ClearAll removes the columns as well as the rows, so a later exchange appends the three
  // columns again without doubling them.
  m_list->ClearAll();
  m_list->AppendColumn(CP932ToWx("タイトル"), wxLIST_FORMAT_LEFT, 100);
  m_list->AppendColumn(CP932ToWx("更新時間"), wxLIST_FORMAT_LEFT, 100);
  m_list->AppendColumn(CP932ToWx("参照時間"), wxLIST_FORMAT_LEFT, 100);
  for (size_t i = 0; i < m_items.size(); ++i) {
    const CDirData* item = m_items[i];
    // Each row is inserted at position i, so row i stays m_items[i]; ShowRow and OnJump rely on
    // this.
    const long row = m_list->InsertItem(static_cast<long>(i), CP932ToWx(OwnTitle(item->m_strPath.Get()).str()));
    m_list->SetItem(row, 1, CP932ToWx(item->GetUpdateTimeText(FALSE).str()));
    m_list->SetItem(row, 2, CP932ToWx(item->GetDisplayTimeText(FALSE).str()));
  }
  // Each column as wide as its contents, but not narrower than its heading: short titles would
  // cut "タイトル" to "タイ".
  for (int column = 0; column < 3; ++column) {
    m_list->SetColumnWidth(column, wxLIST_AUTOSIZE);
    const int contents = m_list->GetColumnWidth(column);
    m_list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    m_list->SetColumnWidth(column, std::max(contents, m_list->GetColumnWidth(column)));
  }
  if (!m_items.empty()) ShowRow(0);
  return true;
}

void CTreeListDlg::ShowRow(int row) {
  if (row < 0 || row >= static_cast<int>(m_items.size())) return;
  // Selecting the row raises the selection event, which calls ShowRow again. The state is set only
  // while the row is unselected, so that nested call does not set it a second time.
  if (!(m_list->GetItemState(row, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)) {
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  m_list->EnsureVisible(row);
  const CDirData* item = m_items[static_cast<size_t>(row)];
  m_path->SetLabel(CP932ToWx(PathLabel(item->m_strPath.Get()).str()));
  // ChangeValue sends no text-change event, and moving the caret to 0 makes the text show from its
  // beginning.
  m_text->ChangeValue(CP932ToWx(item->GetText().str()));
  m_text->SetInsertionPoint(0);
}

void CTreeListDlg::OnItemChanged(wxListEvent& event) { ShowRow(static_cast<int>(event.GetIndex())); }

// Activating a row jumps just as the button does, because OnJump reads the selected row and not
// the event.
void CTreeListDlg::OnActivated(wxListEvent&) {
  wxCommandEvent jump;
  OnJump(jump);
}

void CTreeListDlg::OnJump(wxCommandEvent&) {
  // With no row selected, the dialog stays open.
  const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (row < 0 || row >= static_cast<long>(m_items.size())) return;
  m_nResult = m_tree.FindPath(m_items[static_cast<size_t>(row)]->m_strPath);
  EndModal(wxID_OK);
}

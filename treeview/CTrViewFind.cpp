// Find and replace over the outline from the tree pane: find, find next and previous, the search
// list, replace in trees, and the jump to an item that they and the mark commands share.
#include <wx/event.h>
#include <wx/utils.h>

#include "app/CFindListDlg.h"
#include "app/CKestavonDoc.h"
#include "app/OutlineEdit.h"
#include "app/CRepDlg.h"
#include "app/CSearchDlg.h"
#include "app/SearchSupport.h"
#include "model/CDirData.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "treeview/COwnerListBox.h"
#include "treeview/CTrView.h"

namespace {

// Shown by a message box when a find, a find previous or a search list ends with no hit.
constexpr char kNotFound[] = "見つかりません";

}  // namespace

// The item becomes the document's current tree even when nothing else changes; an index outside
// the outline is ignored.
void CTrView::JumpToTree(int item) {
  CKestavonDoc* doc = GetDocument();
  if (!doc || !m_pListBox) return;
  const ATREE& tree = doc->GetTree();
  if (item < 0 || item >= tree.GetDirDataCount()) return;
  doc->SetCurrentTree(item);
  // A hidden item (view 0) is first made visible, and the list is rebuilt with it selected,
  // because it has no row yet.
  if (tree.GetView(item) == 0) {
    doc->ShowTree(item);
    RefillList(tree.GetRows().GetRowIndex(item));
    UpdateStatusBar();
    return;
  }
  // An item that is already the list's selection needs no new row and no view update.
  if (m_pListBox->GetCurTree() == item) return;
  m_pListBox->SetCurSel(tree.GetRows().GetRowIndex(item));
  UpdateStatusBar();
  doc->UpdateAllViews(nullptr);
}

// Puts the caret at the start of the text pane, or at its last character (0 for an empty text,
// where length 0 gives -1), sends the command to the pane's view so the search goes on inside the
// text, activates that view and clears the found-in-text flag.
void CTrView::HandHitToText(bool fromEnd, int command) {
  CKestavonDoc* doc = GetDocument();
  CFrameWnd* frame = GetParentFrame();
  CTextPane* text = doc ? doc->GetTextView() : nullptr;
  if (!text) return;
  CView& view = text->GetPaneView();
  const long caret = fromEnd ? std::max(text->GetPaneTextLength() - 1, 0L) : 0;
  text->SetTextSelection(caret, caret);
  wxCommandEvent event(wxEVT_MENU, command);
  view.GetEventHandler()->ProcessEvent(event);
  if (frame) frame->SetActiveView(&view);
  doc->GetSearch().ClearFoundInText();
}

// A negative index means no item matched.
void CTrView::ShowFoundTree(int found) {
  if (found < 0) {
    AfxMessageBox(kNotFound);
    return;
  }
  JumpToTree(found);
  // A hit in the item's text rather than its title is then selected in the text pane, searching
  // forward from its start.
  if (GetDocument()->GetTree().GetSearch().GetFoundInText()) HandHitToText(false, ID_WORK_FIND_SELECT);
}

// Copies every option of the dialog into the document's search and shows the search text in the
// find box.
void CTrView::TakeSearchOptions(const CSearchDlg& dialog) {
  OutlineSearch& search = GetDocument()->GetSearch();
  search.SetSearchText(dialog.m_strSearch);
  ShowInFindBox(dialog.m_strSearch);
  search.SetSearchOptions(dialog.m_bCase, dialog.m_bWidth, dialog.m_nMulti);
  search.SetSearchTargets(dialog.m_bTitle, dialog.m_bTextArea, dialog.m_bLink);
  search.SetRegExpSearch(dialog.m_bRegExp);
  search.SetCategoryFilter(dialog.m_nCategory);
  search.SetUpdateRange(DateLimit(dialog.m_timeFrom), DateLimit(dialog.m_timeTo));
}

void CTrView::OnEditFind(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  const ATREE& tree = doc->GetTree();
  CSearchDlg dialog(wxGetTopLevelParent(this), CSearchDlg::kTreeMode, &tree.GetProperties().GetCategories());
  doc->CommitTextArea();
  if (dialog.ShowModal() != wxID_OK) return;
  TakeSearchOptions(dialog);
  doc->CommitTextArea();
  int found = -1;
  // The search starts from item 0; when the guarded run does not complete, nothing is shown.
  if (!RunGuardedSearch([&] { found = doc->GetSearch().FindText(tree, 0, TRUE); })) return;
  ShowFoundTree(found);
}

void CTrView::OnFindNext(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  doc->CommitTextArea();
  const ATREE& tree = doc->GetTree();
  int found = -1;
  // The search starts from the current item, with FALSE where the find command passes TRUE.
  if (!RunGuardedSearch([&] { found = doc->GetSearch().FindText(tree, doc->GetCurrentTree(), FALSE); })) return;
  ShowFoundTree(found);
}

void CTrView::OnFindPrev(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  doc->CommitTextArea();
  const ATREE& tree = doc->GetTree();
  // Starts one item before the current one, clamped to 0: current 5 gives 4, current 0 gives 0.
  const int start = std::max(doc->GetCurrentTree() - 1, 0);
  int found = -1;
  if (!RunGuardedSearch([&] { found = doc->GetSearch().FindTextBackward(tree, start); })) return;
  if (found < 0) {
    AfxMessageBox(kNotFound);
    return;
  }
  JumpToTree(found);
  // The caret goes to the end of the text so the backward search in the pane finds the last hit
  // first.
  if (tree.GetSearch().GetFoundInText()) HandHitToText(true, ID_EDIT_FIND_PREV);
}

void CTrView::OnUpdateFindNext(wxUpdateUIEvent& event) {
  CKestavonDoc* doc = GetDocument();
  event.Enable(doc && doc->GetTree().GetSearch().HasSearchCondition());
}

void CTrView::OnSearchList(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  const ATREE& tree = doc->GetTree();
  CSearchDlg dialog(wxGetTopLevelParent(this), CSearchDlg::kListMode, &tree.GetProperties().GetCategories());
  doc->CommitTextArea();
  // A non-empty selection in the text pane replaces the dialog's search text.
  if (CTextPane* text = doc->GetTextView()) {
    const CString selected = text->GetPaneSelText();
    if (!selected.IsEmpty()) dialog.m_strSearch = selected;
  }
  if (dialog.ShowModal() != wxID_OK) return;
  TakeSearchOptions(dialog);
  doc->CommitTextArea();
  // With select only, the list starts at the current item (0 when there is none), otherwise at the
  // top.
  const int start = dialog.m_bSelectOnly ? std::max(doc->GetCurrentTree(), 0) : 0;
  std::vector<const CDirData*> hits;
  if (!RunGuardedSearch([&] { doc->GetSearch().FindAllText(tree, start, hits); })) return;
  if (hits.empty()) {
    AfxMessageBox(kNotFound);
    return;
  }
  CFindListDlg list(wxGetTopLevelParent(this), &tree, &doc->GetSearch(), std::move(hits));
  // m_nResult is the chosen item; m_bFound tells whether its hit lies in the text.
  if (list.ShowModal() != wxID_OK) return;
  JumpToTree(list.m_nResult);
  if (list.m_bFound) HandHitToText(false, ID_WORK_FIND_SELECT);
}

void CTrView::OnEditReplace(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  CRepDlg dialog(wxGetTopLevelParent(this), FALSE);
  if (dialog.ShowModal() != wxID_OK) return;
  const int item = doc->GetCurrentTree();
  // A current item that is missing or outside the outline stops the replace after the dialog.
  if (item < 0 || item >= doc->GetTree().GetDirDataCount()) return;
  wxBusyCursor wait;
  // What the user typed goes into the item first, so the replace covers it and the text pane's
  // reload cannot put the old text back over the replaced one.
  OutlineEdit edit(*doc);
  ATREE& tree = edit.Tree();
  int count = 0;
  // A replace that fails (a pattern, memory) leaves the outline as it was, its rows rebuilt.
  const bool ran = RunGuardedSearch([&] {
    count = tree.GetSearch().ReplaceInTrees(tree, item, dialog.m_strFind, dialog.m_strReplace, dialog.m_bTextArea,
                                            dialog.m_bRegExp);
  });
  // Whatever it finds, a replace that ran leaves its step and the modified mark.
  if (ran) edit.CountAsDone();
  // -1 refills the list with no row index given.
  RefillList(-1);
  UpdateStatusBar();  // the current item's title may be new
  edit.End();
  // A failed replace shows no report.
  if (!ran) return;
  // With regular expressions no count is shown.
  if (dialog.m_bRegExp) {
    AfxMessageBox("置換を完了しました");
    return;
  }
  CString report;
  report.Format("%d個を置換しました", count);
  AfxMessageBox(report);
}

void CTrView::OnUpdateEditReplace(wxUpdateUIEvent& event) {
  CKestavonDoc* doc = GetDocument();
  // Enabled whenever the document has a current item.
  event.Enable(doc && doc->GetCurrentTree() >= 0);
}

// Going back and forward among the items shown before, the lists of the recently updated and
// recently displayed items, and the jump to the item named on the command line.
#include <wx/event.h>

#include <optional>

#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "platform/desktop/MessageBox.h"
#include "treeview/CTrView.h"
#include "treeview/CTreeListDlg.h"

namespace {

// The most items either recent list gathers; it is passed as the limit to both ListRecentUpdated
// and ListRecentDisplayed.
constexpr int kRecentLimit = 100;

}  // namespace

void CTrView::OnBack(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  // Going back needs a current tree to start from. GoBack returns -1 when it has nowhere to go,
  // and then the pane stays as it is.
  if (!doc || doc->GetCurrentTree() < 0) return;
  const int item = doc->GoBack(doc->GetCurrentTree());
  if (item != -1) GoToTree(item);
}

void CTrView::OnForward(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  const int item = doc->GoForward();
  if (item != -1) GoToTree(item);
}

void CTrView::OnUpdateForward(wxUpdateUIEvent& event) {
  CKestavonDoc* doc = GetDocument();
  event.Enable(doc && doc->GetTree().HasForward());
}

void CTrView::OnRecentUpdated(wxCommandEvent&) { ShowRecentList(TRUE); }
void CTrView::OnRecentViewed(wxCommandEvent&) { ShowRecentList(FALSE); }

void CTrView::ShowRecentList(BOOL updated) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  // Only the updated list commits the text pane first, so that text still being typed reaches its
  // item before the updates are listed.
  if (updated) doc->CommitTextArea();
  const ATREE& tree = doc->GetTree();
  std::vector<const CDirData*> items;
  const int count = updated ? tree.ListRecentUpdated(0, items, kRecentLimit)
                            : tree.ListRecentDisplayed(0, items, kRecentLimit);
  // An empty list of displayed items ends silently. Only the updated list explains itself with a
  // message.
  if (count == 0) {
    if (updated) AfxMessageBox("更新情報のあるツリーがありません");
    return;
  }
  CTreeListDlg dialog(this, items, tree);
  if (!updated) dialog.m_strCaption = "ツリー表示順リスト";
  // Cancel, or a negative m_nResult, leaves the selection where it was.
  if (dialog.ShowModal() == wxID_OK && dialog.m_nResult >= 0) GoToTree(dialog.m_nResult);
}

void CTrView::OnCursorJump(wxCommandEvent&) {
  CKestavonApp* app = GetKestavonApp();
  CKestavonDoc* doc = GetDocument();
  if (!app || !doc) return;
  // TakeTarget yields an item index or nothing. The pane moves only when a target is present.
  if (const std::optional<int> target = app->GetCommandLineJump().TakeTarget(doc->GetTree())) GoToTree(*target);
}

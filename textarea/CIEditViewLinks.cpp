// Links in the text: a tree link opens its tree (in this outline or in another outline file), any
// other link goes to the application's opener; and a link to a file can be written into the text.
#include <wx/event.h>

#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "app/LinkFileName.h"
#include "model/ATREE.h"
#include "model/CLinkPath.h"
#include "model/DocumentTreeLink.h"
#include "model/LinkTarget.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "textarea/CIEditView.h"
#include "textarea/TextPaneTexts.h"
#include "textarea/TextPaneTools.h"
#include "widgets/CFileLinkOpenDlg.h"

void CIEditView::BindLinkCommands() {
  Bind(wxEVT_MENU, &CIEditView::OnInsertFileLink, this, ID_EDIT_INSERT_FILE_LINK);
  Bind(wxEVT_MENU, &CIEditView::OnInsertTreeLink, this, ID_EDIT_INSERT_TREE_LINK);
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) {
    event.Enable(Seam<ITreePicker>::Get() != nullptr);
  }, ID_EDIT_INSERT_TREE_LINK);
}

void CIEditView::OnInsertTreeLink(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  ITreePicker* picker = Seam<ITreePicker>::Get();
  if (!doc || !picker) return;
  const ATREE& tree = doc->GetTree();
  int item = doc->GetCurrentTree();
  if (!picker->PickTree(this, tree, item) || item < 0 || item >= tree.GetDirDataCount()) return;
  CLinkPath link;
  tree.GetTreeLinkText(item, link);
  // A link into this outline names it by ".", so that it survives the file being moved.
  link.SetPath(".");
  GetEditCtrl().ReplaceSel(link.MakeTreeLink(TRUE));
}

void CIEditView::OpenLink(const char* url) {
  SaveText();
  CKestavonDoc* doc = GetDocument();
  CKestavonApp* app = GetKestavonApp();
  if (!doc) return;
  const CString documentPath = doc->GetPathName();
  const CString topTitle = doc->GetTree().GetName(0);
  if (IsTreeLinkOfDocument(url, documentPath, topTitle)) {
    const CLinkPath link = ReadDocumentTreeLink(url, documentPath, topTitle);
    if (link.IsSameFile(documentPath)) {
      doc->JumpToLink(link);
      return;
    }
    // A file part without its folder ("one.kvn", as copied for the same folder) lies beside this
    // document, as "./one.kvn" does.
    const CString file = PlaceLinkPath(documentPath, link.GetPath());
    if (file.IsEmpty()) return;
    // Opening a document that is open already brings it forward.
    auto* other = app ? dynamic_cast<CKestavonDoc*>(app->OpenDocumentFile(file)) : nullptr;
    if (other) other->JumpToLink(link);
    return;
  }
  const CString target = CLinkPath::MakeAbsolute(url, documentPath);
  if (target.IsEmpty()) {
    AfxMessageBox(UnresolvedLinkMessage(documentPath));
    return;
  }
  if (app) app->OpenUrl(target);
}

void CIEditView::OnInsertFileLink(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  // The dialog's two boxes choose the link's form; it keeps them in the settings on OK.
  CFileLinkOpenDlg dialog(TRUE, "*", "*.*", OFN_HIDEREADONLY, "全てのﾌｧｲﾙ(*.*) |*.*||", this);
  dialog.m_ofn.lpstrTitle = "ファイルリンクの挿入";
  if (dialog.DoModal() != IDOK) return;
  GetEditCtrl().ReplaceSel(
      MakeFileLinkText(dialog.GetPathName(), doc->GetPathName(), dialog.m_bFileLinkRelPath, dialog.m_bFileLink));
}

// Links of the tree pane: opening the selected item's link (creating a link file first when it has
// none), copying a link to the item, the external editor, and the program start they share.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <unistd.h>

#include "app/CEdSetDlg.h"
#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "app/OutlineEdit.h"
#include "app/LinkFileName.h"
#include "app/StartProgram.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/CLinkPath.h"
#include "model/DocumentTreeLink.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/RegularFile.h"
#include "resources/CommandIds.h"
#include "treeview/CLinkFileDlg.h"
#include "treeview/CNewLinkFileDlg.h"
#include "treeview/CTrView.h"
#include "treeview/CTreeEditDlg.h"
#include "model/KvnFile.h"

namespace {

// The clipboard is cleared first, so only this text stays on it. The text is converted from CP932
// to a wx string. The result is FALSE when the clipboard cannot be opened; otherwise it is what
// SetData returns, and wx then owns the data object.
BOOL PutClipboardText(const CString& text) {
  wxClipboardLocker lock;
  if (!lock) return FALSE;
  wxTheClipboard->Clear();
  return wxTheClipboard->SetData(new wxTextDataObject(CP932ToWx(text.str())));
}

// Checks only that the path opens as a regular file. The descriptor is closed at once, and nothing
// is read.
BOOL CanRead(const CString& path) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return FALSE;
  close(fd);
  return TRUE;
}

}  // namespace

// Reads the URL key of the InternetShortcut section of the ini-style file at path, into a buffer
// of 2048 bytes. When the key is missing or empty, the path itself comes back. For example, an
// ordinary document with no such section is returned unchanged.
CString CTrView::ResolveShortcut(const char* path) {
  char address[2048] = {};
  GetPrivateProfileString("InternetShortcut", "URL", "", address, sizeof(address), path);
  return address[0] != '\0' ? CString(address) : CString(path);
}

// The document's tree fills in the item's link, and then its file part is replaced by filePart. A
// missing document or an item out of range gives an empty string.
CString CTrView::MakeTreeLinkText(int item, const char* filePart) const {
  CKestavonDoc* doc = GetDocument();
  if (!doc || item < 0 || item >= doc->GetTree().GetDirDataCount()) return CString();
  CLinkPath link;
  doc->GetTree().GetTreeLinkText(item, link);
  link.SetPath(filePart);
  return link.MakeTreeLink(TRUE);
}

void CTrView::OnCopyLink(wxCommandEvent& event) {
  int item = -1;
  CKestavonDoc* doc = BeginEdit(item);
  if (!doc) return;
  const CString path = doc->GetPathName();
  // The plain copy keeps "." as its file part. The other-file command uses the full document path,
  // and the folder command uses GetFileNamePart of that path.
  CString filePart = ".";
  if (event.GetId() == ID_TREE_COPY_LINK_OTHER) filePart = path;
  if (event.GetId() == ID_TREE_COPY_LINK_FOLDER) filePart = GetFileNamePart(path);
  PutClipboardText(MakeTreeLinkText(item, filePart));
}

void CTrView::OnOpenLink(wxCommandEvent&) {
  // With LinkCheck on, a question comes first. Any answer but OK ends the command before any item
  // is touched.
  if (ReadSetting(Settings::System::LinkCheck) &&
      AfxMessageBox("リンクファイルを起動しますか？", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
    return;
  }
  int item = -1;
  CKestavonDoc* doc = BeginEdit(item);
  if (!doc) return;
  const CString text = doc->GetTree().GetLink(item).Get();
  // An item without a link does not open anything; it gets a link file made for it instead.
  if (text.IsEmpty()) {
    CreateLinkFile(item);
    return;
  }
  // A link into an outline is handled inside the program. If it names this document, the jump
  // stays here. Otherwise its file is placed relative to this document's path and opened as
  // another document.
  if (IsTreeLinkOfDocument(text, doc->GetPathName(), doc->GetTree().GetName(0))) {
    const CLinkPath link = ReadDocumentTreeLink(text, doc->GetPathName(), doc->GetTree().GetName(0));
    if (link.IsSameFile(doc->GetPathName())) {
      doc->JumpToLink(link);
      return;
    }
    const CString file = PlaceLinkPath(doc->GetPathName(), link.GetPath());
    if (file.IsEmpty()) return;
    // Another outline opens in this program, as a window of its own, and shows the tree.
    CKestavonApp* app = GetKestavonApp();
    auto* other = app ? dynamic_cast<CKestavonDoc*>(app->OpenDocumentFile(file)) : nullptr;
    if (other) other->JumpToLink(link);
    return;
  }
  const CString target = doc->GetLinkTarget(item);
  if (target.IsEmpty()) return;
  // A target containing "://" goes to the application's URL opener. Any other target goes to
  // OpenLinkOrEdit, together with the configured editor.
  if (target.Find("://") >= 0) {
    if (CKestavonApp* app = GetKestavonApp()) app->OpenUrl(target);
    return;
  }
  OpenLinkOrEdit(this, target, m_strEditor);
}

void CTrView::CreateLinkFile(int item) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  const CString docPath = doc->GetPathName();
  CLinkFileDlg dialog(this);
  // The proposed name is made from the settings, the item's name and the document's path.
  dialog.m_strFileName = MakeLinkFileName(ApplicationSettings(), doc->GetTree().GetName(item), docPath, "");
  if (dialog.ShowModal() != wxID_OK) return;
  // A name that leads nowhere from the document (an unsaved one, or above the top folder) makes
  // nothing: created anyway, the file would lie wherever the program runs, away from its link.
  CString path = PlaceLinkPath(docPath, dialog.m_strFileName);
  if (path.IsEmpty()) return;
  OutlineEdit edit(*doc);
  ATREE& tree = edit.Tree();
  // setLink renames the item so that it carries the link name. It then refreshes the status bar
  // and the list, so the new link shows at once.
  auto setLink = [&](const CString& name) {
    tree.RenameTree(item, tree.GetName(item), name);
    UpdateStatusBar();
    RefillList(-1);
  };
  setLink(dialog.m_strFileName);
  // When the named file cannot be read, a second dialog may change the name and choose whether the
  // title and the body are written. The item's link is set again to that name. Cancel, a name that
  // cannot be placed, or a failed write each return before End and before anything opens.
  if (!CanRead(path)) {
    CNewLinkFileDlg create(this);
    create.m_strFileName = dialog.m_strFileName;
    if (create.ShowModal() != wxID_OK) return;
    path = PlaceLinkPath(docPath, create.m_strFileName);
    if (path.IsEmpty()) return;
    setLink(create.m_strFileName);
    CTreeEditDlg writer(this);
    writer.m_strTitle = tree.GetName(item);
    writer.m_strText = tree.GetText(item);
    if (!writer.WriteNewLinkFile(path, create.m_bTitle, create.m_bBody)) return;
  }
  // Once the edit is ended, the file, now readable or newly written, is opened through OpenLink.
  edit.End();
  OpenLink(this, path);
}

void CTrView::OnSetEditor(wxCommandEvent&) {
  CEdSetDlg dialog(this);
  dialog.m_strEditor = m_strEditor;
  if (dialog.ShowModal() != wxID_OK) return;
  m_strEditor = dialog.m_strEditor;
  // The editor is also written to the settings. StartAutoSave reads it back from there into
  // m_strEditor.
  WriteSetting(Settings::System::Editor, m_strEditor);
}

void CTrView::OnRunEditor(wxCommandEvent& event) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  doc->CommitTextArea();
  const CString path = doc->GetPathName();
  // A document that is not an outline file is edited as the file it is.
  if (!path.IsEmpty() && !HasExtension(path, ".kvn")) {
    StartProgram(this, m_strEditor, path);
    return;
  }
  // With no editor set, a question offers to send the editor-settings command. Whatever the
  // answer, this command ends here.
  if (m_strEditor.IsEmpty()) {
    if (AfxMessageBox("エディタが設定されていません。設定しますか？", MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
      Resend(ID_SETTINGS_EDITOR);
    }
    return;
  }
  // An outline file, or an unsaved document, is handed on to OnPassToText with the same event.
  OnPassToText(event);
}

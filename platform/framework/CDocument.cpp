/*
 * Keeps one document's path, title, modified flag and views, and runs its new, open, save and
 * close cycle. While the document is modified its title ends in "*": SetModifiedFlag adds or
 * strips it, and SetTitle passes each title to the views' frames through UpdateFrameCounts.
 * AddView and RemoveView keep each view's back pointer in step with the list. When the last view
 * leaves and m_bAutoDelete is set, the document closes itself: OnCloseDocument destroys its frames
 * and gives the document to its template to delete. The close, save and save-as commands go
 * through SaveModified, DoFileSave and DoSave, and a close may wait until a running command ends.
 */
#include "platform/framework/CDocument.h"

#include <unistd.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>

#include "platform/base/PathParts.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CMDIChildWnd.h"
#include "platform/framework/CMDIFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/framework/DeferredCommands.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/base/FileAccess.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/base/FullPath.h"
#include "platform/base/ScopedValue.h"
#include "platform/desktop/MessageBox.h"

wxBEGIN_EVENT_TABLE(CDocument, wxEvtHandler)
  EVT_MENU(ID_FILE_CLOSE, CDocument::OnFileClose)
  EVT_MENU(ID_FILE_SAVE, CDocument::OnFileSave)
  EVT_MENU(ID_FILE_SAVE_AS, CDocument::OnFileSaveAs)
wxEND_EVENT_TABLE()

namespace {

// The file name of a path: what titles and prompts show.
CString FileNameOf(const CString& path) { return CString(PathFileNamePart(path.str())); }

}  // namespace

CDocument::CDocument() = default;

// Views that outlive the document get a null back pointer instead of one to freed memory.
CDocument::~CDocument() {
  for (CView* view : m_viewList) view->m_pDocument = nullptr;
}

void CDocument::SetPathName(const char* path, BOOL addToMRU) {
  m_strPathName = AfxFullPath(path);
  // The title keeps the modified mark: a modified document opened as /home/a/report.txt gets the
  // title "report.txt*".
  SetTitle(IsModified() ? FileNameOf(m_strPathName) + '*' : FileNameOf(m_strPathName));
  if (addToMRU)
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName);
}

void CDocument::SetTitle(const char* title) {
  m_strTitle = title ? title : "";
  UpdateFrameCounts();
}

void CDocument::SetModifiedFlag(BOOL modified) {
  const bool now = modified != FALSE;
  // An unchanged flag returns here, so the title is never marked twice or unmarked when it carries
  // no mark.
  if ((IsModified() != FALSE) == now) return;
  m_bModified = now ? TRUE : FALSE;
  CString title = m_strTitle;
  // The mark is checked on the title itself, so a title set elsewhere that already ends in "*" is
  // not given a second one.
  const bool marked = !title.IsEmpty() && title[title.GetLength() - 1] == '*';
  if (marked && !now) title = title.Left(title.GetLength() - 1);
  if (!marked && now) title += '*';
  SetTitle(title);
}

void CDocument::AddView(CView* view) {
  // A null view, or one already listed, is ignored.
  if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end()) return;
  m_viewList.push_back(view);
  view->m_pDocument = this;
  OnChangedViewList();
}

// Removing the last view may close and delete the document, so callers must not touch it
// afterwards.
void CDocument::RemoveView(CView* view) {
  auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
  if (it == m_viewList.end()) return;
  m_viewList.erase(it);
  view->m_pDocument = nullptr;
  OnChangedViewList();
}

void CDocument::OnChangedViewList() {
  // A document nobody sees any more is closed (this may delete it).
  if (m_viewList.empty() && m_bAutoDelete) {
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
  const std::vector<CView*> views = m_viewList;  // a view may add or remove views while updating
  for (CView* view : views)
    if (view != sender) view->OnUpdate(sender, hint, hintObject);
}

// Distinct frames in view order: two views in one frame give one entry, and views with no frame
// are skipped.
std::vector<CFrameWnd*> CDocument::Frames() const {
  std::vector<CFrameWnd*> frames;
  for (CView* view : m_viewList) {
    CFrameWnd* frame = view->GetParentFrame();
    if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
  }
  return frames;
}

void CDocument::UpdateFrameCounts() {
  const std::vector<CFrameWnd*> frames = Frames();
  // A single frame keeps number 0 and no ":n" suffix; three frames get 1, 2 and 3 in view order.
  int number = frames.size() > 1 ? 1 : 0;
  for (CFrameWnd* frame : frames) {
    frame->m_nWindow = number;
    if (number > 0) ++number;
    frame->OnUpdateFrameTitle(TRUE);
  }
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* path) {
  DeleteContents();
  // The flag is cleared before SetPathName builds the title, so the new title carries no "*".
  SetModifiedFlag(FALSE);
  SetPathName(path);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(const char*) {
  // The base writes nothing; it only clears the flag after a derived type has saved.
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  {
    // The views going away must not close the document a second time.
    const ScopedValue<BOOL> closing(m_bAutoDelete, FALSE);
    // Frames() returns a copy, so destroying a frame, which detaches its views at once, cannot
    // disturb this loop.
    for (CFrameWnd* frame : Frames()) {
      wxWindow* window = frame->GetFrameWindow();
      if (!window->IsBeingDeleted()) window->Destroy();
    }
    // Views whose frames were already being deleted are detached here.
    for (CView* view : m_viewList) view->m_pDocument = nullptr;
    m_viewList.clear();
    DeleteContents();
  }
  // m_bAutoDelete holds its restored value again; without a template the document is not deleted
  // here.
  if (m_bAutoDelete && m_pDocTemplate) {
    std::unique_ptr<CDocument> self = m_pDocTemplate->RemoveDocument(this);
    // self deletes this document on return; nothing may touch it after this line.
  }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame) {
  for (CView* view : m_viewList)
    if (view->GetParentFrame() != frame) return TRUE;  // another frame still shows the document
  // With no views at all, the user is asked as well.
  return SaveModified();
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  // The prompt uses the file name, or the title without its "*", or a fixed name when both are
  // empty.
  CString name = m_strPathName.IsEmpty() ? m_strTitle : FileNameOf(m_strPathName);
  if (!name.IsEmpty() && name[name.GetLength() - 1] == '*') name = name.Left(name.GetLength() - 1);
  if (name.IsEmpty()) name = "無題";
  CString prompt;
  prompt.Format("%s への変更を保存しますか?", name.GetString());
  BringFrameForward();
  // Yes returns whether the save succeeded, No goes on unsaved, and Cancel or any other answer
  // stops.
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return DoFileSave();
    case IDNO:
      return TRUE;
    default:
      return FALSE;
  }
}

void CDocument::BringFrameForward() {
  std::vector<CMDIChildWnd*> frames;
  for (CView* view : m_viewList)
    if (auto* child = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()); child && child->IsShownInClient())
      frames.push_back(child);
  if (frames.empty()) return;
  CMDIFrameWnd* main = frames.front()->GetMDIFrame();
  // If one of the document's windows is already the active child, nothing is activated.
  if (main && std::find(frames.begin(), frames.end(), main->MDIGetActive()) != frames.end()) return;
  frames.front()->MDIActivate();
}

BOOL CDocument::DoFileSave() {
  // A file that exists but may not be written goes to Save As, as a path-less document does.
  const bool readOnly = m_strPathName.IsEmpty() || IsReadOnlyFile(m_strPathName);
  return DoSave(readOnly ? nullptr : m_strPathName.GetString());
}

BOOL CDocument::DoSave(const char* path, BOOL replace) {
  CString newName = path ? path : "";
  // A non-empty path is saved directly, with no dialog.
  if (newName.IsEmpty()) {
    newName = m_strPathName;
    if (replace && newName.IsEmpty()) {
      // Propose the title, cut before the first character that a file name should not hold.
      newName = m_strTitle;
      // Title "My notes*" becomes "My" at the space, then gets the filter extension.
      const int bad = newName.FindOneOf(" #%;/\\*");
      if (bad >= 0) newName = newName.Left(bad);
      CString ext;
      if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
        newName += ext;
    }
    CWinApp* app = AfxGetApp();
    // A cancelled dialog, or no application, saves nothing and returns FALSE.
    if (!app || !app->DoPromptFileName(newName, "名前を付けて保存", FALSE, m_pDocTemplate)) return FALSE;
  }
  if (!OnSaveDocument(newName)) return FALSE;
  // The path is adopted only after the save succeeds; with replace FALSE the document keeps its
  // old path.
  if (replace) SetPathName(newName);
  return TRUE;
}

void CDocument::OnFileClose(wxCommandEvent&) {
  // The weak reference lets a deferred close skip a document that was deleted meanwhile.
  wxWeakRef<CDocument> self(this);
  // When the close is deferred nothing happens now; otherwise the document closes at once.
  if (AfxDeferDestroyingCommand([self] { if (self) self->CloseOnCommand(); })) return;
  CloseOnCommand();
}

void CDocument::CloseOnCommand() {
  // A cancelled question or a failed save leaves the document open.
  if (!SaveModified()) return;
  OnCloseDocument();  // may delete this document
}

// The save result is not used here; a failed save leaves the modified flag set.
void CDocument::OnFileSave(wxCommandEvent&) { DoFileSave(); }

void CDocument::OnFileSaveAs(wxCommandEvent&) { DoSave(nullptr); }

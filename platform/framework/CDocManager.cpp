/*
 * Holds the application's document templates and decides which one opens a file. A path has its
 * quotes removed and is made absolute, and then every template rates it. The highest rating wins,
 * and a document that already has the path ends the search at once. The file dialogs build their
 * filters from the templates' doc strings. Saving and closing everything go through the templates
 * in the order they were added.
 */
#include "platform/framework/CDocManager.h"

#include <wx/filedlg.h>

#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/FileDialogFilter.h"
#include "platform/base/FullPath.h"
#include "platform/desktop/MessageBox.h"
#include "platform/base/PathParts.h"

CDocManager::~CDocManager() = default;

CDocTemplate* CDocManager::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate) {
  m_templateList.push_back(std::move(docTemplate));
  // The manager owns the template, and the returned pointer stays valid for as long as the manager
  // keeps it.
  return m_templateList.back().get();
}

int CDocManager::GetOpenDocumentCount() const {
  size_t count = 0;
  for (const auto& t : m_templateList) count += t->GetDocuments().size();
  // The total over all templates; each template contributes the size of its own document list.
  return static_cast<int>(count);
}

CDocument* CDocManager::OpenDocumentFile(const char* path) {
  CString name(path ? path : "");
  // A name in quotes loses them; a quote inside a name is part of it (Linux names may hold one).
  if (!name.IsEmpty() && name[0] == '"') {
    name = name.Mid(1);
    // The last quote ends the name, so a quote inside it stays: "a"b" becomes a"b.
    const int quote = name.ReverseFind('"');
    if (quote >= 0) name = name.Left(quote);
  }
  return OpenWithBestTemplate(AfxFullPath(name));
}

CDocument* CDocManager::OpenWithBestTemplate(const CString& name) {
  CDocTemplate* best = nullptr;
  CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
  CDocument* openDoc = nullptr;
  for (const auto& t : m_templateList) {
    CDocument* match = nullptr;
    const CDocTemplate::Confidence c = t->MatchDocType(name, match);
    // The comparison is strict, so when two templates give the same rating, the one added first is
    // kept.
    if (c > bestMatch) {
      bestMatch = c;
      best = t.get();
    }
    // yesAlreadyOpen is the highest rating, so no later template could beat it.
    if (c == CDocTemplate::yesAlreadyOpen) {
      openDoc = match;
      break;
    }
  }
  if (openDoc) {
    // The frame comes from the first view; a document with no views activates no frame.
    CFrameWnd* frame = openDoc->GetViews().empty() ? nullptr : openDoc->GetViews().front()->GetParentFrame();
    if (frame) frame->ActivateFrame();
    CWinApp* app = AfxGetApp();
    // The main window is also brought forward, unless it is the frame just activated.
    if (app && app->m_pMainWnd && app->m_pMainWnd != frame) app->m_pMainWnd->GetFrameWindow()->Raise();
    return openDoc;
  }
  // best stays null only when there are no templates or every template answered noAttempt.
  if (!best) {
    AfxMessageBox("ドキュメントを開くことができません。", MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  return best->OpenDocumentFile(name);
}

void CDocManager::OnFileNew() {
  // A new document always uses the first template; with no templates nothing happens.
  if (!m_templateList.empty()) m_templateList.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
  CString name;
  if (!DoPromptFileName(name, "開く", TRUE, nullptr)) return;
  // A cancelled dialog ends the command; a chosen name is opened through the application object.
  if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(name);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, const char* title, BOOL openFileDialog,
                                   CDocTemplate* docTemplate) {
  CString filter;
  for (const auto& t : m_templateList) {
    if (docTemplate && t.get() != docTemplate) continue;
    CString text;
    CString ext;
    if (!t->GetDocString(text, CDocTemplate::filterName) || text.IsEmpty()) continue;
    if (!t->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty()) continue;
    // The doc strings "Kestav (*.kvn)" and ".kvn" add "Kestav (*.kvn)|*.kvn|"; a template without
    // both strings adds nothing.
    filter += text + "|*" + ext + "|";
  }
  // The double bar ends the filter list.
  filter += "すべてのファイル (*.*)|*.*||";

  const CString folder(PathFileFolder(fileName.str()));
  const CString file(PathFileNamePart(fileName.str()));
  wxWindow* parent = AfxGetMainFrameWindow();
  // Opening requires an existing file, while saving asks before overwriting one.
  const long style = openFileDialog ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
  FileChoice choice;
  if (!ChooseFile(parent, title, folder, file, filter, style, choice)) return FALSE;
  fileName = choice.path;
  return TRUE;
}

BOOL CDocManager::SaveAllModified() {
  for (const auto& t : m_templateList)
    if (!t->SaveAllModified()) return FALSE;
  return TRUE;
}

void CDocManager::CloseAllDocuments() {
  for (const auto& t : m_templateList) t->CloseAllDocuments();
}

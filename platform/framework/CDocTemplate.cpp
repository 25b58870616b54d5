/*
 * Creates documents and their frames and keeps the list of open documents, which the template
 * owns. The doc string is split on demand each time a part is needed. A multi-document open first
 * creates the document, then its frame, and then reads or initialises the document. Any failure
 * along the way takes the document out of the list and destroys its frame, so no half-opened
 * document remains.
 */
#include "platform/framework/CDocTemplate.h"

#include <algorithm>

#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"

CDocTemplate::CDocTemplate(UINT nIDResource, const char* docString, DocClass docClass, FrameClass frameClass,
                           ViewClass viewClass)
    : m_nIDResource(nIDResource),
      m_strDocStrings(docString),
      m_docClass(std::move(docClass)),
      m_frameClass(std::move(frameClass)),
      m_viewClass(std::move(viewClass)) {}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
  text.Empty();
  int start = 0;
  // Skips index newlines: in "A\nB\nC" index 2 moves start to 2, then 4, giving "C".
  for (int i = 0; i < index; ++i) {
    const int next = m_strDocStrings.Find('\n', start);
    // With fewer parts than the index, the result is FALSE and text stays empty.
    if (next < 0) return FALSE;
    start = next + 1;
  }
  const int end = m_strDocStrings.Find('\n', start);
  text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
  return TRUE;
}

std::vector<CDocument*> CDocTemplate::GetDocuments() const {
  std::vector<CDocument*> docs;
  // Callers get a copy of the pointers, so the loops that close documents are not walking
  // m_docList itself.
  for (const auto& doc : m_docList) docs.push_back(doc.get());
  return docs;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(const char* path, CDocument*& match) {
  match = nullptr;
  for (const auto& doc : m_docList) {
    // The path must match exactly, including case, for the document to count as already open.
    if (doc->GetPathName() == path) {
      match = doc.get();
      return yesAlreadyOpen;
    }
  }
  CString ext;
  if (GetDocString(ext, filterExt) && !ext.IsEmpty()) {
    const CString name(path);
    // The extension is compared without case, so "notes.KVN" is native for ".kvn"; any other path
    // still gets yesAttemptForeign.
    if (name.GetLength() >= ext.GetLength() && name.Right(ext.GetLength()).CompareNoCase(ext) == 0)
      return yesAttemptNative;
  }
  return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument() {
  std::unique_ptr<CDocument> doc = m_docClass();
  // A factory that returns nothing means no document is created and nothing is added.
  if (!doc) return nullptr;
  doc->m_pDocTemplate = this;
  m_docList.push_back(std::move(doc));
  return m_docList.back().get();
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document) {
  CCreateContext context;
  context.m_pCurrentDoc = document;
  context.m_pNewDocTemplate = this;
  context.m_pNewViewClass = m_viewClass;
  wxWindow* parent = AfxGetMainFrameWindow();
  // A frame that fails to load destroys itself; one that loads belongs to its parent window.
  CFrameWnd* frame = m_frameClass();
  // Null comes back both when the factory makes no frame and when LoadFrame fails.
  return frame && frame->LoadFrame(m_nIDResource, parent, &context) ? frame : nullptr;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible) {
  frame->InitialUpdateFrame(document, makeVisible);
}

BOOL CDocTemplate::SaveAllModified() {
  for (CDocument* doc : GetDocuments())
    if (!doc->SaveModified()) return FALSE;
  return TRUE;
}

void CDocTemplate::CloseAllDocuments() {
  for (CDocument* doc : GetDocuments()) doc->OnCloseDocument();
}

void CDocTemplate::DiscardFrame(CFrameWnd* frame, CDocument* document) {
  frame->GetFrameWindow()->Destroy();  // its last view going closes the document
  const std::vector<CDocument*> docs = GetDocuments();
  // The document is removed only if destroying the frame did not already remove it; the returned
  // pointer is dropped, which ends the document's life.
  if (std::find(docs.begin(), docs.end(), document) != docs.end()) RemoveDocument(document);
}

std::unique_ptr<CDocument> CDocTemplate::RemoveDocument(CDocument* document) {
  auto it = std::find_if(m_docList.begin(), m_docList.end(), [&](const auto& d) { return d.get() == document; });
  if (it == m_docList.end()) return nullptr;
  std::unique_ptr<CDocument> doc = std::move(*it);
  m_docList.erase(it);
  // Clearing the back pointer keeps a document that has been handed out from referring to this
  // template.
  doc->m_pDocTemplate = nullptr;
  return doc;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible) {
  return OpenDocumentWith(path, nullptr, makeVisible);
}

CDocument* CMultiDocTemplate::OpenDocumentWith(const char* path, const Opener& open, BOOL makeVisible) {
  CDocument* doc = CreateNewDocument();
  if (!doc) return nullptr;
  // Until the frame stands, its views coming and going must not close the document.
  const BOOL autoDelete = doc->m_bAutoDelete;
  doc->m_bAutoDelete = FALSE;
  CFrameWnd* frame = nullptr;
  try {
    frame = CreateNewFrame(doc);
  } catch (...) {
    // A frame that failed to load is gone already; the document goes with it.
    RemoveDocument(doc);
    // An exception that AfxReportException does not accept is rethrown, with the document already
    // removed.
    if (!AfxReportException()) throw;
    return nullptr;
  }
  // The flag is restored whether or not a frame came back.
  doc->m_bAutoDelete = autoDelete;
  if (!frame) {
    RemoveDocument(doc);
    return nullptr;
  }
  // An open that fails, whether it says so or throws (a large file with little memory left), lets
  // its document go, with what it read, and its frame, even where the frame's first update is what
  // fails: every other document lives on.
  try {
    BOOL opened = FALSE;
    if (!path) {
      SetDefaultTitle(doc);
      opened = doc->OnNewDocument();
      // The counter rises only on success: the first untitled "Kestav" document is titled
      // "Kestav1", and the count then becomes 1.
      if (opened) ++m_nUntitledCount;
    } else {
      // A given opener replaces OnOpenDocument entirely.
      opened = open ? open(*doc, path) : doc->OnOpenDocument(path);
    }
    if (!opened) {
      DiscardFrame(frame, doc);
      return nullptr;
    }
    // The first update is inside the try, so an exception there also discards the frame and the
    // document.
    InitialUpdateFrame(frame, doc, makeVisible);
  } catch (...) {
    DiscardFrame(frame, doc);
    if (!AfxReportException()) throw;
    return nullptr;
  }
  return doc;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* document) {
  CString title;
  // With docName "Kestav" and m_nUntitledCount 2 the title is "Kestav3"; an empty or missing
  // docName gives the fixed title instead.
  if (GetDocString(title, docName) && !title.IsEmpty())
    title.AppendFormat("%d", m_nUntitledCount + 1);
  else
    title = "無題";
  document->SetTitle(title);
}

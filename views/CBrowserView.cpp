#include "views/CBrowserView.h"

#include <fcntl.h>
#include <unistd.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/CKestavonDoc.h"
#include "app/CPaneLinks.h"
#include "foundation/CTextFile.h"
#include "foundation/PathHelpers.h"
#include "foundation/PrivateFiles.h"
#include "foundation/WebText.h"
#include "model/ATREE.h"
#include "model/CLinkPath.h"
#include "model/DocumentTreeLink.h"
#include "model/LinkTarget.h"
#include "platform/base/PathParts.h"
#include "platform/desktop/CWaitCursor.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "views/PreviewArticles.h"
#include "views/PreviewPages.h"
#include "views/PreviewWebView.h"
#include "model/KvnFile.h"
#include "model/dialogs/FileMessages.h"

namespace {

bool IsUnreservedPathByte(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

// A local path as a "file://" address, its bytes in UTF-8 with escapes.
std::string FileUrl(const char* path) {
  std::string url = "file://";
  for (unsigned char c : CP932ToUTF8(path)) {
    if (IsUnreservedPathByte(c)) {
      url += static_cast<char>(c);
    } else {
      char escaped[4];
      snprintf(escaped, sizeof(escaped), "%%%02X", c);
      url += escaped;
    }
  }
  return url;
}

// The address the browser is given: local paths become "file://" addresses; a "file:////" that a
// folder starting with '/' put after "file:///" loses the extra slash.
std::string BrowserUrl(const char* target) {
  const CString text(target);
  if (text.Find("://") < 0 && text.Left(6) != "about:") return FileUrl(target);
  std::string url = CP932ToUTF8(target);
  if (url.starts_with("file:////")) url.erase(7, 1);
  return url;
}

// The local file an address names, "" when it names none.
CString LocalFileOf(const char* target) {
  const CString text(target);
  if (text.Left(7) == "file://") {
    CString path = text.Mid(7);
    while (path.Left(2) == "//") path = path.Mid(1);
    return path;
  }
  return text.Find("://") < 0 && text.Left(6) != "about:" ? text : CString();
}

CString ReadWholeFile(const char* path) {
  try {
    CTextFile file(path, "rb");
    return file.ReadAll();
  } catch (const CPelkoFileException&) {
    return CString();
  }
}

// The first bytes of a file, enough to tell its character set.
std::string ReadFileHead(const char* path) {
  constexpr size_t kHead = 64 * 1024;
  std::string head(kHead, '\0');
  std::ifstream in(CP932ToUTF8(path), std::ios::binary);
  in.read(head.data(), static_cast<std::streamsize>(kHead));
  head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return head;
}


// The tree a link names, -1 when the outline has no such tree (the model's search stops at the
// deepest title it finds).
int FindLinkedTree(const ATREE& tree, const CLinkPath& link) {
  if (tree.GetDirDataCount() == 0) return -1;
  int wanted = 0;
  for (int k = 1; k < link.GetTitleCount(); ++k)
    if (!link.GetTitle(k).IsEmpty()) wanted = k;
  const int item = tree.FindTreeByLink(link);
  return tree.GetLevel(item) < wanted ? -1 : item;
}

CString NormalizeLink(CString link) {
  link.Replace('\\', '/');
  link.MakeLower();
  return link;
}

}  // namespace

CBrowserView::CBrowserView() : m_strTempName("PelkoPreview.html") {
  Bind(wxEVT_MENU, &CBrowserView::OnPostOpen, this, ID_WORK_POST_OPEN);
}

CBrowserView::~CBrowserView() {
  m_pWeb.reset();  // before m_bSilent, which it reads
  if (!m_strTempFolder.IsEmpty()) RemovePrivateFile(m_strTempFolder);
}

BOOL CBrowserView::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (!CView::Create(parent, id, pos, size)) return FALSE;
  SetSizer(new wxBoxSizer(wxVERTICAL));
  return TRUE;
}

void CBrowserView::OnUpdate(CView*, LPARAM hint, CObject*) {
  if (hint != 1) return;
  IOutlineWindows* windows = Seam<IOutlineWindows>::Get();
  if (CFrameWnd* frame = GetParentFrame(); frame && windows) windows->ShowLinkFile(*frame);
}

void CBrowserView::CreateBrowser() {
  if (m_pWeb || m_pHtml) return;
  m_pWeb = MakePreviewWebView(this, &m_bSilent, [this](const std::string& url) { return OnWebNavigating(url); });
  if (m_pWeb) {
    GetSizer()->Add(m_pWeb->GetWindow(), 1, wxEXPAND);
  } else {
    m_pHtml = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, GetClientSize());
    m_pHtml->Bind(wxEVT_HTML_LINK_CLICKED, &CBrowserView::OnHtmlLinkClicked, this);
    GetSizer()->Add(m_pHtml, 1, wxEXPAND);
  }
  Layout();
}

CKestavonDoc* CBrowserView::GetKestavonDoc() const { return dynamic_cast<CKestavonDoc*>(GetDocument()); }

void CBrowserView::Navigate(const char* target) {
  const bool blank = CString(target) == "about:blank";
  // A pane that never showed a page is blank already.
  if (blank && !m_pWeb && !m_pHtml) return;
  CreateBrowser();
  const CString file = LocalFileOf(target);
  if (m_pWeb) {
    // A local page that declares no character set is read as its bytes suggest; an address
    // elsewhere in the program's own code page, as before.
    m_pWeb->LoadURL(BrowserUrl(target), file.IsEmpty() ? kShiftJis : GuessPageCharset(ReadFileHead(file)));
    return;
  }
  m_strHtmlLocation = BrowserUrl(target).c_str();
  if (blank) {
    m_pHtml->SetPage("<html><body></body></html>");
  } else if (!file.IsEmpty()) {
    // The simple window reads no character set of its own: the bytes decide.
    const CString bytes = ReadWholeFile(file);
    m_pHtml->SetPage(GuessPageCharset(bytes.str()) == kUtf8 ? wxString::FromUTF8(bytes.str()) : CP932ToWx(bytes.str()));
  } else {
    m_pHtml->LoadPage(wxString::FromUTF8(m_strHtmlLocation.str()));
  }
}

CString CBrowserView::GetLocationURL() const {
  if (m_pWeb) return UTF8ToCP932(m_pWeb->GetCurrentURL());
  return m_strHtmlLocation;
}

int CBrowserView::ShowLink(const char* link) {
  // Drops never reach the web view (see CreateBrowser).
  if (ShowSpreadsheetLink(link)) return 1;
  return ShowLinkPage(link);
}

BOOL CBrowserView::IsSpreadsheetShown() const {
  // No program association is asked for here: the link's own extension decides.
  const CString ext = GetLowerFileExt(m_strLink);
  return ext == "xls" || ext == "csv" ? TRUE : FALSE;
}

int CBrowserView::ShowSpreadsheetLink(const char* link) {
  if (!IsSpreadsheetShown()) return 0;
  CString wanted = NormalizeLink(link);
  if (wanted.Left(8) != "file:///") wanted = "file:///" + wanted;
  const CString current = NormalizeLink(GetLocationURL());
  if (wanted == current) return 1;
  if (GetLowerFileExt(current) == "xls") {
    Navigate("about:blank");
    PumpWaitingMessages();
    PumpWaitingMessages();
  }
  m_strLink = link;
  return 0;
}

int CBrowserView::ShowLinkPage(const char* link) {
  const CString text(link);
  CString target = text;
  if (text.Find("://") >= 0) {
    const CKestavonDoc* doc = GetKestavonDoc();
    const CString documentPath = doc ? doc->GetPathName() : CString();
    if (IsTreeLinkOfDocument(text, documentPath, doc ? doc->GetTree().GetName(0) : CString())) {
      WriteTreeLinkPage(text);
      return 0;
    }
    // A link whose scheme runs script (javascript://) is never handed to the page as an address:
    // the pane shows it on selection, with no click of the reader's.
    if (!LeadsToDocument(AddressScheme(text))) {
      Navigate("about:blank");
      m_strLink = text;
      return 0;
    }
    target = CLinkPath::MakeAbsolute(text, documentPath);
    // Never the file of that name under "/": the user is told why the link leads nowhere.
    if (target.IsEmpty()) {
      AfxMessageBox(UnresolvedLinkMessage(documentPath));
      Navigate("about:blank");
      return 0;
    }
  } else {
    const CString ext(PathDotExtensionPart(text.str()));
    if (ext.CompareNoCase(".kvn") == 0) {
      WriteOutlineFilePage(text);
      return 0;
    }
    if (ext.CompareNoCase(".exe") == 0) {
      WriteFileInfoPage("実行ファイル", text);
      return 0;
    }
  }
  m_bSilent = true;
  Navigate(target);
  m_strLink = text;
  return 1;
}

void CBrowserView::UpdateTempPath() {
  if (m_strTempFolder.IsEmpty()) {
    // A page may show an encrypted outline's text: it lies in the program's own folder, which goes
    // with the program even when it is killed.
    m_strTempFolder = CreatePrivateFolder();
    if (m_strTempFolder.IsEmpty()) {
      m_strTempPath.Empty();
      return;
    }
    // The page is this user's alone, as every file there: made so before its first writing, whose
    // replacement keeps the mode of the file it replaces.
    const int page = open(CP932ToUTF8((m_strTempFolder + "/" + m_strTempName).str()).c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (page >= 0) close(page);
  }
  m_strTempPath = m_strTempFolder + "/" + m_strTempName;
}

void CBrowserView::WritePageFile(const Markup& page) {
  CWaitCursor wait;
  try {
    if (m_strTempPath.IsEmpty()) throw CPelkoFileException("一時フォルダを作成できませんでした", m_strTempName);
    CTextFile file(m_strTempPath, "wb");
    file.WriteString(page.Bytes().c_str());
    file.Close();
  } catch (const CPelkoFileException& e) {
    AfxMessageBox(e.GetMessage());
  }
}

void CBrowserView::WritePage(const Markup& body) {
  UpdateTempPath();
  WritePageFile(MakePreviewPage(body));
  Navigate(m_strTempPath);
}

int CBrowserView::WriteOutlineFilePage(const char* path) {
  UpdateTempPath();
  ATREE tree;
  if (!ShowResult(KvnFile::Open(tree, path, 0, true))) {
    WritePage(MakeOutlineFailureBody(path));
    return 0;
  }
  // The preview only reads the file: it holds no lock on it.
  tree.GetLock().RemoveLockFile();
  tree.ExpandAll(0);
  Markup page = MakeOutlineFileHead(path);
  if (IPreviewArticles* articles = Seam<IPreviewArticles>::Get()) page += articles->MakeOutlineText(tree);
  page += kOutlineFileTail;
  WritePageFile(page);
  Navigate(m_strTempPath);
  return 1;
}

int CBrowserView::WriteTreeLinkPage(const char* link) {
  CKestavonDoc* doc = GetKestavonDoc();
  IPreviewArticles* articles = Seam<IPreviewArticles>::Get();
  if (!doc || !articles) return 0;
  const CLinkPath target = ReadDocumentTreeLink(link, doc->GetPathName(), doc->GetTree().GetName(0));
  Markup article;
  if (target.IsSameFile(doc->GetPathName())) {
    const ATREE& tree = doc->GetTree();
    const int item = FindLinkedTree(tree, target);
    // A link to a tree that is not there leaves the preview as it was.
    if (item < 0) return 0;
    // A tree that lies hidden is shown as the export writes it, as if unfolded.
    article = articles->MakeArticle(tree, item);
  } else {
    // A file part that names no file from here (an unsaved document, a name above the top folder)
    // leaves the preview as it was.
    const CString file = MakeFullPath(doc->GetPathName(), target.GetPath());
    ATREE other;
    if (file.IsEmpty() || !ShowResult(KvnFile::Open(other, file, 0, true))) return 0;
    other.GetLock().RemoveLockFile();
    other.ExpandAll(0);
    const int item = FindLinkedTree(other, target);
    if (item < 0) return 0;
    article = articles->MakeArticle(other, item);
  }
  WritePage(article);
  return 1;
}

int CBrowserView::WriteFileInfoPage(const char* heading, const char* path) {
  WritePage(MakeFileInfoBody(heading, path, ReadPreviewFileInfo(path)));
  return 1;
}

BOOL CBrowserView::OnBeforeNavigate2(const std::string& urlUtf8) {
  CString path;
  if (!GetKvnLinkPath(urlUtf8, path)) return FALSE;
  if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(path);
  return TRUE;
}

bool CBrowserView::OnWebNavigating(const std::string& urlUtf8) {
  CString path;
  if (!GetKvnLinkPath(urlUtf8, path)) return false;
  // The document opens once the web view has finished deciding on this navigation.
  CallAfter([this, urlUtf8] { OnBeforeNavigate2(urlUtf8); });
  return true;
}

void CBrowserView::OnHtmlLinkClicked(wxHtmlLinkEvent& event) {
  if (!OnBeforeNavigate2(event.GetLinkInfo().GetHref().utf8_string())) event.Skip();
}

void CBrowserView::OnPostOpen(wxCommandEvent&) {
  Navigate("about:blank");
  ShowLinkPage(m_strLink);
  Update();
}

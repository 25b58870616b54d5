/*
 * Runs the program's application object inside a wx application. AfxWinMain converts the
 * arguments, installs a CWinAppHost and enters wxEntry; the host's OnInit calls Startup and its
 * OnExit calls Shutdown. The newest CWinApp sits in g_app, which every Afx function reads, and
 * each of them falls back to a default or null while there is none. Startup hooks wx idle events
 * to OnIdle and then runs InitInstance. Shutdown is guarded by m_started, so it unhooks and runs
 * ExitInstance at most once per Startup. The event table sends the new, open, recent-file and exit
 * commands on to the document manager or the main frame.
 */
#include "platform/framework/CWinApp.h"
#include "platform/framework/AfxDialogOwner.h"

#include <wx/app.h>
#include <wx/window.h>

#include <new>

#include "platform/framework/CCommandLineInfo.h"
#include "platform/framework/CDocManager.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CRecentFileList.h"
#include "platform/base/CException.h"
#include "platform/base/CodePage.h"
#include "platform/base/PrivateProfile.h"
#include "platform/desktop/DialogOwner.h"
#include "platform/desktop/MainLoopExceptions.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/WindowPlacement.h"

namespace {

// Application objects nest like a stack: each constructor pushes itself through m_previousApp, and
// the top one's destructor pops it.
CWinApp* g_app = nullptr;
// Set when OnInit fails, so that AfxWinMain reports ExitInstance's code rather than wx's result.
bool g_startFailed = false;

}  // namespace

wxBEGIN_EVENT_TABLE(CWinApp, wxEvtHandler)
  EVT_MENU(ID_FILE_NEW, CWinApp::OnFileNew)
  EVT_MENU(ID_FILE_OPEN, CWinApp::OnFileOpen)
  EVT_MENU_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, CWinApp::OnOpenRecentFile)
  EVT_MENU(ID_APP_EXIT, CWinApp::OnAppExit)
wxEND_EVENT_TABLE()

CWinApp* AfxGetApp() { return g_app; }

CFrameWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

wxWindow* AfxGetMainFrameWindow() {
  CFrameWnd* frame = AfxGetMainWnd();
  // Null both when there is no application and when it has no main frame yet.
  return frame ? frame->GetFrameWindow() : nullptr;
}

wxWindow* AfxGetDialogOwner() {
  wxWindow* owner = NewestDialogOwner();
  // A dialog owner registered now wins over the main frame, so a dialog opened from another dialog
  // is owned by the newest one.
  return owner ? owner : AfxGetMainFrameWindow();
}

int AfxGetProfileInt(const char* section, const char* key, int defaultValue) {
  return g_app ? g_app->GetProfileInt(section, key, defaultValue) : defaultValue;
}

CString AfxGetProfileString(const char* section, const char* key, const char* defaultValue) {
  return g_app ? g_app->GetProfileString(section, key, defaultValue) : CString(defaultValue);
}

BOOL AfxWriteProfileInt(const char* section, const char* key, int value) {
  return g_app ? g_app->WriteProfileInt(section, key, value) : FALSE;
}

BOOL AfxWriteProfileString(const char* section, const char* key, const char* value) {
  return g_app ? g_app->WriteProfileString(section, key, value) : FALSE;
}

// A null name becomes the empty string; the previous application is kept so that destruction can
// restore it.
CWinApp::CWinApp(const char* appName) : m_pszAppName(appName ? appName : ""), m_previousApp(g_app) {
  g_app = this;
  // Commands run from idle time and from the toolkit's signals meet the main loop's handler too.
  SetMainLoopExceptionHandler(&AfxContinueAfterException);
}

CWinApp::~CWinApp() {
  // Only the top application hands g_app back to its predecessor, and the exception handler is
  // cleared only once no application is left.
  if (g_app == this) g_app = m_previousApp;
  if (!g_app) SetMainLoopExceptionHandler(nullptr);
}

int CWinApp::ExitInstance() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
  return 0;
}

BOOL CWinApp::OnIdle(LONG) { return FALSE; }

BOOL CWinApp::Startup(const std::vector<CString>& args) {
  m_exitCode = 0;
  m_argv = args;
  m_lpCmdLine.Empty();
  // Joins the arguments with single spaces and quotes any argument holding a blank or tab; {"a",
  // "b c"} gives a "b c".
  for (const CString& arg : args) {
    if (!m_lpCmdLine.IsEmpty()) m_lpCmdLine += ' ';
    m_lpCmdLine += arg.FindOneOf(" \t") >= 0 ? '"' + arg + '"' : arg;
  }
  if (wxTheApp) wxTheApp->Bind(wxEVT_IDLE, &CWinApp::OnAppIdle, this);
  // Set before InitInstance so that the Shutdown on failure still unbinds idle time and runs
  // ExitInstance.
  m_started = true;
  if (InitInstance()) return TRUE;
  m_exitCode = Shutdown();
  return FALSE;
}

int CWinApp::Shutdown() {
  // Later calls return 0 and do not run ExitInstance a second time.
  if (!m_started) return 0;
  m_started = false;
  if (wxTheApp) wxTheApp->Unbind(wxEVT_IDLE, &CWinApp::OnAppIdle, this);
  return ExitInstance();
}

void CWinApp::OnAppIdle(wxIdleEvent& event) {
  // Skipping lets the application's other idle handlers run as well.
  event.Skip();
  // Each TRUE from OnIdle raises the count and asks for one more idle event; a FALSE resets the
  // count, so the next idle period starts again at 0.
  if (OnIdle(m_idleCount)) {
    ++m_idleCount;
    event.RequestMore();
  } else {
    m_idleCount = 0;
  }
}

int CWinApp::GetProfileInt(const char* section, const char* key, int defaultValue) {
  // Without a settings file, reads give the default and writes give FALSE.
  if (m_pszProfileName.IsEmpty()) return defaultValue;
  return GetPrivateProfileInt(section, key, defaultValue, m_pszProfileName);
}

CString CWinApp::GetProfileString(const char* section, const char* key, const char* defaultValue) {
  if (m_pszProfileName.IsEmpty()) return CString(defaultValue);
  char buffer[4096];
  const DWORD length = GetPrivateProfileString(section, key, defaultValue, buffer, sizeof buffer, m_pszProfileName);
  // The length is what GetPrivateProfileString copied, so a value longer than the buffer comes
  // back cut short.
  return CString(buffer, static_cast<int>(length));
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* key, int value) {
  CString text;
  // Stored as decimal text, which GetProfileInt reads back.
  text.Format("%d", value);
  return WriteProfileString(section, key, text);
}

BOOL CWinApp::WriteProfileString(const char* section, const char* key, const char* value) {
  if (m_pszProfileName.IsEmpty()) return FALSE;
  return WritePrivateProfileString(section, key, value, m_pszProfileName);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
  for (size_t i = 0; i < m_argv.size(); ++i) {
    const CString& arg = m_argv[i];
    const bool flag = !arg.IsEmpty() && arg[0] == '-';
    // A leading '-' marks a flag and is dropped; the last-argument flag is true only for the final
    // one. {"-p", "x.txt"} gives ParseParam("p", true, false), then ("x.txt", false, true).
    info.ParseParam(flag ? arg.GetString() + 1 : arg.GetString(), flag, i + 1 == m_argv.size());
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNothing:
      return TRUE;
    case CCommandLineInfo::FileNew: {
      wxCommandEvent event(wxEVT_MENU, ID_FILE_NEW);
      // Handled by this object's own event table (OnFileNew); success is judged by whether a main
      // frame now exists.
      ProcessEventLocally(event);
      return m_pMainWnd != nullptr;
    }
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
      // Printed from the shell: the active view prints the document, then the program ends. The
      // desktop's printing picks no printer without its dialog, so the dialog asks for one.
      m_nCmdShow = SW_HIDE;
      if (OpenDocumentFile(info.m_strFileName) && m_pMainWnd) m_pMainWnd->SendCommand(ID_FILE_PRINT);
      return FALSE;
    default:
      return FALSE;
  }
}

CDocTemplate* CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate) {
  // The document manager is made on first need, here and in DoPromptFileName, so neither call
  // needs any setup beforehand.
  if (!m_pDocManager) m_pDocManager = std::make_unique<CDocManager>();
  return m_pDocManager->AddDocTemplate(std::move(docTemplate));
}

CDocument* CWinApp::OpenDocumentFile(const char* path) {
  return m_pDocManager ? m_pDocManager->OpenDocumentFile(path) : nullptr;
}

void CWinApp::AddToRecentFileList(const char* path) {
  if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, const char* title, BOOL openFileDialog, CDocTemplate* docTemplate) {
  if (!m_pDocManager) m_pDocManager = std::make_unique<CDocManager>();
  return m_pDocManager->DoPromptFileName(fileName, title, openFileDialog, docTemplate);
}

BOOL CWinApp::SaveAllModified() { return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE; }

void CWinApp::CloseAllDocuments() {
  if (m_pDocManager) m_pDocManager->CloseAllDocuments();
}

void CWinApp::OnFileNew(wxCommandEvent&) {
  if (m_pDocManager) m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen(wxCommandEvent&) {
  if (m_pDocManager) m_pDocManager->OnFileOpen();
}

void CWinApp::OnOpenRecentFile(wxCommandEvent& event) {
  if (!m_pRecentFileList) return;
  // Command ids count from ID_FILE_MRU_FILE1, so ID_FILE_MRU_FILE1 + 2 opens entry 2; an index
  // outside the list or an empty entry does nothing.
  const int index = event.GetId() - ID_FILE_MRU_FILE1;
  if (index < 0 || index >= m_pRecentFileList->GetSize()) return;
  const CString path = (*m_pRecentFileList)[index];
  if (path.IsEmpty()) return;
  if (!OpenDocumentFile(path)) m_pRecentFileList->Remove(index);
}

void CWinApp::OnAppExit(wxCommandEvent&) {
  // Exit goes through the frame window's Close, the same path as closing the main window.
  if (m_pMainWnd) m_pMainWnd->GetFrameWindow()->Close();
}

namespace {

// The wx application of the program: it only drives the application object.
class CWinAppHost : public GuardedApp {
 public:
  explicit CWinAppHost(std::vector<CString> args) : m_args(std::move(args)) {}
  // wx's own command-line parsing is left out: the program's switches are its own.
  bool OnInit() override {
    PlaceWindowsOnTheirOwners();
    // Message boxes take their caption from here.
    if (AfxGetApp()) SetAppDisplayName(CP932ToWx(AfxGetApp()->m_pszAppName.str()));
    // A missing application object counts as a failed start.
    if (AfxGetApp() && AfxGetApp()->Startup(m_args)) return true;
    g_startFailed = true;
    return false;
  }
  int OnExit() override {
    const int code = AfxGetApp()->Shutdown();
    wxApp::OnExit();
    return code;
  }

 private:
  std::vector<CString> m_args;
};

}  // namespace

bool AfxReportException(UINT type) {
  try {
    // Rethrows the exception being handled, so this must run inside a catch block; with no active
    // exception, throw; calls std::terminate.
    throw;
  } catch (const std::bad_alloc&) {
    AfxMessageBox("メモリが不足しています", type);
    return true;
  } catch (const CException& error) {
    AfxMessageBox(error.GetErrorMessage(), type);
    return true;
  } catch (...) {
    // Other exceptions are not shown to the user; the caller decides what happens to them.
    return false;
  }
}

bool AfxContinueAfterException() {
  if (AfxReportException()) return true;
  // Rethrows the caller's current exception unchanged.
  throw;
}

int AfxWinMain(int argc, char** argv) {
  // Arguments arrive in the locale's encoding (UTF-8); the program keeps code page 932.
  std::vector<CString> args;
  // Starts at 1 to skip the program name, matching m_argv.
  for (int i = 1; i < argc; ++i) args.push_back(UTF8ToCP932(argv[i]));
  wxApp::SetInstance(new CWinAppHost(std::move(args)));  // wx owns and deletes it
  const int code = wxEntry(argc, argv);
  // A start-up that ended the program reports the exit code of ExitInstance, not wx's failure.
  return g_startFailed && AfxGetApp() ? AfxGetApp()->GetExitCode() : code;
}

#include "app/CKestavonApp.h"

#include <wx/clipbrd.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

#include "app/CKestaCommandLineInfo.h"
#include "app/CKinsokuSettings.h"
#include "app/CRegistryKey.h"
#include "app/InstanceChannel.h"
#include "app/KeyCommandList.h"
#include "app/ToolkitCatalog.h"
#include "foundation/PathHelpers.h"
#include "foundation/PrivateFiles.h"
#include "foundation/ReplaceBytes.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/framework/CDocManager.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CMDIFrameWnd.h"
#include "platform/framework/CRecentFileList.h"
#include "platform/base/CodePage.h"
#include "platform/base/FullPath.h"
#include "platform/desktop/MessageBox.h"
#include "platform/base/Places.h"
#include "platform/base/PrivateProfile.h"

namespace {

const char kCompatibleModeKey[] =
    "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_DOCUMENT_COMPATIBLE_MODE";
const char kBrowserEmulationKey[] =
    "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

// The runtime's locale for a name of the settings file; "Japanese" is the Japanese locale when the
// system has one. Our strings stay code page 932 whatever the locale.
void ApplyLocale(const CString& name) {
  if (name.CompareNoCase("Japanese") == 0) {
    for (const char* candidate : {"ja_JP.UTF-8", "ja_JP.utf8", "C.UTF-8"})
      if (std::setlocale(LC_ALL, candidate)) break;
    return;
  }
  std::setlocale(LC_ALL, name);
}

}  // namespace

CKestavonApp* GetKestavonApp() { return dynamic_cast<CKestavonApp*>(AfxGetApp()); }

// Files are made absolute (the receiver's folder is not this one) and quoted when they hold blanks.
CString CKestavonApp::MakeCommandLine(const std::vector<CString>& args) {
  CString line;
  for (const CString& arg : args) {
    const bool flag = !arg.IsEmpty() && arg[0] == '-';
    CString part = flag ? arg : AfxFullPath(arg);
    // A blank after a stray lead byte still ends the argument for the reader of the line.
    if (part.str().find_first_of(" \t") != std::string::npos) part = '"' + part + '"';
    if (!line.IsEmpty()) line += ' ';
    line += part;
  }
  return line;
}

CString CKestavonApp::MakeHandOverLine(const std::vector<CString>& args) {
  return ReplaceBytes(MakeCommandLine(args).str(), "\"", "\"\"");
}

CString CKestavonApp::GetSettingsFolder() const { return GetFolderPart(m_pszProfileName); }

std::unique_ptr<CInstanceListener> CKestavonApp::TakeInstanceListener() { return std::move(m_pInstanceListener); }

// The settings reader has taken one pair of enclosing quotes off; the doubling is undone here, so
// that a file name holding a double quote (allowed on Linux) arrives as it was sent.
CString CKestavonApp::ReadHandOverLine(const CString& record) {
  return ReplaceBytes(record.str(), "\"\"", "\"");
}

CKestavonApp::CKestavonApp() : CWinApp("kesta32") { GetKinsokuSettings().SetDefaultStrings(); }

CKestavonApp::~CKestavonApp() = default;

CString CKestavonApp::GetHelpFilePath() const { return GetProgramFolder() + "/kesta32.chm"; }

void CKestavonApp::ShowHelp(DWORD, UINT) {
  const CString path = GetHelpFilePath();
  if (access(CP932ToUTF8(path.str()).c_str(), F_OK) == 0) return;
  CString text;
  text.Format("ヘルプファイルがありません：%s", path.GetString());
  AfxMessageBox(text);
}

void CKestavonApp::AddOutlineTemplate(std::unique_ptr<CDocTemplate> outline) {
  m_pOutlineTemplate = AddDocTemplate(std::move(outline));
}

BOOL CKestavonApp::InitInstance() {
  ChooseSettingsFile();
  // The start sets many settings in a row (defaults, the key file's place, the bars, the text
  // pane's first show, the file opened as the last and recent one): the file is written once, when
  // the window stands with its documents. A file made anew is not synced: what a first start
  // writes, a start makes again, and a sync would keep the first window waiting for a busy disk for
  // nothing of the user's. A file that held the user's settings is, before it is replaced.
  PrivateProfileBatch settingsWrites(PrivateProfileBatch::Sync::kUnsynced);
  int singleInstance = ReadSetting(Settings::System::SingleInstance);
  CKestaCommandLineInfo info;
  ParseCommandLine(info);
  if (info.GetMode() == CKestaCommandLineInfo::ModeAdd) singleInstance = 1;

  if (ReadSetting(Settings::Preview::PreviewBrowserMode) <= 2) {
    // Two keys and their values: the registry file is replaced once for them all.
    RegistryBatch registryWrites;
    CRegistryKey compatible, emulation;
    if (compatible.Create(HKEY_CURRENT_USER, kCompatibleModeKey))
      compatible.SetDWordValue("kesta32.exe", 110000);
    if (emulation.Create(HKEY_CURRENT_USER, kBrowserEmulationKey))
      emulation.SetDWordValue("kesta32.exe", 11001);
    WriteSetting(Settings::Preview::PreviewBrowserMode, 3);
  }

  // The channel's name is taken before anything else, so that of starts at once (a file manager
  // opening several files) one runs and the others find it even before its window stands: their
  // commands wait for it. The running instance opens the files itself; when it goes away before
  // it has, or before this start reached it, this start shows its own window instead, and takes
  // the name it left.
  const CString folder = GetSettingsFolder();
  m_pInstanceListener = std::make_unique<CInstanceListener>();
  CInstanceLink running;
  BOOL listening = m_pInstanceListener->Listen(kWindowClass, folder);
  const BOOL found = !listening && running.Connect(kWindowClass, folder);
  if (!listening && !found) listening = m_pInstanceListener->Listen(kWindowClass, folder);
  if (singleInstance == 1 && found) {
    WriteSetting(Settings::System::Commandline, MakeHandOverLine(m_argv));
    settingsWrites.Commit();  // the running instance reads the line from the file
    if (running.SendCommand(ID_WORK_COMMAND_LINE, MakeCommandLine(m_argv))) return FALSE;
    listening = m_pInstanceListener->Listen(kWindowClass, folder);
  }
  if (!listening) m_pInstanceListener.reset();
  // The main frame takes the listener over as it is made; it lives on there.
  CInstanceListener* const listener = m_pInstanceListener.get();

  // Pages and files of an item's text that a killed run left behind.
  RemoveStalePrivateFolders();

  m_nShowCmd = m_nShowCmdRead = ReadSetting(Settings::Settings::ShowCmd);
  const int mru = ReadSetting(Settings::System::MRU);
  if (mru != 0) {
    m_pRecentFileList = MakeRecentFileList("Recent File List", "File%d", mru, 30);
    m_pRecentFileList->ReadList();
  }
  m_nNumPreviewPages = ReadSetting(Settings::Settings::PreviewPages);

  m_keyTable.InitKeyCommands(ApplicationSettings(), GetCustomisableCommands());

  const CString locale = ReadSetting(Settings::System::LocaleAll);
  ApplyLocale(locale);
  LoadToolkitCatalog(locale);
  const CString zone = ReadSetting(Settings::System::LocaleTz);
  setenv("TZ", zone, 1);
  tzset();

  GetKinsokuSettings().Load(ApplicationSettings());
  m_bookmarkFiles.Load();
  m_shellItems.Load(ApplicationSettings());

  // The option flags of the settings pages are read where they are used.
  m_webAccount.Load();
  m_customColours.Load();
  m_bRunSettingsRead = TRUE;

  std::unique_ptr<CDocTemplate> outline = MakeOutlineTemplate();
  CMDIFrameWnd* frame = outline ? MakeMainFrame() : nullptr;  // wx owns it once created
  if (!frame) return FALSE;
  m_pDocManager = MakeDocManager();
  AddOutlineTemplate(std::move(outline));
  if (!frame->LoadFrame(2)) return FALSE;
  m_pMainWnd = frame;

  const int showCmd = m_nCmdShow;
  m_nCmdShow = SW_HIDE;
  frame->ActivateFrame(showCmd);

  if (ReadSetting(Settings::System::bIniFile) && info.m_nShellCommand == CCommandLineInfo::FileNew) {
    if (ReadSetting(Settings::System::AllFileInit)) {
      const int count = ReadSetting(Settings::InitAllFile::Count);
      for (int i = 0; i < count; ++i) {
        const CString path = ReadSetting(Settings::InitAllFile::Name, i);
        if (!path.IsEmpty()) OpenDocumentFile(path);
      }
    } else {
      const CString last = ReadSetting(Settings::System::IniFile);
      if (last.IsEmpty())
        NewDocument();
      else if (!(singleInstance == 0 && found))
        OpenDocumentFile(last);
    }
  } else {
    // Of several files opened at once, one start each, the files of the starts made before this
    // one open first: the outlines come in the order they were given.
    if (listener) listener->CarryOutStartedBefore(GetProcessStart(getpid()));
    m_jump.Request(info);
    if (!ProcessShellCommand(info)) return FALSE;
  }
  m_nCmdShow = showCmd;
  frame->Update();
  settingsWrites.Commit();
  return TRUE;
}

std::unique_ptr<CDocManager> CKestavonApp::MakeDocManager() { return std::make_unique<CDocManager>(); }

std::unique_ptr<CRecentFileList> CKestavonApp::MakeRecentFileList(const char* section, const char* entryFormat,
                                                                   int size, int maxDisplayLength) {
  return std::make_unique<CRecentFileList>(0, section, entryFormat, size, maxDisplayLength);
}

void CKestavonApp::NewDocument() {
  wxCommandEvent event(wxEVT_MENU, ID_FILE_NEW);
  ProcessEventLocally(event);
}

int CKestavonApp::ExitInstance() {
  // A name no window took (a start that handed over, or whose window failed) is let go now, while
  // the framework that a listener tells is still there.
  m_pInstanceListener.reset();
  PrivateProfileBatch settingsWrites;
  if (m_nShowCmd != m_nShowCmdRead) WriteSetting(Settings::Settings::ShowCmd, m_nShowCmd);
  if (!m_pszProfileName.IsEmpty() && m_bRunSettingsRead) {
    GetKinsokuSettings().Save(ApplicationSettings());
    m_customColours.Save();
  }
  // What the program put on the clipboard (copied trees, text) stays pasteable after it ends.
  if (wxTheClipboard->Open()) {
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
  }
  return CWinApp::ExitInstance();
}

#pragma once
// The application object: start-up (settings file, hand-over to a running instance, registry
// switches of the embedded browser, recent files, locale and time zone, option flags, templates,
// main frame, the first documents) and the end of the run.
#include <memory>
#include <vector>

#include "app/CAppKeyTable.h"
#include "app/CShellItem.h"
#include "app/ColorChoice.h"
#include "app/CommandLineJump.h"
#include "app/WebAccount.h"
#include "model/BookmarkFileList.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CDocTemplate.h"
#include "resources/CommandIds.h"

class CDocManager;
class CDocTemplate;
class CInstanceListener;
class CMDIFrameWnd;
class CRecentFileList;
class CKestaCommandLineInfo;

class CKestavonApp : public CWinApp {
 public:
  CKestavonApp();
  ~CKestavonApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // The user's settings file in the per-user folder becomes the profile name; a missing or empty
  // one is first filled from older settings or from the defaults shipped beside the program.
  void ChooseSettingsFile();
  // Help on a topic (command 1) or the help file's contents (command 11). No help viewer exists
  // here: without the help file beside the program the user is told it is missing; with it,
  // nothing opens.
  void ShowHelp(DWORD context, UINT command) override;
  // The help file's path: the program's folder + "kesta32.chm".
  CString GetHelpFilePath() const;

  // Opens a URL as System/UrlOpenMode says: 0 in a browser that is running (IRunningBrowser),
  // else as 1 does; 1 and 2 in the desktop's browser; another value opens nothing.
  void OpenUrl(const char* url);

  // The key bindings of the run (the settings file names their file), the bookmarked files and
  // the outside programs, loaded at start-up.
  CAppKeyTable& GetKeys() { return m_keyTable; }
  BookmarkFileList& GetBookmarkFiles() { return m_bookmarkFiles; }
  const BookmarkFileList& GetBookmarkFiles() const { return m_bookmarkFiles; }
  CShellItemArray& GetShellItems() { return m_shellItems; }
  // Where the command line asked the next outline to go.
  CommandLineJump& GetCommandLineJump() { return m_jump; }
  // The online service's account, read at start-up.
  WebAccount& GetWebAccount() { return m_webAccount; }
  // The colour chooser's custom colours, read at start-up and written at the end.
  CustomColours& GetCustomColours() { return m_customColours; }
  // The show command with which outline windows open (Settings/ShowCmd): read at start-up, set by
  // the last window resized, written at the end when it changed.
  int GetChildShowCmd() const { return m_nShowCmd; }
  void SetChildShowCmd(int showCmd) { m_nShowCmd = showCmd; }
  // The outline document's template (the document in its child frame), registered at start-up.
  CDocTemplate* GetOutlineTemplate() const { return m_pOutlineTemplate; }
  void AddOutlineTemplate(std::unique_ptr<CDocTemplate> outline);

  // The window class under which the main frame is found by a second start.
  static constexpr const char* kWindowClass = "Kestavon";
  // The command line a second start hands over: files made absolute, quoted when they hold blanks.
  static CString MakeCommandLine(const std::vector<CString>& args);
  // The hand-over record (System/Commandline) of that line, every double quote doubled, and the
  // command line read back from it.
  static CString MakeHandOverLine(const std::vector<CString>& args);
  static CString ReadHandOverLine(const CString& record);
  // The folder of the settings file: starts that share it share one running instance.
  CString GetSettingsFolder() const;
  // The channel's name this start took, for the main window to read second starts' commands from
  // once it stands; null when another instance had it (or it could not be made), or once taken.
  std::unique_ptr<CInstanceListener> TakeInstanceListener();

 protected:
  // The application's bookmark commands run one further than the menus' block.
  static constexpr int ID_BOOKMARK_LAST = ID_FILE_BOOKMARK_LAST + 1;
  void OnFileOpen(wxCommandEvent& event);
  void OnFilePrintSetup(wxCommandEvent& event);
  void OnAppAbout(wxCommandEvent& event);
  void OnRecentDelete(wxCommandEvent& event);
  void OnBookmarkFile(wxCommandEvent& event);
  void OnBookmarkEdit(wxCommandEvent& event);
  // The date insertion options and the display format of item times.
  void OnDateFormat(wxCommandEvent& event);
  void OnTimeStampFormat(wxCommandEvent& event);

  // The program's windows belong to the layer above the application: the outline document's
  // template (with its child frame and first view) and the main frame, not yet created. An
  // application object without them (used alone) ends its start-up there.
  virtual std::unique_ptr<CDocTemplate> MakeOutlineTemplate() { return nullptr; }
  virtual CMDIFrameWnd* MakeMainFrame() { return nullptr; }
  // The document manager and the recent-file list; the program's own understand net paths.
  virtual std::unique_ptr<CDocManager> MakeDocManager();
  virtual std::unique_ptr<CRecentFileList> MakeRecentFileList(const char* section, const char* entryFormat, int size,
                                                              int maxDisplayLength);

 private:
  // Runs the New command, as a plain start without a file does.
  void NewDocument();

  CAppKeyTable m_keyTable;
  BookmarkFileList m_bookmarkFiles;
  CShellItemArray m_shellItems;
  CommandLineJump m_jump;
  WebAccount m_webAccount;
  CustomColours m_customColours;
  CDocTemplate* m_pOutlineTemplate = nullptr;
  std::unique_ptr<CInstanceListener> m_pInstanceListener;  // until the main window takes it
  int m_nShowCmd = 1;
  int m_nShowCmdRead = 1;
  // Set once start-up has read what the end of the run writes back; a start that hands its
  // command line to a running instance never gets there and must not overwrite that instance's.
  BOOL m_bRunSettingsRead = FALSE;

  wxDECLARE_EVENT_TABLE();
};

// The running application object; null when the running one is not ours (windows built alone).
CKestavonApp* GetKestavonApp();

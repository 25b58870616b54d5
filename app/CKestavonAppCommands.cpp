// The commands of the application object: opening files, the recent-file list and its removal
// dialog, the bookmarked files, and the opening of URLs for the views.
#include <wx/printdlg.h>
#include <wx/window.h>

#include "app/CAboutDlg.h"
#include "app/CDateOptDlg.h"
#include "app/CKestavonApp.h"
#include "app/CRecentDlg.h"
#include "app/RunningBrowser.h"
#include "app/CTimeStampOptDlg.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/dialogs/CBookfileDlg.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CRecentFileList.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/desktop/MessageBox.h"
#include "platform/framework/PrinterSettings.h"
#include "platform/desktop/Shell.h"
#include "widgets/CFileDialogEx.h"

namespace {

// File/OpenType indexes the filters of the open dialog; each has its default extension.
const char* const kOpenExtensions[] = {"*", "kvn", "txt", "mem", "*"};

// Lets the recent-file removal dialog read and remove entries of the application's list; it holds
// only a reference, so it must not outlive that list, and OnRecentDelete keeps it alive only while
// the dialog runs.
class RecentEntries : public IRecentFileEntries {
 public:
  explicit RecentEntries(CRecentFileList& list) : m_list(list) {}
  int GetCapacity() const override { return m_list.GetSize(); }
  CString GetEntry(int index) const override { return m_list[index]; }
  void RemoveEntry(int index) override { m_list.Remove(index); }

 private:
  CRecentFileList& m_list;
};

}  // namespace

// The bookmark range ends at ID_BOOKMARK_LAST, one past the menus' block, so every id from the
// first bookmark command through that extra one reaches OnBookmarkFile.
wxBEGIN_EVENT_TABLE(CKestavonApp, CWinApp)
  EVT_MENU(ID_FILE_OPEN, CKestavonApp::OnFileOpen)
  EVT_MENU(ID_APP_ABOUT, CKestavonApp::OnAppAbout)
  EVT_MENU(ID_FILE_PRINT_SETUP, CKestavonApp::OnFilePrintSetup)
  EVT_MENU(ID_SETTINGS_RECENT_REMOVE, CKestavonApp::OnRecentDelete)
  EVT_MENU_RANGE(ID_FILE_BOOKMARK_FIRST, CKestavonApp::ID_BOOKMARK_LAST, CKestavonApp::OnBookmarkFile)
  EVT_MENU(ID_FILE_BOOKMARK_EDIT, CKestavonApp::OnBookmarkEdit)
  EVT_MENU(ID_SETTINGS_DATE_FORMAT, CKestavonApp::OnDateFormat)
  EVT_MENU(ID_SETTINGS_TIMESTAMP, CKestavonApp::OnTimeStampFormat)
wxEND_EVENT_TABLE()

void CKestavonApp::OnFileOpen(wxCommandEvent&) {
  int type = ReadSetting(Settings::File::OpenType);
  // While the old filter-order flag is set, it is cleared and a stored index of 3 is read as 4, so
  // with the flag set, 3 picks "*" from kOpenExtensions instead of "mem"; later opens take the
  // index as stored.
  if (ReadSetting(Settings::File::FilterOrderOld) != 0) {
    WriteSetting(Settings::File::FilterOrderOld, 0);
    if (type == 3) type = 4;
  }
  // The filter index picks the default extension: for example, type 1 gives "kvn" and the initial
  // name "*.kvn".
  const CString ext = kOpenExtensions[type];
  CFileDialogEx dialog(TRUE, ext, "*." + ext, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT,
                       "Kestavonﾌｧｲﾙ(*.kvn) |*.kvn|Textﾌｧｲﾙ(*.txt) |*.txt|WZ形式(*.mem)|*.mem|全てのﾌｧｲﾙ(*.*) |*.*||",
                       AfxGetMainFrameWindow());
  dialog.m_ofn.lpstrTitle = "開く";
  dialog.m_ofn.nFilterIndex = static_cast<DWORD>(type);
  const CString folder = ReadSetting(Settings::System::IniFolder);
  // An empty IniFolder leaves the dialog's own starting folder.
  if (!folder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = folder;
  if (dialog.DoModal() != IDOK) return;
  // Several files may be picked, and each is opened in turn.
  for (const CString& path : dialog.GetPathNames()) OpenDocumentFile(path);
  // The filter the user ended on is stored, so the next Open starts with it.
  WriteSetting(Settings::File::OpenType, static_cast<int>(dialog.m_ofn.nFilterIndex));
}

void CKestavonApp::OnFilePrintSetup(wxCommandEvent&) {
  // The desktop's page setup chooses printer, paper and orientation; margins belong to each
  // view's own print settings.
  wxPageSetupDialogData data(GetAppPrintData());
  // Only printer, paper and orientation are offered.
  data.EnableMargins(false);
  wxPageSetupDialog dialog(AfxGetMainFrameWindow(), &data);
  // Only OK replaces the application's print data; a cancelled dialog leaves it as it was.
  if (dialog.ShowModal() == wxID_OK) GetAppPrintData() = dialog.GetPageSetupDialogData().GetPrintData();
}

void CKestavonApp::OnAppAbout(wxCommandEvent&) {
  CAboutDlg dialog(AfxGetMainFrameWindow());
  dialog.ShowModal();
}

void CKestavonApp::OnRecentDelete(wxCommandEvent&) {
  // Without a recent-file list there is nothing to remove: the user is told to set the count of
  // recent files to one or more, and no dialog opens.
  if (!m_pRecentFileList) {
    AfxMessageBox(
        "「最近使ったファイル」が使われれていません。 [設定]-[設定]の「ファイル」で「最近使ったファイルの数」を１以上にしてください。");
    return;
  }
  RecentEntries entries(*m_pRecentFileList);
  CRecentDlg dialog(AfxGetMainFrameWindow(), entries);
  dialog.DoModal();
}

void CKestavonApp::OnBookmarkFile(wxCommandEvent& event) {
  // Opens the entry as the File menu's Open would; a command past the list's end does nothing.
  const int index = event.GetId() - ID_FILE_BOOKMARK_FIRST;
  if (index >= 0 && index < m_bookmarkFiles.GetSize()) OpenDocumentFile(m_bookmarkFiles.GetAt(index));
}

void CKestavonApp::OnBookmarkEdit(wxCommandEvent&) {
  CBookfileDlg dialog(AfxGetMainFrameWindow(), &m_bookmarkFiles);
  dialog.DoModal();
  // The list is saved whichever way the dialog closed.
  m_bookmarkFiles.Save();
}

void CKestavonApp::OpenUrl(const char* url) {
  // No registry names the browser's command here: mode 2 opens as the standard one does.
  const CString address(url);
  const bool file = address.Left(7).CompareNoCase("file://") == 0;
  const int mode = ReadSetting(Settings::System::UrlOpenMode);
  IRunningBrowser* browser = Seam<IRunningBrowser>::Get();
  // File addresses never go to the running browser; in mode 0, a missing browser or a failed
  // OpenInFront falls through to the desktop's opener.
  if (!file && mode == 0 && browser && browser->OpenInFront(address)) return;
  if (file || mode == 0 || mode == 1 || mode == 2) OpenLinkTarget(AfxGetMainFrameWindow(), address);
}

void CKestavonApp::OnDateFormat(wxCommandEvent&) {
  CDateOptDlg dialog(AfxGetMainFrameWindow());
  dialog.ShowModal();
}

void CKestavonApp::OnTimeStampFormat(wxCommandEvent&) {
  CTimeStampOptDlg dialog(AfxGetMainFrameWindow());
  dialog.ShowModal();
}

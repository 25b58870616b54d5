/*
 * Sets up and runs the application. The constructor installs, for the program's whole life, the
 * implementations that lower layers reach through interfaces: prompts, converters, network
 * document operations, window access, pickers and builders. InitInstance registers the editing
 * control, runs the base start-up and adds the chart and grep templates beside the outline
 * template. The factory methods hand the base application its main frame, document manager and
 * recent-file list. Menu handlers import text files, folders and WZ files as new outlines, route
 * the network commands, open a chart window on the active outline and run the external tools
 * dialog.
 */
#include "shell/CKestavonProgram.h"

#include <wx/app.h>

#include "app/CKestavonDoc.h"
#include "app/COtherEditDlg.h"
#include "app/ProgramDialogs.h"
#include "foundation/PathHelpers.h"
#include "shell/CKestaFrame.h"
#include "shell/CMainFrame.h"
#include "shell/OutlineTextBuilder.h"
#include "shell/PreviewArticleBuilder.h"
#include "shell/ProgramWindows.h"
#include "shell/TextPaneSpellCheck.h"
#include "shell/TreeLinkPicker.h"
#include "convert/CFileDialogKesta.h"
#include "convert/CFileWzImportDlg.h"
#include "convert/CFolderImportDlg.h"
#include "convert/ConverterReaders.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/dialogs/DialogPrompts.h"
#include "online/CDocNetManager.h"
#include "online/CNetDocumentOps.h"
#include "online/CNetSearchDlg.h"
#include "online/CRecentNetFileList.h"
#include "online/CVersionInfo.h"
#include "online/CWebAcountDlg.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CMDIChildWnd.h"
#include "platform/framework/CMDIFrameWnd.h"
#include "platform/base/CTime.h"
#include "platform/base/FullPath.h"
#include "platform/desktop/MessageBox.h"
#include "platform/base/Places.h"
#include "platform/com/Registry.h"
#include "resources/CommandIds.h"
#include "resources/MenuResource.h"
#include "textarea/CIEditView.h"
#include "textarea/CWrila.h"
#include "textarea/TextPaneTools.h"
#include "treeview/OutlineTextOutput.h"
#include "views/CCalcDlg.h"
#include "views/CCalenderDlg.h"
#include "views/CChartFrame.h"
#include "views/CChartView.h"
#include "views/CGrepDoc.h"
#include "views/CGrepFrame.h"
#include "views/CGrepView.h"
#include "views/CShellDlg.h"
#include "views/ExternalTools.h"
#include "widgets/CFileDialogEx.h"

wxBEGIN_EVENT_TABLE(CKestavonProgram, CKestavonApp)
  EVT_MENU(ID_FILE_IMPORT_TEXT, CKestavonProgram::OnImportText)
  EVT_MENU(ID_FILE_IMPORT_FOLDER, CKestavonProgram::OnImportFolder)
  EVT_MENU(ID_FILE_IMPORT_WZ, CKestavonProgram::OnImportWz)
  EVT_MENU(ID_FILE_NET_OPEN, CKestavonProgram::OnNetCommand)
  EVT_MENU(ID_FILE_NET_DELETE, CKestavonProgram::OnNetCommand)
  EVT_MENU(ID_FILE_NET_ACCOUNT, CKestavonProgram::OnNetCommand)
  EVT_MENU(ID_HELP_VERSION_CHECK, CKestavonProgram::OnNetCommand)
  EVT_MENU(ID_SETTINGS_WEB_SEARCH, CKestavonProgram::OnNetCommand)
  EVT_MENU(ID_VIEW_CHART, CKestavonProgram::OnViewChart)
  EVT_UPDATE_UI(ID_VIEW_CHART, CKestavonProgram::OnUpdateViewChart)
  EVT_MENU(ID_SETTINGS_TOOLS, CKestavonProgram::OnSettingsTools)
wxEND_EVENT_TABLE()

namespace {

// The dialog starts at the given date; on OK the date is replaced by the picked day at midnight,
// and on cancel it is left as it was and FALSE is returned.
class CCalendarPicker : public IDatePicker {
 public:
  BOOL PickDate(wxWindow* parent, CTime& date) override {
    CCalenderDlg calendar(parent);
    calendar.m_nStartYear = date.GetYear();
    calendar.m_nStartMonth = date.GetMonth();
    calendar.m_nStartDay = date.GetDay();
    if (calendar.DoModal() != IDOK) return FALSE;
    date = CTime(calendar.m_nYear, calendar.m_nMonth, calendar.m_nDay, 0, 0, 0);
    return TRUE;
  }
};

// The result and the close mode are written only when the dialog ends with OK.
class CCalculatorDialog : public ICalculator {
 public:
  BOOL Calculate(wxWindow* parent, const CString& expression, CString& result, int& mode) override {
    CCalcDlg calculator(parent);
    calculator.m_strExpression = expression;
    if (calculator.DoModal() != IDOK) return FALSE;
    result = calculator.m_strResult;
    mode = calculator.m_nCloseMode;
    return TRUE;
  }
};

// The type is the filter's index both ways: 1 picks the .kvn filter, 2 .txt and 3 .mem, and the
// user's final choice is returned in the same place.
class CSaveAsDialog : public ISaveAsChooser {
 public:
  BOOL ChooseSaveAs(wxWindow* parent, CString& path, int& type, const CString& folder) override {
    // The document proposes its name with the extension of the type it starts with.
    const CString defExt = GetFileExt(path);
    CFileDialogKesta dialog(FALSE, defExt, path,
                            OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                            "Kestavonﾌｧｲﾙ(*.kvn) |*.kvn|Textﾌｧｲﾙ(*.txt) |*.txt|WZﾌｧｲﾙ(*.mem) |*.mem||", parent);
    dialog.m_ofn.nFilterIndex = static_cast<DWORD>(type);
    dialog.m_ofn.lpstrTitle = "名前を付けて保存";
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return FALSE;
    path = dialog.GetPathName();
    type = static_cast<int>(dialog.m_ofn.nFilterIndex);
    return TRUE;
  }
};

}  // namespace

// Every implementation that a layer below reaches through a seam, each installed for as long as
// the program lives.
struct CKestavonProgram::Seams {
  Installed<CDialogPrompts, IModelPrompts> modelPrompts;
  Installed<CConverterReaders, IOutlineReaders> converters;
  Installed<CNetDocumentOps, INetDocumentService> netDocuments;
  // One CProgramWindows object stands behind three interfaces.
  Installed<CProgramWindows, IPaneLinks, IOutlineWindows, IRunningBrowser> windows;
  Installed<CCalendarPicker, IDatePicker> datePicker;
  Installed<CSaveAsDialog, ISaveAsChooser> saveAs;
  Installed<CCalculatorDialog, ICalculator> calculator;
  Installed<CTreePicker, ITreePicker> treePicker;
  Installed<CPaneSpellChecker, ISpellChecker> spellChecker;
  Installed<OutlineTextBuilder, IOutlineTextOutput> textOutput;
  Installed<PreviewArticleBuilder, IPreviewArticles> previewArticles;
};

// The seams are installed before InitInstance and so before any window or document that reaches
// them, and they are removed only when the program object goes.
CKestavonProgram::CKestavonProgram() : m_seams(std::make_unique<Seams>()) {}

CKestavonProgram::~CKestavonProgram() = default;

// The base idle work runs first. m_freedMemory gets the open-document count and whether window
// deletions are still pending; a true result asks for more idle time. On a tablet PC the caret
// status is not updated.
BOOL CKestavonProgram::OnIdle(LONG count) {
  BOOL more = CKestavonApp::OnIdle(count);
  if (m_pDocManager && m_freedMemory.Follow(m_pDocManager->GetOpenDocumentCount(), !wxPendingDelete.IsEmpty())) {
    more = TRUE;
  }
  if (IsTabletPC()) return more;
  // The status bar shows where the caret of the active text pane stands.
  CView* active = m_pMainWnd ? m_pMainWnd->GetActiveView() : nullptr;
  if (auto* text = dynamic_cast<CIEditView*>(active)) text->UpdateCaretStatus(m_shownCaret);
  return more;
}

// The outline template pairs CKestavonDoc with CKestaFrame and the CIEditView text pane under menu
// resource 3.
std::unique_ptr<CDocTemplate> CKestavonProgram::MakeOutlineTemplate() {
  return std::make_unique<CMultiDocTemplate>(
      3, "\nKestav\nKestavon ﾄﾞｷｭﾒﾝﾄ\nKestavon ﾌｧｲﾙ (*.kvn)\n.kvn\nKestavFileType\nKestavon ﾌｧｲﾙ ﾀｲﾌﾟ",
      RuntimeClass<CKestavonDoc>(), RuntimeClass<CKestaFrame>(), RuntimeClass<CIEditView>());
}

// RegistryBatch covers the whole start-up, so every registry write it makes goes out together.
BOOL CKestavonProgram::InitInstance() {
  // A first start registers the control, sets the preview's browser keys and makes the control's
  // settings key as its first text pane shows: the registry file is written once for all of it,
  // when the window stands with its documents, and not at all by a start that finds it there.
  RegistryBatch registryWrites;
  // Before the first window: every text pane creates the editing control by its class id.
  CWrila::RegisterControlLibrary();
  // The chart and grep templates are added after the base start-up, and the pointers kept here are
  // what OnViewChart and the grep commands use.
  if (!CKestavonApp::InitInstance()) return FALSE;
  // No file extension: files always open in the outline window.
  m_pChartTemplate = AddDocTemplate(std::make_unique<CMultiDocTemplate>(
      IDR_CHARTTYPE, "\nKestav\n\n\n\n\n", RuntimeClass<CKestavonDoc>(), RuntimeClass<CChartFrame>(),
      RuntimeClass<CChartView>()));
  m_pGrepTemplate = AddDocTemplate(std::make_unique<CMultiDocTemplate>(
      IDR_GREPTYPE, "\nGrep\n\n\n\n\n", RuntimeClass<CGrepDoc>(), RuntimeClass<CGrepFrame>(),
      RuntimeClass<CGrepView>()));
  return TRUE;
}

CMDIFrameWnd* CKestavonProgram::MakeMainFrame() { return new CMainFrame; }

std::unique_ptr<CDocManager> CKestavonProgram::MakeDocManager() { return std::make_unique<CDocNetManager>(); }

std::unique_ptr<CRecentFileList> CKestavonProgram::MakeRecentFileList(const char* section, const char* entryFormat,
                                                                       int size, int maxDisplayLength) {
  return std::make_unique<CRecentNetFileList>(0, section, entryFormat, size, maxDisplayLength);
}

// The chosen folder's full path goes to the outline template, which creates the document and
// passes the path to OpenDocument with 2, where the WZ import passes 1.
void CKestavonProgram::OnImportFolder(wxCommandEvent&) {
  CFolderImportDlg dialog(AfxGetMainFrameWindow());
  CDocTemplate* outlines = GetOutlineTemplate();
  if (dialog.DoModal() != IDOK || !outlines) return;
  outlines->OpenDocumentWith(AfxFullPath(dialog.m_strDir), [](CDocument& doc, const char* path) {
    return static_cast<CKestavonDoc&>(doc).OpenDocument(path, 2);
  });
}

// Several files may be chosen; the folder is remembered only when the dialog ends with OK.
void CKestavonProgram::OnImportText(wxCommandEvent&) {
  CFileDialogEx dialog(TRUE, "txt", "*.txt", OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       "Textﾌｧｲﾙ |*.txt|全てのﾌｧｲﾙ(*.*) |*.*||", AfxGetMainFrameWindow());
  dialog.m_ofn.lpstrTitle = "開く";
  dialog.m_ofn.lpstrInitialDir = ReadSetting(Settings::InitDir::TextImport);
  if (dialog.DoModal() != IDOK) return;
  WriteSetting(Settings::InitDir::TextImport, dialog.GetFolderPath());
  // Each file becomes an outline of its own, read by the reader its extension names.
  for (const CString& path : dialog.GetPathNames()) OpenDocumentFile(path);
}

// The folder is remembered only when the dialog ends with OK and the outline template exists; a
// single file is opened.
void CKestavonProgram::OnImportWz(wxCommandEvent&) {
  CFileWzImportDlg dialog(TRUE, "txt", "*.txt;*.mem", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                          "WZﾌｧｲﾙ |*.txt;*.mem|全てのﾌｧｲﾙ(*.*) |*.*||", AfxGetMainFrameWindow());
  dialog.m_ofn.lpstrTitle = "開く";
  dialog.m_ofn.lpstrInitialDir = ReadSetting(Settings::InitDir::WzImport);
  CDocTemplate* outlines = GetOutlineTemplate();
  if (dialog.DoModal() != IDOK || !outlines) return;
  WriteSetting(Settings::InitDir::WzImport, dialog.GetFolderPath());
  outlines->OpenDocumentWith(dialog.GetPathName(), [](CDocument& doc, const char* path) {
    return static_cast<CKestavonDoc&>(doc).OpenDocument(path, 1);
  });
}

// Ids other than the five in the event table are skipped, so another handler may take them.
void CKestavonProgram::OnNetCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case ID_FILE_NET_OPEN: OnNetOpen(); break;
    case ID_FILE_NET_DELETE: OnNetDelete(); break;
    case ID_FILE_NET_ACCOUNT: EditWebAccount(); break;
    case ID_HELP_VERSION_CHECK: RunVersionCheck(); break;
    case ID_SETTINGS_WEB_SEARCH: EditNetSearchSettings(); break;
    default: event.Skip(); break;
  }
}

namespace {

// Null when there is no MDI main frame, no active child, or its document is not a CKestavonDoc.
// Chart windows also hold a CKestavonDoc, so an active chart window counts too.
CDocument* ActiveOutline() {
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainFrameWindow());
  CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
  return child ? dynamic_cast<CKestavonDoc*>(child->GetActiveDocument()) : nullptr;
}

}  // namespace

// The chart frame is made on the same document object as the outline window, and each use of the
// command adds another chart frame.
void CKestavonProgram::OnViewChart(wxCommandEvent&) {
  CDocument* doc = ActiveOutline();
  if (!doc || !m_pChartTemplate) return;
  if (CFrameWnd* frame = m_pChartTemplate->CreateNewFrame(doc)) m_pChartTemplate->InitialUpdateFrame(frame, doc);
}

void CKestavonProgram::OnUpdateViewChart(wxUpdateUIEvent& event) {
  event.Enable(m_pChartTemplate && ActiveOutline());
}

// A tool runs only when the dialog ends with OK and names an index inside the list. The list is
// saved after every close of the dialog, whether or not it ended with OK.
void CKestavonProgram::OnSettingsTools(wxCommandEvent&) {
  CShellItemArray& items = GetShellItems();
  CShellDlg dialog(AfxGetMainFrameWindow(), items);
  if (dialog.ShowModal() == IDOK && dialog.m_nRun >= 0 && dialog.m_nRun < static_cast<int>(items.size())) {
    ExecuteShellItem(items[dialog.m_nRun], dynamic_cast<CKestavonDoc*>(ActiveOutline()), [] {
      COtherEditDlg wait(AfxGetMainFrameWindow());
      wait.ShowModal();
    });
  }
  items.Save(ApplicationSettings());
}

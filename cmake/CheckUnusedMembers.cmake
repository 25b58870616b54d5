# Holds the layers to having no function that the program never calls (UnusedMembers.awk): member
# functions, defined in their class or out of line, and free functions. What only a test calls is
# not called by the program either, and fails the check too, unless it is kept below.
#   cmake -DKESTA_SOURCE_DIR=<source root> -P cmake/CheckUnusedMembers.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# Kept though the program does not call them: what the outline, its items and its files, the text
# and date helpers, the code-page conversions, the rich-text control and its character format, the
# HTML tag, the heading styles and the platform's stand-ins for the system (registry, places, COM
# errors and arrays, the input method) offer their callers; most have tests of their own.
set(KESTA_KEPT_MEMBERS
    ATREE::SetFlag4 ATREE::SetFlag8 ATREE::GetChainIndex ATREE::SetSubtreeCategory ATREE::AddTree ATREE::DeleteTreeByPath ATREE::FindRow
    ATREE::GetTitleWidth CDirData::SetFlag16 CDirData::HasTimes KvnCrypt::IsEncryptedFile KvnFile::SaveTreesAs
    SaveTreesAs CShoStrArray::GetSeparator CShoStrArray::SetSeparator
    CSplitterWndEx::HideColumn CSplitterWndEx::ShowColumn
    CREditCtrl::SetSelectionColor CREditCtrl::SetSelectionBold CREditCtrl::ToggleSelectionBold CREditCtrl::SetDefaultFont
    CREditCtrl::GetDefaultCharFormat CREditCtrl::GetModify CREditCtrl::SetModify CREditCtrl::StreamOut ExportRtf
    CCharFormat::ToggleUnderline CHtmlElement::SetAttribute CHtmlElement::ToString
    ClearSystemTime IsSystemTimeBefore SetToNow COleDateTimeSpan::GetTotalHours
    AnsiToUtf8 IsLeadByteAt FindCharOutsideQuotes FindOutsideTags SplitString
    GetModuleDir GetModuleDirFile IntToString ReplaceFileName
    MultiByteToWideChar WideCharToMultiByte
    GetComputerName GetModuleFileName GetTempFileName GetTempPath GetWindowsDirectory
    CRegKey::DeleteSubKey CRegKey::DeleteValue CRegKey::EnumKey CRegKey::RecurseDeleteKey
    UnregisterServerLibrary ReadWholeStream CreateErrorInfo SetErrorInfo SafeArrayAccessData
    SafeArrayUnaccessData ImmGetCompositionFont CBrowserDde::GetWindowInfo IRegExp::GetGlobal)
# The JSON outline reader waits for the tree pane's test command, which stays disabled (README).
list(APPEND KESTA_KEPT_MEMBERS ReadJsonFile)
# The editing control's entry points, which its host finds by name in the library.
list(APPEND KESTA_KEPT_MEMBERS DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer)
# What the standard containers call by name: an allocator's two members.
list(APPEND KESTA_KEPT_MEMBERS PageAllocator::allocate PageAllocator::deallocate)
# What the tests look into: a window's or a job's state that the program only shows, and the knobs
# with which a test reaches a case the program meets only on large inputs or slow machines.
list(APPEND KESTA_KEPT_MEMBERS
    CKeyListBox::GetKeyColumnWidth CLine::GetBreaks CTextBuffer::GetLoadedKanjiCode CTextBuffer::GetUndoList
    CTextBuffer::SetRowLimit CTextBuffer::IsGrouping CColorRuns::GetBaseRole CBackDlg::GetPreview
    CHtmlOptSheet::GetDesignPage
    CHtmlOptSheet::GetHtmlPage CHtmlOptSheet::GetLinkPage CTreeHtmlExporter::GetEnd CTreeHtmlExporter::GetStart
    OutlineRows::GetNumberText OutlineRows::GetLevelCounters OutlineRows::SetTitlesPerThread
    CHttpClient::GetBoundary CNetFileService::GetStatusCode ScopedMessageBoxHook::Calls
    CSplitterWnd::GetColumnCount CStatusBar::GetPaneInfo CStatusBar::GetPaneText CTabCtrl::GetItemText
    CTabCtrl::GetTabStyle CKestaFrame::GetLinkSplitter CKestaFrame::GetTextSplitter CMDITabs::IsTop
    CMainFrame::GetFindBar CMainFrame::GetGrepBar CMainFrame::GetTabStyle CMainFrame::GetTabs
    CMainFrame::IsTopMost CTextPrintout::GetPageStarts COwnerListBox::GetHorizontalExtent CTrView::GetMarkPaths
    CTrView::IsAutoSaveRunning CTreePickerDlg::GetTreeItems OutlinePickerList::GetShownItems
    TreePrintJob::GetLaidOutPages TreePrintJob::GetPageStarts CBrowserDde::GetService CBrowserDde::GetWindowId
    CBrowserView::GetTempPath CCalenderDlg::GetCalender CChartView::GetLastLayout CChartView::GetTotalSize
    CGrepSearch::WasCancelled TextModeFile::IsTextMode RegistryDiscardCache SetUnfilteredAssertHandler
    GetLocalProcessMark WaitForClosesBeside)

# The source tree's top folders as the layer check takes them, build trees and hidden folders left
# out, split into the layers' and the harness's.
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${KESTA_SOURCE_DIR} ${KESTA_SOURCE_DIR}/*)
set(layer_sources "")
set(harness_sources "")
foreach(top IN LISTS tops)
  if(NOT IS_DIRECTORY ${KESTA_SOURCE_DIR}/${top} OR top MATCHES "^(\\.|build$)" OR EXISTS ${KESTA_SOURCE_DIR}/${top}/CMakeCache.txt)
    continue()
  endif()
  file(GLOB_RECURSE found ${KESTA_SOURCE_DIR}/${top}/*.h ${KESTA_SOURCE_DIR}/${top}/*.cpp ${KESTA_SOURCE_DIR}/${top}/*.cc)
  if(top IN_LIST KESTA_HARNESS_FOLDERS)
    list(APPEND harness_sources ${found})
  else()
    list(APPEND layer_sources ${found})
  endif()
endforeach()

list(JOIN KESTA_KEPT_MEMBERS "," kept)
execute_process(COMMAND awk -v kept=${kept} -f ${CMAKE_CURRENT_LIST_DIR}/UnusedMembers.awk ${layer_sources} user=1 ${harness_sources}
                COMMAND sort OUTPUT_VARIABLE found COMMAND_ERROR_IS_FATAL ANY)
if(found)
  string(REPLACE "${KESTA_SOURCE_DIR}/" "" found "${found}")
  message(FATAL_ERROR "Functions that the program never calls (remove them, use them, or keep them in "
                      "cmake/CheckUnusedMembers.cmake where they are what a class or a layer offers its callers, "
                      "or what a test looks into):\n${found}")
endif()

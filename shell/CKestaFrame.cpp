/*
 * Builds and runs the child frame of an outline document. OnCreateClient nests three splitters
 * (main, link, text) around the tree, text and link-file panes, reading the layout direction and
 * pane sizes from the settings, and OnDestroy writes those sizes back once. Menu handlers resize
 * the main splitter's two parts through SetMainSizes and MainExtent, split or unsplit the text
 * splitter, and show or hide the link-file row; ShowLinkFile keeps that row in step with the
 * current tree's link while the automatic flag is on. Activation refreshes the mark menu in the
 * main frame's bar, and resizes of a shown window record the show state that ActivateFrame(-1)
 * reuses for later windows.
 */
#include "shell/CKestaFrame.h"

#include <wx/menu.h>

#include <algorithm>
#include <memory>

#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "shell/CSplitterWndEx.h"
#include "shell/FootnoteCommand.h"
#include "shell/TreeExportCommands.h"
#include "shell/TreeInsertCommands.h"
#include "shell/TreeLinkCommands.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CMDIClientWnd.h"
#include "platform/framework/CMDIFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/base/CodePage.h"
#include "platform/base/PrivateProfile.h"
#include "resources/CommandIds.h"
#include "treeview/CCategoryDlg.h"
#include "treeview/CTrView.h"
#include "views/CBrowserView.h"

wxBEGIN_EVENT_TABLE(CKestaFrame, CMDIChildWnd)
  EVT_MENU(ID_SETTINGS_CATEGORIES, CKestaFrame::OnCategorySettings)
  EVT_MENU(ID_VIEW_TREE_ONLY, CKestaFrame::OnTreeOnly)
  EVT_MENU(ID_VIEW_TEXT_ONLY, CKestaFrame::OnTextOnly)
  EVT_MENU(ID_VIEW_BOTH, CKestaFrame::OnBoth)
  EVT_MENU(ID_WINDOW_UNSPLIT, CKestaFrame::OnUnsplit)
  EVT_UPDATE_UI(ID_WINDOW_UNSPLIT, CKestaFrame::OnUpdateUnsplit)
  EVT_MENU(ID_WINDOW_OTHER_PANE, CKestaFrame::OnOtherPane)
  EVT_MENU(ID_WINDOW_SPLIT, CKestaFrame::OnWindowSplit)
  EVT_UPDATE_UI(ID_WINDOW_SPLIT, CKestaFrame::OnUpdateWindowSplit)
  EVT_MENU(ID_WINDOW_LINK_PANE, CKestaFrame::OnLinkFileWindow)
  EVT_UPDATE_UI(ID_WINDOW_LINK_PANE, CKestaFrame::OnUpdateLinkFileWindow)
  EVT_MENU(ID_VIEW_LINK_AUTO, CKestaFrame::OnLinkFileAuto)
  EVT_UPDATE_UI(ID_VIEW_LINK_AUTO, CKestaFrame::OnUpdateLinkFileAuto)
wxEND_EVENT_TABLE()

namespace {

// The tree pane's view class; the one place that names it.
CSplitterWnd::ViewClass TreeViewClass() { return RuntimeClass<CTrView>(); }

}  // namespace

// The size handler and the tree command groups are bound at construction, so they work beside the
// static event table from the first event on.
CKestaFrame::CKestaFrame() {
  Bind(wxEVT_SIZE, &CKestaFrame::OnSizeChanged, this);
  BindTreeExportCommands(*this);
  BindTreeInsertCommands(*this);
  BindTreeLinkCommands(*this);
  BindFootnoteCommand(*this);
}

// OnDestroy sets m_bLayoutSaved first, so the destructor saves the layout only when no earlier
// OnDestroy ran, and never twice.
CKestaFrame::~CKestaFrame() {
  // A frame that goes with the main window never passed through Destroy.
  if (!m_bLayoutSaved) OnDestroy();
}

// SplPos 0 makes the main splitter one row of two columns with the tree on the left; any other
// value makes two rows with the tree on top. Each creation step that fails returns FALSE at once.
BOOL CKestaFrame::OnCreateClient(CCreateContext* context) {
  m_nSplPos = ReadSetting(Settings::View::SplPos);
  m_bLinkFileAuto = ReadSetting(Settings::View::LinkFileAuto) ? TRUE : FALSE;
  const bool side = m_nSplPos == 0;

  // The unique_ptr frees the splitter only if CreateStatic fails; after success the window belongs
  // to this frame and the pointer is released.
  auto splitter = std::make_unique<CSplitterWnd>();
  if (!splitter->CreateStatic(this, side ? 1 : 2, side ? 2 : 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
    return FALSE;
  m_pSplitter = splitter.release();  // a window of this frame now
  // Only the stored size along the split is used; the other number is fixed. For example, side by
  // side with Colum 250 the tree pane gets SIZE{250, 60}.
  const SIZE treeSize =
      side ? SIZE{ReadSetting(Settings::View::Colum), 60} : SIZE{200, ReadSetting(Settings::View::Row)};
  if (!m_pSplitter->CreateView(0, 0, TreeViewClass(), treeSize, context)) return FALSE;

  // The link splitter takes the main splitter's second cell, (0,1) side by side or (1,0) stacked,
  // and gets two rows with the browser view in the lower one.
  auto link = std::make_unique<CSplitterWndEx>();
  if (!link->CreateStatic(m_pSplitter, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER,
                          m_pSplitter->IdFromRowCol(side ? 0 : 1, side ? 1 : 0)))
    return FALSE;
  m_pLinkSplitter = link.release();
  if (!m_pLinkSplitter->CreateView(1, 0, RuntimeClass<CBrowserView>(), SIZE{10, 100}, context)) return FALSE;

  // The text splitter fills the link splitter's upper cell and is made with Create rather than
  // CreateStatic, so the user can split it later. If this fails, the unique_ptr frees it and
  // m_pTextSplitter stays null, which every later use checks.
  auto text = std::make_unique<CSplitterWnd>();
  const BOOL created = text->Create(m_pLinkSplitter, 2, 1, SIZE{10, 10}, context, WS_CHILD | WS_VISIBLE,
                                    m_pLinkSplitter->IdFromRowCol(0, 0));
  if (created) m_pTextSplitter = text.release();
  // The link row is hidden whether or not the text splitter was made, so a new window starts
  // without the link pane and IsLinkFileShown reports FALSE.
  m_pLinkSplitter->HideRow(1);
  return created;
}

// The mark menu is refreshed here and m_bActivated is set, which OnMDIActivate and OnDestroy both
// wait for; the key table then rewrites the texts of the main menu bar.
void CKestaFrame::ActivateFrame(int nCmdShow) {
  CKestavonApp* app = GetKestavonApp();
  if (nCmdShow == -1) nCmdShow = app ? app->GetChildShowCmd() : SW_SHOWNORMAL;
  CMDIChildWnd::ActivateFrame(nCmdShow);
  UpdateMarkMenu();
  m_bActivated = TRUE;
  wxMenuBar* bar = GetMDIFrame() ? GetMDIFrame()->GetMenuBar() : nullptr;
  if (app && bar) app->GetKeys().GetKeyTable().UpdateMenuTexts(bar);
}

// A stored 0 in either size leaves the window as it is. For example, stored width 800, left edge
// at 300 and client width 900: 300 + 800 exceeds 900, so the width becomes 800 - 200 = 600 and the
// window ends at the client's right edge; max keeps the result from going negative.
void CKestaFrame::RestoreSize() {
  int width = ReadSetting(Settings::Settings::ChildFrameWidth);
  int height = ReadSetting(Settings::Settings::ChildFrameHeight);
  CMDIClientWnd* client = GetMDIFrame() ? GetMDIFrame()->GetMDIClient() : nullptr;
  if (width == 0 || height == 0 || !client) return;
  const wxSize area = client->GetClientSize();
  const wxRect rect = GetNormalRect();
  if (rect.x + width > area.x) width = std::max(0, width - (rect.x + width - area.x));
  if (rect.y + height > area.y) height = std::max(0, height - (rect.y + height - area.y));
  SetNormalSize(wxSize(width, height));
}

// Every item with an id in the mark range is deleted, looping while an id is still found, before
// up to kMaxMarks names are appended from CP932 text; with 55 names, 40 items are added.
void CKestaFrame::UpdateMarkMenu() {
  wxMenuBar* bar = GetMDIFrame() ? GetMDIFrame()->GetMenuBar() : nullptr;
  // The child's own window menu never stands in the bar here, so the mark menu keeps its place
  // while the window is maximised.
  if (!bar || static_cast<int>(bar->GetMenuCount()) <= kMarkMenuIndex) return;
  wxMenu* menu = bar->GetMenu(kMarkMenuIndex);
  for (int id = ID_MARK_FIRST; id <= ID_MARK_LAST; ++id)
    while (menu->FindChildItem(id)) menu->Delete(id);
  const int count = std::min(m_aMarkNames.GetSize(), kMaxMarks);
  for (int i = 0; i < count; ++i) menu->Append(ID_MARK_FIRST + i, CP932ToWx(m_aMarkNames[i].str()));
}

void CKestaFrame::OnCategorySettings(wxCommandEvent&) {
  auto* doc = dynamic_cast<CKestavonDoc*>(GetActiveDocument());
  if (!doc) return;
  // The lambda's return value tells EditCategories whether the tree changed; each renumbering the
  // dialog reports goes straight to the tree.
  doc->EditCategories([](ATREE& tree) {
    // The list is edited as a copy, stored only when the dialog changed it: a look at it is no edit.
    CCategoryArray categories = tree.GetProperties().GetCategories();
    CCategoryDlg dialog(AfxGetMainFrameWindow(), &categories,
                        [&tree](int oldIndex, int newIndex) { tree.RenumberCategory(oldIndex, newIndex); });
    dialog.ShowModal();
    if (dialog.m_bModified) tree.EditProperties().GetCategories() = categories;
    return dialog.m_bModified;
  });
}

// Three cases. With the pane hidden, a target and the automatic flag, the command that shows the
// pane is posted. With the pane shown, no target and the automatic flag, the pane is hidden.
// Otherwise the browser shows the target, or a blank page when there is none.
void CKestaFrame::ShowLinkFile() {
  CView* tree = m_pSplitter ? dynamic_cast<CView*>(m_pSplitter->GetPane(0, 0)) : nullptr;
  auto* doc = tree ? dynamic_cast<CKestavonDoc*>(tree->GetDocument()) : nullptr;
  if (!doc) return;
  const CString target = doc->GetLinkTarget(-1);
  if (!IsLinkFileShown()) {
    // The posted command reaches OnLinkFileWindow, which shows the pane and calls this method
    // again, then taking the shown branch.
    if (!target.IsEmpty() && m_bLinkFileAuto) PostCommand(ID_WINDOW_LINK_PANE);
    return;
  }
  if (target.IsEmpty() && m_bLinkFileAuto) {
    HideLinkPane();
    return;
  }
  auto* preview = dynamic_cast<CBrowserView*>(m_pLinkSplitter->GetPane(1, 0));
  if (!preview) return;
  if (target.IsEmpty()) preview->Navigate("about:blank");
  else preview->ShowLink(target);
}

// The link pane counts as shown while the link splitter has both rows; HideRow leaves it with one.
BOOL CKestaFrame::IsLinkFileShown() const {
  return m_pLinkSplitter && m_pLinkSplitter->GetRowCount() == 2 ? TRUE : FALSE;
}

void CKestaFrame::OnMDIActivate(BOOL activate) {
  CMDIChildWnd::OnMDIActivate(activate);
  // The status bar describes the window in front.
  if (activate && m_pSplitter) {
    if (auto* tree = dynamic_cast<CTrView*>(m_pSplitter->GetPane(0, 0))) tree->UpdateStatusBar();
  }
  // The main frame puts this window's menu bar in place once the activation is done.
  if (activate && m_bActivated) CallAfter([this] { UpdateMarkMenu(); });
}

// The tree's size along the split is stored: the row height when stacked, the column width side by
// side. The browser height is stored only while the pane is shown, and the frame size only when
// the frame is not maximised, so a maximised close keeps the last normal size.
void CKestaFrame::OnDestroy() {
  if (m_bLayoutSaved) return;
  m_bLayoutSaved = true;
  // A window that never showed (its document failed to open) has no layout of the user's.
  if (!m_pSplitter || !m_bActivated) return;
  PrivateProfileBatch settingsWrites;
  int current = 0;
  int minimum = 0;
  if (m_nSplPos != 0) {
    m_pSplitter->GetRowInfo(0, current, minimum);
    WriteSetting(Settings::View::Row, current);
  } else {
    m_pSplitter->GetColumnInfo(0, current, minimum);
    WriteSetting(Settings::View::Colum, current);
  }
  if (IsLinkFileShown()) {
    m_pLinkSplitter->GetRowInfo(0, current, minimum);
    WriteSetting(Settings::View::BrowserHeight, current);
  }
  if (!IsZoomed()) {
    const wxSize size = GetNormalRect().GetSize();
    WriteSetting(Settings::Settings::ChildFrameWidth, size.x);
    WriteSetting(Settings::Settings::ChildFrameHeight, size.y);
  }
}

// Skip lets the default size handling still run after the show state is noted.
void CKestaFrame::OnSizeChanged(wxSizeEvent& event) {
  event.Skip();
  NoteShowState();
}

void CKestaFrame::NoteShowState() {
  CKestavonApp* app = GetKestavonApp();
  if (app && IsShown()) app->SetChildShowCmd(IsZoomed() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

// m_pSplitter must be set; every caller checks it first.
int CKestaFrame::MainExtent() const {
  const wxSize size = m_pSplitter->GetClientSize();
  return m_nSplPos == 0 ? size.x : size.y;
}

// Minimum sizes of 0 let either part collapse to nothing, as tree-only and text-only need;
// RecalcLayout applies the new sizes.
void CKestaFrame::SetMainSizes(int tree, int rest) {
  if (m_nSplPos == 0) {
    m_pSplitter->SetColumnInfo(0, tree, 0);
    m_pSplitter->SetColumnInfo(1, rest, 0);
  } else {
    m_pSplitter->SetRowInfo(0, tree, 0);
    m_pSplitter->SetRowInfo(1, rest, 0);
  }
  m_pSplitter->RecalcLayout();
}

void CKestaFrame::OnTreeOnly(wxCommandEvent&) { ShowTreeOnly(); }

void CKestaFrame::OnTextOnly(wxCommandEvent&) { ShowTextOnly(); }

// The tree pane takes the whole extent and becomes active. TreeText is stored as 1 here, 2 for
// text only and 0 for both.
void CKestaFrame::ShowTreeOnly() {
  if (!m_pSplitter) return;
  SetMainSizes(MainExtent(), 0);
  m_pSplitter->SetActivePane(0, 0);
  WriteSetting(Settings::View::TreeText, 1);
}

void CKestaFrame::ShowTextOnly() {
  if (!m_pSplitter) return;
  SetMainSizes(0, MainExtent());
  if (m_pTextSplitter) m_pTextSplitter->SetActivePane(0, 0);
  WriteSetting(Settings::View::TreeText, 2);
}

// Side by side the tree gets two fifths: an extent of 1003 gives 1003 / 5 = 200, so 400 and 600,
// and the 3 left over go to the layout. Stacked, both parts get half.
void CKestaFrame::OnBoth(wxCommandEvent&) {
  if (!m_pSplitter) return;
  const int extent = MainExtent();
  if (m_nSplPos == 0)
    SetMainSizes(extent / 5 * 2, extent / 5 * 3);
  else
    SetMainSizes(extent / 2, extent / 2);
  WriteSetting(Settings::View::TreeText, 0);
}

void CKestaFrame::OnUnsplit(wxCommandEvent&) {
  if (!m_pTextSplitter || m_pTextSplitter->GetRowCount() != 2) return;
  // The lower pane's text is stored while the command can still fail whole.
  if (auto* doc = dynamic_cast<CKestavonDoc*>(GetActiveDocument())) doc->CommitTextArea();
  m_pTextSplitter->DeleteRow(1);
}

void CKestaFrame::OnUpdateUnsplit(wxUpdateUIEvent& event) {
  event.Enable(m_pTextSplitter && m_pTextSplitter->GetRowCount() == 2);
}

// When GetActivePane fails or reports row 1, row 0 becomes active; only an active row 0 moves the
// focus to row 1.
void CKestaFrame::OnOtherPane(wxCommandEvent&) {
  if (!m_pTextSplitter || m_pTextSplitter->GetRowCount() != 2) return;
  int row = 0;
  int col = 0;
  const bool firstActive = m_pTextSplitter->GetActivePane(&row, &col) && row == 0;
  m_pTextSplitter->SetActivePane(firstActive ? 1 : 0, 0);
}

void CKestaFrame::OnWindowSplit(wxCommandEvent&) {
  // The new row starts at half the height; the user moves the bar from there.
  if (m_pTextSplitter && m_pTextSplitter->GetRowCount() == 1)
    m_pTextSplitter->SplitRow(m_pTextSplitter->GetClientSize().y / 2);
}

// The split command stays enabled while the text splitter has fewer rows than its maximum.
void CKestaFrame::OnUpdateWindowSplit(wxUpdateUIEvent& event) {
  event.Enable(m_pTextSplitter && m_pTextSplitter->GetRowCount() < m_pTextSplitter->GetMaxRowCount());
}

// Hiding stores the current height first; showing makes the row visible and then fills it with the
// current link.
void CKestaFrame::OnLinkFileWindow(wxCommandEvent&) {
  if (!m_pLinkSplitter) return;
  if (IsLinkFileShown()) {
    HideLinkPane();
  } else {
    ShowLinkPane();
    ShowLinkFile();
  }
}

void CKestaFrame::OnUpdateLinkFileWindow(wxUpdateUIEvent& event) { event.Check(IsLinkFileShown() != FALSE); }

// A stored -1 means no height yet: half the client height less the caption, so 600 and 20 give
// 290. The upper row is kept at 10 pixels or more.
void CKestaFrame::ShowLinkPane() {
  int height = ReadSetting(Settings::View::BrowserHeight);
  if (height == -1) height = (GetClientSize().y - GetCaptionHeight()) / 2;
  m_pLinkSplitter->ShowRow();
  m_pLinkSplitter->SetRowInfo(0, std::max(height, 10), 10);
  m_pLinkSplitter->RecalcLayout();
}

// The height is stored before the row goes, so the next ShowLinkPane restores it.
void CKestaFrame::HideLinkPane() {
  int current = 0;
  int minimum = 0;
  m_pLinkSplitter->GetRowInfo(0, current, minimum);
  WriteSetting(Settings::View::BrowserHeight, current);
  m_pLinkSplitter->HideRow(1);
}

// Only the flag changes and is stored; the pane itself follows it at the next ShowLinkFile.
void CKestaFrame::OnLinkFileAuto(wxCommandEvent&) {
  m_bLinkFileAuto = !m_bLinkFileAuto;
  WriteSetting(Settings::View::LinkFileAuto, m_bLinkFileAuto);
}

void CKestaFrame::OnUpdateLinkFileAuto(wxUpdateUIEvent& event) { event.Check(m_bLinkFileAuto != FALSE); }

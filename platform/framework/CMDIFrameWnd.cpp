/*
 * Runs the main frame. LoadFrame builds the wx frame and a client area that is the dock manager's
 * centre pane, then calls OnCreate and lays out the frame. OnActiveChildChanged makes the title,
 * menu bar and status bar follow the active child. Menu bars are kept per resource id in m_menus
 * and swapped in by OnUpdateFrameMenu; each menu is hooked to GTK's "show" signal so its changing
 * items are rebuilt as it opens. Commands go through TryBefore (active child), the frame, then
 * TryAfter (application), and ProcessEvent greys items that nothing on that route handles.
 */
#include "platform/framework/CMDIFrameWnd.h"

#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <algorithm>

#include "platform/framework/CDockState.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CMDIChildWnd.h"
#include "platform/framework/CMDIClientWnd.h"
#include "platform/framework/CRecentFileList.h"
#include "platform/framework/CStatusBar.h"
#include "platform/framework/CToolBar.h"
#include "platform/framework/CView.h"
#include "platform/framework/CommandHandlers.h"
#include "platform/framework/DeferredCommands.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MainLoopExceptions.h"

wxBEGIN_EVENT_TABLE(CMDIFrameWnd, wxFrame)
  EVT_CLOSE(CMDIFrameWnd::OnClose)
  EVT_CHAR_HOOK(CMDIFrameWnd::OnCharHook)
  EVT_MENU(ID_WINDOW_CASCADE, CMDIFrameWnd::OnWindowCascade)
  EVT_MENU(ID_WINDOW_TILE_HORZ, CMDIFrameWnd::OnWindowTileHorz)
  EVT_MENU(ID_WINDOW_TILE_VERT, CMDIFrameWnd::OnWindowTileVert)
  EVT_MENU_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + CMDIFrameWnd::kWindowListSize - 1,
                 CMDIFrameWnd::OnWindowListItem)
wxEND_EVENT_TABLE()

namespace {

// A toolkit signal, past wx's handling of events.
void OnMenuShow(GtkWidget*, gpointer data) {
  // The menu arrives as the signal's user data set in SetMenuBarFor; a menu with no bar yet, or a
  // bar whose frame is not a CMDIFrameWnd, is left alone.
  auto* menu = static_cast<wxMenu*>(data);
  wxMenuBar* bar = menu->GetMenuBar();
  if (auto* frame = bar ? dynamic_cast<CMDIFrameWnd*>(bar->GetFrame()) : nullptr)
    RunAsEventHandler([&] { frame->UpdateChangingItems(menu); });
}

}  // namespace

CMDIFrameWnd::~CMDIFrameWnd() {
  // UnInit runs only once LoadFrame has set the managed window.
  if (m_dockManager.GetManagedWindow()) m_dockManager.UnInit();
  // The menu bars belong to m_menus, not to the window.
  if (GetMenuBar()) DetachMenuBar();
  // The status bar goes with the other children; the frame must not delete it again.
  if (wxFrame::GetStatusBar()) SetStatusBar(nullptr);
  // The children go while this frame is still whole.
  DestroyChildren();
  // Cleared so that anything running later in destruction (MDIGetActive, GetMDIChildren, the MDI
  // commands) finds no client and does nothing.
  m_pClient = nullptr;
  // The application's main-window pointer is cleared only when it points at this frame.
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, wxWindow* parent, CCreateContext*) {
  // m_nIDHelp doubles as the key of the frame's own menu bar in m_menus, used by OnUpdateFrameMenu
  // while no child is active.
  m_nIDHelp = nIDResource;
  if (m_strTitle.IsEmpty() && AfxGetApp()) m_strTitle = AfxGetApp()->m_pszAppName;
  if (!wxFrame::Create(parent, wxID_ANY, CP932ToWx(m_strTitle.str()))) {
    // Creation failed, so the object is handed to the application for later destruction and the
    // caller gets FALSE.
    wxTheApp->ScheduleForDestruction(this);
    return FALSE;
  }
  m_pClient = new CMDIClientWnd(this);  // owned by this window
  m_dockManager.SetManagedWindow(this);
  // As the centre pane, the client area takes whatever space the docked tool bars leave.
  m_dockManager.AddPane(m_pClient, wxAuiPaneInfo().Name("MDIClient").CenterPane().PaneBorder(false));
  if (OnCreate() == -1) {
    // A failing OnCreate destroys the half-built window and LoadFrame reports FALSE.
    Destroy();
    return FALSE;
  }
  RecalcLayout();
  // The rectangle after the first layout counts as the normal one; the size and move handlers are
  // bound only after this point.
  m_rectNormal = GetRect();
  Bind(wxEVT_SIZE, &CMDIFrameWnd::OnSizeOrMove, this);
  Bind(wxEVT_MOVE, &CMDIFrameWnd::OnSizeOrMove, this);
  // No child exists yet, so the title is just m_strTitle.
  OnUpdateFrameTitle(TRUE);
  return TRUE;
}

// SW_HIDE returns before the final Show and Raise; every other command, including unknown ones and
// the default -1, ends with the frame shown and raised. SW_RESTORE undoes both the minimised and
// the maximised state.
void CMDIFrameWnd::ActivateFrame(int nCmdShow) {
  switch (nCmdShow) {
    case SW_HIDE:
      Hide();
      return;
    case SW_SHOWMAXIMIZED:
      Maximize();
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      Iconize();
      break;
    case SW_RESTORE:
      if (IsIconized()) Iconize(false);
      if (IsMaximized()) Maximize(false);
      break;
    default:
      break;
  }
  Show();
  Raise();
}

// Example: title "App" with an active child titled "a.txt" gives "App - a.txt"; an untitled child,
// or addToTitle FALSE, gives "App".
void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
  CString title = m_strTitle;
  if (CMDIChildWnd* child = MDIGetActive(); child && addToTitle) {
    CString text;
    child->GetWindowText(text);
    if (!text.IsEmpty()) title += " - " + text;
  }
  SetWindowText(title);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const { return m_pClient ? m_pClient->GetActive() : nullptr; }

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetMDIChildren() const {
  // Returns a copy; it is empty while there is no client area.
  return m_pClient ? m_pClient->GetMDIChildren() : std::vector<CMDIChildWnd*>();
}

CView* CMDIFrameWnd::GetActiveView() const {
  CMDIChildWnd* child = MDIGetActive();
  // With no active child the frame's own m_pViewActive is used.
  return child ? child->GetActiveView() : m_pViewActive;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? child->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child) {
  if (child) child->MDIActivate();
}

void CMDIFrameWnd::MDINext(BOOL previous) {
  // Any nonzero BOOL means previous.
  if (m_pClient) m_pClient->ActivateNext(previous != FALSE);
}

void CMDIFrameWnd::MDICascade() {
  if (m_pClient) m_pClient->Cascade();
}

void CMDIFrameWnd::MDITile(int how) {
  // Horizontal tiling stacks the children; any other value places them side by side.
  if (m_pClient) m_pClient->Tile(how == MDITILE_HORIZONTAL);
}

void CMDIFrameWnd::SetMenuBarFor(UINT nIDResource, std::unique_ptr<wxMenuBar> menuBar) {
  // If the bar being replaced is the one on show, it is detached first, so the frame never holds a
  // bar that the unique_ptr is about to delete.
  if (auto it = m_menus.find(nIDResource); it != m_menus.end() && it->second.get() == GetMenuBar()) DetachMenuBar();
  // A null bar can be stored; OnUpdateFrameMenu skips it.
  m_menus[nIDResource] = std::move(menuBar);
  wxMenuBar* bar = m_menus[nIDResource].get();
  // Each top-level menu gets the GTK "show" handler with its wxMenu as data, so
  // UpdateChangingItems runs as the menu is shown.
  for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
    g_signal_connect(bar->GetMenu(i)->m_menu, "show", G_CALLBACK(OnMenuShow), bar->GetMenu(i));
  // The new bar goes up at once if it is the one the active child, or the frame, now calls for.
  OnUpdateFrameMenu();
}

wxString CMDIFrameWnd::GetCommandText(int id) const {
  // The bars are searched in resource id order (std::map), and the first bar holding the id wins.
  for (const auto& [resource, bar] : m_menus) {
    wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
    if (!item) continue;
    wxString text = item->GetItemLabel().BeforeFirst('\t');
    // "Open(&O)..." reads "Open" in a tip.
    if (int paren = text.Find("(&"); paren != wxNOT_FOUND) text = text.Left(static_cast<size_t>(paren));
    // Example: "&Save...\tCtrl+S" loses the key text at the tab, then "&" and "...", leaving
    // "Save".
    text.Replace("&", "");
    text.Replace("...", "");
    return text.Trim();
  }
  return wxString();
}

void CMDIFrameWnd::OnUpdateFrameMenu() {
  CMDIChildWnd* child = MDIGetActive();
  // The active child's resource id picks the bar; with no child, or no bar registered for its id,
  // the frame's own id is used.
  auto it = child ? m_menus.find(child->m_nIDHelp) : m_menus.end();
  if (it == m_menus.end()) it = m_menus.find(m_nIDHelp);
  // Nothing changes when no bar is found, the entry is null, or it is already shown, so the same
  // bar is not detached and attached again.
  if (it == m_menus.end() || !it->second || it->second.get() == GetMenuBar()) return;
  // The previous bar is only detached; it stays in m_menus for later reuse.
  if (GetMenuBar()) DetachMenuBar();
  SetMenuBar(it->second.get());
}

void CMDIFrameWnd::OnActiveChildChanged() {
  OnUpdateFrameTitle(TRUE);
  OnUpdateFrameMenu();
  // Title and menu always follow the change; the rest runs only when no child is left.
  if (MDIGetActive()) return;
  // The texts the windows put in the status bar went with the last of them.
  if (CStatusBar* status = GetStatusBar()) status->ClearTexts();
  // The focus went with the last window too: the client area takes it, so that the frame's keys
  // (a new document, opening one) still arrive.
  if (m_pClient && !IsBeingDeleted()) m_pClient->SetFocus();
}

void CMDIFrameWnd::OnSizeOrMove(wxEvent& event) {
  // Only a shown frame in the normal state updates m_rectNormal, so the rectangle kept while it is
  // maximised, minimised or full screen is still the one to restore to; Skip lets other size and
  // move handlers run.
  if (IsShown() && !IsMaximized() && !IsIconized() && !IsFullScreen()) m_rectNormal = GetRect();
  event.Skip();
}

BOOL CMDIFrameWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
  if (!placement) return FALSE;
  *placement = WINDOWPLACEMENT();
  placement->showCmd = IsIconized() ? SW_SHOWMINIMIZED : IsMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  // RECT is exclusive at right and bottom, while wxRect's GetRight and GetBottom are inclusive,
  // hence +1: a 800×600 rectangle at (10,20) gives {10, 20, 810, 620}.
  placement->rcNormalPosition = RECT{m_rectNormal.GetLeft(), m_rectNormal.GetTop(), m_rectNormal.GetRight() + 1,
                                     m_rectNormal.GetBottom() + 1};
  return TRUE;
}

BOOL CMDIFrameWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
  if (!placement) return FALSE;
  const RECT& r = placement->rcNormalPosition;
  // A rectangle with no width or height is ignored and only the show command applies. Example:
  // {10, 20, 810, 620} becomes wxRect(10, 20, 800, 600), the inverse of GetWindowPlacement.
  if (r.right > r.left && r.bottom > r.top) {
    m_rectNormal = wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // Maximising is undone first, so SetSize acts on the normal window.
    if (IsMaximized()) Maximize(false);
    SetSize(m_rectNormal);
    // A place on a screen that is no longer there would hide the window: it keeps its size and
    // comes up in the middle of the screen it has.
    if (wxDisplay::GetFromPoint(m_rectNormal.GetPosition() + m_rectNormal.GetSize() / 2) == wxNOT_FOUND) {
      Centre();
      // The centred rectangle becomes the remembered one, so the next GetWindowPlacement stores
      // it.
      m_rectNormal = GetRect();
    }
  }
  UINT show = placement->showCmd;
  // Starting minimised would hide the program from its own user: it comes up as it was before.
  if (show == SW_SHOWMINIMIZED || show == SW_MINIMIZE)
    show = (placement->flags & WPF_RESTORETOMAXIMIZED) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  // Qualified call: the frame's own ActivateFrame runs, not an override in a derived class.
  CMDIFrameWnd::ActivateFrame(static_cast<int>(show));
  return TRUE;
}

namespace {

// The pane name is "Bar" and the bar's id, such as "Bar100" for id 100; SetDockState uses it to
// tie a stored layout to its bar.
wxString PaneName(UINT id) { return wxString::Format("Bar%u", id); }

}  // namespace

void CMDIFrameWnd::DockControlBar(CToolBar* bar, int row, int position) {
  if (!bar) return;
  // Docking a bar again re-adds it: m_bars keeps one entry per bar, the old pane is detached, and
  // its shown state is carried over.
  if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end()) m_bars.push_back(bar);
  wxAuiPaneInfo& existing = m_dockManager.GetPane(bar);
  const bool shown = existing.IsOk() ? existing.IsShown() : bar->IsShown();
  if (existing.IsOk()) m_dockManager.DetachPane(bar);
  // With no row given, the bar goes to a new row below every top-docked tool bar: rows 0 and 1 in
  // use give row 2, and no tool bar gives row 0.
  if (row < 0) {
    row = 0;
    const wxAuiPaneInfoArray& panes = m_dockManager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
      if (panes[i].IsToolbar() && panes[i].dock_direction == wxAUI_DOCK_TOP) row = std::max(row, panes[i].dock_row + 1);
  }
  wxAuiPaneInfo info;
  info.Name(PaneName(static_cast<UINT>(bar->GetId())))
      .Caption(CP932ToWx(bar->GetTitle().str()))
      .ToolbarPane()
      .Top()
      .Row(row)
      .Position(position)
      .Show(shown);
  m_dockManager.AddPane(bar, info);
}

void CMDIFrameWnd::ShowControlBar(wxWindow* bar, BOOL show, BOOL delay) {
  wxAuiPaneInfo& pane = m_dockManager.GetPane(bar);
  // A window that is not a pane of the manager is shown or hidden directly.
  if (pane.IsOk())
    pane.Show(show != FALSE);
  else if (bar)
    bar->Show(show != FALSE);
  // With delay TRUE the layout waits for a later RecalcLayout.
  if (!delay) RecalcLayout();
}

BOOL CMDIFrameWnd::IsBarVisible(const wxWindow* bar) const {
  if (!bar) return FALSE;
  // const_cast because wxAuiManager::GetPane is not const.
  const wxAuiPaneInfo& pane = const_cast<wxAuiManager&>(m_dockManager).GetPane(const_cast<wxWindow*>(bar));
  return (pane.IsOk() ? pane.IsShown() : bar->IsShown()) ? TRUE : FALSE;
}

wxWindow* CMDIFrameWnd::GetControlBar(UINT nID) const {
  // Tool bars registered with DockControlBar are searched first, then the status bar; nullptr when
  // no id matches.
  for (CToolBar* bar : m_bars)
    if (static_cast<UINT>(bar->GetId()) == nID) return bar;
  CStatusBar* status = GetStatusBar();
  return status && static_cast<UINT>(status->GetId()) == nID ? status : nullptr;
}

CStatusBar* CMDIFrameWnd::GetStatusBar() const { return dynamic_cast<CStatusBar*>(wxFrame::GetStatusBar()); }

void CMDIFrameWnd::RecalcLayout(BOOL) {
  // Does nothing before LoadFrame sets the managed window; the notify flag is not used.
  if (m_dockManager.GetManagedWindow()) m_dockManager.Update();
}

void CMDIFrameWnd::GetDockState(CDockState& state) const {
  state.Clear();
  auto& manager = const_cast<wxAuiManager&>(m_dockManager);
  // Each tool bar still in the manager stores its visibility, floating state and the manager's
  // serialised pane, converted to CP932; bars no longer managed are skipped.
  for (CToolBar* bar : m_bars) {
    wxAuiPaneInfo& pane = manager.GetPane(bar);
    if (!pane.IsOk()) continue;
    CControlBarInfo info;
    info.m_nBarID = static_cast<UINT>(bar->GetId());
    info.m_bVisible = pane.IsShown() ? TRUE : FALSE;
    info.m_bFloating = pane.IsFloating() ? TRUE : FALSE;
    info.m_bDockContext = TRUE;
    info.m_strPlace = WxToCP932(manager.SavePaneInfo(pane));
    state.m_arrBarInfo.push_back(info);
  }
  // The status bar stores its visibility only; its empty place makes SetDockState just show or
  // hide it.
  if (CStatusBar* status = GetStatusBar()) {
    CControlBarInfo info;
    info.m_nBarID = static_cast<UINT>(status->GetId());
    info.m_bVisible = status->IsShown() ? TRUE : FALSE;
    state.m_arrBarInfo.push_back(info);
  }
}

void CMDIFrameWnd::SetDockState(const CDockState& state) {
  // Entries are applied in order; ids with no bar and bars no longer managed are skipped, and the
  // single RecalcLayout at the end applies every change at once.
  for (const CControlBarInfo& info : state.m_arrBarInfo) {
    wxWindow* bar = GetControlBar(info.m_nBarID);
    if (!bar) continue;
    if (bar == GetStatusBar()) {
      bar->Show(info.m_bVisible != FALSE);
      continue;
    }
    wxAuiPaneInfo& pane = m_dockManager.GetPane(bar);
    if (!pane.IsOk()) continue;
    if (!info.m_strPlace.IsEmpty()) {
      m_dockManager.LoadPaneInfo(CP932ToWx(info.m_strPlace.str()), pane);
      // The name ties the entry to its bar; a stored one cannot move it to another. The size is
      // the bar's own: its buttons may have another size than when the layout was stored.
      pane.Name(PaneName(info.m_nBarID)).BestSize(bar->GetBestSize()).MinSize(bar->GetBestSize());
    }
    pane.Show(info.m_bVisible != FALSE);
  }
  RecalcLayout();
}

void CMDIFrameWnd::SaveBarState(const char* section) const {
  CDockState state;
  GetDockState(state);
  state.SaveState(section);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg) { return TranslateMDISysAccel(msg); }

BOOL CMDIFrameWnd::TranslateMDISysAccel(MSG* msg) {
  // Only a key-down with Ctrl held and an active child counts; 0x8000 is GetKeyState's down bit.
  // Ctrl+Shift+Tab calls MDINext(TRUE), Ctrl+Shift+F4 is passed on.
  if (!msg || msg->message != WM_KEYDOWN || !(GetKeyState(VK_CONTROL) & 0x8000)) return FALSE;
  CMDIChildWnd* child = MDIGetActive();
  if (!child) return FALSE;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  switch (msg->wParam) {
    case VK_F4:
      if (shift) return FALSE;
      child->Close();
      return TRUE;
    case VK_F6:
    case VK_TAB:
      MDINext(shift ? TRUE : FALSE);
      return TRUE;
    default:
      return FALSE;
  }
}

void CMDIFrameWnd::OnClose(wxCloseEvent& event) {
  // While the close can be vetoed it is first offered to AfxDeferDestroyingCommand; if that takes
  // it, the close is vetoed now and retried later through a weak reference, which does nothing
  // once the frame is gone.
  if (event.CanVeto()) {
    wxWeakRef<CMDIFrameWnd> self(this);
    if (AfxDeferDestroyingCommand([self] { if (self) self->Close(); })) {
      event.Veto();
      return;
    }
  }
  CWinApp* app = AfxGetApp();
  // A forced close (CanVeto false) goes on even when saving was refused, and still closes every
  // document.
  if (app && !app->SaveAllModified() && event.CanVeto()) {
    event.Veto();
    return;
  }
  if (app) app->CloseAllDocuments();
  Destroy();
}

bool CMDIFrameWnd::TryBefore(wxEvent& event) {
  // Commands of the frame's menus, bars and keys go to the active child first. A command from a
  // window inside a child frame has passed that frame already.
  if (IsRoutedCommand(event)) {
    bool fromChild = false;
    // Every child is checked, so a command from a window in an inactive child is not handed to the
    // active one.
    for (CMDIChildWnd* child : GetMDIChildren()) fromChild = fromChild || ComesFrom(event, child);
    CMDIChildWnd* active = MDIGetActive();
    // If the active child handles the command, routing stops; otherwise the frame's normal
    // handling follows.
    if (!fromChild && active && active->OnCmdMsg(event)) return true;
  }
  return wxFrame::TryBefore(event);
}

bool CMDIFrameWnd::TryAfter(wxEvent& event) {
  if (IsRoutedCommand(event)) {
    // A routed command the frame did not take goes to the application before the base's own
    // fallback.
    if (CWinApp* app = AfxGetApp(); app && app->ProcessEventLocally(event)) return true;
  }
  return wxFrame::TryAfter(event);
}

bool CMDIFrameWnd::ProcessEvent(wxEvent& event) {
  // Normal handling runs first, so update handlers on the route may still set the state.
  const bool processed = wxFrame::ProcessEvent(event);
  if (event.GetEventType() != wxEVT_UPDATE_UI) return processed;
  auto& update = static_cast<wxUpdateUIEvent&>(event);
  // Only the items of menus and the buttons of tool bars are commands; every other window asks
  // for its own update with its window id, which no command stands for.
  wxObject* origin = event.GetEventObject();
  // An update with no event object counts as a menu item.
  const bool fromMenu = !origin || dynamic_cast<wxMenu*>(origin);
  auto* bar = dynamic_cast<wxWindow*>(origin);
  // A bar asking under its own id is updating itself, not one of its buttons.
  const bool fromBar = bar && (dynamic_cast<wxAuiToolBar*>(bar) || dynamic_cast<wxToolBarBase*>(bar)) &&
                       bar->GetId() != event.GetId();
  // The result stands when a handler set the enabled state, when the event came from neither a
  // menu nor a bar, or when the id is not positive.
  if (update.GetSetEnabled() || (!fromMenu && !fromBar) || event.GetId() <= 0) return processed;
  // Reported as handled, since the state is now decided.
  update.Enable(HasHandlerOnRoute(event.GetId()));
  return true;
}

bool CMDIFrameWnd::HasHandlerOnRoute(int id) const {
  std::vector<const wxEvtHandler*> route;
  // The order matches the command route; with no active child the frame's own m_pViewActive and
  // its document stand in.
  if (CMDIChildWnd* child = MDIGetActive()) {
    if (CView* view = child->GetActiveView()) {
      route.push_back(view);
      route.push_back(view->GetDocument());
    }
    route.push_back(child);
  } else if (m_pViewActive) {
    route.push_back(m_pViewActive);
    route.push_back(m_pViewActive->GetDocument());
  }
  route.push_back(this);
  route.push_back(AfxGetApp());
  for (const wxEvtHandler* handler : route)
    if (HasCommandHandler(handler, id)) return true;
  return false;
}

void CMDIFrameWnd::OnCharHook(wxKeyEvent& event) {
  MSG msg = KeyMessageOf(event);
  // A message of 0 is a key with no virtual-key form; it skips PreTranslateMessage and is passed
  // on.
  if (msg.message != 0) {
    KeyboardStateScope state(event);
    // Returning without Skip consumes the key.
    if (PreTranslateMessage(&msg)) return;
  }
  event.Skip();
}

void CMDIFrameWnd::UpdateChangingItems(wxMenu* menu) {
  CWinApp* app = AfxGetApp();
  // The recent-file list updates its own items in this menu; the window list follows.
  if (app && app->m_pRecentFileList) app->m_pRecentFileList->UpdateMenu(menu);
  UpdateWindowList(menu);
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetWindowListChildren() const {
  std::vector<CMDIChildWnd*> listed;
  if (!m_pClient) return listed;
  for (CMDIChildWnd* child : m_pClient->GetChildrenInOpenOrder())
    if (child->IsShownInClient() && listed.size() < kWindowListSize) listed.push_back(child);
  return listed;
}

void CMDIFrameWnd::UpdateWindowList(wxMenu* menu) {
  // Only the window menu, the one holding Cascade, gets a list; it is rebuilt in full each time
  // the menu is shown.
  if (!menu || !menu->FindChildItem(ID_WINDOW_CASCADE)) return;
  // The list and its separator stand after the menu's own items, which never end with a separator.
  for (int id = AFX_IDM_FIRST_MDICHILD; id < AFX_IDM_FIRST_MDICHILD + kWindowListSize; ++id)
    if (menu->FindChildItem(id)) menu->Destroy(id);
  const size_t count = menu->GetMenuItemCount();
  if (count > 0 && menu->FindItemByPosition(count - 1)->IsSeparator())
    menu->Destroy(menu->FindItemByPosition(count - 1));
  const std::vector<CMDIChildWnd*> children = GetWindowListChildren();
  // With no listed children the menu ends at its own items, with no separator.
  if (children.empty()) return;
  menu->AppendSeparator();
  CMDIChildWnd* active = MDIGetActive();
  for (size_t i = 0; i < children.size(); ++i) {
    CString title;
    children[i]->GetWindowText(title);
    // Doubling & shows a title such as "A&B" literally instead of as a mnemonic.
    title.Replace("&", "&&");
    CString text;
    // Numbering starts at 1, so three children give "&1 a", "&2 b" and "&3 c" after the separator.
    text.Format("&%u %s", static_cast<unsigned>(i + 1), title.GetString());
    menu->AppendCheckItem(AFX_IDM_FIRST_MDICHILD + static_cast<int>(i), CP932ToWx(text.str()))
        ->Check(children[i] == active);
  }
}

void CMDIFrameWnd::OnWindowListItem(wxCommandEvent& event) {
  const std::vector<CMDIChildWnd*> children = GetWindowListChildren();
  // The list is built as UpdateWindowList builds it, so item i picks the i-th listed child; an
  // index past its end is ignored.
  const auto index = static_cast<size_t>(event.GetId() - AFX_IDM_FIRST_MDICHILD);
  if (index < children.size()) children[index]->MDIActivate();
}

void CMDIFrameWnd::OnWindowCascade(wxCommandEvent&) { MDICascade(); }

void CMDIFrameWnd::OnWindowTileHorz(wxCommandEvent&) { MDITile(MDITILE_HORIZONTAL); }

void CMDIFrameWnd::OnWindowTileVert(wxCommandEvent&) { MDITile(MDITILE_VERTICAL); }

// The commands of the main frame: bars, split direction, windows, top-most, tab position, help
// and web pages, and the keyboard translation through the user's key table.
#include <wx/menu.h>

#include <memory>

#include "app/BookmarkMenu.h"
#include "app/CAppKeyTable.h"
#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "app/CKeySetDlg.h"
#include "shell/CMainFrame.h"
#include "app/WebPages.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CMDIChildWnd.h"
#include "platform/framework/CToolBar.h"
#include "platform/framework/CView.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"
#include "textarea/CIEditView.h"
#include "treeview/CTrView.h"
#include "views/CBrowserView.h"

namespace {

// The find and grep fields of the bars: the focus is in one of them.
bool FocusInBarField() {
  // Walks from the focused window up through its parents and stops at the first top-level window,
  // so an edit control inside a field counts too. With no focus, the loop does not run and the
  // result is false.
  for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent()) {
    if (w->GetId() == IDW_GREP_FIELD || w->GetId() == IDW_FIND_FIELD) return true;
    if (w->IsTopLevel()) break;
  }
  return false;
}

// Pairs a help-menu command with the address it opens. OnWebPage searches kWebPages by command.
struct WebPage {
  int id;
  const char* url;
};

constexpr WebPage kWebPages[] = {
    {ID_HELP_PELKO_PAGE, kPelkoPageUrl}, {ID_HELP_PELKO_SOFT, kPelkoSoftUrl}, {ID_HELP_SUPPORT, kSupportUrl},
    {ID_HELP_HOMEPAGE, kHomePageUrl},    {ID_HELP_WEB, kWebServiceUrl},
};

}  // namespace

// The dialog edits the app's key table in place. CollectSwitchKeys runs after it closes, so
// PreTranslateMessage sees the edited switch keys at once.
void CMainFrame::OnKeySet(wxCommandEvent&) {
  CKestavonApp* app = GetKestavonApp();
  CAppKeyTable& keys = app->GetKeys();
  CKeySetDlg dialog(this, keys.GetKeyTable(), keys.GetCommandNames(), keys.GetCommandIds(), ApplicationSettings());
  dialog.m_bControlPrecedence = ReadSetting(Settings::System::KeycustWrila);
  dialog.m_pMenu = GetMenuBar();
  dialog.DoModal();
  keys.CollectSwitchKeys();
}

// A tree view the active document already has is brought forward rather than opening a second one.
// Only when there is none does the outline template make a new frame for the same document.
// Without an active document nothing happens.
void CMainFrame::OnViewOutline(wxCommandEvent&) {
  CMDIChildWnd* child = MDIGetActive();
  CDocument* doc = child ? child->GetActiveDocument() : nullptr;
  if (!doc) return;
  for (CView* view : doc->GetViews()) {
    if (dynamic_cast<CTrView*>(view)) {
      view->GetParentFrame()->ActivateFrame(-1);
      return;
    }
  }
  CDocTemplate* outline = GetKestavonApp()->GetOutlineTemplate();
  if (CFrameWnd* frame = outline ? outline->CreateNewFrame(doc) : nullptr) outline->InitialUpdateFrame(frame, doc);
}

void CMainFrame::OnSplitDirection(wxCommandEvent& event) {
  // ID_SETTINGS_SPLIT_SIDE stores 0 and the other command of the pair stores 1.
  // OnUpdateSplitDirection checks the item whose value matches the stored one.
  WriteSetting(Settings::View::SplPos, event.GetId() == ID_SETTINGS_SPLIT_SIDE ? 0 : 1);
  AfxMessageBox("この設定は次にウィンドウを開いたときから有効です");
}

void CMainFrame::OnUpdateSplitDirection(wxUpdateUIEvent& event) {
  const int position = ReadSetting(Settings::View::SplPos);
  event.Check(position == (event.GetId() == ID_SETTINGS_SPLIT_SIDE ? 0 : 1));
}

void CMainFrame::OnBarSize(wxCommandEvent& event) {
  // Same scheme: ID_VIEW_BAR_LARGE is 0 and the other size is 1. Only the setting changes here;
  // the bars are not rebuilt.
  WriteSetting(Settings::View::BarSize, event.GetId() == ID_VIEW_BAR_LARGE ? 0 : 1);
  AfxMessageBox("この設定は次回起動時から有効です");
}

void CMainFrame::OnUpdateBarSize(wxUpdateUIEvent& event) {
  const int size = ReadSetting(Settings::View::BarSize);
  event.Check(size == (event.GetId() == ID_VIEW_BAR_LARGE ? 0 : 1));
}

void CMainFrame::OnWindowNext(wxCommandEvent&) {
  // The window at the bottom comes to the top.
  MDINext(TRUE);
}

void CMainFrame::OnWindowPrev(wxCommandEvent&) { MDINext(FALSE); }

void CMainFrame::OnUpdateHasChild(wxUpdateUIEvent& event) { event.Enable(MDIGetActive() != nullptr); }

void CMainFrame::OnWindowCloseAll(wxCommandEvent&) {
  // A window that refuses to close (its save question cancelled) ends the round.
  for (CMDIChildWnd* child = MDIGetActive(); child;) {
    child->Close();
    CMDIChildWnd* next = MDIGetActive();
    // A child whose close was refused stays active, so comparing it with the newly active window
    // stops the loop instead of asking it again forever.
    if (next == child) break;
    child = next;
  }
}

void CMainFrame::OnTopMost(wxCommandEvent&) {
  // The flag is flipped first, so the style and the stored View/TopMost value (1 or 0) both follow
  // its new state.
  m_bTopMost = !m_bTopMost;
  const long style = GetWindowStyleFlag();
  SetWindowStyleFlag(m_bTopMost ? style | wxSTAY_ON_TOP : style & ~wxSTAY_ON_TOP);
  Show();
  WriteSetting(Settings::View::TopMost, m_bTopMost ? 1 : 0);
}

void CMainFrame::OnUpdateTopMost(wxUpdateUIEvent& event) { event.Check(m_bTopMost != FALSE); }

void CMainFrame::OnTabPositionToggle(wxCommandEvent&) {
  // Toggles between 0 (below) and 1 (above), moves the strip, then stores the new value, as the
  // header asks of callers.
  const int position = m_nTabPosition == 0 ? 1 : 0;
  SetTabPosition(position);
  WriteSetting(Settings::View::TabPosition, position);
}

void CMainFrame::OnHelpTopic(wxCommandEvent& event) {
  // ID_HELP_EXAMPLES and ID_HELP_QA open their own topics. Every other command routed here takes
  // the default arguments.
  switch (event.GetId()) {
    case ID_HELP_EXAMPLES:
      GetKestavonApp()->ShowHelp(112, 1);
      break;
    case ID_HELP_QA:
      GetKestavonApp()->ShowHelp(129, 1);
      break;
    default:
      GetKestavonApp()->ShowHelp(0, 11);
      break;
  }
}

void CMainFrame::OnWebPage(wxCommandEvent& event) {
  // Every entry whose id matches is opened. A command missing from the table opens nothing.
  for (const WebPage& page : kWebPages)
    if (page.id == event.GetId()) ShellExecute(this, "open", page.url, nullptr, nullptr, SW_SHOWNORMAL);
}

void CMainFrame::RefreshDocumentTitles() {
  const std::vector<CMDIChildWnd*> children = GetMDIChildren();
  // Children are walked from last to first. A document shared by several children is visited once
  // for each child. Only documents with a path have their title set again; untitled ones keep
  // theirs.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CDocument* doc = (*it)->GetActiveDocument();
    if (!doc) continue;
    doc->UpdateAllViews(nullptr);
    if (!doc->GetPathName().IsEmpty()) doc->SetTitle(doc->GetTitle());
  }
}

void CMainFrame::OnBookmarkBar(wxCommandEvent&) {
  CToolBar* bar = GetBar(BarBook);
  if (!bar) return;
  wxMenu menu;
  // The menu is built fresh on each press from the app's bookmark files and dropped below the
  // bar's item at index 2. Without the bar, nothing opens.
  FillBookmarkMenu(&menu, GetKestavonApp()->GetBookmarkFiles());
  RECT button;
  bar->GetItemRect(2, &button);
  bar->PopupMenu(&menu, wxPoint(button.left, button.bottom));
}

void CMainFrame::OnInitMenu(wxMenuEvent& event) {
  // Skip lets the event go on to other handlers. Only the first top-level menu is handled.
  event.Skip();
  wxMenuBar* bar = GetMenuBar();
  if (!bar || bar->GetMenuCount() == 0 || event.GetMenu() != bar->GetMenu(0)) return;
  // The menu without a document is shorter: the submenu stands higher in it.
  const size_t position = bar->GetMenuCount() < 4 ? 11 : 25;
  wxMenu* file = bar->GetMenu(0);
  // The bound check keeps FindItemByPosition within the menu, and an item without a submenu is
  // left alone.
  if (position >= file->GetMenuItemCount()) return;
  if (wxMenu* bookmarks = file->FindItemByPosition(position)->GetSubMenu())
    FillBookmarkMenu(bookmarks, GetKestavonApp()->GetBookmarkFiles());
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event) {
  // The preview takes files dropped on it for itself while the program is in front.
  if (CMDIChildWnd* child = MDIGetActive(); child && dynamic_cast<CBrowserView*>(child->GetActiveView()) && IsActive())
    return;
  // Each dropped name is converted from the toolkit string to code page 932 before it is opened,
  // in the order given.
  for (int i = 0; i < event.GetNumberOfFiles(); ++i) GetKestavonApp()->OpenDocumentFile(WxToCP932(event.GetFiles()[i]));
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg) {
  // Only key-down messages are handled. A browser view gets MDI translation only, and so does a
  // bar field that has the focus outside a text view. Otherwise the user's key table may claim the
  // key.
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const UINT key = static_cast<UINT>(msg->wParam);
  // Bit 29 of lParam is set when Alt was held down with the key.
  const int alt = (msg->lParam >> 29) & 1;
  int shift = 0, ctrl = 0;
  CKeycustArray::GetShiftCtrlState(shift, ctrl);

  bool inText = false;
  if (CMDIChildWnd* child = MDIGetActive()) {
    CView* view = child->GetActiveView();
    if (dynamic_cast<CIEditView*>(view)) inText = true;
    if (dynamic_cast<CBrowserView*>(view)) return TranslateMDISysAccel(msg);
  }
  if (!inText && FocusInBarField()) return TranslateMDISysAccel(msg);
  CKestavonApp* app = GetKestavonApp();
  if (!app) return TranslateMDISysAccel(msg);
  // A switch key pressed in text is treated as outside text, so it is always looked up in the
  // table.
  if (inText && app->GetKeys().IsSwitchKey(key, alt, shift, ctrl)) inText = false;

  // In a text view, plain keys are left to the editor. The table is consulted only with Alt or
  // Ctrl, for keys from VK_F1 up, or for keys 0x10 to 0x1F, which hold Shift, Ctrl, Alt and Escape
  // among others. For example, Shift+A in text is not looked up, but F5 is.
  const bool lookUp = !inText || alt || ctrl || key >= VK_F1 || (key >= 0x10 && key <= 0x1F);
  if (lookUp) {
    CKeycustArray& table = app->GetKeys().GetKeyTable();
    const UINT command = table.LookupCommand(key, alt, shift, ctrl);
    if (command != 0) {
      // GetLastLookupIndex refers to the entry that LookupCommand just found, so the two calls
      // must stay together.
      const CKeycust* binding = table.GetAt(table.GetLastLookupIndex());
      // With KeycustWrila on, a binding marked with m_nControlMark is left to the text control
      // when pressed in text. The command is not posted and the message goes to MDI translation.
      const bool controlKeeps =
          inText && binding && binding->m_nControlMark && ReadSetting(Settings::System::KeycustWrila);
      if (!controlKeeps) {
        // The command is posted rather than run, so it runs after this message is done. TRUE marks
        // the message as handled.
        PostCommand(static_cast<int>(command));
        return TRUE;
      }
    }
  }
  return TranslateMDISysAccel(msg);
}

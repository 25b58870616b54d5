/*
 * Hosts a CWrilaCtrl as a view. The control is made in Create, configured and given its saved
 * settings in OnInitialUpdate, and its settings are saved once from the destructor. Control events
 * reach OnControlEvent, which opens links, shows the context menu, reports caret moves and turns
 * Change events into modified flags while m_bReportModified is set. Standard edit commands go to
 * the control under their own ids, and their menu state comes from the control's status bits.
 */
#include "textarea/CWrilaView.h"

#include <wx/menu.h>

#include "app/BookmarkMenu.h"
#include "app/CKestavonApp.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/desktop/Shell.h"
#include "resources/MenuResource.h"

namespace {

// The control's status word: bit 0 supported, bit 1 enabled; a command needs both.
bool Enabled(short status) { return (status & 3) == 3; }

// The "テキスト" popup of the context menus, and its bookmark submenu.
constexpr int kTextPopup = 0;
constexpr size_t kBookmarkSubmenu = 23;

// Edit commands that go to the control's command of the same id.
constexpr int kRoutedEditCommands[] = {ID_EDIT_UNDO, ID_EDIT_REDO,   ID_EDIT_CUT,     ID_EDIT_COPY,      ID_EDIT_PASTE,
                                       ID_EDIT_FIND, ID_EDIT_REPEAT, ID_EDIT_REPLACE, ID_EDIT_SELECT_ALL};

}  // namespace

// The control object exists from construction, so GetEditCtrl can be called before Create, but it
// has no window until Create runs.
CWrilaView::CWrilaView() : m_pEdit(new CWrilaCtrl) {
  Bind(wxEVT_SIZE, &CWrilaView::OnSizeChanged, this);
  for (int id : kRoutedEditCommands) Bind(wxEVT_MENU, &CWrilaView::OnEditCommand, this, id);
  // Only these six take their state from the control; Find, Replace and Select All have no update
  // handler here.
  for (int id : {ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_REPEAT})
    Bind(wxEVT_UPDATE_UI, &CWrilaView::OnUpdateEditCommand, this, id);
  Bind(wxEVT_MENU, &CWrilaView::OnEditClear, this, ID_EDIT_CLEAR);
  Bind(wxEVT_UPDATE_UI, &CWrilaView::OnUpdateEditClear, this, ID_EDIT_CLEAR);
}

// Guarded by m_bPropertiesSaved, so a subclass that already saved while the control still existed
// does not save twice.
CWrilaView::~CWrilaView() { SaveControlProperties(); }

BOOL CWrilaView::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (!CView::Create(parent, id, pos, size)) return FALSE;
  // Without the control the view still stands; every call on the control then does nothing.
  m_pEdit->Create(this, kControlId, wxRect(wxPoint(0, 0), GetClientSize()));
  // Set even when the control could not be made; the handler then never fires.
  m_pEdit->SetEventHandler([this](DISPID event, std::span<const VARIANT> args) { OnControlEvent(event, args); });
  return TRUE;
}

void CWrilaView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  CWrilaCtrl& edit = *m_pEdit;
  // The names and the registry key are put before LoadProperties and SetAppearance after it, so
  // the appearance put here is the last one the control receives.
  edit.SetAppName("エディタ");
  edit.SetPropTitle("エディタ");
  edit.NeedEvents(kEventMask);
  edit.SetRegKey("Software\\Pelko\\Kestavon\\Wrila");
  edit.LoadProperties();
  edit.SetAppearance(0);
  edit.SetSize(GetClientSize());
}

void CWrilaView::SaveControlProperties() {
  // The flag is set before the call, so even a save that throws is not tried again.
  if (m_bPropertiesSaved) return;
  m_bPropertiesSaved = true;
  m_pEdit->SaveProperties();
}

void CWrilaView::OnTextEdited() {
  if (CDocument* doc = GetDocument()) doc->SetModifiedFlag(TRUE);
}

void CWrilaView::OpenLink(const char* url) { OpenLinkTarget(this, url); }

void CWrilaView::OnControlEvent(DISPID id, std::span<const VARIANT> args) {
  switch (id) {
    case DISPID_EVENT_ONLINKURL:
      // A link URL comes as a BSTR first argument and is converted back exactly before it goes to
      // OpenLink.
      if (!args.empty() && args[0].vt == VT_BSTR) OpenLink(CWrila::TextResult(args[0]));
      break;
    case DISPID_EVENT_ONCONTEXTMENU:
      // The arguments are x then y; an x of -1 asks for the caret position instead.
      if (args.size() >= 2) ShowContextMenu(args[0].lVal, args[1].lVal);
      break;
    case DISPID_EVENT_ONCARETMOVED:
      OnCaretMoved();
      break;
    case DISPID_EVENT_CHANGE: {
      // Read back now: a put of Modified FALSE fires Change as well.
      if (!m_bReportModified) break;
      const BOOL modified = m_pEdit->GetModified();
      // OnTextChanged hears every reported change, modified or not; only a TRUE flag marks the
      // document.
      OnTextChanged(modified);
      if (modified) OnTextEdited();
      break;
    }
    default:
      break;
  }
}

void CWrilaView::ShowContextMenu(int x, int y) {
  wxPoint point(x, y);
  // Only x is tested for -1. The caret's display row plus one is converted to pixels, so the point
  // lies at the row below the caret: a caret at row 4, column 10 converts row 5, column 10.
  if (x == -1) {
    long row = 0;
    long column = 0;
    m_pEdit->GetCaretPos(FALSE, &row, &column);
    long devY = 0;
    long devX = 0;
    m_pEdit->ViewToDev(row + 1, column, &devY, &devX);
    wxWindow* control = m_pEdit->GetControlWindow();
    // Without a control window, the pixels are taken relative to the CWrilaCtrl panel.
    point = (control ? control : static_cast<wxWindow*>(m_pEdit))
                ->ClientToScreen(wxPoint(static_cast<int>(devX), static_cast<int>(devY)));
  }
  std::unique_ptr<wxMenu> menu = LoadPopupMenu(IDR_CONTEXT, kTextPopup);
  CWinApp* app = AfxGetApp();
  if (!menu || !app || !app->m_pMainWnd) return;
  // The bookmark submenu is filled only when the loaded popup has an item at that position.
  if (menu->GetMenuItemCount() > kBookmarkSubmenu) {
    wxMenuItem* bookmarks = menu->FindItemByPosition(kBookmarkSubmenu);
    CKestavonApp* kestavon = GetKestavonApp();
    if (kestavon && bookmarks->GetSubMenu())
      FillBookmarkMenu(bookmarks->GetSubMenu(), kestavon->GetBookmarkFiles());
  }
  wxWindow* main = app->m_pMainWnd->GetFrameWindow();
  // PopupMenu takes client coordinates of the window it is called on, so the screen point is
  // converted to the main frame's client coordinates.
  main->PopupMenu(menu.get(), main->ScreenToClient(point));
}

void CWrilaView::OnSizeChanged(wxSizeEvent& event) {
  m_pEdit->SetSize(GetClientSize());
  event.Skip();
}

void CWrilaView::OnEditCommand(wxCommandEvent& event) { m_pEdit->ExecCommand(event.GetId()); }

void CWrilaView::OnUpdateEditCommand(wxUpdateUIEvent& event) {
  bool enable = Enabled(m_pEdit->QueryStatus(event.GetId()));
  // Enabled needs bits 0 and 1 both set, and Undo also needs HasUserUndo: status 3 with Modified
  // FALSE still leaves Undo disabled.
  if (enable && event.GetId() == ID_EDIT_UNDO) enable = HasUserUndo();
  event.Enable(enable);
}

bool CWrilaView::HasUserUndo() { return m_pEdit->GetModified() != FALSE; }

void CWrilaView::OnEditClear(wxCommandEvent&) { m_pEdit->SetSelText(""); }

void CWrilaView::OnUpdateEditClear(wxUpdateUIEvent& event) {
  // Clear follows the control's status for Copy, so it is enabled exactly when Copy would be.
  event.Enable(Enabled(m_pEdit->QueryStatus(ID_EDIT_COPY)));
}

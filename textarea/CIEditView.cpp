#include "textarea/CIEditView.h"

#include <wx/event.h>
#include <wx/frame.h>

#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "foundation/CPelkoInifile.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/desktop/CFont.h"
#include "platform/desktop/InputMethodFirst.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CStatusBar.h"
#include "platform/framework/CWinApp.h"
#include "platform/com/SafeArray.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/SystemTime.h"
#include "resources/CommandIds.h"
#include "textarea/ControlAccelerators.h"
#include "textarea/QuietChanges.h"

namespace {

// The control's property frame for the text area: every page but the file page; for the font, the
// display page alone.
constexpr long kTextAreaPages = PROPPAGE_ALL & ~PROPPAGE_FILE;
constexpr long kFontPage = PROPPAGE_SHOW;
// Element of the control's BackColors that is the text area's background.
constexpr LONG kTextBackground = 14;

constexpr char kUntitled[] = "(無題)";

}  // namespace

CIEditView::CIEditView() {
  // Until the first load is done, the control's events of setting it up mark nothing modified.
  m_bReportModified = FALSE;
  m_nTreeUpMode = ReadSetting(Settings::System::TreeUpMode);
  Bind(wxEVT_SET_FOCUS, &CIEditView::OnSetFocusToControl, this);
  Bind(wxEVT_MENU, &CIEditView::OnCursorTree, this, ID_VIEW_CURSOR_TREE);
  Bind(wxEVT_MENU, &CIEditView::OnCursorTree, this, ID_VIEW_CURSOR_SWITCH);
  Bind(wxEVT_MENU, &CIEditView::OnTreeOnly, this, ID_VIEW_TREE_ONLY_FROM_TEXT);
  Bind(wxEVT_MENU, &CIEditView::OnTreeOnly, this, ID_VIEW_TREE_TEXT);
  Bind(wxEVT_MENU, &CIEditView::OnFocusLost, this, ID_WORK_TEXT_FOCUS_LOST);
  Bind(wxEVT_MENU, &CIEditView::OnControlSettings, this, ID_SETTINGS_TEXTAREA);
  Bind(wxEVT_MENU, &CIEditView::OnControlSettings, this, ID_SETTINGS_FONT);
  Bind(wxEVT_UPDATE_UI, &CIEditView::OnUpdateControlSettings, this, ID_SETTINGS_TEXTAREA);
  Bind(wxEVT_UPDATE_UI, &CIEditView::OnUpdateControlSettings, this, ID_SETTINGS_FONT);
  BindTreeCommands();
  BindEditCommands();
  BindTextFileCommands();
  BindSplitJoinCommands();
  BindLinkCommands();
  BindKeyListCommand();
  // Bound after the tree commands, so that it comes first and hands the outline's print on.
  Bind(wxEVT_MENU, &CIEditView::OnFilePrint, this, ID_FILE_PRINT);
  Bind(wxEVT_MENU, &CIEditView::OnPrintTextOnly, this, ID_FILE_PRINT_TEXT_ONLY);
  Bind(wxEVT_MENU, &CIEditView::OnTextWindow, this, ID_VIEW_TEXT_WINDOW);
  BindFindCommands();
}

CIEditView::~CIEditView() {
  // A view that goes while its document stays (one of two windows closed) hands its text over.
  // Every close that can be stopped has stored it before (the frame's close, the unsplit); one that
  // fails here cannot stop the window going, and the user is told that the text was not stored.
  try {
    SaveText();
  } catch (...) {
    try {
      AfxReportException();
    } catch (...) {
    }
  }
}

CKestavonDoc* CIEditView::GetDocument() const { return dynamic_cast<CKestavonDoc*>(CView::GetDocument()); }

void CIEditView::OnInitialUpdate() {
  CWrilaView::OnInitialUpdate();
  CWrilaCtrl& edit = GetEditCtrl();
  if (edit.GetOverwrite()) edit.SetOverwrite(FALSE);
  edit.m_nWheelLines = ReadSetting(Settings::View::MouseWheel);
  if (ReadSetting(Settings::System::WrilaInitial)) {
    WriteSetting(Settings::System::WrilaInitial, 0);
    ApplyFirstStartFont();
  }
  MarkControlKeys();
  TakeBackgroundColor();
  m_bInitialized = TRUE;
  LoadText(true);
  m_bReportModified = TRUE;
}

void CIEditView::ApplyFirstStartFont() {
  CFont font;
  ApplicationSettings().ReadFont(font, "EFont", "ＭＳ ゴシック", -17, FW_NORMAL);
  CWrilaCtrl& edit = GetEditCtrl();
  edit.SetFont(font);
  edit.SetWrapMode(2);
  edit.SetTabStops(ReadSetting(Settings::View::TabNo));
}

void CIEditView::MarkControlKeys() {
  CKestavonApp* app = GetKestavonApp();
  if (!app) return;
  CKeycustArray& table = app->GetKeys().GetKeyTable();
  table.ClearControlMarks();
  std::vector<KeyAccel> keys;
  for (const ControlAccelerator& accel : ReadControlAccelerators(GetEditCtrl().GetAccelList()))
    keys.push_back(KeyAccel{accel.key, accel.flags});
  table.MarkControlKeys(keys);
}

void CIEditView::TakeBackgroundColor() {
  CComVariant colors = GetEditCtrl().GetBackColors();
  if (!(colors.vt & VT_ARRAY) || !colors.parray) return;
  CComVariant element;
  LONG index = kTextBackground;
  if (FAILED(SafeArrayGetElement(colors.parray, &index, &element))) return;
  CComVariant value;
  if (FAILED(VariantChangeType(&value, &element, 0, VT_I4))) return;
  SetPaneColors(m_clrText, static_cast<COLORREF>(value.lVal));
}

void CIEditView::SetPaneColors(COLORREF text, COLORREF back) {
  m_clrText = text;
  m_clrBack = back;
  SetForegroundColour(ColorRefToWx(m_clrText));
  SetBackgroundColour(ColorRefToWx(m_clrBack));
  Refresh();
}

void CIEditView::LoadText(bool firstLoad) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  CWrilaCtrl& edit = GetEditCtrl();
  // The control's own changes of the load mark nothing, however the load ends.
  QuietChanges quiet(*this);
  // A copy of the item shares a long text's bytes: the control takes them from it, and the item's
  // megabytes are not copied first.
  const ATREE& tree = doc->GetTree();
  const int item = doc->GetCurrentTree();
  const CDirData shown = item >= 0 && item < tree.GetDirDataCount() ? *tree.GetDirData(item) : CDirData();
  const CString& text = shown.GetText();
  edit.SetLongText(text);
  // Only a text the control took is the pane's: a load that failed leaves it with the item it
  // showed, and typing there never lands in another item.
  m_nLoadedItem = item;
  m_loaded = shown;
  m_bUnsaved = false;
  m_bTypingStored = false;
  const int mode = ReadSetting(Settings::System::TextCurInit);
  const int stored = item >= 0 && item < tree.GetDirDataCount() ? tree.GetDirData(item)->m_nCaret : 0;
  long caret = 0;
  if (mode == 1)
    caret = text.GetLength();
  else if (mode == 2)
    caret = stored;
  else if (firstLoad)
    caret = tree.GetProperties().m_nFirstCursor;
  const bool placeCaret =
      !firstLoad || (ReadSetting(Settings::System::AutoFirst) && ReadSetting(Settings::System::FirstCursor));
  if (placeCaret) edit.SetSel(caret, caret);
  if (!firstLoad && item >= 0 && item < tree.GetDirDataCount()) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    doc->SetDisplayTime(item, now);
  }
}

void CIEditView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
  // A change of the outline that left the current item's text as the control shows it leaves the
  // control, its caret and its scroll position alone.
  const bool outline = hint == CKestavonDoc::kHintOutlineChanged || hint == CKestavonDoc::kHintRowsRebuilt;
  if (outline && m_bInitialized && ShowsCurrentText()) {
    // The same item, perhaps moved to another place.
    m_nLoadedItem = GetDocument()->GetCurrentTree();
  } else if (m_bInitialized && !m_bTitleUpdate) {
    // An update that no commit came before would drop what the user typed: it goes back first
    // (into the item the control shows, and only while that is still the current one).
    CommitCompositionIn(&GetEditCtrl());
    if (m_bUnsaved) SaveText();
    LoadText(false);
  }
  CWrilaView::OnUpdate(sender, hint, hintObject);
}

void CIEditView::SaveText() {
  // A word still composing belongs to the text the control shows: a menu item or a tool button
  // takes no focus, so no focus-out has put it in before whatever reads the text or loads another
  // item.
  CommitCompositionIn(&GetEditCtrl());
  CKestavonDoc* doc = GetDocument();
  // Without the control the pane never showed the item's text: an empty answer is no edit. A
  // current item that changed without the views being told is not the item the control shows:
  // its text must not land there.
  if (!doc || !m_bInitialized || !GetEditCtrl().HasControl() || doc->GetCurrentTree() != m_nLoadedItem) return;
  SyncSiblingPane();
  CWrilaCtrl& edit = GetEditCtrl();
  long start = 0;
  long end = 0;
  edit.GetSel(start, end);
  // Unedited, the control holds the item's text as the outline has it: only the caret is new, and
  // the text need not be fetched back from the control (an item may hold megabytes).
  if (ShowsCurrentText()) {
    doc->SetCurrentCaret(static_cast<int>(end));
    return;
  }
  doc->SetCurrentText(edit.GetText(), static_cast<int>(end));
  TextStored();
  RememberShownText();
}

void CIEditView::TextStored() {
  m_bUnsaved = false;
  CWrilaCtrl& edit = GetEditCtrl();
  if (!edit.GetModified()) return;
  m_bTypingStored = true;
  // Quietly: a put of Modified fires Change.
  QuietChanges quiet(*this);
  edit.SetModified(FALSE);
}

void CIEditView::TakeEditedText(const char* text) {
  CWrilaCtrl& edit = GetEditCtrl();
  {
    QuietChanges quiet(*this);
    edit.SetLongText(text);
    // The control's undo went with the old text, and the new one is not its item's until written
    // back.
    m_bTypingStored = false;
    edit.SetModified(TRUE);
  }
  OnTextEdited();
}

bool CIEditView::HasUserUndo() { return m_bTypingStored || CWrilaView::HasUserUndo(); }

bool CIEditView::ShowsCurrentText() const {
  CKestavonDoc* doc = GetDocument();
  if (!doc || m_bUnsaved) return false;
  const ATREE& tree = doc->GetTree();
  const int item = doc->GetCurrentTree();
  return item >= 0 && item < tree.GetDirDataCount() && IsLoadedText(*tree.GetDirData(item));
}

bool CIEditView::IsLoadedText(const CDirData& item) const {
  return item.GetIdentity() == m_loaded.GetIdentity() && item.HasSameTextAs(m_loaded);
}

void CIEditView::RememberShownText() {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  const ATREE& tree = doc->GetTree();
  m_nLoadedItem = doc->GetCurrentTree();
  m_loaded = m_nLoadedItem >= 0 && m_nLoadedItem < tree.GetDirDataCount() ? *tree.GetDirData(m_nLoadedItem) : CDirData();
}

void CIEditView::OnTextEdited() {
  m_bUnsaved = true;
  CWrilaView::OnTextEdited();
}

void CIEditView::OnTextChanged(BOOL modified) {
  m_bUnsaved = true;
  if (CKestavonDoc* doc = GetDocument(); doc && !modified) doc->TextBackAtItem();
}

BOOL CIEditView::UpdateTitleFromText() {
  CKestavonDoc* doc = GetDocument();
  if (!doc || !doc->GetTree().GetProperties().m_bAutoTitle) return FALSE;
  CString line = GetEditCtrl().GetLineText(TRUE, 0, FALSE);
  if (line.IsEmpty()) line = kUntitled;
  const int item = doc->GetCurrentTree();
  if (item < 0 || item >= doc->GetTree().GetDirDataCount() || line == doc->GetTree().GetName(item)) return FALSE;
  const ScopedValue<BOOL> updating(m_bTitleUpdate, TRUE);
  doc->SetCurrentTitle(line);
  return TRUE;
}

void CIEditView::OnCaretMoved() {
  CKestavonDoc* doc = GetDocument();
  if (!doc || !doc->GetTree().GetProperties().m_bAutoTitle) return;
  long line = 0;
  long column = 0;
  GetEditCtrl().GetCaretPos(TRUE, &line, &column);
  if (line == 0) {
    m_bCaretOnFirstLine = TRUE;
    return;
  }
  if (m_bCaretOnFirstLine && UpdateTitleFromText()) {
    m_bCaretOnFirstLine = FALSE;
    SetFocus();
  }
}

void CIEditView::SaveSel() { GetEditCtrl().GetSel(m_nSelStart, m_nSelEnd); }

void CIEditView::RestoreSel() { GetEditCtrl().SetSel(m_nSelStart, m_nSelEnd); }

void CIEditView::SyncTitleKeepView() {
  CWrilaCtrl& edit = GetEditCtrl();
  SaveSel();
  const long top = edit.GetFirstVisibleLine();
  UpdateTitleFromText();
  SetFocus();
  edit.LineScroll(top - edit.GetFirstVisibleLine(), 0);
  RestoreSel();
}

void CIEditView::OnSetFocusToControl(wxFocusEvent& event) {
  event.Skip();
  if (wxWindow* control = GetEditCtrl().GetControlWindow()) control->SetFocus();
}

void CIEditView::OnCursorTree(wxCommandEvent&) {
  SaveText();
  CFrameWnd* frame = GetParentFrame();
  CKestavonDoc* doc = GetDocument();
  if (!frame || !doc) return;
  for (CView* view : doc->GetViews()) {
    if (view->GetParentFrame() == frame && AsTreePane(*view)) {
      frame->SetActiveView(view);
      return;
    }
  }
}

void CIEditView::OnTreeOnly(wxCommandEvent&) {
  IOutlineWindows* windows = Seam<IOutlineWindows>::Get();
  if (CFrameWnd* frame = GetParentFrame(); frame && windows) windows->ShowTreeOnly(*frame);
}

void CIEditView::UpdateCaretStatus(ShownCaret& shown) {
  long line = 0;
  long column = 0;
  GetEditCtrl().GetCaretPos(TRUE, &line, &column);
  if (line == shown.line && column == shown.column) return;
  shown.line = line;
  shown.column = column;
  CString text;
  text.Format("%02ld:%02ld", column + 1, line + 1);
  auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
  if (auto* status = frame ? dynamic_cast<CStatusBar*>(frame->GetStatusBar()) : nullptr) status->SetPaneText(1, text);
}

void CIEditView::OnFocusLost(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  CFrameWnd* frame = GetParentFrame();
  if (doc && frame) {
    for (CView* view : doc->GetViews()) {
      auto* other = dynamic_cast<CIEditView*>(view);
      if (other && other != this && other->GetParentFrame() == frame) SyncTextPanes(this, other);
    }
  }
  if (doc && doc->GetTree().GetProperties().m_bAutoTitle) UpdateTitleFromText();
}

void CIEditView::SyncSiblingPane() {
  CKestavonDoc* doc = GetDocument();
  CFrameWnd* frame = GetParentFrame();
  if (!doc || !frame) return;
  // The document keeps its views in the order they were made: the split area's upper pane first.
  CIEditView* upper = nullptr;
  CIEditView* lower = nullptr;
  for (CView* view : doc->GetViews()) {
    auto* pane = dynamic_cast<CIEditView*>(view);
    if (!pane || pane->GetParentFrame() != frame) continue;
    (upper ? lower : upper) = pane;
  }
  if (!lower) return;
  if (frame->GetActiveView() == lower)
    SyncTextPanes(lower, upper);
  else
    SyncTextPanes(upper, lower);
}

void CIEditView::SyncTextPanes(CIEditView* source, CIEditView* target) {
  // Neither pane edited since both took the same text of the same item: the texts are the same, and
  // need not be fetched to be compared (an item may hold megabytes).
  if (!source->m_bUnsaved && !target->m_bUnsaved && target->IsLoadedText(source->m_loaded)) return;
  CWrilaCtrl& from = source->GetEditCtrl();
  CWrilaCtrl& to = target->GetEditCtrl();
  const CString text = from.GetText();
  if (text == to.GetText()) return;
  long start = 0;
  long end = 0;
  to.GetSel(start, end);
  const long top = to.GetFirstVisibleLine();
  QuietChanges quiet(*target);
  to.SetLongText(text);
  to.SetModified(from.GetModified());
  // Its undo went with its old text.
  target->m_bTypingStored = false;
  // The target holds a text its item may not have yet: its next write-back must take it.
  target->m_bUnsaved = true;
  to.SetSel(start, end);
  to.LineScroll(top - to.GetFirstVisibleLine(), 0);
}

void CIEditView::OnControlSettings(wxCommandEvent& event) {
  CWrilaCtrl& edit = GetEditCtrl();
  edit.SetPropPages(event.GetId() == ID_SETTINGS_FONT ? kFontPage : kTextAreaPages);
  edit.ExecCommand(ID_WRILA_PROPERTIES);
  edit.SaveProperties();
  if (event.GetId() == ID_SETTINGS_TEXTAREA) {
    MarkControlKeys();
    TakeBackgroundColor();
  }
}

void CIEditView::OnUpdateControlSettings(wxUpdateUIEvent& event) {
  event.Enable((GetEditCtrl().QueryStatus(ID_WRILA_PROPERTIES) & 3) == 3);
}

/*
 * Implements the tree pane. OnInitialUpdate creates the owner-drawn list, hands it the document's
 * tree, fonts and display settings, picks the starting item and fills the list. The document's row
 * model drives the list: RefillList takes in only the rows that changed, restores scroll and
 * selection, and passes those rows to MeasureRows, which sets row heights and the horizontal
 * extent and measures every row again when the recorded RowLook differs. A selection change first
 * commits the text pane's text, then sets the document's current item, refreshes the status bar
 * and notifies the other views with hint 1; m_bReady, set last in OnInitialUpdate, holds this off
 * until the list is filled.
 */
#include "treeview/CTrView.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "app/BookmarkMenu.h"
#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "app/OutlineEdit.h"
#include "foundation/CPelkoInifile.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/CCategoryArray.h"
#include "model/CDirData.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CStatusBar.h"
#include "platform/base/CodePage.h"
#include "resources/CommandIds.h"
#include "resources/MenuResource.h"
#include "treeview/COwnerListBox.h"
#include "treeview/TreeRowText.h"

namespace {

// The pane's commands that have no handler: their update handlers disable them.
constexpr int kNotBuiltCommands[] = {ID_TREE_ADD_URL, ID_WORK_TEST};

}  // namespace

// Several commands share one handler (the check filters, the time modes, the link copies, the
// text-pane commands), which then tells them apart by the event id; several update handlers, such
// as OnUpdateNotTop, serve more than one command.
wxBEGIN_EVENT_TABLE(CTrView, CView)
  EVT_SIZE(CTrView::OnSize)
  EVT_SET_FOCUS(CTrView::OnSetFocus)
  EVT_LISTBOX(COwnerListBox::kControlId, CTrView::OnSelChange)
  EVT_LISTBOX_DCLICK(COwnerListBox::kControlId, CTrView::OnDblClk)
  EVT_CONTEXT_MENU(CTrView::OnContextMenu)
  EVT_MENU(ID_WORK_STATUS_SHOW, CTrView::OnShowStatusBar)
  EVT_MENU(ID_WORK_NEXT_TREE, CTrView::OnSelectNext)
  EVT_MENU(ID_WORK_PREV_TREE, CTrView::OnSelectPrev)
  EVT_MENU(ID_TREE_SHOW_BELOW, CTrView::OnShowBelow)
  EVT_UPDATE_UI(ID_TREE_SHOW_BELOW, CTrView::OnUpdateShowBelow)
  EVT_MENU(ID_TREE_HIDE_BELOW, CTrView::OnHideBelow)
  EVT_UPDATE_UI(ID_TREE_HIDE_BELOW, CTrView::OnUpdateHideBelow)
  EVT_MENU(ID_TREE_SHOW_ALL_BELOW, CTrView::OnShowAllBelow)
  EVT_UPDATE_UI(ID_TREE_SHOW_ALL_BELOW, CTrView::OnUpdateShowAllBelow)
  EVT_MENU_RANGE(ID_TREE_SHOW_LEVELS2, ID_TREE_SHOW_LEVELS7, CTrView::OnShowLevels)
  EVT_MENU(ID_WORK_TOGGLE_BELOW, CTrView::OnToggleBelow)
  EVT_UPDATE_UI(ID_WORK_TOGGLE_BELOW, CTrView::OnUpdateToggleBelow)
  EVT_MENU(ID_TREE_SHOW_OR_DOWN, CTrView::OnShowOrDown)
  EVT_MENU(ID_TREE_HIDE_OR_UP, CTrView::OnHideOrUp)
  EVT_MENU(ID_WORK_SCROLL_UP, CTrView::OnScrollUp)
  EVT_MENU(ID_WORK_SCROLL_DOWN, CTrView::OnScrollDown)
  EVT_MENU(ID_VIEW_CURSOR_TEXT, CTrView::OnCursorToText)
  EVT_MENU(ID_VIEW_CURSOR_SWITCH, CTrView::OnCursorToText)
  EVT_MENU(ID_TREE_ADD_CHILD, CTrView::OnAddChild)
  EVT_MENU(ID_TREE_ADD_SIBLING, CTrView::OnAddSibling)
  EVT_UPDATE_UI(ID_TREE_ADD_SIBLING, CTrView::OnUpdateNotTop)
  EVT_MENU(ID_TREE_MODIFY, CTrView::OnModify)
  EVT_MENU(ID_TREE_DELETE, CTrView::OnDelete)
  EVT_UPDATE_UI(ID_TREE_DELETE, CTrView::OnUpdateNotTop)
  EVT_MENU(ID_TREE_INSERT, CTrView::OnInsert)
  EVT_UPDATE_UI(ID_TREE_INSERT, CTrView::OnUpdateNotTop)
  EVT_MENU(ID_EDIT_COPY, CTrView::OnEditCopy)
  EVT_MENU(ID_EDIT_CUT, CTrView::OnEditCut)
  EVT_MENU(ID_EDIT_COPY_BELOW, CTrView::OnCopyBelow)
  EVT_UPDATE_UI(ID_EDIT_COPY_BELOW, CTrView::OnUpdateCopyBelow)
  EVT_MENU(ID_EDIT_PASTE, CTrView::OnEditPaste)
  EVT_MENU(ID_EDIT_PASTE_CHILD, CTrView::OnPasteChild)
  EVT_MENU(ID_EDIT_PASTE_SIBLING, CTrView::OnPasteSibling)
  EVT_MENU(ID_TREE_MOVE_UP, CTrView::OnMoveUp)
  EVT_UPDATE_UI(ID_TREE_MOVE_UP, CTrView::OnUpdateMoveUp)
  EVT_MENU(ID_TREE_MOVE_DOWN, CTrView::OnMoveDown)
  EVT_UPDATE_UI(ID_TREE_MOVE_DOWN, CTrView::OnUpdateMoveDown)
  EVT_MENU(ID_TREE_LEVEL_UP, CTrView::OnLevelUp)
  EVT_UPDATE_UI(ID_TREE_LEVEL_UP, CTrView::OnUpdateLevelUp)
  EVT_MENU(ID_TREE_LEVEL_DOWN, CTrView::OnLevelDown)
  EVT_UPDATE_UI(ID_TREE_LEVEL_DOWN, CTrView::OnUpdateMoveUp)
  EVT_MENU(ID_TREE_LEVEL_DOWN_FOLLOWING, CTrView::OnLevelDownFollowing)
  EVT_UPDATE_UI(ID_TREE_LEVEL_DOWN_FOLLOWING, CTrView::OnUpdateLevelDownFollowing)
  EVT_MENU(ID_TREE_LEVEL_UP_FOLLOWING, CTrView::OnLevelUpFollowing)
  EVT_UPDATE_UI(ID_TREE_LEVEL_UP_FOLLOWING, CTrView::OnUpdateLevelUpFollowing)
  EVT_MENU(ID_TREE_JOIN, CTrView::OnJoin)
  EVT_UPDATE_UI(ID_TREE_JOIN, CTrView::OnUpdateNotTop)
  EVT_MENU(ID_TREE_MOVE, CTrView::OnTreeMove)
  EVT_UPDATE_UI(ID_TREE_MOVE, CTrView::OnUpdateNotTop)
  EVT_MENU(ID_TREE_DELETE_SEVERAL, CTrView::OnDeleteSeveral)
  EVT_MENU(ID_WORK_STATUS_PATH, CTrView::OnStatusPath)
  EVT_MENU(ID_FILE_TEXT_COPY, CTrView::OnTextCopy)
  EVT_UPDATE_UI(ID_FILE_TEXT_COPY, CTrView::OnUpdateTextCopy)
  EVT_MENU(ID_EDIT_UNDO, CTrView::OnEditUndo)
  EVT_UPDATE_UI(ID_EDIT_UNDO, CTrView::OnUpdateEditUndo)
  EVT_MENU(ID_EDIT_REDO, CTrView::OnEditRedo)
  EVT_UPDATE_UI(ID_EDIT_REDO, CTrView::OnUpdateEditRedo)
  EVT_MENU(ID_EDIT_FIND, CTrView::OnEditFind)
  EVT_MENU(ID_EDIT_FIND_NEXT, CTrView::OnFindNext)
  EVT_UPDATE_UI(ID_EDIT_FIND_NEXT, CTrView::OnUpdateFindNext)
  EVT_MENU(ID_EDIT_FIND_PREV, CTrView::OnFindPrev)
  EVT_UPDATE_UI(ID_EDIT_FIND_PREV, CTrView::OnUpdateFindNext)
  EVT_MENU(ID_EDIT_SEARCH_LIST, CTrView::OnSearchList)
  EVT_MENU(ID_EDIT_REPLACE, CTrView::OnEditReplace)
  EVT_UPDATE_UI(ID_EDIT_REPLACE, CTrView::OnUpdateEditReplace)
  EVT_MENU(ID_MARK_TOGGLE, CTrView::OnMarkToggle)
  EVT_MENU(ID_MARK_CLEAR_BELOW, CTrView::OnMarkClearBelow)
  EVT_MENU(ID_MARK_NEXT, CTrView::OnMarkNext)
  EVT_MENU(ID_MARK_PREV, CTrView::OnMarkPrev)
  EVT_MENU_RANGE(ID_MARK_FIRST, ID_MARK_LAST, CTrView::OnMarkJump)
  EVT_MENU(ID_VIEW_CHECKED_ONLY, CTrView::OnCheckFilter)
  EVT_MENU(ID_VIEW_UNCHECKED_ONLY, CTrView::OnCheckFilter)
  EVT_MENU(ID_VIEW_ALL_CHECKS, CTrView::OnCheckFilter)
  EVT_UPDATE_UI(ID_VIEW_CHECKED_ONLY, CTrView::OnUpdateCheckFilter)
  EVT_UPDATE_UI(ID_VIEW_UNCHECKED_ONLY, CTrView::OnUpdateCheckFilter)
  EVT_UPDATE_UI(ID_VIEW_ALL_CHECKS, CTrView::OnUpdateCheckFilter)
  EVT_MENU(ID_SETTINGS_MARK_TEXT, CTrView::OnMarkText)
  EVT_MENU(ID_VIEW_TREE, CTrView::OnViewTree)
  EVT_UPDATE_UI(ID_VIEW_TREE, CTrView::OnUpdateViewTree)
  EVT_MENU(ID_VIEW_CHAPTER, CTrView::OnViewChapter)
  EVT_UPDATE_UI(ID_VIEW_CHAPTER, CTrView::OnUpdateViewChapter)
  EVT_MENU(ID_SETTINGS_FONT, CTrView::OnTreeFont)
  EVT_MENU(ID_TREE_CHECK, CTrView::OnToggleCheck)
  EVT_MENU(ID_TREE_STRIKE, CTrView::OnToggleStrike)
  EVT_MENU(ID_TREE_SORT, CTrView::OnSort)
  EVT_UPDATE_UI(ID_TREE_SORT, CTrView::OnUpdateHasChildren)
  EVT_MENU(ID_EDIT_GO_FIRST, CTrView::OnGoFirst)
  EVT_MENU(ID_EDIT_GO_LAST, CTrView::OnGoLast)
  EVT_MENU(ID_TREE_PARENT, CTrView::OnGoParent)
  EVT_UPDATE_UI(ID_TREE_PARENT, CTrView::OnUpdateGoParent)
  EVT_MENU(ID_WORK_REDRAW, CTrView::OnRedraw)
  EVT_MENU(ID_VIEW_TREE_TEXT_ONLY, CTrView::OnTreeTextOnly)
  EVT_MENU(ID_VIEW_TREE_TEXT, CTrView::OnTreeTextOnly)
  EVT_MENU(ID_VIEW_TIME_NONE, CTrView::OnTimeMode)
  EVT_UPDATE_UI(ID_VIEW_TIME_NONE, CTrView::OnUpdateTimeMode)
  EVT_MENU(ID_VIEW_TIME_UPDATED, CTrView::OnTimeMode)
  EVT_UPDATE_UI(ID_VIEW_TIME_UPDATED, CTrView::OnUpdateTimeMode)
  EVT_MENU(ID_VIEW_TIME_CREATED, CTrView::OnTimeMode)
  EVT_UPDATE_UI(ID_VIEW_TIME_CREATED, CTrView::OnUpdateTimeMode)
  EVT_MENU(ID_VIEW_TIME_VIEWED, CTrView::OnTimeMode)
  EVT_UPDATE_UI(ID_VIEW_TIME_VIEWED, CTrView::OnUpdateTimeMode)
  EVT_MENU(ID_EDIT_CHANGE_TIMES, CTrView::OnChangeTimes)
  EVT_MENU(ID_VIEW_BACK, CTrView::OnBack)
  EVT_MENU(ID_VIEW_FORWARD, CTrView::OnForward)
  EVT_UPDATE_UI(ID_VIEW_FORWARD, CTrView::OnUpdateForward)
  EVT_MENU(ID_VIEW_RECENT_UPDATED, CTrView::OnRecentUpdated)
  EVT_MENU(ID_VIEW_RECENT_VIEWED, CTrView::OnRecentViewed)
  EVT_MENU(ID_WORK_CURSOR_JUMP, CTrView::OnCursorJump)
  EVT_MENU(ID_VIEW_OPEN_LINK, CTrView::OnOpenLink)
  EVT_MENU(ID_SETTINGS_EDITOR, CTrView::OnSetEditor)
  EVT_MENU(ID_SETTINGS_RUN_EDITOR, CTrView::OnRunEditor)
  EVT_MENU(ID_TREE_COPY_LINK_SAME, CTrView::OnCopyLink)
  EVT_MENU(ID_TREE_COPY_LINK_OTHER, CTrView::OnCopyLink)
  EVT_MENU(ID_TREE_COPY_LINK_FOLDER, CTrView::OnCopyLink)
  EVT_MENU(ID_TREE_ATTRIBUTES, CTrView::OnTreeAttributes)
  EVT_UPDATE_UI(ID_TREE_ATTRIBUTES, CTrView::OnUpdateHasChildren)
  EVT_MENU(ID_TREE_COLOR, CTrView::OnTreeColor)
  EVT_MENU(ID_SETTINGS_SETTINGS, CTrView::OnSettings)
  EVT_MENU(ID_FILE_PROPERTIES, CTrView::OnProperties)
  EVT_UPDATE_UI(ID_FILE_PROPERTIES, CTrView::OnUpdateProperties)
  EVT_MENU(ID_SETTINGS_TEXTAREA, CTrView::OnPassToText)
  EVT_MENU(ID_SETTINGS_TEXTAREA_KEYS, CTrView::OnPassToText)
  EVT_MENU(ID_VIEW_TEXT_WINDOW, CTrView::OnPassToText)
  EVT_MENU(ID_EDIT_COPY_ALL_TEXT, CTrView::OnPassToText)
  EVT_MENU(ID_EDIT_WEB_SEARCH, CTrView::OnPassToText)
  EVT_MENU(ID_VIEW_COUNT_CHARS, CTrView::OnPassToText)
  EVT_MENU(ID_FILE_TEXTAREA_INSERT, CTrView::OnPassToText)
  EVT_MENU(ID_FILE_TEXTAREA_SAVE, CTrView::OnPassToText)
  EVT_MENU(ID_FILE_TEXTAREA_SAVE_TEMPLATE, CTrView::OnPassToText)
  EVT_MENU(ID_FILE_PRINT, CTrView::OnFilePrint)
  EVT_MENU(ID_FILE_PRINT_PREVIEW, CTrView::OnFilePrintPreview)
  EVT_MENU(ID_FILE_PAGE_SETUP, CTrView::OnFilePageSetup)
  EVT_MENU(ID_FILE_PRINT_FORMAT, CTrView::OnPrintFormat)
  EVT_MENU(ID_SETTINGS_HEADING_CHARS, CTrView::OnHeadingChars)
  EVT_MENU(ID_VIEW_HEADING_TOGGLE, CTrView::OnToggleHeadingChars)
  EVT_UPDATE_UI(ID_VIEW_HEADING_TOGGLE, CTrView::OnUpdateToggleHeadingChars)
  EVT_MENU(ID_VIEW_HEADING_SHOW, CTrView::OnShowHeadingChars)
  EVT_UPDATE_UI(ID_VIEW_HEADING_SHOW, CTrView::OnUpdateShowHeadingChars)
  EVT_MENU(ID_VIEW_HEADING_HIDE, CTrView::OnHideHeadingChars)
  EVT_UPDATE_UI(ID_VIEW_HEADING_HIDE, CTrView::OnUpdateHideHeadingChars)
wxEND_EVENT_TABLE()

CTrView::CTrView() {
  // Both options are read once, when the pane is constructed.
  m_nDblClk = ReadSetting(Settings::System::DblClk);
  m_bAddNoTitle = ReadSetting(Settings::System::bAddNoTitle);
  // Each command in kNotBuiltCommands gets OnUpdateNotBuilt as its update handler, so its menu
  // item and button always show disabled.
  for (int id : kNotBuiltCommands) Bind(wxEVT_UPDATE_UI, &CTrView::OnUpdateNotBuilt, this, id);
}

CTrView::~CTrView() = default;

// Null when the view has no document or its document is not a CKestavonDoc; every caller checks
// for that.
CKestavonDoc* CTrView::GetDocument() const { return dynamic_cast<CKestavonDoc*>(CView::GetDocument()); }

void CTrView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  const ATREE& tree = doc->GetTree();
  // The frame size is restored only when the window service is registered and the view has a
  // parent frame.
  if (IOutlineWindows* windows = Seam<IOutlineWindows>::Get(); windows && GetParentFrame())
    windows->RestoreSize(*GetParentFrame());

  m_pListBox = new COwnerListBox;
  // The list is created to cover the view's whole client area; OnSize keeps it that way
  // afterwards.
  m_pListBox->Create(this, COwnerListBox::kControlId, wxRect(wxPoint(0, 0), GetClientSize()));
  m_pListBox->m_nTreeMode = ReadSetting(Settings::View::Tree);
  m_pListBox->m_bShowSho = tree.GetProperties().m_nTreeView;
  m_pListBox->m_pTree = &tree;
  m_pListBox->m_nTimeMode = ReadSetting(Settings::View::Time);
  // Without the application object the list has no key table.
  if (CKestavonApp* app = GetKestavonApp()) m_pListBox->m_pKeyTable = &app->GetKeys().GetKeyTable();

  LoadProfileFont(m_pListBox->m_fontTree, "Font", "ＭＳ Ｐゴシック", -17, FALSE);
  // The bold and strike-out fonts are derived from the tree font, so all three share face and size
  // and differ only in weight or strike-out.
  DeriveFont(m_pListBox->m_fontTree, m_pListBox->m_fontBold, TRUE, FALSE);
  DeriveFont(m_pListBox->m_fontTree, m_pListBox->m_fontStrike, FALSE, TRUE);

  const int count = tree.GetDirDataCount();
  // Starts at the outline's stored first line when System/AutoFirst is on, else at item 0; a
  // command-line jump target, when there is one, overrides both.
  int index = ReadSetting(Settings::System::AutoFirst) ? tree.GetProperties().m_nFirstLine : 0;
  if (CKestavonApp* app = GetKestavonApp()) {
    if (const std::optional<int> target = app->GetCommandLineJump().TakeTarget(tree)) index = *target;
  }
  // An index out of range falls back to item 0 without ShowTree; with 10 items a stored first line
  // of 12 gives 0.
  if (index >= 0 && index < count) {
    doc->ShowTree(index);
  } else {
    index = 0;
  }
  // The list is filled at the row of the chosen item.
  RefillList(tree.GetRows().GetRowIndex(index));
  LoadMarkTexts();
  RebuildMarkList();

  if (tree.IsReadOnly()) doc->SetTitle(doc->GetTitle() + "(読込専用)");
  // The status-bar command is queued, not called, so the status bar is filled later from the event
  // loop.
  wxCommandEvent* show = new wxCommandEvent(wxEVT_MENU, ID_WORK_STATUS_SHOW);
  QueueEvent(show);
  StartAutoSave();
  // Set last: StepRow and OnSelChange do nothing until the list is filled and the current item
  // chosen.
  m_bReady = 1;
}

void CTrView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
  // Only the current item changed, and the list already shows it, so nothing is redrawn.
  if (hint == CKestavonDoc::kHintCurrentItem) return;
  if (hint == CKestavonDoc::kHintRowsRebuilt) {
    // The hint object carries the row to select after the rows were rebuilt.
    RefillList(static_cast<CKestavonDoc::CRowsHint*>(hintObject)->row);
    return;
  }
  CView::OnUpdate(sender, hint, hintObject);
  // Any other hint repaints the list without erasing its background.
  if (m_pListBox) m_pListBox->Refresh(false);
}

void CTrView::RefillList(int row) {
  CKestavonDoc* doc = GetDocument();
  if (!m_pListBox || !doc) return;
  COwnerListBox& list = *m_pListBox;
  // A negative row keeps whatever row the list has selected now.
  if (row < 0) row = list.GetCurSel();
  const int top = list.GetTopIndex();
  const int hpos = list.GetHScrollPos();
  // Redraw stays off until all replacing, measuring and selecting are done, so the list is painted
  // once.
  list.SetRedraw(FALSE);
  // The list's entries are the model's rows: it is told which of them changed.
  const OutlineRows::Changed changed = doc->TakeChangedRows(list.GetCount());
  // The list entries from first to oldEnd are replaced by the model rows from first to end;
  // entries outside that range are kept as they are.
  list.ReplaceRows(changed.first, changed.oldEnd, changed.end);
  const int last = list.GetCount() - 1;
  // Top row and selection are clamped to the new last row, since the change may have removed rows.
  list.SetTopIndex(std::min(top, last));
  list.SetCurSel(std::min(row, last));
  // The document's current item follows the list's selection before the other views are told the
  // outline changed.
  doc->SetCurrentTree(list.GetCurTree());
  // The text pane keeps its text where the command left the current item's text as it was.
  doc->NotifyOutlineChanged();
  list.SetFocus();
  MeasureRows(changed.first, changed.end, changed.numbers);
  // The selection is set again once the changed rows have their new heights.
  list.SetCurSel(std::min(row, last));
  list.SetRedraw(TRUE);
  // The horizontal scroll position is restored after redraw is back on.
  list.SetHScrollPos(hpos);
}

void CTrView::MeasureRows() {
  // Forgetting the recorded look makes the next comparison differ, so every row is measured.
  m_measuredLook.reset();
  MeasureRows(0, m_pListBox ? m_pListBox->GetCount() : 0, true);
}

void CTrView::MeasureRows(int first, int end, bool numbersChanged) {
  CKestavonDoc* doc = GetDocument();
  if (!m_pListBox || !doc) return;
  const ATREE& tree = doc->GetTree();
  COwnerListBox& list = *m_pListBox;
  wxClientDC dc(this);
  // Each of the three fonts is measured once: a context's font switch costs as much as a row.
  enum { kNormal, kBold, kStrike };
  // Indexed by kNormal, kBold and kStrike.
  const CFont* fonts[] = {&list.m_fontTree, &list.m_fontBold, &list.m_fontStrike};
  RowLook look{};
  for (int k : {kNormal, kBold, kStrike}) {
    dc.SetFont(*fonts[k]);
    look.fontHeights[k] = dc.GetCharHeight();
  }
  dc.SetFont(list.m_fontTree);
  // Two pixels of the list's client width are left unused for text.
  const int usable = list.GetClientSize().GetWidth() - 2;
  int maxCharWidth = 0;
  // The widest of three wide probe characters serves as an upper bound on any one character's
  // width.
  for (const char* probe : {"W", "M", "@"}) maxCharWidth = std::max(maxCharWidth, dc.GetTextExtent(probe).GetWidth());
  look.maxCharWidth = maxCharWidth;
  look.bold = list.m_bBold;
  look.treeHeight = list.m_nTreeHeight;
  const int mode = list.m_nTimeMode;
  // Time modes 1 to 3 add a time to a wrapped row; any other mode adds none.
  const bool showsTimes = mode >= 1 && mode <= 3;
  if (list.m_bTurn) {
    look.turn = 1;
    look.width = usable;
    look.timeMode = mode;
    look.levelWidth = list.m_nLevelWidth;
    look.check = list.m_bCheck;
    look.icon = list.m_bIcon;
    look.treeMode = list.m_nTreeMode;
    look.showSho = list.m_bShowSho;
    const CCategoryArray& categories = tree.GetProperties().GetCategories();
    // Category names, one per line, are part of the look, so a renamed category remeasures all
    // wrapped rows.
    for (int n = 1; n <= categories.GetCount(); ++n) look.categories += categories.GetDisplayName(n) + "\n";
  }
  // A wrapped row that shows its item's time changes with the time, which changes no row; one
  // that shows its number changes with the number.
  const bool showsNumbers = list.m_nTreeMode == 1 || list.m_bShowSho;
  // Every row is measured when the look changed, or, with wrapping on, whenever times are shown,
  // or the heading numbers changed while they are shown.
  if (look != m_measuredLook || (list.m_bTurn && (showsTimes || (numbersChanged && showsNumbers)))) {
    first = 0;
    end = list.GetCount();
  }
  m_measuredLook = look;

  int selected = kNormal;
  for (int i = first; i < end; ++i) {
    const CTreeData* row = list.GetItemDataPtr(i);
    // A row with no data ends the measuring there.
    if (!row) break;
    list.SetItemTextLength(i, row->m_title.GetLength());
    int font = kNormal;
    // Status bit 2 means strike-out and wins over bold; bold applies only to level-1 rows while
    // m_bBold is set.
    if (row->m_nStatus & 2) {
      font = kStrike;
    } else if (list.m_bBold && row->m_nLevel == 1) {
      font = kBold;
    }
    if (!list.m_bTurn) {
      // An unwrapped row is one line high: font height 17 with tree height 2 gives 17 + 2 + 1 =
      // 20.
      list.SetItemHeight(i, look.fontHeights[font] + list.m_nTreeHeight + 1);
      continue;
    }
    const CString rowTitle = row->GetTitle();
    CString text = ShownTitle(rowTitle, COwnerListBox::TitleOffset(rowTitle));
    // A row with a category shows its category text before its title.
    if (row->GetCategory() != 0) text = tree.GetRowCategoryText(*row) + text;
    if (showsTimes) {
      const CDirData* item = tree.GetDirData(row->m_nItem);
      // Mode 1 shows the updated time, 2 the created time, 3 the display time.
      const CString time = mode == 1   ? item->GetUpdateTimeText(FALSE)
                           : mode == 2 ? item->GetCreateTimeText(FALSE)
                                       : item->GetDisplayTimeText(FALSE);
      if (!time.IsEmpty()) text += " (" + time + ")";
    }
    // Indent takes two level widths per level: usable 300, level 2, level width 8 leaves 300 - 32
    // = 268.
    int width = usable - row->m_nLevel * 2 * list.m_nLevelWidth;
    if (list.m_bCheck && (row->m_nStatus & 1)) width -= list.m_sizeCheck.cx + 1;
    if (list.m_bIcon) width -= list.m_sizeFolder.cx + 1;
    if (row->m_nFlags & 1) width -= list.m_sizeCheck.cx + 1;
    // The heading number's drawn width is taken off only when numbers are shown.
    if (list.m_nTreeMode == 1 || list.m_bShowSho) width -= RowTextWidth(dc, row->GetNumber(tree.GetShoStr()));
    // At least 10 pixels remain, however deep the row or narrow the list.
    width = std::max(width, 10);
    int height = look.fontHeights[font];
    // With a widest character of 16 pixels, a 20-character text may need 320 >= 268 pixels and is
    // laid out; a shorter one cannot wrap and keeps one line height.
    if (maxCharWidth * text.GetLength() >= width) {
      // Only a row that may wrap is laid out, in its own font.
      if (font != selected) {
        selected = font;
        dc.SetFont(*fonts[font]);
      }
      RECT r;
      r.right = width;
      r.bottom = 100;
      // The text is laid out in the given width, and the height it needs becomes the row's height.
      height = DrawRowText(dc, text, r, true, false);
    }
    list.SetItemHeight(i, height + list.m_nTreeHeight);
  }
  // A row draws its line art and at most the shown part of its title.
  list.SetHorizontalExtent(list.m_bTurn ? usable : list.GetLongestTextLength() * maxCharWidth);
}

void CTrView::SetStatusText(const CString& text) {
  // Nothing is shown when the top-level window is not a frame or its status bar is not a
  // CStatusBar.
  auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
  // Through the bar's own panes, so that what the bar keeps of its texts stays true.
  if (auto* status = frame ? dynamic_cast<CStatusBar*>(frame->GetStatusBar()) : nullptr) status->SetPaneText(0, text);
}

void CTrView::UpdateStatusBar() {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  const ATREE& tree = doc->GetTree();
  const int item = doc->GetCurrentTree();
  // An item index outside the outline leaves the status bar unchanged.
  if (item < 0 || item >= tree.GetDirDataCount()) return;
  const CDirData* data = tree.GetDirData(item);
  const CString time = data->GetUpdateTimeText(FALSE);
  // Of a title, which may be megabytes long, no more is copied than the bar shows.
  const std::string_view path = data->m_strPath.str();
  // Path segments are separated by \x01; the last one is searched from the end.
  const void* last = path.empty() ? nullptr : memrchr(path.data(), '\x01', path.size());
  // The name is taken from the byte after the last separator, or from the start when the path has
  // none.
  const CString name = ShownBytes(path, last ? static_cast<size_t>(static_cast<const char*>(last) - path.data()) + 1 : 0);
  CString text;
  if (data->m_strLink.IsEmpty()) {
    text = name;
    // The full path setting takes everything after the first separator, with each \x01 shown as "
    // > ".
    const size_t separator = path.find('\x01');
    // The top item has no path below its own title; it shows its title.
    if (ReadSetting(Settings::View::StatusBarFull) && separator != std::string::npos) {
      text = ShownBytes(path, separator + 1);
      text.Replace("\x01", " > ");
    }
  } else {
    // A linked item shows its name followed by its link file.
    text = name + "　ﾘﾝｸﾌｧｲﾙ:" + data->m_strLink;
  }
  // The updated time is appended only when the item has one.
  if (!time.IsEmpty()) text += " (" + time + ")";
  SetStatusText(ShownTitle(text));
}

void CTrView::SelectNextRow() { StepRow(1); }
void CTrView::SelectPrevRow() { StepRow(-1); }

void CTrView::StepRow(int step) {
  CKestavonDoc* doc = GetDocument();
  if (!m_bReady || !doc) return;
  // The text pane's text is committed before the selection moves off its item.
  doc->CommitTextArea();
  const int row = m_pListBox->GetCurSel() + step;
  // One step past either end does nothing, so the selection stays on the first or last row.
  if (row < 0 || row >= doc->GetTree().GetRows().GetTreeDataCount()) return;
  m_pListBox->SetCurSel(row);
  doc->SetCurrentTree(m_pListBox->GetCurTree());
  UpdateStatusBar();
  // Hint 1 tells the views only the current item changed.
  doc->UpdateAllViews(nullptr, 1);
}

wxWindow* CTrView::GetOutlineList() const { return m_pListBox; }

void CTrView::OnCursorToText(wxCommandEvent&) { ActivateTextPane(); }

void CTrView::ActivateTextPane() {
  CKestavonDoc* doc = GetDocument();
  CFrameWnd* frame = GetParentFrame();
  if (!doc || !frame) return;
  doc->CommitTextArea();
  for (CView* view : doc->GetViews()) {
    // The first view of this document in the same frame that is a text pane becomes active; with
    // none, the active view stays.
    if (view->GetParentFrame() == frame && AsTextPane(*view)) {
      frame->SetActiveView(view);
      return;
    }
  }
}

void CTrView::SetCurTreeTitle(const char* title) {
  CKestavonDoc* doc = GetDocument();
  if (!doc || !m_pListBox) return;
  const int item = doc->GetCurrentTree();
  if (item < 0 || item >= doc->GetTree().GetDirDataCount()) return;
  OutlineEdit edit(*doc, OutlineEdit::kKeepTyping);
  ATREE& tree = edit.Tree();
  // The title changes and the current link is passed back unchanged, so the link is kept.
  tree.RenameTree(item, title, tree.GetDirData(item)->m_strLink);
  UpdateStatusBar();
  doc->UpdateAllViews(nullptr);
}

void CTrView::InvalidateRow(int row) {
  if (m_pListBox) m_pListBox->InvalidateItem(row);
}

void CTrView::RunBoundCommand(UINT command) {
  CWinApp* app = AfxGetApp();
  CFrameWnd* main = app ? app->m_pMainWnd : nullptr;
  if (!main) return;
  wxWindow* window = main->GetFrameWindow();
  wxUpdateUIEvent state(static_cast<int>(command));
  state.SetEventObject(window);
  // The update handlers are asked first; the command is dropped only when one handled the query
  // and explicitly disabled it, and is sent in every other case.
  if (window->GetEventHandler()->ProcessEvent(state) && state.GetSetEnabled() && !state.GetEnabled()) return;
  main->SendCommand(static_cast<int>(command));
}

std::unique_ptr<wxMenu> CTrView::MakeContextMenu() const {
  constexpr int kTreePopup = 1;
  // The bookmark submenu sits at this fixed position of the tree popup.
  constexpr size_t kBookmarkSubmenu = 30;
  std::unique_ptr<wxMenu> menu = LoadPopupMenu(IDR_CONTEXT, kTreePopup);
  if (!menu) return menu;
  CKestavonDoc* doc = GetDocument();
  const int item = m_pListBox ? m_pListBox->GetCurTree() : -1;
  // For an expanded item, "show all below" is replaced, at the same position, by "hide below".
  if (doc && item >= 0 && doc->GetTree().IsExpanded(item)) {
    size_t position = 0;
    if (wxMenuItem* showAll = menu->FindChildItem(ID_TREE_SHOW_ALL_BELOW, &position)) {
      menu->Destroy(showAll);
      menu->Insert(position, ID_TREE_HIDE_BELOW, CP932ToWx("この下を非表示(&Z)"));
    }
  }
  // The bookmarks are filled in only when the menu has more than 30 items, so that position
  // exists.
  if (menu->GetMenuItemCount() > kBookmarkSubmenu) {
    wxMenuItem* bookmarks = menu->FindItemByPosition(kBookmarkSubmenu);
    CKestavonApp* app = GetKestavonApp();
    if (app && bookmarks->GetSubMenu()) FillBookmarkMenu(bookmarks->GetSubMenu(), app->GetBookmarkFiles());
  }
  return menu;
}

void CTrView::ShowContextMenu(int x, int y) {
  std::unique_ptr<wxMenu> menu = MakeContextMenu();
  CWinApp* app = AfxGetApp();
  if (!menu || !app || !app->m_pMainWnd) return;
  wxWindow* main = app->m_pMainWnd->GetFrameWindow();
  // PopupMenu takes client coordinates, so the screen point is converted to the main window's.
  main->PopupMenu(menu.get(), main->ScreenToClient(wxPoint(x, y)));
}

void CTrView::OnContextMenu(wxContextMenuEvent&) {
  RECT r;
  // Without a selected row, or when its rectangle cannot be had, no menu opens.
  if (!m_pListBox || !m_pListBox->GetItemRect(m_pListBox->GetCurSel(), &r)) return;
  // The menu opens at the lower-left corner of the selected row.
  const wxPoint corner = m_pListBox->ClientToScreen(wxPoint(r.left, r.bottom));
  ShowContextMenu(corner.x, corner.y);
}

void CTrView::LoadProfileFont(CFont& font, const char* section, const char* defaultFace, int defaultSize,
                              BOOL bold) {
  ApplicationSettings().ReadFont(font, section, defaultFace, defaultSize, bold ? FW_BOLD : FW_NORMAL);
}

void CTrView::SaveProfileFont(const CFont& font, const char* section) {
  ApplicationSettings().WriteFont(&font, section);
}

void CTrView::DeriveFont(const CFont& source, CFont& target, BOOL bold, BOOL strikeOut) {
  LOGFONT lf;
  // A source without a logical font leaves the target as it was.
  if (!source.GetLogFont(&lf)) return;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfStrikeOut = strikeOut ? 1 : 0;
  // The target's old font is deleted before the new one is created from the edited description.
  target.DeleteObject();
  target.CreateFontIndirect(&lf);
}

// ---- Messages ----

void CTrView::OnSize(wxSizeEvent& event) {
  // Skip lets the base handling of the size event run as well.
  event.Skip();
  if (!m_pListBox) return;
  m_pListBox->SetSize(0, 0, event.GetSize().GetWidth(), event.GetSize().GetHeight());
  // Heights and extent follow the width only when titles wrap.
  if (m_pListBox->m_bTurn) MeasureRows();
}

void CTrView::OnSetFocus(wxFocusEvent& event) {
  event.Skip();
  if (m_pListBox) m_pListBox->SetFocus();
}

void CTrView::OnSelChange(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!m_bReady || !doc) return;
  // The list has moved to the row chosen already. Until the pane's text is stored it stands on the
  // current item's row again, so that what the storing makes the views do (rows rebuilt after a
  // failure) keeps the item whose text the pane shows; a failure leaves it there.
  COwnerListBox& list = *m_pListBox;
  const int chosen = list.GetCurSel();
  const int top = list.GetTopIndex();
  const int shown = doc->GetTree().GetRows().GetRowIndex(doc->GetCurrentTree());
  list.SetRedraw(FALSE);
  // Should the commit throw, redraw is turned back on and the exception goes on, with the list
  // still on the shown item's row.
  try {
    if (shown >= 0) list.SetCurSel(shown);
    doc->CommitTextArea();
  } catch (...) {
    list.SetRedraw(TRUE);
    throw;
  }
  // After the commit, the list goes back to the top row and the row the user chose.
  list.SetTopIndex(top);
  list.SetCurSel(chosen);
  list.SetRedraw(TRUE);
  doc->SetCurrentTree(list.GetCurTree());
  // A selection by the user empties the forward history.
  doc->ClearForwardList();
  UpdateStatusBar();
  doc->UpdateAllViews(nullptr, 1);
}

void CTrView::OnDblClk(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  const int item = m_pListBox->GetCurTree();
  if (item < 0) return;
  const ATREE& tree = doc->GetTree();
  // Mode 1 always modifies; every other non-zero mode opens the link; mode 0 may change the
  // command below.
  int command = m_nDblClk == 1 ? ID_TREE_MODIFY : ID_VIEW_OPEN_LINK;
  if (m_nDblClk == 0) {
    // Automatic: a parent folds or unfolds, a leaf opens its link or, without one, its dialog.
    if (tree.HasChildren(item)) {
      if (tree.IsExpanded(item)) {
        HideSubtree();
      } else {
        ShowSubtree(1);
      }
      return;
    }
    // A leaf without a link opens the item dialog instead.
    if (tree.GetLink(item).IsEmpty()) command = ID_TREE_MODIFY;
  }
  wxCommandEvent run(wxEVT_MENU, command);
  run.SetEventObject(this);
  // The chosen command runs through the pane's own event table, as if it came from a menu.
  GetEventHandler()->ProcessEvent(run);
}

void CTrView::OnShowStatusBar(wxCommandEvent&) { UpdateStatusBar(); }
void CTrView::OnSelectNext(wxCommandEvent&) { SelectNextRow(); }
void CTrView::OnSelectPrev(wxCommandEvent&) { SelectPrevRow(); }

// Always disabled, whatever the selection.
void CTrView::OnUpdateNotBuilt(wxUpdateUIEvent& event) { event.Enable(false); }

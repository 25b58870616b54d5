/*
 * Shows the text of one hit in a read-only rich text control, marks the grep document's word in
 * it, and runs a find of the pane's own over that text. The text is kept in m_strText as code-page
 * bytes with LF line ends. Every offset the finds and marks use is a byte offset into m_strText,
 * and CharIndexMap turns it into the control's character position or back (GetSel, SetSel, Mark).
 * Create must run first because it makes the control, the font and the regular-expression object.
 * Finds have something to work on only after ShowText has set the text. OnFind fills the public
 * find fields, which Find Next and Find Previous then reuse.
 */
#include "views/CGrepEditView.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

#include <utility>
#include <vector>

#include "app/CSearchDlg.h"
#include "app/SearchSupport.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "foundation/TextSearch.h"
#include "model/OutlineSearch.h"
#include "platform/desktop/CWaitCursor.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "resources/MenuResource.h"
#include "views/CGrepDoc.h"
#include "views/GrepFonts.h"

namespace {

// Used by Mark together with the bold weight, so every match of the document's word stands out the
// same way.
const wxColour kMarkColour(0, 0, 255);

}  // namespace

// The chart and outline commands are disabled here, while copy, select all, find, wrap and font
// are handled by this pane.
wxBEGIN_EVENT_TABLE(CGrepEditView, CView)
  EVT_MENU(ID_EDIT_FIND, CGrepEditView::OnFind)
  EVT_MENU(ID_EDIT_FIND_NEXT, CGrepEditView::OnFindNext)
  EVT_MENU(ID_EDIT_FIND_PREV, CGrepEditView::OnFindNext)
  EVT_MENU(ID_EDIT_COPY, CGrepEditView::OnCopy)
  EVT_MENU(ID_EDIT_SELECT_ALL, CGrepEditView::OnSelectAll)
  EVT_MENU(ID_GREP_WORD_WRAP, CGrepEditView::OnWordWrap)
  EVT_MENU(ID_SETTINGS_FONT, CGrepEditView::OnFont)
  EVT_UPDATE_UI(ID_EDIT_FIND_NEXT, CGrepEditView::OnUpdateFindNext)
  EVT_UPDATE_UI(ID_EDIT_FIND_PREV, CGrepEditView::OnUpdateFindNext)
  EVT_UPDATE_UI(ID_GREP_WORD_WRAP, CGrepEditView::OnUpdateWordWrap)
  EVT_UPDATE_UI(ID_EDIT_FIND, CGrepEditView::OnUpdateEnabled)
  EVT_UPDATE_UI(ID_EDIT_COPY, CGrepEditView::OnUpdateEnabled)
  EVT_UPDATE_UI(ID_EDIT_SELECT_ALL, CGrepEditView::OnUpdateEnabled)
  EVT_UPDATE_UI(ID_SETTINGS_FONT, CGrepEditView::OnUpdateEnabled)
  EVT_UPDATE_UI(ID_VIEW_CHART, CGrepEditView::OnUpdateDisabled)
  EVT_UPDATE_UI(ID_VIEW_OUTLINE, CGrepEditView::OnUpdateDisabled)
wxEND_EVENT_TABLE()

CGrepEditView::CGrepEditView() { m_bWordWrap = ReadSetting(Settings::Grep::WordWrap); }

BOOL CGrepEditView::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (!CView::Create(parent, id, pos, size)) return FALSE;
  // Read-only: the text is a copy of a file's line or tree, and the marks and the pane's own find
  // work on the text as it was set.
  m_pEdit = new wxTextCtrl(this, IDC_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_RICH2 | wxTE_READONLY | wxTE_NOHIDESEL | wxVSCROLL);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pEdit, 1, wxEXPAND);
  SetSizer(sizer);
  // The font is kept under its own key, apart from the list's, so the two panes of the grep window
  // can have different fonts.
  CreateGrepFont(m_font, "EGFont", -17);
  m_pEdit->SetFont(m_font.GetWxFont());
  // Applies the wrap setting read in the constructor; it has to wait until here because it changes
  // the style flags of the control.
  ApplyWordWrap();
  // While m_lpDispatch is null, RegExpMatches returns no match, so marking and finding with
  // regular expressions give nothing.
  m_regExp.CreateDispatch("VBScript.RegExp");
  // Bound on the control itself, so a right click in the text reaches OnContextMenu.
  m_pEdit->Bind(wxEVT_CONTEXT_MENU, &CGrepEditView::OnContextMenu, this);
  return TRUE;
}

CGrepDoc* CGrepEditView::GetGrepDoc() const { return dynamic_cast<CGrepDoc*>(GetDocument()); }

// The control reports character positions; they are turned back into byte offsets, so with two
// double-byte characters before the caret, character 2 becomes byte 4.
void CGrepEditView::GetSel(int& start, int& end) const {
  long from = 0;
  long to = 0;
  m_pEdit->GetSelection(&from, &to);
  // Built from m_strText on every call, so it always matches the text that ShowText last set.
  const CharIndexMap map(m_strText.str());
  start = map.CharToByte(static_cast<int>(from));
  end = map.CharToByte(static_cast<int>(to));
}

void CGrepEditView::SetSel(int start, int end) {
  const CharIndexMap map(m_strText.str());
  m_pEdit->SetSelection(map.ByteToChar(start), map.ByteToChar(end));
  // Scrolls so that the start of the new selection is visible.
  m_pEdit->ShowPosition(map.ByteToChar(start));
}

void CGrepEditView::Mark(const CharIndexMap& map, int start, int length) {
  wxTextAttr attr;
  attr.SetTextColour(kMarkColour);
  attr.SetFontWeight(wxFONTWEIGHT_BOLD);
  // The end is mapped from start plus length, so a match made of double-byte characters covers
  // whole characters in the control.
  m_pEdit->SetStyle(map.ByteToChar(start), map.ByteToChar(start + length), attr);
}

// Appends to matches without clearing it, so callers pass an empty vector.
void CGrepEditView::RegExpMatches(const CString& pattern, BOOL ignoreCase, std::vector<std::pair<int, int>>& matches) {
  if (m_regExp.m_lpDispatch == nullptr) return;
  m_regExp.SetPattern(pattern);
  // Global, so every match of the text is returned and not only the first.
  m_regExp.SetGlobal(TRUE);
  m_regExp.SetIgnoreCase(ignoreCase);
  // Zero-length matches, such as those of a pattern that can match nothing, are dropped because
  // they would neither mark nor select anything.
  for (const auto& [start, length] : m_regExp.LineMatches(m_strText.str()))
    if (length > 0) matches.emplace_back(start, length);
}

void CGrepEditView::ShowText(const char* text) {
  m_strText = text;
  // Collapsed before the text goes to the control, so byte offsets counted in m_strText agree with
  // what the control holds.
  m_strText.Replace("\r\n", "\n");
  m_pEdit->SetValue(CP932ToWx(m_strText.str()));
  CGrepDoc* doc = GetGrepDoc();
  // Without a document or a word, the text is shown without marks.
  if (!doc || doc->m_options.m_strWord.IsEmpty()) return;
  const CGrepOptions& options = doc->m_options;
  // Stops the control from repainting after each SetStyle while the marks are set.
  wxWindowUpdateLocker noRedraw(m_pEdit);
  const CharIndexMap map(m_strText.str());  // one for every mark
  if (options.m_bRegExp) {
    std::vector<std::pair<int, int>> matches;
    // The option means match case, while the call wants ignore case, hence the negation.
    RegExpMatches(options.m_strWord, !options.m_bCase, matches);
    for (const auto& [start, length] : matches) Mark(map, start, length);
  } else {
    OutlineSearch matcher;
    // Every word mode other than 0 is passed to the matcher as 1.
    matcher.SetSearchOptions(options.m_bCase, options.m_bWidth, options.m_nWordMode != 0 ? 1 : 0);
    int length = 0;
    // Each search resumes at pos plus length, so marks never overlap; the loop also stops on a
    // zero-length find, which would otherwise never advance.
    for (int pos = matcher.MatchText(m_strText, options.m_strWord, &length, 0); pos >= 0 && length > 0;
         pos = matcher.MatchText(m_strText, options.m_strWord, &length, pos + length))
      Mark(map, pos, length);
  }
  // The selection goes back to the top, so the first Find Next searches the whole text from its
  // start.
  m_pEdit->SetSelection(0, 0);
  m_pEdit->ShowPosition(0);
}

BOOL CGrepEditView::FindNext() {
  CWaitCursor wait;
  int selStart = 0;
  int selEnd = 0;
  GetSel(selStart, selEnd);
  // Matches arrive in order, and the first one that starts at or after the selection's end is
  // taken, so with a selection of 10 to 14, a match at 12 is passed over and one at 14 is chosen.
  if (m_bRegExp) {
    std::vector<std::pair<int, int>> matches;
    RegExpMatches(m_strFind, !m_bCase, matches);
    for (const auto& [start, length] : matches) {
      if (start < selEnd || (start == selStart && start + length == selEnd)) continue;
      SetSel(start, start + length);
      return TRUE;
    }
    AfxMessageBox("見つかりません");
    return FALSE;
  }
  // Each unchecked option becomes an ignore flag: with case off and width on, only
  // FIND_IGNORE_CASE is set.
  const int options = (m_bCase ? 0 : FIND_IGNORE_CASE) | (m_bWidth ? 0 : FIND_IGNORE_WIDTH);
  int length = 0;
  // The plain search starts at the selection's end, so repeating it moves past the current match;
  // FindWords is used when the dialog asked for several words.
  const int pos = m_bMulti ? FindWords(m_strText, m_strFind, selEnd, options, &length, FALSE)
                           : FindTextOpt(m_strText, m_strFind, selEnd, options, &length);
  // When nothing is found, the message is shown and the selection stays where it was.
  if (pos < 0) {
    AfxMessageBox("検索語が見つかりません");
    return FALSE;
  }
  SetSel(pos, pos + length);
  return TRUE;
}

BOOL CGrepEditView::FindPrev() {
  CWaitCursor wait;
  int selStart = 0;
  int selEnd = 0;
  GetSel(selStart, selEnd);
  int best = -1;
  int bestLength = 0;
  // Keeps the last match that ends at or before the selection's start: with the selection starting
  // at 20, matches at 5 to 9 and 18 to 22 give 5, since 22 runs past 20.
  if (m_bRegExp) {
    std::vector<std::pair<int, int>> matches;
    RegExpMatches(m_strFind, !m_bCase, matches);
    for (const auto& [start, length] : matches) {
      if (start + length > selStart || (start == selStart && start + length == selEnd)) continue;
      best = start;
      bestLength = length;
    }
    if (best < 0) {
      AfxMessageBox("見つかりません");
      return FALSE;
    }
  } else {
    const int options = (m_bCase ? 0 : FIND_IGNORE_CASE) | (m_bWidth ? 0 : FIND_IGNORE_WIDTH);
    // Only the text before the selection is searched, forward and repeatedly, and the last find
    // wins, so a match can never run into the selection.
    const CString before = m_strText.Left(selStart);
    int length = 0;
    // Resumes one past the previous find, at least one byte on: in "abab", searching "ab" finds 0,
    // then 2, then nothing, so 2 is selected.
    for (int pos = 0;; pos = best + std::max(bestLength, 1)) {
      const int found = m_bMulti ? FindWords(before, m_strFind, pos, options, &length, FALSE)
                                 : FindTextOpt(before, m_strFind, pos, options, &length);
      if (found < 0) break;
      best = found;
      bestLength = length;
    }
    if (best < 0) {
      AfxMessageBox("検索語が見つかりません");
      return FALSE;
    }
  }
  SetSel(best, best + bestLength);
  return TRUE;
}

void CGrepEditView::OnFind(wxCommandEvent&) {
  CSearchDlg dialog(this, CSearchDlg::kTextMode, nullptr);
  int start = 0;
  int end = 0;
  GetSel(start, end);
  // Selected text seeds the dialog; with no selection, the previous find word is offered again.
  dialog.m_strSearch = end > start ? m_strText.Mid(start, end - start) : m_strFind;
  if (dialog.ShowModal() != wxID_OK) return;
  m_strFind = dialog.m_strSearch;
  m_bCase = dialog.m_bCase;
  m_bWidth = dialog.m_bWidth;
  m_bMulti = dialog.m_nMulti != 0;
  m_bRegExp = dialog.m_bRegExp;
  ShowInFindBox(m_strFind);
  // The search runs at once from the current selection.
  FindNext();
}

void CGrepEditView::OnFindNext(wxCommandEvent& event) {
  // One handler serves both commands and tells them apart by the command id.
  if (event.GetId() == ID_EDIT_FIND_PREV)
    FindPrev();
  else
    FindNext();
}

void CGrepEditView::OnCopy(wxCommandEvent&) { m_pEdit->Copy(); }

void CGrepEditView::OnSelectAll(wxCommandEvent&) { m_pEdit->SelectAll(); }

void CGrepEditView::ApplyWordWrap() {
  // The opposite flag is cleared before the new one is set, so only one wrap mode is in the style
  // at a time.
  m_pEdit->SetWindowStyleFlag(m_bWordWrap ? (m_pEdit->GetWindowStyleFlag() & ~wxTE_DONTWRAP) | wxTE_WORDWRAP
                                          : (m_pEdit->GetWindowStyleFlag() & ~wxTE_WORDWRAP) | wxTE_DONTWRAP);
}

void CGrepEditView::OnWordWrap(wxCommandEvent&) {
  m_bWordWrap = !m_bWordWrap;
  // Stored, so the next grep pane starts with the same choice; the constructor reads it back.
  WriteSetting(Settings::Grep::WordWrap, m_bWordWrap);
  ApplyWordWrap();
}

void CGrepEditView::OnFont(wxCommandEvent&) {
  if (!ChooseGrepFont(this, m_font, "EGFont")) return;
  m_pEdit->SetFont(m_font.GetWxFont());
  wxTextAttr attr;
  attr.SetFont(m_font.GetWxFont());
  // The font is also applied as a style over the whole text, so ranges already styled by the marks
  // take the new font too.
  m_pEdit->SetStyle(0, m_pEdit->GetLastPosition(), attr);
  // Makes the list view run OnUpdate, which reads the grep fonts again.
  if (CDocument* doc = GetDocument()) doc->UpdateAllViews(nullptr);
}

// Find Next and Find Previous stay disabled until a find word has been given in the dialog.
void CGrepEditView::OnUpdateFindNext(wxUpdateUIEvent& event) { event.Enable(!m_strFind.IsEmpty()); }

void CGrepEditView::OnUpdateWordWrap(wxUpdateUIEvent& event) {
  event.Enable(true);
  event.Check(m_bWordWrap != 0);
}

void CGrepEditView::OnUpdateEnabled(wxUpdateUIEvent& event) { event.Enable(true); }

void CGrepEditView::OnUpdateDisabled(wxUpdateUIEvent& event) { event.Enable(false); }

void CGrepEditView::OnContextMenu(wxContextMenuEvent& event) {
  // The popup is the fourth submenu of the context menu resource; nothing is shown if it cannot be
  // loaded, and the click's screen position is converted to client coordinates for PopupMenu.
  std::unique_ptr<wxMenu> menu = LoadPopupMenu(IDR_CONTEXT, 3);
  if (menu) PopupMenu(menu.get(), ScreenToClient(event.GetPosition()));
}

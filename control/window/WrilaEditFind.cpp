// The control's own search: find and select, replace one and replace all, the not-found boxes,
// find next and previous from the stored history, and the word at the caret.
#include <wx/window.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "control/CTextBuffer.h"
#include "control/ControlRoutines.h"
#include "control/EditHistory.h"
#include "control/EditMessages.h"
#include "control/window/FindDialogs.h"
#include "control/window/WrilaEdit.h"
#include "control/window/WrilaEditWindow.h"
#include "platform/desktop/MessageBox.h"

namespace {

// Compares the selection with the stored search string. When case is ignored, SetSearchString has
// already upper-cased the stored string, so only the selection is upper-cased here: selection
// "abc" against stored "ABC" matches.
bool SameText(const CRefString& selected, const CRefString& search, bool matchCase) {
  if (matchCase) return selected == search;
  CRefString upper = selected;
  upper.MakeUpper();
  return upper == search;
}

}  // namespace

// Stores the search text, upper-cased when case is ignored, along with the case flag that SameText
// depends on. Returns true when either one changed: "foo" and then "FOO", both without case, store
// "FOO" twice and return false.
bool WrilaEdit::SetSearchString(const char* text, bool matchCase) {
  CRefString search(text);
  if (!matchCase) search.MakeUpper();
  const bool changed = !(search == m_searchString) || matchCase != m_searchMatchCase;
  m_searchString = search;
  m_searchMatchCase = matchCase;
  return changed;
}

bool WrilaEdit::FindAndSelect(const char* text, bool down, bool matchCase) {
  CTextBuffer& buffer = GetBuffer();
  POINT start = m_caretView;
  bool skip = false;
  // A stream selection that already equals the search text moves the start to the selection's
  // start and sets skip for FindString. A box selection never counts as a hit.
  if (HasSelection() && m_selKind != SEL_BOX && SameText(SelectedText(false), m_searchString, matchCase)) {
    start = SelectionStart();
    skip = true;
  }
  POINT foundStart, foundEnd;
  // Direction is passed as 1 for down and 0 for up. With no hit, the caret and selection are left
  // untouched.
  if (!buffer.FindString(text, down ? 1 : 0, matchCase, start, &foundStart, &foundEnd, skip)) return false;
  // The caret's old row is kept so that it can be repainted once the caret has moved away.
  const int oldRow = m_caretView.y;
  CancelSelection(true);
  // The caret stands at the hit's start; the selection runs from the hit's end back to it.
  MoveCaret(buffer.ViewToLogical(foundStart.x, foundStart.y, -1));
  StartSelection(foundEnd, SEL_STREAM);
  m_selEnd = m_caretView;
  EnsureCaretVisible(true);
  RepaintRowSpan(oldRow, oldRow);
  RepaintRowSpan(foundStart.y, foundEnd.y);
  PlaceCaret();
  return true;
}

// The id picks the text: 1070 says the string was not found above the current position, 1088 says
// not found below it, and any other id, such as 1089, says it was not found in the whole text.
void WrilaEdit::ShowNotFound(UINT stringId, const char* text) {
  const char* format = stringId == 1070   ? "現在位置より上には %s は見つかりませんでした"
                       : stringId == 1088 ? "現在位置より下には %s は見つかりませんでした"
                                          : "すべての文章に %s は見つかりませんでした";
  // Format length plus text length plus one is enough, because the two characters of "%s" are
  // replaced: for text "abc" the output needs three bytes less than the buffer holds.
  std::vector<char> message(std::strlen(format) + std::strlen(text) + 1);
  std::snprintf(message.data(), message.size(), format, text);
  const std::unique_ptr<char[]> caption = FromHost(m_appName.c_str());
  // The box belongs to the open find dialog if there is one, otherwise to the control's window.
  MessageBox(m_findDialog ? m_findDialog : static_cast<wxWindow*>(m_window), message.data(), caption.get(), MB_OK | MB_ICONEXCLAMATION);
}

// Null text returns false with no state changed. Otherwise highlighting is switched on and the
// window is refreshed, whether or not a hit was found.
bool WrilaEdit::FindText(const char* text, bool down, bool matchCase, bool quiet) {
  if (!text) return false;
  SetSearchString(text, matchCase);
  const bool found = FindAndSelect(text, down, matchCase);
  if (!found && !quiet) ShowNotFound(down ? 1088 : 1070, text);
  m_searchHilite = true;
  m_runs.Invalidate();
  if (m_window) m_window->Refresh(false);
  return found;
}

bool WrilaEdit::ReplaceNext(const char* find, const char* replace, bool matchCase, bool quiet) {
  if (!find || !*find) return false;
  SetSearchString(find, matchCase);
  // A selection that already holds the search text is replaced directly. Otherwise the next hit
  // downward is found and selected first.
  const bool onHit = HasSelection() && m_selKind != SEL_BOX && SameText(SelectedText(false), m_searchString, matchCase);
  bool replaced = false;
  if (onHit || FindAndSelect(find, true, matchCase)) {
    // The read-only check comes after selecting, so a hit can end up selected with nothing
    // replaced, and the highlight refresh is skipped.
    if (RefuseReadOnly()) return false;
    // A null replacement counts as empty and deletes the match. The caret goes where the
    // replacement places it.
    MoveCaret(ReplaceSelectionText(replace ? replace : "", replace ? static_cast<int>(std::strlen(replace)) : 0));
    replaced = true;
    // After replacing, the next hit downward is selected, so repeated calls walk through the text.
    // If none is left, the "below" box shows, but the call still returns true.
    if (!FindAndSelect(find, true, matchCase) && !quiet) ShowNotFound(1088, find);
  } else if (!quiet) {
    ShowNotFound(1088, find);
  }
  m_searchHilite = true;
  m_runs.Invalidate();
  if (m_window) m_window->Refresh(false);
  return replaced;
}

bool WrilaEdit::ReplaceAll(const char* find, const char* replace, bool matchCase, bool quiet) {
  if (!find || !*find) return false;
  // Read-only is refused before the search string or selection is touched.
  if (RefuseReadOnly()) return false;
  SetSearchString(find, matchCase);
  CancelSelection(true);
  // The buffer replaces in every line and returns the count. A count of zero shows the whole-text
  // box and makes the call return false.
  const int count = GetBuffer().ReplaceAllLines(find, replace ? replace : "", matchCase);
  if (count == 0 && !quiet) ShowNotFound(1089, find);
  // Re-derives the caret's place from its logical position after the text has changed.
  MoveCaret(m_caretLogical);
  if (m_window) m_window->Refresh(false);
  return count > 0;
}

// Repeats the newest entry of the "Find" history with the stored case flag. An empty history or an
// empty newest entry does nothing. A failed search always shows the box.
void WrilaEdit::FindNextCommand(bool down) {
  const std::unique_ptr<char[]> key = FromHost(m_regKey.c_str());
  const std::vector<CRefString> history = ReadHistory(m_rootKey, key.get(), "Find");
  if (history.empty() || history.front().IsEmpty()) return;
  const bool matchCase = ReadFindFlag(m_rootKey, key.get());
  const CRefString text = history.front();
  const bool changed = SetSearchString(text, matchCase);
  if (!FindAndSelect(text, down, matchCase)) ShowNotFound(down ? 1088 : 1070, text);
  // The full refresh happens only when the search changed or highlighting was off, so repeating
  // the same search only repaints rows.
  if (changed || !m_searchHilite) {
    m_searchHilite = true;
    m_runs.Invalidate();
    if (m_window) m_window->Refresh(false);
  }
}

// Without a selection, the word at the caret is selected first. The selected text is then pushed
// into the history so that FindNextCommand picks it up as the newest entry.
void WrilaEdit::FindWordAtCaret(bool down) {
  if (!HasSelection()) {
    POINT start, end;
    GetBuffer().GetWordAt(m_caretView, &start, &end);
    SelectStream(start, end);
  }
  const CRefString text = SelectedText(false);
  if (text.IsEmpty()) return;
  const std::unique_ptr<char[]> key = FromHost(m_regKey.c_str());
  PushFindHistory(m_rootKey, key.get(), text);
  FindNextCommand(down);
}

bool WrilaEdit::OnSearchCommand(UINT id) {
  switch (id) {
    case ID_EDIT_FIND:
      ShowFindDialog(false);
      return true;
    case ID_EDIT_REPLACE:
      // Replace is ignored when the control is read-only, yet still reported as handled.
      if (!m_readOnly) ShowFindDialog(true);
      return true;
    case ID_EDIT_REPEAT:
    case ID_WRILA_FINDPREVIOUS:
      // Repeat searches down; find previous searches up.
      FindNextCommand(id == ID_EDIT_REPEAT);
      return true;
    case ID_WRILA_FINDWORDNEXT:
    case ID_WRILA_FINDWORDPREVIOUS:
      FindWordAtCaret(id == ID_WRILA_FINDWORDNEXT);
      return true;
    case ID_WRILA_CLEARHILITE:
      m_searchHilite = false;
      m_runs.Invalidate();
      if (m_window) m_window->Refresh(false);
      return true;
    default:
      return false;
  }
}

// The dialogs run modal over the control; one of the two is open at a time.
void WrilaEdit::ShowFindDialog(bool replace) {
  if (!m_window) return;
  if (m_findDialog) {
    if (m_findDialogIsReplace == replace) {
      m_findDialog->Raise();
      return;
    }
    // ShowModal of the open dialog is still running in an outer call. The dialog is ended, and the
    // command is posted so that the other kind opens after that loop has returned.
    static_cast<wxDialog*>(m_findDialog)->EndModal(wxID_CANCEL);
    PostMessage(WM_COMMAND, replace ? ID_EDIT_REPLACE : ID_EDIT_FIND, 0);
    return;
  }
  // The dialog lives on the stack, and m_findDialog points at it only while ShowModal runs.
  CFindReplaceDialog dialog(this, replace);
  m_findDialog = &dialog;
  m_findDialogIsReplace = replace;
  dialog.ShowModal();
  m_findDialog = nullptr;
}

void WrilaEdit::SetReadOnly(bool readOnly) {
  // An open replace dialog is ended on every call, whatever the new value.
  if (m_findDialog && m_findDialogIsReplace) static_cast<wxDialog*>(m_findDialog)->EndModal(wxID_CANCEL);
  m_readOnly = readOnly;
  Relayout(RELAYOUT_READONLY);
}

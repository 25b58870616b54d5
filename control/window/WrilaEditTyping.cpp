// Typing and the editing commands: characters and line ends, deletion, indentation, undo and redo,
// line operations, date and time, case and width conversion, and the character-code box.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "control/CTextBuffer.h"
#include "control/CharCodeText.h"
#include "control/ControlRoutines.h"
#include "control/EditMessages.h"
#include "control/WidthConvert.h"
#include "control/window/WrilaEdit.h"
#include "control/window/WrilaEditWindow.h"
#include "platform/base/LeadByte.h"
#include "platform/desktop/MessageBox.h"

// Beeps and returns true when read-only, so callers can return at once.
bool WrilaEdit::RefuseReadOnly() {
  if (!m_readOnly) return false;
  Beep();
  return true;
}

// Deletes the selected text and cancels the selection; returns where the caret goes. The caller
// groups what it inserts next with this deletion.
POINT WrilaEdit::DeleteSelectionText() {
  CTextBuffer& buffer = GetBuffer();
  POINT caret = m_caretLogical;
  // Without any selection the caret position comes back unchanged; only the selection is
  // cancelled.
  if (m_selKind == SEL_BOX) {
    caret = buffer.DeleteBox(m_selAnchor, m_selEnd);
  } else if (HasSelection()) {
    const POINT start = SelectionStart(), end = SelectionEnd();
    caret = buffer.DeleteRange(buffer.ViewToLogical(start.x, start.y, -1), buffer.ViewToLogical(end.x, end.y, -1));
  }
  CancelSelection(true);
  if (m_window) m_window->Refresh(false);
  return caret;
}

POINT WrilaEdit::ReplaceSelectionText(const char* text, int length, bool overwrite) {
  CTextBuffer& buffer = GetBuffer();
  // In overwrite mode the replaced range stretches past its end by as much text as the new bytes
  // cover.
  const auto overwritten = [&](POINT end) { return overwrite ? buffer.OverwrittenEnd(end, text, length) : end; };
  // Without a selection the text goes in at the caret.
  if (!HasSelection()) return buffer.ReplaceRange(m_caretLogical, overwritten(m_caretLogical), text, length);
  POINT caret;
  if (m_selKind == SEL_BOX) {
    caret = buffer.ReplaceBox(m_selAnchor, m_selEnd, text, length,
                              overwrite ? CTextBuffer::BoxInsert::Overwrite : CTextBuffer::BoxInsert::Stream);
  } else {
    const POINT start = SelectionStart(), end = SelectionEnd();
    caret = buffer.ReplaceRange(buffer.ViewToLogical(start.x, start.y, -1),
                                overwritten(buffer.ViewToLogical(end.x, end.y, -1)), text, length);
  }
  CancelSelection(true);
  if (m_window) m_window->Refresh(false);
  return caret;
}

void WrilaEdit::TypeChar(UINT ch, int lineEnd) {
  CTextBuffer& buffer = GetBuffer();
  // CR is mapped to LF; the kind of line end comes from lineEnd.
  if (ch == '\r') ch = '\n';
  // A lead byte is held until the next character arrives. The two are then combined with the lead
  // byte low and the trail byte high: lead 0x81 and trail 0x40 give 0x4081.
  if (m_pendingLead) {
    ch = m_pendingLead | (ch << 8);
    m_pendingLead = 0;
  } else if (ch < 0x100 && IsLeadByte(static_cast<unsigned char>(ch))) {
    m_pendingLead = ch;
    return;
  }
  // The read-only check comes after pairing, so a refused double-byte character leaves no lead
  // byte pending.
  if (RefuseReadOnly()) return;
  // Backspace deletes the character before the caret and ignores any selection.
  if (ch == '\b') {
    MoveCaret(buffer.DeleteCharBefore(m_caretLogical));
    return;
  }
  // Control characters other than LF and TAB beep unless m_allowCtrlChars is set.
  if ((ch < 0x20 || ch == 0x7F) && ch != '\n' && ch != '\t' && !m_allowCtrlChars) {
    Beep();
    return;
  }
  const bool overwrite = m_cust.Overwrite != 0;
  const bool hadSelection = HasSelection();
  // In overwrite mode a line end is handled separately below.
  if (hadSelection && !(overwrite && ch == '\n')) {
    // Over the selection as one edit: never the selection gone and the character missing.
    const CRefString typed = TypedBytes(ch, lineEnd);
    MoveCaret(ReplaceSelectionText(typed, typed.GetLength()));
    return;
  }
  // Overwriting happens only inside a row. At a row's end the character is inserted instead.
  if (overwrite && !hadSelection && ch != '\n' && m_caretLogical.x < buffer.GetLineLength(m_caretLogical.y)) {
    // With the character it overwrites as one edit: never that character gone and the typed one
    // missing.
    const CRefString typed = TypedBytes(ch, lineEnd);
    MoveCaret(ReplaceSelectionText(typed, typed.GetLength(), true));
    return;
  }
  if (overwrite && ch == '\n') {
    // Overwriting, a line end only cancels a selection and moves to the next row; only on the last
    // row does it add one.
    if (hadSelection) CancelSelection(true);
    const POINT view = buffer.LogicalToView(m_caretLogical.x, m_caretLogical.y);
    if (view.y < m_lastRow) {
      MoveCaret(buffer.ViewToLogical(0, view.y + 1, -1));
      return;
    }
  }
  // Plain insertion at the caret, which also covers a line end added on the last row in overwrite
  // mode.
  MoveCaret(buffer.InsertChar(m_caretLogical, ch, lineEnd));
}

// The bytes a typed character puts in: a line end of the chosen kind, with the indent of its line
// when AutoIndent asks for it, as the buffer's own typing gives.
CRefString WrilaEdit::TypedBytes(UINT ch, int lineEnd) {
  if (ch != '\n') {
    // Splits a double-byte value low byte first, undoing the pairing done in TypeChar.
    const char bytes[2] = {static_cast<char>(ch & 0xFF), static_cast<char>((ch >> 8) & 0xFF)};
    return CRefString(bytes, ch < 0x100 ? 1 : 2);
  }
  // Any lineEnd other than CR or LF gives CRLF.
  CRefString typed(lineEnd == LINEEND_CR ? "\r" : lineEnd == LINEEND_LF ? "\n" : "\r\n");
  if (!m_cust.AutoIndent) return typed;
  CTextBuffer& buffer = GetBuffer();
  // The indent is copied from the line where the selection starts.
  const POINT start = SelectionStart();
  typed += buffer.LeadingIndent(buffer.ViewToLogical(start.x, start.y, -1));
  return typed;
}

void WrilaEdit::InsertString(const char* text) {
  // An empty text still replaces the selection: that is how a host deletes it.
  if (!text || (!*text && !HasSelection())) return;
  // A null text is ignored.
  MoveCaret(ReplaceSelectionText(text, static_cast<int>(std::strlen(text))));
}

// Read-only beeps even for an empty text; a null text returns without a beep.
void WrilaEdit::TypeText(const char* text) {
  if (!text) return;
  if (m_readOnly) {
    Beep();
    return;
  }
  if (!*text) return;
  // Over the selection, together with what the text overwrites after it, as one edit.
  MoveCaret(ReplaceSelectionText(text, static_cast<int>(std::strlen(text)), m_cust.Overwrite != 0));
}

void WrilaEdit::DeleteCommand(UINT id) {
  CTextBuffer& buffer = GetBuffer();
  if (RefuseReadOnly()) return;
  // Only these three take the selection. Delete to end, delete line and cut line act at the caret
  // whether or not there is a selection.
  if (HasSelection() && (id == ID_WRILA_DELETE || id == ID_WRILA_DELETELEFT || id == ID_WRILA_DELETEWORD)) {
    MoveCaret(DeleteSelectionText());
    return;
  }
  POINT start = m_caretLogical, end = m_caretLogical;
  switch (id) {
    case ID_WRILA_DELETE: {
      bool keepLineEnd = false;
      MoveCaret(buffer.DeleteChar(m_caretLogical, &keepLineEnd));
      return;
    }
    case ID_WRILA_DELETELEFT:
      // Goes through TypeChar, so it deletes the character before the caret.
      TypeChar('\b', LINEEND_CRLF);
      return;
    case ID_WRILA_DELETETOEND:
      buffer.MoveByCommand(ID_WRILA_ROWEND, end);
      break;
    case ID_WRILA_DELETEWORD: {
      POINT from, to;
      buffer.GetWordAt(m_caretView, &from, &to);
      start = buffer.ViewToLogical(from.x, from.y, -1);
      end = buffer.ViewToLogical(to.x, to.y, -1);
      break;
    }
    case ID_WRILA_DELETELINE:
    case ID_WRILA_CUTLINE: {
      CancelSelection(true);
      start = buffer.ViewToLogical(0, m_caretView.y, -1);
      // Uses view rows, so with wrapping one displayed row goes. It takes the row's line end too,
      // except on the last row, where it runs to the text's end.
      if (m_caretView.y < m_lastRow) {
        end = buffer.ViewToLogical(0, m_caretView.y + 1, -1);
      } else {
        end = POINT{buffer.GetLineLength(buffer.GetLineCount() - 1), buffer.GetLineCount() - 1};
      }
      // Cut line copies through a temporary stream selection, then cancels it.
      if (id == ID_WRILA_CUTLINE) {
        StartSelection(buffer.LogicalToView(start.x, start.y), SEL_STREAM);
        m_selEnd = buffer.LogicalToView(end.x, end.y);
        CopySelection(false);
        CancelSelection(true);
      }
      break;
    }
    default:
      return;
  }
  // An empty range makes no edit.
  if (start.x == end.x && start.y == end.y) return;
  MoveCaret(buffer.DeleteRange(start, end));
}

void WrilaEdit::IndentCommand(bool unindent) {
  CTextBuffer& buffer = GetBuffer();
  // Row indenting applies when the selection spans rows, or to any selection when unindenting. A
  // TAB over a one-row selection replaces it through TypeChar.
  const bool rows = HasSelection() && (unindent || m_selAnchor.y != m_selEnd.y);
  if (!rows) {
    if (!unindent) {
      TypeChar('\t', LINEEND_CRLF);
      return;
    }
    // Back to the previous TAB stop; the text stays as it is.
    const int tab = std::max(1, static_cast<int>(m_cust.TabSpace));
    // With TabSpace 4, column 6 goes to 4 and column 4 goes to 0. Column 0 gives (0-1)/4 = 0 by
    // truncation, so it stays at 0.
    const int column = std::max(0, (m_caretView.x - 1) / tab * tab);
    MoveCaret(buffer.ViewToLogical(column, m_caretView.y, -1));
    return;
  }
  if (RefuseReadOnly()) return;
  const POINT startView = SelectionStart(), endView = SelectionEnd();
  const POINT start = buffer.ViewToLogical(startView.x, startView.y, -1);
  const POINT end = buffer.ViewToLogical(endView.x, endView.y, -1);
  const POINT after = unindent ? buffer.Unindent(start, end) : buffer.Indent(start, end);
  // The whole lines stay selected.
  const int lastLine = after.x > 0 || after.y == start.y ? after.y : after.y - 1;
  CancelSelection(true);
  StartSelection(buffer.LogicalToView(0, start.y), SEL_STREAM);
  // The new selection ends at the start of the next line, or at the end of the last line of the
  // text.
  m_selEnd = lastLine + 1 < buffer.GetLineCount() ? buffer.LogicalToView(0, lastLine + 1)
                                                   : buffer.LogicalToView(buffer.GetLineLength(lastLine), lastLine);
  MoveCaret(buffer.ViewToLogical(m_selEnd.x, m_selEnd.y, -1));
  if (m_window) m_window->Refresh(false);
}

// Boxes are refused. The replacement is selected again from its old start to where the caret ends
// up.
void WrilaEdit::ConvertCaseOfSelection(bool upper) {
  if (!HasSelection() || m_selKind == SEL_BOX || RefuseReadOnly()) return;
  CRefString text = SelectedText(false);
  upper ? text.MakeUpper() : text.MakeLower();
  const POINT start = SelectionStart();
  InsertString(text);
  StartSelection(start, SEL_STREAM);
  m_selEnd = m_caretView;
  if (m_window) m_window->Refresh(false);
}

// Works like ConvertCaseOfSelection, with categories limiting which characters the width
// conversion touches.
void WrilaEdit::ConvertSelection(bool toFull, unsigned categories) {
  if (!HasSelection() || m_selKind == SEL_BOX || RefuseReadOnly()) return;
  const CRefString text = SelectedText(false);
  const CRefString converted = toFull ? ToFullWidth(text, text.GetLength(), categories)
                                      : ToHalfWidth(text, text.GetLength(), categories);
  const POINT start = SelectionStart();
  InsertString(converted);
  StartSelection(start, SEL_STREAM);
  m_selEnd = m_caretView;
  if (m_window) m_window->Refresh(false);
}

// The local date and time in the program's own short formats, never through the C locale.
void WrilaEdit::InsertDateTime(bool timeFirst) {
  if (m_readOnly) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the local time cannot be read, nothing is inserted.
  if (!localtime_r(&now, &local)) return;
  char date[32], time[32], text[256];
  std::snprintf(date, sizeof(date), "%04d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  // The hour is not padded and the minutes always have two digits, so nine past five is 5:09.
  std::snprintf(time, sizeof(time), "%d:%02d", local.tm_hour, local.tm_min);
  std::snprintf(text, sizeof(text), "%s %s", timeFirst ? time : date, timeFirst ? date : time);
  InsertString(text);
}

void WrilaEdit::ShowCharCode() {
  const int code = GetBuffer().GetCharAt(m_caretView);
  // A code of 0 is taken as no character at the caret.
  if (code == 0) {
    Beep();
    return;
  }
  const std::unique_ptr<char[]> caption = FromHost(m_appName.c_str());
  MessageBox(m_window, CharCodeText(static_cast<unsigned>(code)), caption.get(), MB_OK | MB_ICONINFORMATION);
}

void WrilaEdit::ShowJumpDialog() {
  if (!m_window) return;
  // The dialog counts lines from 1.
  CJumpDialog dialog(m_window, m_caretLogical.y + 1, true);
  if (dialog.ShowModal() != wxID_OK) return;
  CTextBuffer& buffer = GetBuffer();
  const long index = dialog.GetLine() - 1;
  const bool logical = dialog.IsLogical();
  // The number is checked against the logical line count or the displayed row count, depending on
  // which the dialog asked for. A logical line then maps to its first displayed row.
  if (index < 0 || index >= (logical ? buffer.GetLineCount() : buffer.GetTotalRows())) {
    Beep();
    return;
  }
  JumpTo(0, logical ? buffer.GetFirstRow(static_cast<int>(index)) : static_cast<int>(index));
}

void WrilaEdit::ShowConvertDialog() {
  if (!m_window || m_selKind == SEL_BOX || RefuseReadOnly()) return;
  CConvertDialog dialog(m_window, m_convertChoice, HasSelection());
  if (dialog.ShowModal() != wxID_OK) return;
  // The choice is kept so the dialog opens with it next time.
  m_convertChoice = dialog.GetChoice();
  if (m_convertChoice.selectionOnly) {
    ConvertSelection(m_convertChoice.toFull, m_convertChoice.categories);
    return;
  }
  // The whole-text mode selects everything, converts it, then drops the selection.
  SelectAll();
  ConvertSelection(m_convertChoice.toFull, m_convertChoice.categories);
  CancelSelection(true);
}

// Returns true for every id it handles, even when the command is refused, and false for any other
// id.
bool WrilaEdit::OnEditCommand(UINT id) {
  CTextBuffer& buffer = GetBuffer();
  switch (id) {
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
      // Undo and redo are ignored silently in read-only text or with nothing to undo or redo.
      if (m_readOnly || (id == ID_EDIT_UNDO ? buffer.GetUndoCount() : buffer.GetRedoCount()) == 0) return true;
      CancelSelection(true);
      MoveCaret(buffer.UndoRedo(id == ID_EDIT_REDO, m_caretLogical));
      if (m_window) m_window->Refresh(false);
      return true;
    case ID_WRILA_NEWLINE:
      TypeChar('\n', LINEEND_CRLF);
      return true;
    case ID_WRILA_INSERTCR:
      TypeChar('\n', LINEEND_CR);
      return true;
    case ID_WRILA_INSERTLF:
      TypeChar('\n', LINEEND_LF);
      return true;
    case ID_WRILA_DELETE:
    case ID_WRILA_DELETELEFT:
    case ID_WRILA_DELETETOEND:
    case ID_WRILA_DELETELINE:
    case ID_WRILA_CUTLINE:
    case ID_WRILA_DELETEWORD:
      DeleteCommand(id);
      return true;
    case ID_WRILA_TAB:
    case ID_WRILA_UNINDENT:
      IndentCommand(id == ID_WRILA_UNINDENT);
      return true;
    case ID_EDIT_COPY:
    case ID_WRILA_QUOTECOPY:
    case ID_WRILA_COPYDESELECT:
    case ID_WRILA_QUOTECOPYDESELECT:
      CopySelection(id == ID_WRILA_QUOTECOPY || id == ID_WRILA_QUOTECOPYDESELECT);
      if (id == ID_WRILA_COPYDESELECT || id == ID_WRILA_QUOTECOPYDESELECT) CancelSelection(true);
      return true;
    case ID_EDIT_CUT:
      if (!HasSelection() || RefuseReadOnly()) return true;
      // A box with no width cuts nothing.
      if (m_selKind == SEL_BOX && m_selAnchor.x == m_selEnd.x) return true;
      CopySelection(false);
      MoveCaret(DeleteSelectionText());
      return true;
    case ID_EDIT_PASTE:
      PasteClipboard();
      return true;
    case ID_WRILA_INSERTWRAPBREAKS:
      if (!HasSelection() || m_cust.WrapMode == 0 || RefuseReadOnly()) return true;
      {
        const int first = SelectionStart().y, last = SelectionEnd().y;
        CancelSelection(true);
        MoveCaret(buffer.InsertNewlinesAtWraps(m_caretLogical, first, last));
      }
      return true;
    case ID_WRILA_REMOVEWRAPBREAKS:
      if (!HasSelection() || RefuseReadOnly()) return true;
      {
        const POINT start = SelectionStart(), end = SelectionEnd();
        CancelSelection(true);
        MoveCaret(buffer.DeleteNewlines(buffer.ViewToLogical(start.x, start.y, -1), buffer.ViewToLogical(end.x, end.y, -1)));
      }
      return true;
    case ID_WRILA_INSERTLINEABOVE:
    case ID_WRILA_INSERTLINEBELOW: {
      if (RefuseReadOnly()) return true;
      CancelSelection(true);
      const int line = m_caretLogical.y;
      const bool below = id == ID_WRILA_INSERTLINEBELOW;
      // Below inserts at the current line's end and leaves the caret on the new line. Above
      // inserts at column 0 and leaves the caret at that spot, now the empty line. The new line
      // end copies the current line's kind.
      const POINT at{below ? buffer.GetLineLength(line) : 0, line};
      const POINT caret = buffer.InsertChar(at, '\n', buffer.GetLine(line)->GetKind());
      MoveCaret(below ? caret : at);
      return true;
    }
    case ID_WRILA_TIMEDATE:
    case ID_WRILA_DATETIME:
      InsertDateTime(id == ID_WRILA_TIMEDATE);
      return true;
    case ID_WRILA_UPPERCASE:
    case ID_WRILA_LOWERCASE:
      ConvertCaseOfSelection(id == ID_WRILA_UPPERCASE);
      return true;
    case ID_WRILA_TOHALFWIDTH:
    case ID_WRILA_TOFULLWIDTH:
      ConvertSelection(id == ID_WRILA_TOFULLWIDTH, WIDTH_ALL);
      return true;
    case ID_WRILA_CHARCODE:
      ShowCharCode();
      return true;
    case ID_WRILA_JUMP:
      ShowJumpDialog();
      return true;
    case ID_WRILA_CONVERT:
      ShowConvertDialog();
      return true;
    default:
      return false;
  }
}

/*
 * Holds a text as a vector of CLine pointers whose objects live in m_store, and converts between
 * logical positions (byte offset, line), view positions (column, wrapped row) and serial offsets
 * in the whole text with line ends. Each line caches its first row and first serial offset;
 * m_rowsValid and m_serialsValid count the leading lines whose caches are right. InsertLines,
 * EraseLines, ReplaceLine and RewrapLine lower those counts from the changed line, and EnsureRows
 * and EnsureSerials raise them on demand. m_totalRows stays exact after every edit, so rows can be
 * checked and estimated without counting. Caret motion, word and character queries, text copies,
 * line colors and marks, comment states and accelerator keys all build on these.
 */
#include "control/CTextBuffer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "control/CEditCore.h"
#include "control/ControlRoutines.h"
#include "control/EditMessages.h"
#include "platform/base/CodePage.h"
#include "platform/base/LeadByte.h"

namespace {

// Word motion skips classes 1 and 6 as blanks after a word and before one.
bool IsSpaceClass(int cls) { return cls == 1 || cls == 6; }

// Sets `start` of the lines after the first `valid` up to `line`, each the one before it plus that
// one's size; gives the new count of lines whose start is set.
template <typename Size>
int CountStarts(const std::vector<CLine*>& lines, int valid, int line, int CLine::*start, Size size) {
  int i = valid;
  if (i == 0) {
    lines[0]->*start = 0;
    i = 1;
  }
  for (; i <= line; ++i) lines[i]->*start = lines[i - 1]->*start + size(i - 1);
  return line + 1;
}

}  // namespace

CTextBuffer::CTextBuffer(CEditCore* owner) : m_owner(owner) {}

CTextBuffer::~CTextBuffer() = default;

int CTextBuffer::GetLineLength(int line) const {
  if (line < 0 || line >= GetLineCount()) return 0;
  return GetLine(line)->GetLength();
}

int CTextBuffer::GetLineSize(int line) const {
  if (line < 0 || line >= GetLineCount()) return 0;
  const CLine* l = GetLine(line);
  // The last line has no line end, so its size is only its bytes; "abc" ending in CRLF takes 5.
  if (line == GetLineCount() - 1) return l->GetLength();
  return l->GetLength() + (l->GetKind() == LINEEND_CRLF ? 2 : 1);
}

// First rows are set lazily: an edit that changes a line's row count only marks the lines after it,
// and they are renumbered when someone asks, so a keystroke costs nothing for the text below it.
void CTextBuffer::EnsureRows(int line) {
  // With no lines, line becomes -1, which is below any count, so nothing is set.
  if (line >= GetLineCount()) line = GetLineCount() - 1;
  if (line < m_rowsValid) return;
  m_rowsValid = CountStarts(m_lines, m_rowsValid, line, &CLine::m_firstRow,
                            [this](int i) { return GetLine(i)->GetRowCount(); });
}

// Only lowers the count, so after several edits it still points at the earliest changed line.
void CTextBuffer::InvalidateRows(int line) { m_rowsValid = std::min(m_rowsValid, std::max(line, 0)); }

// Serial starts are kept the same way: an edit marks the lines after the one it changed, and they
// are counted again from there when a position is asked. A host that asks for the caret's offset or
// line at every update thus pays for the lines below an edit once, not for every line each time.
void CTextBuffer::EnsureSerials(int line) const {
  if (line >= GetLineCount()) line = GetLineCount() - 1;
  if (line < m_serialsValid) return;
  m_serialsValid = CountStarts(m_lines, m_serialsValid, line, &CLine::m_firstSerial,
                               [this](int i) { return GetLineSize(i); });
}

void CTextBuffer::InvalidateSerials(int line) { m_serialsValid = std::min(m_serialsValid, std::max(line, 0)); }

int CTextBuffer::GetFirstRow(int line) {
  if (line < 0 || line >= GetLineCount()) return 0;
  EnsureRows(line);
  return GetLine(line)->m_firstRow;
}

CLine* CTextBuffer::MakeLine(const char* text, int length, int kind, bool full) {
  return m_store.MakeLine(m_owner, text, length, kind, full);
}

void CTextBuffer::InsertLines(int index, CLine* const* lines, int count) {
  // The lines arrive already made by m_store; their row counts join the total, and every start
  // from index on may have moved.
  m_lines.insert(m_lines.begin() + index, lines, lines + count);
  for (int i = 0; i < count; ++i) m_totalRows += lines[i]->GetRowCount();
  InvalidateRows(index);
  InvalidateSerials(index);
}

void CTextBuffer::EraseLines(int index, int count) {
  for (int i = index; i < index + count; ++i) {
    // The row count is read before Drop, which can free the block the line lives in.
    m_totalRows -= m_lines[i]->GetRowCount();
    m_store.Drop(m_lines[i]);
  }
  m_lines.erase(m_lines.begin() + index, m_lines.begin() + index + count);
  InvalidateRows(index);
  InvalidateSerials(index);
}

void CTextBuffer::ReplaceLine(int index, CLine* line) {
  CLine* old = m_lines[static_cast<size_t>(index)];
  // TakeLook reads the old line, so it runs before that line is dropped at the end.
  line->TakeLook(*old);
  // The new line starts where the old one did, so the starts up to it stay valid; serial starts
  // after it move when its size differs, and rows only when its row count does.
  line->m_firstRow = old->m_firstRow;
  line->m_firstSerial = old->m_firstSerial;
  InvalidateSerials(index + 1);
  if (line->GetRowCount() != old->GetRowCount()) {
    m_totalRows += line->GetRowCount() - old->GetRowCount();
    InvalidateRows(index + 1);
  }
  m_lines[static_cast<size_t>(index)] = line;
  m_store.Drop(old);
}

void CTextBuffer::RewrapLine(int line) { RewrapLine(line, 0, 0); }

// `delta` bytes inserted (or removed) at `offset`; 0 and 0 rewrap the whole line.
void CTextBuffer::RewrapLine(int line, int offset, int delta) {
  // Called after every edit of a line's bytes: the lines after it start elsewhere.
  InvalidateSerials(line + 1);
  CLine* l = GetLine(line);
  const int before = l->GetRowCount();
  if (delta == 0) {
    l->Rewrap(true);
  } else {
    l->RewrapEdit(offset, delta);
  }
  const int after = l->GetRowCount();
  // A changed row count shifts the first rows of every line below.
  if (after != before) {
    m_totalRows += after - before;
    InvalidateRows(line + 1);
  }
}

int CTextBuffer::LogicalToSerial(int column, int line) const {
  line = std::min(line, GetLineCount());
  if (line <= 0) return column;
  EnsureSerials(line - 1);
  return column + GetLine(line - 1)->m_firstSerial + GetLineSize(line - 1);
}

POINT CTextBuffer::SerialToLogical(int offset) const {
  POINT pos;
  if (GetLineCount() == 0) return pos;
  EnsureSerials(GetLineCount() - 1);
  // Every line but the last has a line end, so the starts rise strictly: the last start at or
  // before the offset is its line's.
  const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), offset,
                                      [](int serial, const CLine* l) { return serial < l->m_firstSerial; });
  const int line = std::max(static_cast<int>(after - m_lines.begin()) - 1, 0);
  pos.y = line;
  // An offset on a line's end bytes is clamped to the end of that line.
  pos.x = std::clamp(offset - GetLine(line)->m_firstSerial, 0, GetLineLength(line));
  return pos;
}

int CTextBuffer::LineOfRowFrom(int row, int start) {
  // Each step moves one line, so the walk is short only when start is near the answer; GetFirstRow
  // counts rows as far as the walk goes.
  int line = std::clamp(start, 0, GetLineCount() - 1);
  while (line > 0 && GetFirstRow(line) > row) --line;
  while (line + 1 < GetLineCount() && GetFirstRow(line + 1) <= row) ++line;
  return line;
}

int CTextBuffer::RowToLine(int row, int hint) {
  if (GetLineCount() == 0) return 0;
  // Wrap mode 0 takes the row as the line index.
  if (m_owner->m_cust.WrapMode == 0) return std::clamp(row, 0, GetLineCount() - 1);
  // A hint, such as the current line from MoveVertical, starts the walk there.
  if (hint >= 0) return LineOfRowFrom(row, hint);
  if (m_rowsValid > 0) {
    const CLine* last = GetLine(m_rowsValid - 1);
    if (row < last->m_firstRow + last->GetRowCount()) {
      auto it = std::upper_bound(m_lines.begin(), m_lines.begin() + m_rowsValid, row,
                                 [](int r, const CLine* l) { return r < l->m_firstRow; });
      return static_cast<int>(it - m_lines.begin()) - 1;
    }
    // Past the counted lines, the walk starts at the last one.
    return LineOfRowFrom(row, m_rowsValid - 1);
  }
  const long long estimate = m_totalRows > 0 ? static_cast<long long>(row) * GetLineCount() / m_totalRows : 0;
  return LineOfRowFrom(row, static_cast<int>(estimate));
}

POINT CTextBuffer::ViewToLogical(int column, int row, int mode, int hint) {
  POINT pos;
  if (GetLineCount() == 0) return pos;
  column = std::max(column, 0);
  row = std::max(row, 0);
  // A row past the text goes to the last row, and modes 1 and 2 then ask for a column beyond the
  // wrap width.
  if (row >= m_totalRows) {
    row = m_totalRows - 1;
    if (mode == 1 || mode == 2) column = m_owner->m_wrapWidth + 2;
  }
  const int line = RowToLine(row, hint);
  const CLine* l = GetLine(line);
  int offset = l->RowColToOffset(column, row - GetFirstRow(line), mode);
  offset = std::clamp(offset, 0, l->GetLength());
  // When ByteKindAt reports kind 2 at the offset, mode -1 steps one byte back, and modes 1 and 2
  // step one byte forward when wrapping is on.
  if (ByteKindAt(offset, l->GetText()) == 2) {
    if (mode == -1) {
      --offset;
    } else if ((mode == 1 || mode == 2) && m_owner->m_cust.WrapMode != 0) {
      ++offset;
    }
  }
  pos.x = offset;
  pos.y = line;
  return pos;
}

POINT CTextBuffer::LogicalToView(int column, int line) {
  POINT view;
  if (line < 0 || line >= GetLineCount()) return view;
  const POINT rc = GetLine(line)->OffsetToRowCol(column);
  view.x = rc.x;
  view.y = GetFirstRow(line) + rc.y;
  return view;
}

POINT CTextBuffer::LogicalToViewClamped(int column, int line) {
  if (GetLineCount() == 0) return POINT{};
  line = std::clamp(line, 0, GetLineCount() - 1);
  const CLine* l = GetLine(line);
  column = std::clamp(column, 0, l->GetLength());
  // As in ViewToLogical, kind 2 steps back one byte before the view position is found.
  if (ByteKindAt(column, l->GetText()) == 2) --column;
  return LogicalToView(column, line);
}

POINT CTextBuffer::NormalizePos(POINT view) {
  if (GetLineCount() == 0) return POINT{};
  // The round trip through a logical position snaps a view position onto the one that position
  // maps back to.
  const POINT logical = ViewToLogical(view.x, view.y, -1);
  return LogicalToView(logical.x, logical.y);
}

// Character classes drive word motion and word selection.
int CTextBuffer::CharClass(const char* text, int offset, int length) {
  // Class 0 is past the end or a NUL byte, 1 a whitespace byte, 3 an ASCII letter, digit or
  // underscore, 2 other ASCII, and 4 or 5 single bytes from 0x80 up, split by range. Two-byte
  // characters take 6 to 12 by code range, and 7 when no range holds. Word motion and GetWordAt
  // compare classes, treat 0 as no word, and take 1 and 6 as blanks.
  if (offset >= length) return 0;
  const auto ch = static_cast<unsigned char>(text[offset]);
  if (SjisStrictCharLength(text, offset, length) == 1) {
    if (ch == 0) return 0;
    if (ch == ' ' || (ch >= 0x09 && ch <= 0x0D)) return 1;
    if (ch < 0x80) return (std::isalnum(ch) || ch == '_') ? 3 : 2;
    return (ch >= 0xA6 && ch <= 0xDF) ? 4 : 5;
  }
  // A two-byte character reads as lead * 256 + trail: bytes 0x82 and 0xA0 give 0x82A0, which lies
  // inside 0x829F to 0x82F1, so class 9.
  const unsigned code = ch * 256u + static_cast<unsigned char>(text[offset + 1]);
  if (code == 0x8140) return 6;
  switch (code) {
    case 0x814B: case 0x814A: case 0x8175: case 0x8176: case 0x8141: case 0x8142: case 0x8145: return 12;
    case 0x815B: return 10;
    case 0x8158: return 11;
    case 0x8151: return 8;
    default: break;
  }
  if ((code >= 0x824F && code <= 0x8258) || (code >= 0x8260 && code <= 0x8279) || (code >= 0x8281 && code <= 0x829A) ||
      (code >= 0x839F && code <= 0x83D6) || (code >= 0x8440 && code <= 0x8491))
    return 8;
  if (code >= 0x829F && code <= 0x82F1) return 9;
  if (code >= 0x8340 && code <= 0x8396) return 10;
  if (code >= 0x889F && code <= 0xEAA4) return 11;
  return 7;
}

POINT CTextBuffer::MoveByCommand(UINT command, POINT& logical) {
  if (GetLineCount() == 0) {
    logical = POINT{};
    return POINT{};
  }
  // The position is first clamped to the text and moved back one byte when ByteKindAt gives kind
  // 2.
  logical.y = std::clamp<LONG>(logical.y, 0, GetLineCount() - 1);
  const CLine* line = GetLine(logical.y);
  const char* text = line->GetText();
  const int length = line->GetLength();
  logical.x = std::clamp<LONG>(logical.x, 0, length);
  if (ByteKindAt(logical.x, text) == 2) --logical.x;
  const bool lastLine = logical.y == GetLineCount() - 1;
  switch (command) {
    case ID_WRILA_CHARRIGHT: case ID_WRILA_SELCHARRIGHT:
      if (logical.x < length) {
        // Moves by the whole character, one or two bytes; at a line's end the caret goes to the
        // next line's start, except on the last line.
        logical.x += SjisStrictCharLength(text, logical.x, length);
      } else if (!lastLine) {
        logical = POINT{0, logical.y + 1};
      }
      break;
    case ID_WRILA_CHARLEFT: case ID_WRILA_SELCHARLEFT:
      if (logical.x > 0) {
        logical.x = static_cast<LONG>(PrevChar(text, text + logical.x) - text);
      } else if (logical.y > 0) {
        // At a line's start the caret goes to the end of the line above.
        logical = POINT{GetLineLength(logical.y - 1), logical.y - 1};
      }
      break;
    case ID_WRILA_WORDRIGHT: case ID_WRILA_SELWORDRIGHT: {
      if (logical.x >= length) {
        if (!lastLine) logical = POINT{0, logical.y + 1};
        break;
      }
      // From "foo  bar" at 0, the run of class 3 ends at 3 and the blanks end at 5, so the caret
      // lands on "bar".
      int i = logical.x;
      const int cls = CharClass(text, i, length);
      while (i < length && CharClass(text, i, length) == cls) i += SjisStrictCharLength(text, i, length);
      while (i < length && IsSpaceClass(CharClass(text, i, length))) i += SjisStrictCharLength(text, i, length);
      logical.x = i;
      break;
    }
    case ID_WRILA_WORDLEFT: case ID_WRILA_SELWORDLEFT: {
      if (logical.x == 0) {
        if (logical.y > 0) logical = POINT{GetLineLength(logical.y - 1), logical.y - 1};
        break;
      }
      // Skips blanks backwards, then the run of the class before them: from 5 in "foo  bar" it
      // stops at 0.
      int i = logical.x;
      auto prev = [&](int at) { return static_cast<int>(PrevChar(text, text + at) - text); };
      while (i > 0 && IsSpaceClass(CharClass(text, prev(i), length))) i = prev(i);
      if (i > 0) {
        const int cls = CharClass(text, prev(i), length);
        while (i > 0 && CharClass(text, prev(i), length) == cls) i = prev(i);
      }
      logical.x = i;
      break;
    }
    case ID_WRILA_ROWSTART: case ID_WRILA_SELROWSTART: {
      // Row start and end are taken from the row the offset falls in.
      const POINT rc = line->OffsetToRowCol(logical.x);
      logical.x = line->GetRowStart(rc.y);
      break;
    }
    case ID_WRILA_ROWEND: case ID_WRILA_SELROWEND: {
      const POINT rc = line->OffsetToRowCol(logical.x);
      logical.x = line->GetRowEnd(rc.y);
      break;
    }
    case ID_WRILA_LOGICALSTART: case ID_WRILA_SELLOGICALSTART: logical.x = 0; break;
    case ID_WRILA_LOGICALEND: case ID_WRILA_SELLOGICALEND: logical.x = length; break;
    case ID_WRILA_TEXTSTART: case ID_WRILA_SELTEXTSTART: logical = POINT{}; break;
    default: break;
  }
  // logical is updated in place; the return value is its view position.
  return LogicalToView(logical.x, logical.y);
}

POINT CTextBuffer::MoveVertical(UINT command, POINT view, POINT& logical, int rowsPerPage) {
  int row = view.y;
  int mode = -1;
  switch (command) {
    case ID_WRILA_ROWDOWN: case ID_WRILA_SELROWDOWN: ++row; break;
    case ID_WRILA_ROWUP: case ID_WRILA_SELROWUP: --row; break;
    case ID_WRILA_PAGEDOWN: case ID_WRILA_SELPAGEDOWN: row += rowsPerPage; break;
    case ID_WRILA_PAGEUP: case ID_WRILA_SELPAGEUP: row -= rowsPerPage; break;
    case ID_WRILA_TEXTEND: case ID_WRILA_SELTEXTEND: row = m_totalRows - 1; break;
    // Text start needs no row walk.
    case ID_WRILA_TEXTSTART: case ID_WRILA_SELTEXTSTART: logical = POINT{}; return LogicalToView(0, 0);
    default: break;
  }
  // The current line is passed as the hint, so LineOfRowFrom walks from it: view row 5 with 20
  // rows per page asks for row 25, and a row below 0 is clamped by ViewToLogical.
  logical = ViewToLogical(view.x, row, mode, logical.y);
  return LogicalToView(logical.x, logical.y);
}

void CTextBuffer::Clear() {
  // The pointers go before the store frees the blocks they point into.
  m_lines.clear();
  m_store.Clear();
  m_undo.clear();
  m_redo.clear();
  m_totalRows = 0;
  m_rowsValid = 0;
  m_serialsValid = 0;
  m_inUndo = m_inRedo = m_modified = false;
  m_loadedCode = 3;
}

bool CTextBuffer::IsEmpty() const { return GetLineCount() == 0 || (GetLineCount() == 1 && GetLineLength(0) == 0); }

BOOL CTextBuffer::InsertEmptyLine(int index, int kind) {
  if (IsAtRowLimit()) return FALSE;
  index = std::clamp(index, 0, GetLineCount());
  CLine* line = MakeLine("", 0, kind, false);
  try {
    InsertLines(index, &line, 1);
  } catch (...) {
    m_store.Drop(line);
    throw;
  }
  return TRUE;
}

CRefString CTextBuffer::GetRowText(int row) {
  if (row < 0 || row >= m_totalRows) return CRefString();
  const int line = RowToLine(row);
  const CLine* l = GetLine(line);
  const int r = row - GetFirstRow(line);
  // A row runs from its start to the next row's start, or to the line's end on its last row; tabs
  // are expanded from column 0 with the tab width.
  const int start = l->GetRowStart(r);
  const int end = r + 1 < l->GetRowCount() ? l->GetRowStart(r + 1) : l->GetLength();
  return ExpandTabs(0, l->GetText().Mid(start, end - start), m_owner->m_cust.TabSpace);
}

BOOL CTextBuffer::GetRowSpan(int row, int firstColumn, int lastColumn, CRowSpan* span) {
  if (row < 0 || row >= m_totalRows) return FALSE;
  const int line = RowToLine(row);
  const CLine* l = GetLine(line);
  const int r = row - GetFirstRow(line);
  span->text = l->GetText();
  span->line = line;
  span->lineLength = l->GetLength();
  span->rowStart = l->GetRowStart(r);
  span->rowEnd = r + 1 < l->GetRowCount() ? l->GetRowStart(r + 1) : l->GetLength();
  // The first column becomes an offset with mode -1 and the last with mode 2, and the end is never
  // before the start.
  span->from = l->RowColToOffset(std::max(firstColumn, 0), r, -1);
  span->to = std::max(span->from, l->RowColToOffset(std::max(lastColumn, 0), r, 2));
  span->commentState = l->m_commentState;
  return TRUE;
}

CRefString CTextBuffer::RangeToGlobal(POINT startView, POINT endView, bool quote) {
  // Start snaps with mode -1 and end with mode 1; a range given backwards is swapped so RangeText
  // reads forward.
  POINT s = ViewToLogical(startView.x, startView.y, -1);
  POINT e = ViewToLogical(endView.x, endView.y, 1);
  if (e.y < s.y || (e.y == s.y && e.x < s.x)) std::swap(s, e);
  return RangeText(s, e, quote);
}

CRefString CTextBuffer::RangeText(POINT s, POINT e, bool quote) const {
  CRefString out;
  for (int i = s.y; i <= e.y && i < GetLineCount(); ++i) {
    const CLine* l = GetLine(i);
    // Lines "ab" and "cd" from (1, 0) to (1, 1) give "b", the first line's end bytes, and "c"; the
    // last line of the range gets no line end, and with quote every line starts with the prefix.
    const int from = i == s.y ? s.x : 0;
    const int to = i == e.y ? e.x : l->GetLength();
    if (quote) out += m_owner->m_cust.Prefix;
    if (to > from) out.Append(l->GetText().GetString() + from, to - from);
    if (i < e.y) out += LineEndBytes(l->GetKind());
  }
  return out;
}

CRefString CTextBuffer::GetWholeText() {
  if (GetLineCount() == 0) return CRefString();
  CRefString out;
  // Room for the whole text, line ends included, is taken once: lines "ab" ending in LF and "c"
  // give 1 + 0 + 3 = 4 bytes. ReleaseBuffer(0) then leaves the string empty and unlocked with that
  // room, so the appends below fit without growing.
  out.GetBuffer(LogicalToSerial(GetLineLength(GetLineCount() - 1), GetLineCount() - 1));
  out.ReleaseBuffer(0);
  for (int i = 0; i < GetLineCount(); ++i) {
    out += GetLine(i)->GetText();
    if (i + 1 < GetLineCount()) out += LineEndBytes(GetLine(i)->GetKind());
  }
  return out;
}

int CTextBuffer::GetCharAt(POINT view) {
  if (GetLineCount() == 0) return 0;
  const POINT pos = ViewToLogical(view.x, view.y, -1);
  const CLine* l = GetLine(pos.y);
  // At or past a line's end, the character is its line end: 0 on the last line, otherwise 13, 10,
  // or 0x0D0A for any other kind.
  if (pos.x >= l->GetLength()) {
    if (pos.y == GetLineCount() - 1) return 0;
    switch (l->GetKind()) {
      case LINEEND_CR: return 13;
      case LINEEND_LF: return 10;
      default: return 0x0D0A;
    }
  }
  const char* text = l->GetText();
  // A two-byte character comes back as lead * 256 + trail.
  if (SjisStrictCharLength(text, pos.x, l->GetLength()) == 2)
    return static_cast<unsigned char>(text[pos.x]) * 256 + static_cast<unsigned char>(text[pos.x + 1]);
  return static_cast<unsigned char>(text[pos.x]);
}

BOOL CTextBuffer::GetWordAt(POINT view, POINT* start, POINT* end) {
  if (GetLineCount() == 0) return FALSE;
  const POINT pos = ViewToLogical(view.x, view.y, -1);
  const CLine* l = GetLine(pos.y);
  const char* text = l->GetText();
  const int length = l->GetLength();
  const int cls = CharClass(text, pos.x, length);
  int from = pos.x;
  int to = pos.x;
  // Class 0 gives an empty range at the position and FALSE; start and end are still set.
  if (cls != 0) {
    while (to < length && CharClass(text, to, length) == cls) to += SjisStrictCharLength(text, to, length);
    while (from > 0) {
      const int prev = static_cast<int>(PrevChar(text, text + from) - text);
      if (CharClass(text, prev, length) != cls) break;
      from = prev;
    }
  }
  *start = LogicalToView(from, pos.y);
  *end = LogicalToView(to, pos.y);
  return cls != 0;
}

BOOL CTextBuffer::GetLineColor(int row, COLORREF* text, COLORREF* back, BOOL* underline) {
  if (row < 0 || row >= m_totalRows) return FALSE;
  const CLine* l = GetLine(RowToLine(row));
  // The color belongs to the line the row is on, so every row of a wrapped line shares it.
  if (!l->m_hasLineColor) return FALSE;
  *text = l->m_textColor;
  *back = l->m_backColor;
  *underline = l->m_underline;
  return TRUE;
}

BOOL CTextBuffer::SetLineColor(int first, int last, COLORREF text, COLORREF back, BOOL underline) {
  first = std::max(first, 0);
  // The range is clamped to the lines; nothing is repainted here.
  last = std::min(last, GetLineCount() - 1);
  if (first > last) return FALSE;
  for (int i = first; i <= last; ++i) {
    CLine* l = GetLine(i);
    l->m_textColor = text;
    l->m_backColor = back;
    l->m_underline = underline ? 1 : 0;
    l->m_hasLineColor = 1;
  }
  return TRUE;
}

BOOL CTextBuffer::EraseLineColor(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, GetLineCount() - 1);
  BOOL erased = FALSE;
  for (int i = first; i <= last; ++i) {
    CLine* l = GetLine(i);
    // TRUE only when some line in the range had a color.
    if (l->m_hasLineColor) erased = TRUE;
    l->m_hasLineColor = 0;
  }
  return erased;
}

int CTextBuffer::GetLineMark(int line) const {
  if (line < 0 || line >= GetLineCount()) return -1;
  const int mark = GetLine(line)->m_mark;
  // 0xFF in the byte means no mark; SetLineMark(-1) stores 0xFF through the narrowing cast.
  return mark == 0xFF ? -1 : mark;
}

BOOL CTextBuffer::SetLineMark(int line, int mark) {
  if (line < 0 || line >= GetLineCount()) return FALSE;
  CLine* l = GetLine(line);
  l->m_mark = static_cast<std::uint8_t>(mark);
  // Repaints every row of the line.
  m_owner->RepaintRows(2, LogicalToView(0, line), l->GetRowCount());
  return TRUE;
}

bool CTextBuffer::RewrapAll() {
  const CCustomizeInfo& cust = m_owner->m_cust;
  const int old = m_owner->m_wrapWidth;
  // Mode 0 uses a fixed width of 16, mode 1 the wider of the two margins, and any other mode the
  // visible columns less 3, but at least 16.
  switch (cust.WrapMode) {
    case 0: m_owner->m_wrapWidth = 16; break;
    case 1: m_owner->m_wrapWidth = std::max(cust.MarginNormal, cust.MarginQuote); break;
    default: m_owner->m_wrapWidth = std::max(16, m_owner->m_visibleColumns - 3); break;
  }
  m_owner->BeginWaitCursor();
  int row = 0;
  try {
    for (CLine* line : m_lines) {
      // First rows are set as the walk goes, so every row start is valid afterwards; serial starts
      // are kept, as no bytes change.
      line->m_firstRow = row;
      line->Rewrap(true);
      row += line->GetRowCount();
    }
  } catch (...) {
    // The lines not rewrapped keep their old breaks: the rows are counted again from them.
    m_totalRows = 0;
    for (const CLine* line : m_lines) m_totalRows += line->GetRowCount();
    // Only m_totalRows is exact after a throw; first rows are counted again on demand.
    m_rowsValid = 0;
    m_owner->EndWaitCursor();
    throw;
  }
  m_totalRows = row;
  m_rowsValid = GetLineCount();
  m_owner->EndWaitCursor();
  return old != m_owner->m_wrapWidth;
}

int CTextBuffer::ScanComments(int line, int state) const {
  const CCustomizeInfo& cust = m_owner->m_cust;
  const char* text = GetLine(line)->GetText();
  for (;;) {
    const char* delimiter = state ? cust.CommentEnd : cust.CommentBegin;
    const char* found = std::strstr(text, delimiter);
    if (!found) return state;
    state = !state;
    text = found + 1;
  }
}

// Rescans the comment states of the changed lines and of the following lines until one starts in
// the state it had; returns true when lines below the changed ones changed too.
bool CTextBuffer::UpdateComments(int line, int count) {
  const CCustomizeInfo& cust = m_owner->m_cust;
  if (cust.HiliteComment == -1 || !cust.CommentBegin[0] || !cust.CommentEnd[0] || GetLineCount() == 0) return false;
  line = std::clamp(line, 0, GetLineCount() - 1);
  // A line starts in the state the line above ends in.
  int state = line == 0 ? 0 : ScanComments(line - 1, GetLine(line - 1)->m_commentState);
  // At least one line is rescanned.
  const int end = std::min(GetLineCount(), line + std::max(count, 1));
  for (int i = line; i < end; ++i) {
    GetLine(i)->m_commentState = static_cast<std::uint8_t>(state);
    state = ScanComments(i, state);
  }
  // When the next line already starts in the state reached, every line below keeps its state, so
  // nothing more is scanned.
  if (end >= GetLineCount() || GetLine(end)->m_commentState == state) return false;
  m_owner->BeginWaitCursor();
  for (int i = end; i < GetLineCount(); ++i) {
    if (GetLine(i)->m_commentState == state) break;
    GetLine(i)->m_commentState = static_cast<std::uint8_t>(state);
    state = ScanComments(i, state);
  }
  m_owner->EndWaitCursor();
  return true;
}

void CTextBuffer::RecalcComments() {
  if (m_owner->m_cust.HiliteComment == -1) return;
  const CCustomizeInfo& cust = m_owner->m_cust;
  int state = 0;
  // Without both delimiters, every line is set to state 0.
  const bool active = cust.CommentBegin[0] && cust.CommentEnd[0];
  for (int i = 0; i < GetLineCount(); ++i) {
    GetLine(i)->m_commentState = static_cast<std::uint8_t>(state);
    if (active) state = ScanComments(i, state);
  }
}

void CTextBuffer::SetModified(bool modified) {
  // OnModified fires only when the flag changes, and Change fires on every call, each only when
  // the host asked for it in m_needEvents.
  if (modified != m_modified) {
    m_modified = modified;
    if (m_owner->m_needEvents & EVENT_ONMODIFIED) m_owner->FireOnModified(modified);
  }
  if (m_owner->m_needEvents & EVENT_CHANGE) m_owner->FireChange();
}

void CTextBuffer::SetModifiedState(bool modified) {
  SetModified(modified);
  if (!modified) MarkRecordsModified();
}

void CTextBuffer::SetAccelEntries(const std::vector<CAccelEntry>& entries) {
  // The table is built from the kept copy.
  m_accel = entries;
  RebuildAccelTable();
}

void CTextBuffer::RebuildAccelTable() { m_accelTable = std::make_unique<CAccelTable>(m_accel); }

CRefString CTextBuffer::GetCommandKeys(UINT command) const {
  CRefString keys;
  bool first = true;
  for (const CAccelEntry& entry : m_accel) {
    if (entry.cmd != command) continue;
    // Every key bound to the command is listed, joined by ", ".
    if (!first) keys += ", ";
    keys += GetKeyText(entry);
    first = false;
  }
  return keys;
}

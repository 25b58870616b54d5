/*
 * Implements a line's text edits, its mapping between byte offsets and row/column positions, and
 * its wrapping. The constructor wraps the new text, and each edit only changes the text; the
 * caller then runs Rewrap, or RewrapEdit for a local edit. Both end in BreakFrom, which places
 * breaks under the word-wrap, kinsoku and unbreakable-word rules. After anything that may
 * allocate, NoteHeld enters the line once into its block's list of lines holding memory of their
 * own. WrapMode 0 makes no breaks and only widens the owner's shared m_wrapWidth.
 */
#include "control/CLine.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "control/CEditCore.h"
#include "control/CLineStore.h"
#include "control/ControlRoutines.h"
#include "platform/base/CodePage.h"
#include "platform/base/LeadByte.h"

namespace {

// Byte-wise alphanumeric test of word wrap: ASCII letters and digits and half-width katakana.
bool IsAlnumByte(unsigned char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= 0xA6 && ch <= 0xDF);
}

}  // namespace

int CharCells(const char* text, int offset, int length, int column, int tabSpace, int* bytes) {
  const char ch = text[offset];
  if (ch == '\t') {
    *bytes = 1;
    const int tab = tabSpace > 0 ? tabSpace : 1;
    // A TAB runs to the next multiple of the tab width. With tab 4 at column 5 that is (5/4+1)*4-5
    // = 3 cells. A tab width of 0 or less counts as 1, so the TAB is then one cell.
    return (column / tab + 1) * tab - column;
  }
  *bytes = SjisStrictCharLength(text, offset, length);
  return *bytes;
}

CRefString ExpandTabs(int startColumn, const CRefString& text, int tabSpace) {
  // A text without a TAB is handed back as it is, with no new string built.
  if (!std::strchr(text.GetString(), '\t')) return text;
  CRefString out;
  int column = startColumn;
  const int length = text.GetLength();
  for (int i = 0; i < length;) {
    int n = 0;
    const int cells = CharCells(text.GetString(), i, length, column, tabSpace, &n);
    if (text[i] == '\t') {
      out += CRefString(' ', cells);
    } else {
      out.Append(text.GetString() + i, n);
    }
    column += cells;
    i += n;
  }
  return out;
}

bool IsCharInSet(const char* set, const char* text, int offset, int length) {
  const int n = SjisStrictCharLength(text, offset, length);
  const int setLength = static_cast<int>(std::strlen(set));
  // The set is walked character by character, so a single byte never matches one half of a
  // double-byte entry: lengths must agree before the bytes are compared.
  for (int i = 0; i < setLength;) {
    const int m = SjisStrictCharLength(set, i, setLength);
    if (m == n && std::memcmp(set + i, text + offset, static_cast<size_t>(n)) == 0) return true;
    i += m;
  }
  return false;
}

CLine::CLine(CEditCore* owner, CLineBlock* block, CRefString text, int kind, bool full)
    : m_text(std::move(text)), m_owner(owner), m_block(block), m_kind(static_cast<std::uint8_t>(kind & 3)) {
  // Wrapping comes first so that breaks which spilled onto the heap are counted by NoteHeld.
  Wrap(full);
  NoteHeld();
}

void CLine::NoteHeld() {
  // m_holding keeps the line from entering the list twice; TakeHolding's result becomes this
  // line's next link.
  if (m_holding || !(m_text.HasOwnBuffer() || m_breaks.IsOnHeap())) return;
  m_holding = 1;
  m_nextHolding = m_block->TakeHolding(this);
}

void CLine::TakeLook(const CLine& other) {
  m_textColor = other.m_textColor;
  m_backColor = other.m_backColor;
  m_underline = other.m_underline;
  m_hasLineColor = other.m_hasLineColor;
  m_commentState = other.m_commentState;
  m_mark = other.m_mark;
}

void CLine::ReleaseHeld() {
  m_text = CRefString();
  // SetSize(0) frees the heap part of the breaks; RemoveAll would keep it.
  m_breaks.SetSize(0);
}

void CLine::InsertBytes(int offset, const char* text, int length) {
  m_text.Insert(offset, text, length);
  NoteHeld();
}

void CLine::DeleteBytes(int offset, int count) {
  m_text.Delete(offset, count);
  NoteHeld();
}

void CLine::Truncate(int length) {
  m_text.Truncate(length);
  NoteHeld();
}

void CLine::AppendBytes(const char* text, int length) {
  m_text.Append(text, length);
  NoteHeld();
}

void CLine::ReplaceText(CRefString text) {
  m_text = std::move(text);
  NoteHeld();
}

int CLine::GetRowStart(int row) const {
  // Row r > 0 starts at break r-1. With breaks {10, 20}, row 2 starts at 20 and row 3 gives -1.
  if (row == 0) return 0;
  if (row < 0 || row > m_breaks.GetSize()) return -1;
  return static_cast<int>(m_breaks[row - 1]);
}

int CLine::GetRowEnd(int row) const {
  if (row < m_breaks.GetSize()) {
    const int next = static_cast<int>(m_breaks[row]);
    const int start = GetRowStart(row);
    // The end is the start of the row's last character, not the break. With a break at 10 it is 9
    // after a single-byte character and 8 after a double-byte one.
    return static_cast<int>(PrevChar(m_text.GetString() + start, m_text.GetString() + next) - m_text.GetString());
  }
  return GetLength();
}

int CLine::ColumnsOf(int from, int to) const {
  const int tab = m_owner->m_cust.TabSpace;
  int column = 0;
  for (int i = from; i < to;) {
    int n = 0;
    // Columns count from 0 at `from`, so TAB stops are measured from the row start.
    column += CharCells(m_text.GetString(), i, GetLength(), column, tab, &n);
    i += n;
  }
  return column;
}

POINT CLine::OffsetToRowCol(int offset) const {
  const std::uint32_t* breaks = m_breaks.GetData();
  // upper_bound puts an offset equal to a break on the next row. With breaks {10, 20}, offset 10
  // is row 1, column 0.
  const int row = static_cast<int>(
      std::upper_bound(breaks, breaks + m_breaks.GetSize(), static_cast<std::uint32_t>(std::max(offset, 0))) - breaks);
  POINT pos;
  pos.y = row;
  pos.x = ColumnsOf(GetRowStart(row), std::min(offset, GetLength()));
  return pos;
}

int CLine::RowColToOffset(int column, int row, int mode) const {
  const int start = GetRowStart(row);
  if (start < 0) return GetLength();
  const int tab = m_owner->m_cust.TabSpace;
  const int length = GetLength();
  const int rowEnd = GetRowEnd(row);
  // Mode 2 may return the break offset itself, past the row's last character; other modes stop at
  // GetRowEnd.
  const int limit = mode == 2 && row < m_breaks.GetSize() ? static_cast<int>(m_breaks[row]) : rowEnd;
  int col = 0;
  int i = start;
  int result = -1;
  while (i < length && col < column) {
    int n = 0;
    col += CharCells(m_text.GetString(), i, length, col, tab, &n);
    i += n;
    // With tab 4 and text "\tA", column 2 falls inside the TAB: mode 0 gives 0 (before it) and
    // mode 1 gives 1 (after it).
    if (col > column) {  // inside a TAB cell or a double-byte character
      result = mode > 0 ? i : i - n;
      break;
    }
  }
  // The loop ended because it reached the column or the end of the text.
  if (result < 0) result = i;
  return std::min(result, limit);
}

int CLine::GetDisplayWidth() const { return ColumnsOf(0, GetLength()); }

void CLine::Rewrap(bool full) {
  thread_local std::vector<std::uint32_t> old;
  // The old breaks are saved in a per-thread scratch vector before clearing, so a failing Wrap can
  // restore them.
  old.assign(m_breaks.GetData(), m_breaks.GetData() + m_breaks.GetSize());
  m_breaks.RemoveAll();
  try {
    Wrap(full);
  } catch (...) {
    PutBreaksBack(0, old);
    throw;
  }
  NoteHeld();
}

// The breaks' room only grows while a rewrap runs, so the old ones fit back without an allocation.
void CLine::PutBreaksBack(int keep, const std::vector<std::uint32_t>& old) {
  m_breaks.SetSize(keep + static_cast<int>(old.size()));
  std::copy(old.begin(), old.end(), m_breaks.GetData() + keep);
  NoteHeld();
}

int CLine::WrapWidth() const {
  const CCustomizeInfo& cust = m_owner->m_cust;
  if (cust.WrapMode == 2) return m_owner->m_wrapWidth;
  // strnlen is bounded by the array, so a Prefix filling it without a terminator is still read
  // safely. A line counts as quoted only when it starts with the prefix and is longer than it.
  const int prefixLength = static_cast<int>(strnlen(cust.Prefix, sizeof(cust.Prefix)));
  if (prefixLength > 0 && GetLength() > prefixLength && std::memcmp(m_text.GetString(), cust.Prefix, prefixLength) == 0)
    return cust.MarginQuote;
  return cust.MarginNormal;
}

bool CLine::IsKinsokuBegin(int position) const {
  return IsCharInSet(m_owner->m_cust.KinsokuBegin, m_text.GetString(), position, GetLength());
}

bool CLine::IsKinsokuEnd(int position) const {
  return IsCharInSet(m_owner->m_cust.KinsokuEnd, m_text.GetString(), position, GetLength());
}

void CLine::Wrap(bool full) {
  const int length = GetLength();
  if (m_owner->m_cust.WrapMode == 0) {
    // Without a TAB every byte is one column.
    const bool tabs = full && std::memchr(m_text.GetString(), '\t', static_cast<size_t>(length)) != nullptr;
    const int width = tabs ? GetDisplayWidth() : length;
    // In WrapMode 0 the shared width only grows, to the widest line seen.
    if (width > m_owner->m_wrapWidth) m_owner->m_wrapWidth = width;
    return;
  }
  BreakFrom(0, full, nullptr);
}

void CLine::RewrapEdit(int offset, int delta) {
  const CCustomizeInfo& cust = m_owner->m_cust;
  const int prefixLength = static_cast<int>(strnlen(cust.Prefix, sizeof(cust.Prefix)));
  // Mode 0 has no breaks to keep, and in mode 1 an edit inside the prefix can change which margin
  // applies.
  if (cust.WrapMode == 0 || (cust.WrapMode == 1 && offset <= prefixLength)) {
    Rewrap(true);  // the line's width may depend on its first bytes
    return;
  }
  // How far past its start a row's break is decided: the row's width, the closing mark after it and
  // an unbreakable word that straddles it.
  int lookahead = 4;
  if (cust.FaceWrap) {
    // An unbreakable word may pull a break back by up to its length, so the reach grows with the
    // longest one.
    for (const CFaceWord& word : m_owner->m_faceWords) lookahead = std::max(lookahead, 2 * word.text.GetLength() + 4);
  }
  // With width 80 and no face words, reach = 80+2+4 = 86.
  const int reach = std::max(1, WrapWidth()) + 2 + lookahead;
  // Rows that start more than `reach` before the edit keep their breaks.
  const std::uint32_t* breaks = m_breaks.GetData();
  const int before = static_cast<int>(
      std::lower_bound(breaks, breaks + m_breaks.GetSize(), static_cast<std::uint32_t>(std::max(offset - reach, 0))) - breaks);
  // For an edit at 300 with breaks {80, 160, 240, 320}, the search for 214 finds 240 at index 2.
  // keep = 3, rewrapping restarts at 240, and old holds {320}. An edit within reach of the line
  // start rewraps from 0.
  const int keep = reach < offset ? std::min(before + 1, m_breaks.GetSize()) : 0;
  thread_local std::vector<std::uint32_t> old;
  old.assign(m_breaks.GetData() + keep, m_breaks.GetData() + m_breaks.GetSize());
  const int rowStart = keep == 0 ? 0 : static_cast<int>(m_breaks[keep - 1]);
  m_breaks.RemoveAt(keep, m_breaks.GetSize() - keep);  // keeps the room (above)
  // Resync is tried only at row starts past the inserted bytes; old breaks are compared after
  // shifting by delta.
  const Resync resync{old.data(), static_cast<int>(old.size()), offset + std::max(delta, 0), delta};
  try {
    BreakFrom(rowStart, true, &resync);
  } catch (...) {
    PutBreaksBack(keep, old);
    throw;
  }
  NoteHeld();
}

void CLine::BreakFrom(int rowStart, bool full, const Resync* resync) {
  const CCustomizeInfo& cust = m_owner->m_cust;
  const int length = GetLength();
  const int width = std::max(1, WrapWidth());
  const int tab = cust.TabSpace;
  const char* text = m_text.GetString();
  // Character starts of the row being broken: the rules step back over characters.
  thread_local std::vector<int> starts;

  for (;;) {
    // Without `full`, a remainder shorter than the width fits and needs no break.
    if (!full && length - rowStart < width) return;
    starts.clear();
    int column = 0;
    int candidate = -1;
    for (int i = rowStart; i < length;) {
      if (i + 1 == length && IsLeadByte(text[i]))
        break;  // a lead byte cut off by the end of the text
      int n = 0;
      const int cells = CharCells(text, i, length, column, tab, &n);
      starts.push_back(i);
      if (column + cells >= width) {
        // An exact fit breaks after the character, an overflow before it. With width 10, a
        // double-byte character at column 9 reaches 11, so it begins the next row.
        candidate = column + cells == width ? i + n : i;
        // A character wider than the whole row stays on it, or the wrap would not advance.
        if (candidate == rowStart) candidate = i + n;
        break;
      }
      column += cells;
      i += n;
    }
    // A negative candidate means the rest of the line fits on this row.
    if (candidate < 0 || candidate >= length) return;
    const int firstCandidate = candidate;
    auto startBefore = [&](int offset) {
      // The character that ends at `offset` (offset is a character start after rowStart).
      auto it = std::lower_bound(starts.begin(), starts.end(), offset);
      return it == starts.begin() ? rowStart : *(it - 1);
    };

    if (cust.WordWrap) {
      // The break steps back to the start of a run of letters or digits. If the run reaches the
      // row start, the first candidate stands and the word is split.
      while (IsAlnumByte(static_cast<unsigned char>(text[candidate]))) {
        const int before = startBefore(candidate);
        if (before == rowStart) {
          candidate = firstCandidate;
          break;
        }
        if (!IsAlnumByte(static_cast<unsigned char>(text[before]))) break;
        candidate = before;
      }
    }
    if (candidate >= length) return;

    if (cust.KinsokuWrap) {
      const int before = startBefore(candidate);
      // A KinsokuEnd character just before the break moves to the next row. A KinsokuBegin
      // character at the break stays on this row, even past the width.
      if (before > rowStart && IsKinsokuEnd(before)) candidate = before;
      if (IsKinsokuBegin(candidate)) candidate += SjisStrictCharLength(text, candidate, length);
    }
    if (candidate >= length) return;

    if (cust.FaceWrap) {
      for (const CFaceWord& word : m_owner->m_faceWords) {
        const int wordLength = word.text.GetLength();
        if (wordLength < 2 || !word.enable) continue;
        // An occurrence that straddles the candidate, starting after the row start.
        const int lowest = std::max(candidate - (wordLength - 1), rowStart + 1);
        int q = rowStart;
        while (q < lowest) q += SjisStrictCharLength(text, q, length);
        for (; q < candidate && q + wordLength <= length; q += SjisStrictCharLength(text, q, length)) {
          if (std::memcmp(text + q, word.text.GetString(), static_cast<size_t>(wordLength)) == 0) {
            candidate = q;
            break;
          }
        }
      }
    }
    if (candidate >= length) return;
    m_breaks.Add(static_cast<std::uint32_t>(candidate));
    if (resync && candidate >= resync->minStart) {
      // Past the edit, a row that starts where an old one started breaks as it did.
      const std::uint32_t* end = resync->oldBreaks + resync->count;
      const std::uint32_t* same =
          std::lower_bound(resync->oldBreaks, end, static_cast<std::uint32_t>(candidate - resync->delta));
      // With delta +3, a new break at 123 matches the old 120. The remaining old breaks, shifted
      // by 3, are appended and wrapping stops.
      if (same != end && static_cast<int>(*same) == candidate - resync->delta) {
        for (++same; same != end; ++same) m_breaks.Add(static_cast<std::uint32_t>(static_cast<int>(*same) + resync->delta));
        return;
      }
    }
    rowStart = candidate;
  }
}

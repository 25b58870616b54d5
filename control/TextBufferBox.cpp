// Box (column) selections of the text (the text a box copies, the deletion of a box, its replace)
// and the move of a dragged range. A box's rows are cut at its left and right display columns, widened so that
// no double-byte character or TAB cell is split.
#include <algorithm>
#include <cstring>

#include "control/CEditCore.h"
#include "control/CTextBuffer.h"
#include "platform/base/LeadByte.h"
#include "platform/base/ScopedValue.h"

std::pair<POINT, POINT> CTextBuffer::BoxRowRange(int row, int left, int right) {
  const POINT from = ViewToLogical(left, row, -1);
  POINT to = ViewToLogical(right, row, 1);
  if (to.y != from.y) to = POINT{GetLineLength(from.y), from.y};
  to.x = std::max(to.x, from.x);
  return {from, to};
}

CRefString CTextBuffer::GetBoxText(POINT corner1, POINT corner2, bool quote) {
  CRefString out;
  if (GetLineCount() == 0) return out;
  const int top = std::max<int>(0, std::min(corner1.y, corner2.y));
  const int bottom = std::min<int>(m_totalRows - 1, std::max(corner1.y, corner2.y));
  const int left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
  for (int row = top; row <= bottom; ++row) {
    const auto [from, to] = BoxRowRange(row, left, right);
    if (quote) out += m_owner->m_cust.Prefix;
    out.Append(GetLine(from.y)->GetText().GetString() + from.x, to.x - from.x);
    out += "\r\n";
  }
  return out;
}

POINT CTextBuffer::DeleteBox(POINT corner1, POINT corner2) {
  const int top = std::max<int>(0, std::min(corner1.y, corner2.y));
  const int left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
  if (GetLineCount() == 0 || left == right) return ViewToLogical(left, top, -1);
  const int bottom = std::min<int>(m_totalRows - 1, std::max(corner1.y, corner2.y));
  {
    const ScopedValue<bool> quiet(m_repaint, false);
    const ScopedValue<bool> grouping(m_group, m_group);
    for (int row = bottom; row >= top; --row) {
      const auto [from, to] = BoxRowRange(row, left, right);
      if (to.x == from.x) continue;
      DeleteRange(from, to);
      m_group = true;
    }
  }
  m_owner->Relayout(0);
  RepaintFrom(POINT{0, RowToLine(top)}, 2);
  return ViewToLogical(left, top, -1);
}

POINT CTextBuffer::OverwrittenEnd(POINT at, const char* text, int length) const {
  if (at.y < 0 || at.y >= GetLineCount()) return at;  // an empty text has no line to overwrite
  const CLine* line = GetLine(at.y);
  const char* bytes = line->GetText();
  const int lineLength = line->GetLength();
  int end = at.x;
  for (int i = 0; i < length && end < lineLength; i += SjisStrictCharLength(text, i, length))
    end += SjisStrictCharLength(bytes, end, lineLength);
  return POINT{end, at.y};
}

// The copies are made before the first step, so that putting them back needs no memory: the line
// list only shrinks back to a size it had.
template <typename Steps>
auto CTextBuffer::WholeOrNothing(int first, int count, Steps steps) {
  KeptLines kept;
  kept.first = first;
  kept.lineCount = GetLineCount();
  kept.undoSize = m_undo.size();
  kept.modified = m_modified;
  kept.copies.reserve(static_cast<size_t>(count));
  std::size_t bytes = 0;
  for (int i = first; i < first + count; ++i) bytes += static_cast<std::size_t>(GetLineLength(i));
  try {
    CLineStore::Batch batch(m_store, count, bytes);
    for (int i = first; i < first + count; ++i) {
      const CLine* line = GetLine(i);
      const char* text = line->GetText();
      const bool tab = std::memchr(text, '\t', static_cast<size_t>(line->GetLength())) != nullptr;
      kept.copies.push_back(batch.Add(m_owner, text, line->GetLength(), line->GetKind(), tab));
      kept.copies.back()->TakeLook(*line);
    }
  } catch (...) {
    for (CLine* copy : kept.copies) m_store.Drop(copy);
    throw;
  }
  kept.redo = std::move(m_redo);
  m_redo.clear();
  try {
    auto result = steps();
    for (CLine* copy : kept.copies) m_store.Drop(copy);
    if (m_undo.size() == kept.undoSize) m_redo = std::move(kept.redo);
    return result;
  } catch (...) {
    PutBackLines(kept);
    throw;
  }
}

void CTextBuffer::PutBackLines(KeptLines& kept) {
  const int count = static_cast<int>(kept.copies.size());
  const int now = count + GetLineCount() - kept.lineCount;
  const auto at = m_lines.begin() + kept.first;
  for (auto it = at; it != at + now; ++it) {
    m_totalRows -= (*it)->GetRowCount();
    m_store.Drop(*it);
  }
  m_lines.erase(at, at + now);
  m_lines.insert(m_lines.begin() + kept.first, kept.copies.begin(), kept.copies.end());
  for (const CLine* copy : kept.copies) m_totalRows += copy->GetRowCount();
  InvalidateRows(kept.first);
  InvalidateSerials(kept.first);
  UpdateComments(kept.first, count);
  m_undo.erase(m_undo.begin() + static_cast<std::ptrdiff_t>(kept.undoSize), m_undo.end());
  m_redo = std::move(kept.redo);
  m_owner->Relayout(0);
  SetModified(kept.modified);
}

POINT CTextBuffer::ReplaceBox(POINT corner1, POINT corner2, const char* text, int length, BoxInsert how) {
  if (GetLineCount() == 0 && !InsertEmptyLine(0, LINEEND_CRLF)) return POINT{};
  const int top = std::clamp<int>(std::min(corner1.y, corner2.y), 0, m_totalRows - 1);
  const int bottom = std::clamp<int>(std::max(corner1.y, corner2.y), 0, m_totalRows - 1);
  const int firstLine = RowToLine(top);
  int lastLine = RowToLine(bottom);
  if (how == BoxInsert::Column && text) {
    // A block's line goes to a row of its own, on a line no further down than its own count, and
    // lines added below the text join the last one.
    int blockLines = 1;
    for (int i = 0; i < length; ++i)
      if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == length || text[i + 1] != '\n'))) ++blockLines;
    lastLine = std::max(lastLine, firstLine + blockLines - 1);
  }
  lastLine = std::min(lastLine, GetLineCount() - 1);
  return WholeOrNothing(firstLine, lastLine - firstLine + 1, [&] {
    const ScopedValue<bool> grouping(m_group, m_group);
    const size_t records = m_undo.size();
    const POINT caret = DeleteBox(corner1, corner2);
    // A box that held nothing leaves no step to join.
    if (m_undo.size() != records) m_group = true;
    if (how == BoxInsert::Overwrite) return ReplaceRange(caret, OverwrittenEnd(caret, text, length), text, length);
    return InsertGlobal(LogicalToView(caret.x, caret.y), text, length, how == BoxInsert::Column);
  });
}

// A move is an insertion and a deletion, the later one in the text first so that the earlier one's
// positions still hold; the lines between the two are not touched. The moved text takes its line
// ends' kinds with it.
std::pair<POINT, POINT> CTextBuffer::MoveText(POINT drop, POINT start, POINT end) {
  if (GetLineCount() == 0) return {drop, drop};
  const auto clamped = [&](POINT p) {
    p.y = std::clamp<LONG>(p.y, 0, GetLineCount() - 1);
    p.x = std::clamp<LONG>(p.x, 0, GetLineLength(p.y));
    return p;
  };
  const auto earlier = [](POINT a, POINT b) { return a.y < b.y || (a.y == b.y && a.x < b.x); };
  drop = clamped(drop);
  start = clamped(start);
  end = clamped(end);
  if (earlier(end, start)) std::swap(start, end);
  if (!earlier(drop, start) && !earlier(end, drop)) return {start, end};
  const CRefString text = RangeText(start, end, false);
  const CRefString lineEnds = RangeLineEnds(start, end);
  const ScopedValue<bool> grouping(m_group, m_group);
  if (earlier(drop, start)) {
    return WholeOrNothing(start.y, end.y - start.y + 1, [&] {
      DeleteRange(start, end);
      m_group = true;
      return std::pair<POINT, POINT>{drop, InsertRun(drop, text, text.GetLength(), lineEnds)};
    });
  }
  // Behind the range, the moved text's place goes up by the lines the range took, or left on the
  // range's last line.
  const auto shifted = [&](POINT p) {
    return p.y == end.y ? POINT{p.x - end.x + start.x, start.y} : POINT{p.x, p.y - (end.y - start.y)};
  };
  return WholeOrNothing(drop.y, 1, [&] {
    const POINT after = InsertRun(drop, text, text.GetLength(), lineEnds);
    m_group = true;
    DeleteRange(start, end);
    return std::pair<POINT, POINT>{shifted(drop), shifted(after)};
  });
}

// Every change of the control's text: typing, line splits and joins, inserted and deleted ranges,
// indentation, line ends at wrap points, replace-all, whole-text replacement and search.
#include <algorithm>
#include <cstring>

#include "control/CEditCore.h"
#include "control/CTextBuffer.h"
#include "control/ControlRoutines.h"
#include "platform/base/LeadByte.h"
#include "platform/base/ScopedValue.h"

namespace {

// Tells the line makers whether a text holds a TAB, using one memchr scan over exactly length
// bytes, so a NUL inside the text does not end the search early.
bool HasTab(const char* text, int length) { return std::memchr(text, '\t', static_cast<size_t>(length)) != nullptr; }

// The record flag that remembers a removed line end's kind, so undo gives back the same bytes.
std::uint32_t LineEndFlag(int kind) {
  // CR LF and any other kind give 0, so a record with neither flag set stands for CR LF when it is
  // undone.
  return kind == LINEEND_CR ? UNDO_LINEEND_CR : kind == LINEEND_LF ? UNDO_LINEEND_LF : 0;
}

// Packs the character at offset with its first byte low and its second byte high: the bytes 0x82
// 0xA0 give 0xA082, and a single byte gives a value below 256. InsertChar takes the value apart
// the same way, so a recorded code is put back as the same bytes.
int CharCode(const char* text, int offset, int length) {
  const int n = SjisStrictCharLength(text, offset, length);
  const int first = static_cast<unsigned char>(text[offset]);
  return n == 2 ? first | (static_cast<unsigned char>(text[offset + 1]) << 8) : first;
}

}  // namespace

// Grows the line list's capacity ahead of an insertion, at least doubling it, so any throw from
// growth comes before a line is touched. For example, with size 10, capacity 10 and count 1, it
// reserves max(11, 20) = 20.
void CTextBuffer::MakeRoomForLines(int count) {
  const size_t size = m_lines.size();
  if (m_lines.capacity() - size < static_cast<size_t>(count)) m_lines.reserve(std::max(size + count, 2 * size));
}

void CTextBuffer::MakeRoomForRecords(int count) {
  // While an undo replays, its records go to the redo list, so room is made in whichever list the
  // next record will join, before the edit it records.
  std::vector<CUndoRecord>& list = m_inUndo ? m_redo : m_undo;
  const size_t size = list.size();
  if (list.capacity() - size < static_cast<size_t>(count)) list.reserve(std::max(size + count, 2 * size));
}

// Rewraps an edited line. If that throws, putBack reverses the caller's byte edit on the line
// before rethrowing, so the line's text matches its rows and records again. Each caller passes the
// inverse of its own edit.
template <typename PutBack>
void CTextBuffer::RewrapOrPutBack(int line, int offset, int delta, PutBack putBack) {
  try {
    RewrapLine(line, offset, delta);
  } catch (...) {
    putBack(*GetLine(line));
    throw;
  }
}

template <typename Edits>
void CTextBuffer::KeepPartDone(Edits edits) {
  // m_group is restored on every exit, so edits that set it inside the lambda do not leak grouping
  // to the next command. The record list is chosen once, at entry, by the same rule as
  // MakeRoomForRecords.
  const ScopedValue<bool> grouping(m_group, m_group);
  const std::vector<CUndoRecord>& records = m_inUndo ? m_redo : m_undo;
  const size_t before = records.size();
  try {
    edits();
  } catch (...) {
    // A replay's flags are the undo's to set.
    if (records.size() != before && !m_inUndo && !m_inRedo) SetModified(true);
    throw;
  }
}

CTextBuffer::LineEdit CTextBuffer::BeginLineEdit(POINT caret) {
  // Takes a snapshot of the caret line's layout before an edit (row count, caret row, and the
  // starts of that row and the one above). AfterLineEdit compares the new layout against it.
  LineEdit edit;
  const CLine* line = GetLine(caret.y);
  edit.line = caret.y;
  edit.oldRows = line->GetRowCount();
  edit.caretRow = line->OffsetToRowCol(caret.x).y;
  edit.oldRowStart = line->GetRowStart(edit.caretRow);
  edit.oldPrevRowStart = edit.caretRow > 0 ? line->GetRowStart(edit.caretRow - 1) : 0;
  edit.oldViewRow = GetFirstRow(caret.y) + edit.caretRow;
  return edit;
}

// Tells the control which rows to repaint after an edit of one line.
void CTextBuffer::AfterLineEdit(const LineEdit& edit, POINT caret, bool commentsBelow) {
  if (!m_repaint) return;
  const CLine* line = GetLine(edit.line);
  // Code 1 is kept only when the layout is unchanged. The checks run from the widest change down:
  // rows added or removed, or comments changed below (2), the row above re-flowed (5), the caret
  // row's start moved (4). A caret that changes view row overrides all of them with 0.
  int code = 1;
  if (line->GetRowCount() != edit.oldRows || commentsBelow) {
    code = 2;
  } else if (edit.caretRow > 0 && line->GetRowStart(edit.caretRow - 1) != edit.oldPrevRowStart) {
    code = 5;
  } else if (line->GetRowStart(edit.caretRow) != edit.oldRowStart) {
    code = 4;
  }
  const POINT view = LogicalToView(caret.x, caret.y);
  if (view.y != edit.oldViewRow) code = 0;
  // The count runs from the caret's view row to the last row of the edited line.
  const int rows = GetFirstRow(edit.line) + line->GetRowCount() - view.y;
  m_owner->RepaintRows(code, view, rows);
}

void CTextBuffer::RepaintFrom(POINT caret, int code) {
  // Nothing is sent while repainting is switched off by a batch of edits. The range reaches from
  // the caret's view row to the end of the text.
  if (!m_repaint || GetLineCount() == 0) return;
  const POINT view = LogicalToView(caret.x, caret.y);
  m_owner->RepaintRows(code, view, m_totalRows - view.y);
}

// Splits a line at a position: the text after it becomes the next line with the old line end; the
// line itself gets `kind` (-1 keeps it).
POINT CTextBuffer::SplitLine(POINT pos, int kind) {
  // The tail is copied before the cut, and the new line is made before the old one changes, so a
  // failure in MakeLine leaves the text untouched. For example, splitting "abcdef" at 2 leaves
  // "ab" with kind and makes "cdef" with the old kind.
  CLine* line = GetLine(pos.y);
  const CRefString tail = line->GetText().Mid(pos.x);
  const int oldKind = line->GetKind();
  // Room for the new line's slot is made before the cut, so the later InsertLines does not grow
  // the list with the text half split.
  MakeRoomForLines(1);
  CLine* next = MakeLine(tail, tail.GetLength(), oldKind, HasTab(tail, tail.GetLength()));
  try {
    line->Truncate(pos.x);
    if (kind != -1) line->SetKind(kind);
    // A cut line keeps its room, but one cut to nothing lets it go and takes the shared text back.
    RewrapOrPutBack(pos.y, 0, 0, [&](CLine& cut) {
      if (pos.x == 0) {
        cut.ReplaceText(tail);
      } else {
        cut.AppendBytes(tail, tail.GetLength());
      }
      cut.SetKind(oldKind);
    });
  } catch (...) {
    // A failed rewrap has already restored the cut line, so only the unused new line has to go.
    m_store.Drop(next);
    throw;
  }
  InsertLines(pos.y + 1, &next, 1);
  // Both the cut line and the new one after it are rescanned.
  UpdateComments(pos.y, 2);
  RepaintFrom(pos, 2);
  return POINT{0, pos.y + 1};
}

// Joins the next line onto a line; the joined line takes the next line's line end.
POINT CTextBuffer::JoinWithNext(int line) {
  // The caller must make sure line + 1 exists. For example, joining "ab" and "cd" gives "abcd" and
  // returns {2, line}, the point where the two texts meet.
  CLine* first = GetLine(line);
  const CLine* second = GetLine(line + 1);
  const POINT join{first->GetLength(), line};
  first->AppendBytes(second->GetText(), second->GetLength());
  RewrapOrPutBack(line, 0, 0, [&](CLine& joined) { joined.Truncate(join.x); });
  // The kind is taken only after the rewrap succeeded, so a put-back leaves the first line's own
  // end as it was.
  first->SetKind(second->GetKind());
  EraseLines(line + 1, 1);
  UpdateComments(line, 1);
  RepaintFrom(join, 2);
  return join;
}

// Reads the run of spaces, TABs and ideographic spaces at the line's start, stepping by whole
// characters.
CRefString CTextBuffer::LeadingIndent(POINT pos) const {
  const CLine* line = GetLine(pos.y);
  const char* text = line->GetText();
  const int length = line->GetLength();
  int i = 0;
  while (i < length && (text[i] == ' ' || text[i] == '\t' ||
                        (SjisStrictCharLength(text, i, length) == 2 && static_cast<unsigned char>(text[i]) == 0x81 &&
                         text[i + 1] == 0x40)))  // the ideographic space
    i += SjisStrictCharLength(text, i, length);
  // When the position lies inside the indent, the result is empty, so a split there copies no
  // indent.
  return i <= pos.x ? line->GetText().Left(i) : CRefString();
}

POINT CTextBuffer::InsertChar(POINT pos, UINT ch, int kind) {
  // An empty buffer is given one CR LF line first, and the position is clamped into the text.
  if (GetLineCount() == 0 && !InsertEmptyLine(0, LINEEND_CRLF)) return pos;
  pos.y = std::clamp<LONG>(pos.y, 0, GetLineCount() - 1);
  pos.x = std::clamp<LONG>(pos.x, 0, GetLineLength(pos.y));
  CLine* line = GetLine(pos.y);
  if (ch == 10) {
    // The indent is read before the split changes the line. In a replay it is skipped, because the
    // indent was recorded as a separate text insertion grouped with the newline, and the replay
    // brings that record back.
    const CRefString indent = m_owner->m_cust.AutoIndent && !m_inUndo && !m_inRedo ? LeadingIndent(pos) : CRefString();
    // IsAtRowLimit is checked before any record room or split, so a refused newline leaves no
    // trace.
    if (IsAtRowLimit()) {  // the line stays whole; the new line is refused
      m_owner->Beep();
      return pos;
    }
    MakeRoomForRecords(1);
    POINT caret = SplitLine(pos, kind);
    // The record sits at the start of the new line, with code 10 for the line end.
    AddUndoRecord(caret.x, caret.y, 0, 0, UNDO_CHAR_INSERTED, 10);
    SetModified(true);
    if (!indent.IsEmpty()) {
      // Grouping is forced on, so one undo removes the newline together with its indent.
      const ScopedValue<bool> grouping(m_group, true);
      caret = InsertText(caret, indent, indent.GetLength());
    }
    return caret;
  }
  // Unpacks ch in CharCode's layout: 0xA082 gives the bytes 0x82 0xA0, and any ch below 256 is one
  // byte.
  char bytes[2] = {static_cast<char>(ch & 0xFF), static_cast<char>((ch >> 8) & 0xFF)};
  const int n = ch < 256 ? 1 : 2;
  const LineEdit edit = BeginLineEdit(pos);
  MakeRoomForRecords(1);
  line->InsertBytes(pos.x, bytes, n);
  // On a rewrap failure, the inserted bytes are taken out again.
  RewrapOrPutBack(pos.y, pos.x, n, [&](CLine& edited) { edited.DeleteBytes(pos.x, n); });
  const bool below = UpdateComments(pos.y, 1);
  const POINT caret{pos.x + n, pos.y};
  // The record holds the caret after the character and the character's code, for the undo to
  // remove it.
  AddUndoRecord(caret.x, caret.y, 0, 0, UNDO_CHAR_INSERTED, static_cast<int>(ch));
  AfterLineEdit(edit, caret, below);
  SetModified(true);
  return caret;
}

POINT CTextBuffer::InsertText(POINT pos, const char* text) {
  // A null text counts as length 0, which InsertRun returns unchanged.
  return InsertText(pos, text, text ? static_cast<int>(std::strlen(text)) : 0);
}

POINT CTextBuffer::InsertText(POINT pos, const char* text, int length) {
  return InsertRun(pos, text, length, CRefString());
}

POINT CTextBuffer::InsertRun(POINT pos, const char* text, int length, const CRefString& lineEnds) {
  // The text is scanned for its first CR or LF. Text with no line end is inserted within one line;
  // text with one goes through ReplaceLines with an empty range. lineEnds, when given, fixes the
  // kind of each line end in order.
  if (!text || length <= 0) return pos;
  if (GetLineCount() == 0 && !InsertEmptyLine(0, LINEEND_CRLF)) return pos;
  pos.y = std::clamp<LONG>(pos.y, 0, GetLineCount() - 1);
  pos.x = std::clamp<LONG>(pos.x, 0, GetLineLength(pos.y));
  CLine* line = GetLine(pos.y);
  const char* end = text + length;
  const char* firstEnd = text;
  while (firstEnd < end && *firstEnd != '\r' && *firstEnd != '\n') ++firstEnd;
  MakeRoomForRecords(1);
  POINT caret;
  // The single-line path keeps its own undo as a put-back of the same length, with one insertion
  // record covering pos to caret.
  if (firstEnd == end) {
    const LineEdit edit = BeginLineEdit(pos);
    line->InsertBytes(pos.x, text, length);
    RewrapOrPutBack(pos.y, pos.x, length, [&](CLine& edited) { edited.DeleteBytes(pos.x, length); });
    caret = POINT{pos.x + length, pos.y};
    const bool below = UpdateComments(pos.y, 1);
    AddUndoRecord(pos.x, pos.y, caret.x, caret.y, UNDO_TEXT_INSERTED, 0);
    AfterLineEdit(edit, caret, below);
  } else {
    // Position pos to pos is an empty range, and a null removed text means only an insertion
    // record is added.
    caret = ReplaceLines(pos, pos, text, length, nullptr, CRefString(), lineEnds);
  }
  SetModified(true);
  return caret;
}

// Returns one kind per line end in the range (lines start.y up to last - 1), or an empty string
// when the bytes alone read back the same.
CRefString CTextBuffer::RangeLineEnds(POINT start, POINT end) const {
  // Only a lone CR before an empty line that ends in LF reads back otherwise, as one CR LF.
  const int last = std::min<int>(end.y, GetLineCount() - 1);
  bool misread = false;
  // The check stops one line short of last, because the last line's own end is not in the range.
  for (int i = std::max<int>(start.y, 0); i + 1 < last && !misread; ++i) {
    const CLine* next = GetLine(i + 1);
    misread = GetLine(i)->GetKind() == LINEEND_CR && next->GetLength() == 0 && next->GetKind() == LINEEND_LF;
  }
  // For example, lines "a" (CR), "" (LF) and "b", taken from (0,0) to (0,2), give the text
  // "a\r\nb". Plain reading would take that as one CR LF. The kinds string [CR, LF] keeps them as
  // two line ends.
  if (!misread) return CRefString();
  std::string kinds;
  for (int i = std::max<int>(start.y, 0); i < last; ++i) kinds += static_cast<char>(GetLine(i)->GetKind());
  return CRefString(kinds.data(), static_cast<int>(kinds.size()));
}

POINT CTextBuffer::ReplaceRange(POINT start, POINT end, const char* text, int length) {
  // The range is first put in order and clamped. An empty range becomes an insertion, and an empty
  // text becomes a deletion, so the code below always has both a range and a text.
  if (GetLineCount() == 0) return InsertText(start, text, length);
  if (end.y < start.y || (end.y == start.y && end.x < start.x)) std::swap(start, end);
  start.y = std::clamp<LONG>(start.y, 0, GetLineCount() - 1);
  end.y = std::clamp<LONG>(end.y, 0, GetLineCount() - 1);
  start.x = std::clamp<LONG>(start.x, 0, GetLineLength(start.y));
  end.x = std::clamp<LONG>(end.x, 0, GetLineLength(end.y));
  if (start.y == end.y && start.x == end.x) return InsertText(start, text, length);
  if (!text || length <= 0) return DeleteRange(start, end);
  // The removed text and its line-end kinds are read before the change, for the deletion record.
  const CRefString removed = RangeText(start, end, false);
  const CRefString removedEnds = RangeLineEnds(start, end);
  POINT caret;
  if (start.y == end.y && !std::memchr(text, '\r', static_cast<size_t>(length)) &&
      !std::memchr(text, '\n', static_cast<size_t>(length))) {
    // Within one line: the new text is made aside and the old one kept, so that it goes back with
    // no allocation.
    MakeRoomForRecords(2);
    CLine* line = GetLine(start.y);
    const LineEdit edit = BeginLineEdit(start);
    const CRefString old = line->GetText();
    CRefString replaced = old.Left(start.x);
    replaced.Append(text, length);
    replaced.Append(old.GetString() + end.x, old.GetLength() - end.x);
    line->ReplaceText(std::move(replaced));
    // The kept old text is reinstated whole if the rewrap throws.
    RewrapOrPutBack(start.y, 0, 0, [&](CLine& edited) { edited.ReplaceText(old); });
    // The caret lands after the inserted text, at start.x + length.
    caret = POINT{start.x + length, start.y};
    const bool below = UpdateComments(start.y, 1);
    AddReplaceRecords(start, end, caret, removed, removedEnds);
    AfterLineEdit(edit, caret, below);
  } else {
    caret = ReplaceLines(start, end, text, length, &removed, removedEnds, CRefString());
  }
  SetModified(true);
  return caret;
}

void CTextBuffer::AddReplaceRecords(POINT start, POINT end, POINT caret, const CRefString& removed,
                                    const CRefString& removedEnds) {
  // The deletion joins whatever group the caller is in. The insertion is always grouped with it,
  // so one undo reverses both. The caller's m_group is restored afterwards.
  const ScopedValue<bool> grouping(m_group, m_group);
  AddUndoRecord(start.x, start.y, end.x, end.y, UNDO_TEXT_DELETED, 0, removed, removedEnds);
  m_group = true;
  AddUndoRecord(start.x, start.y, caret.x, caret.y, UNDO_TEXT_INSERTED, 0);
}

POINT CTextBuffer::ReplaceLines(POINT start, POINT end, const char* text, int length, const CRefString* removed,
                                const CRefString& removedEnds, const CRefString& lineEnds) {
  const char* stop = text + length;
  int ends = 0;
  // Reads one line end at p and returns the byte after it. Given kinds are used in order while
  // they last, a CR LF kind skipping 2 bytes and others 1, so they must match the text's bytes.
  // After that, the bytes decide, and a CR at the very end of the text counts as a lone CR.
  auto lineEnd = [&](const char* p, int* kind) {
    if (ends < lineEnds.GetLength()) {
      *kind = lineEnds.GetString()[ends++];
      return p + (*kind == LINEEND_CRLF ? 2 : 1);
    }
    if (*p == '\r' && p + 1 < stop && p[1] == '\n') {
      *kind = LINEEND_CRLF;
      return p + 2;
    }
    *kind = *p == '\r' ? LINEEND_CR : LINEEND_LF;
    return p + 1;
  };
  // Segments up to each line end, with the kind of that line end. The line with the first segment
  // takes the first old line's place and is made together with the new lines after it, so the
  // segments are found first; a text put in by pieces thus leaves no line of an earlier piece
  // holding a text of its own.
  const CLine* firstOld = GetLine(start.y);
  const CLine* lastOld = GetLine(end.y);
  // The last old line's text after the range and its line end pass to the last new line.
  const CRefString tail = lastOld->GetText().Mid(end.x);
  const int oldKind = lastOld->GetKind();
  const char* firstEnd = text;
  while (firstEnd < stop && *firstEnd != '\r' && *firstEnd != '\n') ++firstEnd;
  // The first new line is the first old line up to start.x, followed by the text up to its first
  // line end.
  CRefString head = firstOld->GetText().Left(start.x);
  head.Append(text, static_cast<int>(firstEnd - text));
  struct Segment {
    const char* text;
    int length;
    int kind;
  };
  // Local, not kept between edits: a paste of millions of lines would otherwise hold their room.
  std::vector<Segment> segments;
  std::size_t bytes = static_cast<std::size_t>(head.GetLength());
  // The first new line keeps the old line end unless the text has a line end, whose kind then
  // takes over.
  int headKind = oldKind;
  const char* segment = stop;
  if (firstEnd < stop) {
    segment = lineEnd(firstEnd, &headKind);
    int kind = 0;
    // Only pieces closed by a line end become segments. The text after the final line end is left
    // at segment and is joined to the tail. For example, "x\r\ny\nz" gives head "…x" with CR LF,
    // the segment "y" with LF, and a last line "z" plus the tail.
    for (;;) {
      const char* p = segment;
      while (p < stop && *p != '\r' && *p != '\n') ++p;
      if (p == stop) break;
      const char* next = lineEnd(p, &kind);
      segments.push_back(Segment{segment, static_cast<int>(p - segment), kind});
      bytes += static_cast<std::size_t>(p - segment);
      segment = next;
    }
  }
  // Starts from the row count without the replaced lines, then adds each new line's rows, to test
  // against m_rowLimit as lines are made.
  int rows = m_totalRows;
  for (int y = start.y; y <= end.y; ++y) rows -= GetLine(y)->GetRowCount();
  // Every line is made and has its place before the old ones go: a failure on the way drops the
  // new lines and leaves the text as it was.
  CLineStore::Batch batch(m_store, static_cast<int>(segments.size()) + 2,
                          bytes + static_cast<std::size_t>(stop - segment + tail.GetLength()));
  std::vector<CLine*> created;
  CLine* first = nullptr;
  POINT caret;
  try {
    // A replacement needs two records and a plain insertion needs one.
    MakeRoomForRecords(removed ? 2 : 1);
    if (firstEnd == stop) {
      // No line end in the text: the old lines become one.
      caret = POINT{head.GetLength(), start.y};
      head += tail;
      // With no line end, created stays empty, and the InsertLines below adds nothing.
      first = batch.Add(m_owner, head, head.GetLength(), oldKind, true);
    } else {
      first = batch.Add(m_owner, head, head.GetLength(), headKind, true);
      created.reserve(segments.size() + 1);
      rows += first->GetRowCount();
      for (const Segment& piece : segments) {
        if (rows >= m_rowLimit) break;
        created.push_back(batch.Add(m_owner, piece.text, piece.length, piece.kind, HasTab(piece.text, piece.length)));
        rows += created.back()->GetRowCount();
      }
      // Once the limit is reached, the text after the lines already made is dropped, and the last
      // line holds only the tail.
      if (rows >= m_rowLimit) segment = stop;  // the rest of the text is not inserted
      CRefString last(segment, static_cast<int>(stop - segment));
      const int caretColumn = last.GetLength();
      last += tail;
      created.push_back(batch.Add(m_owner, last, last.GetLength(), oldKind, HasTab(last, last.GetLength())));
      // created includes the last line, so for the example above the caret is {1, start.y + 2}.
      caret = POINT{caretColumn, start.y + static_cast<int>(created.size())};
    }
    // The new lines go after the old last line while the old ones still stand, so a failure up to
    // here drops only new lines.
    InsertLines(end.y + 1, created.data(), static_cast<int>(created.size()));
  } catch (...) {
    if (first) m_store.Drop(first);
    for (CLine* made : created) m_store.Drop(made);
    throw;
  }
  // Erasing the old lines after start.y leaves the created lines right after it. The first line
  // then takes start.y's place.
  EraseLines(start.y + 1, end.y - start.y);
  ReplaceLine(start.y, first);
  UpdateComments(start.y, caret.y - start.y + 1);
  if (removed) {
    AddReplaceRecords(start, end, caret, *removed, removedEnds);
  } else {
    AddUndoRecord(start.x, start.y, caret.x, caret.y, UNDO_TEXT_INSERTED, 0);
  }
  RepaintFrom(start, 2);
  return caret;
}

// The buffer is touched only when the text holds a NUL. Each NUL becomes a space.
void CTextBuffer::BlankNuls(CRefString& text) {
  const int length = text.GetLength();
  if (!std::memchr(text.GetString(), '\0', static_cast<size_t>(length))) return;
  char* bytes = text.GetBuffer(length);
  std::replace(bytes, bytes + length, '\0', ' ');
  text.ReleaseBuffer(length);
}

POINT CTextBuffer::InsertGlobal(POINT view, const char* text, int length, bool columnBlock) {
  // NULs are blanked in a local copy, so the caller's text is unchanged.
  if (GetLineCount() == 0 && !InsertEmptyLine(0, LINEEND_CRLF)) return POINT{};
  if (!text || length <= 0) return ViewToLogical(view.x, view.y, -1);
  CRefString clean;
  if (std::memchr(text, '\0', static_cast<size_t>(length))) {
    clean = CRefString(text, length);
    BlankNuls(clean);
    text = clean.GetString();
  }
  if (!columnBlock) {
    // A stream insertion uses the logical position nearest the view point.
    const POINT pos = ViewToLogical(view.x, view.y, 0);
    return InsertText(pos, text, length);
  }
  // The block's lines, without their line ends.
  std::vector<std::pair<const char*, int>> lines;
  const char* end = text + length;
  const char* start = text;
  // CR, LF and CR LF each end a line, and the end of the text closes the last piece. For example,
  // "ab\r\ncd\r\n" gives "ab", "cd" and "", and the trailing empty piece is removed below.
  for (const char* p = text; p <= end; ++p) {
    if (p == end || *p == '\r' || *p == '\n') {
      lines.emplace_back(start, static_cast<int>(p - start));
      if (p < end && *p == '\r' && p + 1 < end && p[1] == '\n') ++p;
      start = p + 1;
    }
  }
  // A box copy ends every row with a line end; that end closes the last row and starts none, so the
  // row below the block is left alone.
  if (lines.size() > 1 && lines.back().second == 0) lines.pop_back();
  const POINT caret = NormalizePos(view);
  // The bottom row the block needs. Rows missing at the end of the text are added as new lines
  // with the last line's kind, until the block fits or the row limit stops them.
  const int lastRow = caret.y + static_cast<int>(lines.size()) - 1;
  {
    const ScopedValue<bool> grouping(m_group, m_group);
    while (lastRow >= m_totalRows && !IsAtRowLimit()) {
      const int last = GetLineCount() - 1;
      InsertChar(POINT{GetLineLength(last), last}, 10, GetLine(last)->GetKind());
      m_group = true;
    }
    const ScopedValue<bool> quiet(m_repaint, false);
    // Rows are filled bottom up. A row past the text, left over when the limit was hit, gets
    // nothing.
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
      const int row = caret.y + i;
      if (row >= m_totalRows) continue;
      const POINT pos = ViewToLogical(caret.x, row, -1);
      const POINT posView = LogicalToView(pos.x, pos.y);
      // Only a row that ends before the column is padded; a column inside a double-byte character or
      // a TAB's cell takes the text in front of that character instead.
      const bool insideCharacter = pos.x < GetLineLength(pos.y) && posView.y == row;
      // A short row is padded with spaces up to the block's column. For example, a row 3 columns
      // wide with the column at 6 gets 3 spaces before the piece.
      const int shortBy = insideCharacter ? 0 : caret.x - posView.x;
      CRefString piece = shortBy > 0 ? CRefString(' ', shortBy) : CRefString();
      piece.Append(lines[static_cast<size_t>(i)].first, lines[static_cast<size_t>(i)].second);
      // An empty piece on a row needing no padding adds no record.
      if (piece.IsEmpty()) continue;
      InsertText(pos, piece, piece.GetLength());
      m_group = true;
    }
  }
  // Layout and repaint are done once, after all rows, since each insertion ran with repainting
  // off.
  m_owner->Relayout(0);
  RepaintFrom(POINT{}, 2);
  return ViewToLogical(caret.x, caret.y, -1);
}

POINT CTextBuffer::DeleteChar(POINT pos, bool* keepLineEnd) {
  if (GetLineCount() == 0) return pos;
  pos.y = std::clamp<LONG>(pos.y, 0, GetLineCount() - 1);
  CLine* line = GetLine(pos.y);
  pos.x = std::clamp<LONG>(pos.x, 0, line->GetLength());
  if (pos.x >= line->GetLength()) {
    // A set flag is used up: the first delete at the line's end clears it and removes nothing.
    if (keepLineEnd && *keepLineEnd) {
      *keepLineEnd = false;
      return pos;
    }
    // The last line has no line end to remove.
    if (pos.y == GetLineCount() - 1) {
      m_owner->Beep();
      return pos;
    }
    const int removedKind = line->GetKind();
    MakeRoomForRecords(1);
    JoinWithNext(pos.y);
    // The record carries the removed line end's kind in its flags and the code 10, so the undo
    // splits the line again with the same bytes.
    AddUndoRecord(pos.x, pos.y, 0, 0, UNDO_DELETE | LineEndFlag(removedKind), 10);
  } else {
    const LineEdit edit = BeginLineEdit(pos);
    const int code = CharCode(line->GetText(), pos.x, line->GetLength());
    const int n = SjisStrictCharLength(line->GetText(), pos.x, line->GetLength());
    // The one or two removed bytes are kept on the stack, so putting them back needs no
    // allocation.
    const char removed[2] = {line->GetText()[pos.x], n == 2 ? line->GetText()[pos.x + 1] : '\0'};
    MakeRoomForRecords(1);
    line->DeleteBytes(pos.x, n);
    RewrapOrPutBack(pos.y, pos.x, -n, [&](CLine& edited) { edited.InsertBytes(pos.x, removed, n); });
    const bool below = UpdateComments(pos.y, 1);
    // The character's code lets the undo insert the same bytes again.
    AddUndoRecord(pos.x, pos.y, 0, 0, UNDO_DELETE, code);
    AfterLineEdit(edit, pos, below);
  }
  SetModified(true);
  return pos;
}

POINT CTextBuffer::DeleteCharBefore(POINT pos) {
  if (GetLineCount() == 0) return pos;
  pos.y = std::clamp<LONG>(pos.y, 0, GetLineCount() - 1);
  CLine* line = GetLine(pos.y);
  pos.x = std::clamp<LONG>(pos.x, 0, line->GetLength());
  if (pos.x == 0 && pos.y == 0) {
    m_owner->Beep();
    return pos;
  }
  POINT caret;
  if (pos.x == 0) {
    // At a line's start, the line end removed is the previous line's, so its kind is read before
    // the join.
    const int removedKind = GetLine(pos.y - 1)->GetKind();
    MakeRoomForRecords(1);
    caret = JoinWithNext(pos.y - 1);
    AddUndoRecord(caret.x, caret.y, 0, 0, UNDO_BACKSPACE | LineEndFlag(removedKind), 10);
  } else {
    const char* text = line->GetText();
    // PrevChar finds where the character before pos starts, so a double-byte character is removed
    // whole.
    const int start = static_cast<int>(PrevChar(text, text + pos.x) - text);
    const int code = CharCode(text, start, line->GetLength());
    caret = POINT{start, pos.y};
    const LineEdit edit = BeginLineEdit(pos);
    const int n = pos.x - start;
    const char removed[2] = {text[start], n == 2 ? text[start + 1] : '\0'};
    MakeRoomForRecords(1);
    line->DeleteBytes(start, n);
    RewrapOrPutBack(pos.y, start, -n, [&](CLine& edited) { edited.InsertBytes(start, removed, n); });
    const bool below = UpdateComments(pos.y, 1);
    AddUndoRecord(caret.x, caret.y, 0, 0, UNDO_BACKSPACE, code);
    AfterLineEdit(edit, caret, below);
  }
  SetModified(true);
  return caret;
}

// Orders and clamps the range the same way as ReplaceRange. An empty range removes nothing and
// adds no record.
POINT CTextBuffer::DeleteRange(POINT start, POINT end) {
  if (GetLineCount() == 0) return start;
  if (end.y < start.y || (end.y == start.y && end.x < start.x)) std::swap(start, end);
  start.y = std::clamp<LONG>(start.y, 0, GetLineCount() - 1);
  end.y = std::clamp<LONG>(end.y, 0, GetLineCount() - 1);
  start.x = std::clamp<LONG>(start.x, 0, GetLineLength(start.y));
  end.x = std::clamp<LONG>(end.x, 0, GetLineLength(end.y));
  if (start.y == end.y && start.x == end.x) return start;
  const CRefString removed = RangeText(start, end, false);
  MakeRoomForRecords(1);
  CLine* first = GetLine(start.y);
  // Within one line, the removed bytes are the put-back, and the rows are compared for repaint.
  if (start.y == end.y) {
    const LineEdit edit = BeginLineEdit(start);
    first->DeleteBytes(start.x, end.x - start.x);
    RewrapOrPutBack(start.y, start.x, start.x - end.x,
                    [&](CLine& edited) { edited.InsertBytes(start.x, removed, removed.GetLength()); });
    const bool below = UpdateComments(start.y, 1);
    AddUndoRecord(start.x, start.y, end.x, end.y, UNDO_TEXT_DELETED, 0, removed);
    AfterLineEdit(edit, start, below);
  } else {
    // The joined text is made apart and the old one kept, so that it goes back with no allocation.
    const CRefString removedEnds = RangeLineEnds(start, end);
    const CLine* last = GetLine(end.y);
    const CRefString oldText = first->GetText();
    CRefString joined = oldText.Left(start.x);
    joined.Append(last->GetText().GetString() + end.x, last->GetLength() - end.x);
    first->ReplaceText(std::move(joined));
    RewrapOrPutBack(start.y, 0, 0, [&](CLine& edited) { edited.ReplaceText(oldText); });
    // The joined line takes the last old line's end, which now ends it.
    first->SetKind(last->GetKind());
    EraseLines(start.y + 1, end.y - start.y);
    UpdateComments(start.y, 1);
    // The record keeps the removed line-end kinds when RangeLineEnds found them needed.
    AddUndoRecord(start.x, start.y, end.x, end.y, UNDO_TEXT_DELETED, 0, removed, removedEnds);
    RepaintFrom(start, 2);
  }
  SetModified(true);
  return start;
}

POINT CTextBuffer::Indent(POINT start, POINT end) {
  if (GetLineCount() == 0) return start;
  if (end.y < start.y || (end.y == start.y && end.x < start.x)) std::swap(start, end);
  const int first = std::clamp<int>(start.y, 0, GetLineCount() - 1);
  int last = end.x > 0 ? end.y : end.y - 1;
  if (last >= GetLineCount()) {
    last = GetLineCount() - 1;
    // A range past the text is cut at its last line, and end moves to that line's end for the
    // returned caret.
    end = POINT{GetLineLength(last), last};
  }
  last = std::max(last, first);
  bool endShifted = false;
  bool any = false;
  MakeRoomForRecords(1);
  for (int i = first; i <= last; ++i) {
    CLine* line = GetLine(i);
    // Empty lines get no TAB.
    if (line->GetLength() == 0) continue;
    try {
      line->InsertBytes(0, "\t", 1);
      RewrapOrPutBack(i, 0, 0, [](CLine& edited) { edited.DeleteBytes(0, 1); });
    } catch (...) {
      // The lines above stay indented, as one undo step.
      if (any) {
        // The record covers lines first to i, ending at (0,i), so the undo takes the TAB off only
        // the lines that got one.
        AddUndoRecord(0, first, 0, i, UNDO_INDENTED, 0);
        SetModified(true);
      }
      throw;
    }
    any = true;
    if (i == end.y) endShifted = true;
  }
  AddUndoRecord(0, first, end.x, end.y, UNDO_INDENTED, 0);
  UpdateComments(first, last - first + 1);
  m_owner->Relayout(0);
  SetModified(true);
  // The caret moves right by the TAB's one byte when its line was indented.
  return POINT{end.x + (endShifted ? 1 : 0), end.y};
}

POINT CTextBuffer::Unindent(POINT start, POINT end) {
  if (GetLineCount() == 0) return start;
  if (end.y < start.y || (end.y == start.y && end.x < start.x)) std::swap(start, end);
  const int first = std::clamp<int>(start.y, 0, GetLineCount() - 1);
  // The same range rule as Indent.
  int last = end.x > 0 ? end.y : end.y - 1;
  if (last >= GetLineCount()) last = GetLineCount() - 1;
  last = std::max(last, first);
  const int tab = std::max(1, static_cast<int>(m_owner->m_cust.TabSpace));
  bool any = false;
  int endShift = 0;
  KeepPartDone([&] {
    for (int i = first; i <= last; ++i) {
      CLine* line = GetLine(i);
      const char* text = line->GetText();
      const int length = line->GetLength();
      int column = 0;
      int cut = 0;
      // Takes leading blanks up to one TAB width: a space adds 1, a TAB jumps to the next stop,
      // and an ideographic space adds 2. It stops before any character that would pass the width.
      // For example, with width 4, "  \tx" loses 3 bytes, and three spaces plus an ideographic
      // space lose only the 3 spaces.
      while (cut < length && column < tab) {
        int next = column;
        if (text[cut] == ' ') {
          next = column + 1;
        } else if (text[cut] == '\t') {
          next = (column / tab + 1) * tab;
        } else if (SjisStrictCharLength(text, cut, length) == 2 && static_cast<unsigned char>(text[cut]) == 0x81 &&
                   text[cut + 1] == 0x40) {
          next = column + 2;
        } else {
          break;
        }
        if (next > tab) break;
        column = next;
        cut += SjisStrictCharLength(text, cut, length);
      }
      if (cut == 0) continue;
      const CRefString removed = line->GetText().Left(cut);
      MakeRoomForRecords(1);
      line->DeleteBytes(0, cut);
      RewrapOrPutBack(i, 0, 0, [&](CLine& edited) { edited.InsertBytes(0, removed, cut); });
      // The shift is limited to end.x, so the caret never goes before the line's start.
      if (i == end.y) endShift = std::min<int>(cut, end.x);
      // Each line gets its own deletion record, joined into one group by m_group.
      AddUndoRecord(0, i, cut, i, UNDO_TEXT_DELETED, 0, removed);
      m_group = true;
      any = true;
    }
  });
  if (!any) return end;
  UpdateComments(first, last - first + 1);
  m_owner->Relayout(0);
  SetModified(true);
  return POINT{end.x - endShift, end.y};
}

POINT CTextBuffer::InsertNewlinesAtWraps(POINT caret, int firstRow, int lastRow) {
  if (GetLineCount() == 0) return caret;
  const POINT caretView = LogicalToView(caret.x, caret.y);
  lastRow = std::min(lastRow, m_totalRows - 1);
  // Bottom up, so each split leaves the rows above it where they were.
  std::vector<POINT> splits;
  // A row whose start falls inside a line, at x ≠ 0, is a wrap point. A row at x = 0 already
  // starts a line.
  for (int row = firstRow + 1; row <= lastRow; ++row) {
    const POINT pos = ViewToLogical(0, row, 1);
    if (pos.x != 0) splits.push_back(pos);
  }
  if (splits.empty()) return caret;
  {
    const ScopedValue<bool> quiet(m_repaint, false);
    bool any = false;
    KeepPartDone([&] {
      for (auto it = splits.rbegin(); it != splits.rend(); ++it) {
        // At the row limit, the remaining splits (those higher up) are left undone, and the splits
        // made are kept.
        if (IsAtRowLimit()) break;
        MakeRoomForRecords(1);
        // Each split gives the cut line a CR LF, and the line's old end goes to the new line.
        const POINT next = SplitLine(*it, LINEEND_CRLF);
        AddUndoRecord(next.x, next.y, 0, 0, UNDO_CHAR_INSERTED, 10);
        m_group = any = true;
      }
    });
  }
  m_owner->Relayout(0);
  // The caret's view position is taken before the splits and mapped back to the text afterwards.
  const POINT moved = ViewToLogical(caretView.x, caretView.y, -1);
  RepaintFrom(moved, 2);
  SetModified(true);
  return moved;
}

POINT CTextBuffer::DeleteNewlines(POINT start, POINT end) {
  if (GetLineCount() == 0) return start;
  if (end.y < start.y) std::swap(start, end);
  int line = std::clamp<int>(start.y, 0, GetLineCount() - 1);
  int last = std::min<int>(end.y, GetLineCount() - 1);
  bool any = false;
  {
    const ScopedValue<bool> quiet(m_repaint, false);
    KeepPartDone([&] {
      while (line < last) {
        // Only two non-empty lines are joined, so empty lines stay as breaks. After a join, the
        // same line is tried again with its new next line, and last moves up by one. For example,
        // "a", "b", "", "c" becomes "ab", "", "c".
        if (GetLineLength(line) > 0 && GetLineLength(line + 1) > 0) {
          const int removedKind = GetLine(line)->GetKind();
          MakeRoomForRecords(1);
          const POINT join = JoinWithNext(line);
          AddUndoRecord(join.x, join.y, 0, 0, UNDO_DELETE | LineEndFlag(removedKind), 10);
          m_group = any = true;
          --last;
        } else {
          ++line;
        }
      }
    });
  }
  if (!any) return start;
  m_owner->Relayout(0);
  RepaintFrom(start, 2);
  SetModified(true);
  // The start line may have changed length, so the column is kept within it.
  return POINT{std::min<int>(start.x, GetLineLength(start.y)), start.y};
}

bool CTextBuffer::MatchAt(const char* text, int length, int offset, const char* find, int findLength,
                          bool matchCase) const {
  // Compares character by character, using SJIS lengths. Both texts must split into characters at
  // the same places.
  if (offset + findLength > length) return false;
  for (int i = 0; i < findLength;) {
    const int n = SjisStrictCharLength(find, i, findLength);
    if (SjisStrictCharLength(text, offset + i, length) != n) return false;
    // Double-byte characters, and everything when case matters, must match exactly. Otherwise only
    // ASCII letters match across case, so "A" finds "a".
    if (n == 2 || matchCase) {
      if (std::memcmp(text + offset + i, find + i, static_cast<size_t>(n)) != 0) return false;
    } else {
      const auto a = static_cast<unsigned char>(text[offset + i]);
      const auto b = static_cast<unsigned char>(find[i]);
      if (a != b && !(a < 0x80 && b < 0x80 && std::tolower(a) == std::tolower(b))) return false;
    }
    i += n;
  }
  return true;
}

int CTextBuffer::ReplaceAllLines(const char* find, const char* replace, bool matchCase) {
  const int findLength = find ? static_cast<int>(std::strlen(find)) : 0;
  if (findLength == 0) return 0;
  // A null replacement is the empty string. A replacement holding a line end goes to the splitting
  // path.
  if (!replace) replace = "";
  const int replaceLength = static_cast<int>(std::strlen(replace));
  if (std::strpbrk(replace, "\r\n")) return ReplaceAllSplitting(find, findLength, replace, replaceLength, matchCase);
  const CRefString findText(find);
  int count = 0;
  // Each changed line takes its new text, its rows and its records together, or keeps its old text
  // when memory runs out: the lines before it stay replaced, as one undo step.
  KeepPartDone([&] {
    // Where each replacement lands in the new text, with the bytes it replaced.
    std::vector<std::pair<int, CRefString>> hits;
    for (int y = 0; y < GetLineCount(); ++y) {
      CLine* line = GetLine(y);
      const char* text = line->GetText();
      const int length = line->GetLength();
      CRefString replaced;
      int copied = 0;
      hits.clear();
      // Hits do not overlap: after a match, the scan goes on after it.
      for (int x = 0; x + findLength <= length;) {
        if (!MatchAt(text, length, x, find, findLength, matchCase)) {
          x += SjisStrictCharLength(text, x, length);
          continue;
        }
        if (hits.empty()) {
          // On the first hit the new text gets room for the line plus one replacement, and starts
          // empty.
          replaced.GetBuffer(length + replaceLength);
          replaced.ReleaseBuffer(0);
        }
        replaced.Append(text + copied, x - copied);
        // The matched bytes as they were (they may differ in case from the search string); an exact
        // match shares the search string's buffer.
        const bool exact = std::memcmp(text + x, find, static_cast<size_t>(findLength)) == 0;
        // Positions are taken in the new text, so the records read as edits in order. For example,
        // "aXbX" with "X" replaced by "YY" gives hits at 1 and 4, and the text "aYYbYY".
        hits.emplace_back(replaced.GetLength(), exact ? findText : CRefString(text + x, findLength));
        replaced.Append(replace, replaceLength);
        x += findLength;
        copied = x;
      }
      if (hits.empty()) continue;
      replaced.Append(text + copied, length - copied);
      // Room for a deletion and an insertion record per hit is made before the line changes.
      MakeRoomForRecords(2 * static_cast<int>(hits.size()));
      const CRefString old = line->GetText();
      line->ReplaceText(std::move(replaced));
      // The old text is reinstated whole if the rewrap throws.
      RewrapOrPutBack(y, 0, 0, [&](CLine& edited) { edited.ReplaceText(old); });
      for (const auto& [at, matched] : hits) {
        AddUndoRecord(at, y, at + findLength, y, UNDO_TEXT_DELETED, 0, matched);
        m_group = true;
        AddUndoRecord(at, y, at + replaceLength, y, UNDO_TEXT_INSERTED, 0);
      }
      count += static_cast<int>(hits.size());
    }
  });
  if (count > 0) {
    // Comments are recomputed over the whole text once, after all lines.
    RecalcComments();
    m_owner->Relayout(0);
    SetModified(true);
  }
  return count;
}

// A replacement with line ends splits lines, so each hit is a range replaced as one edit, from the
// last hit to the first so that the positions of the hits before stay valid.
int CTextBuffer::ReplaceAllSplitting(const char* find, int findLength, const char* replace, int replaceLength,
                                     bool matchCase) {
  // All hits are found on the unchanged text, from left to right and without overlap, before any
  // replacement.
  std::vector<POINT> hits;
  for (int y = 0; y < GetLineCount(); ++y) {
    const CLine* line = GetLine(y);
    const char* text = line->GetText();
    const int length = line->GetLength();
    for (int x = 0; x + findLength <= length;) {
      if (MatchAt(text, length, x, find, findLength, matchCase)) {
        hits.push_back(POINT{x, y});
        x += findLength;
      } else {
        x += SjisStrictCharLength(text, x, length);
      }
    }
  }
  if (hits.empty()) return 0;
  {
    const ScopedValue<bool> quiet(m_repaint, false);
    KeepPartDone([&] {
      for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        // Each ReplaceRange adds its own records. m_group joins every hit after the first into one
        // undo step.
        ReplaceRange(*it, POINT{it->x + findLength, it->y}, replace, replaceLength);
        m_group = true;
      }
    });
  }
  m_owner->Relayout(0);
  RepaintFrom(POINT{}, 2);
  return static_cast<int>(hits.size());
}

// A null text is loaded as empty.
BOOL CTextBuffer::SetText(const char* text) { return SetText(text, text ? static_cast<int>(std::strlen(text)) : 0); }

BOOL CTextBuffer::SetText(const char* text, int length) {
  // Loading a text is no change to it: no event fires and the modified flag stays clear.
  const DWORD events = m_owner->m_needEvents;
  m_owner->m_needEvents = 0;
  const BOOL done = LoadText(text, length);
  m_owner->m_needEvents = events;
  return done;
}

BOOL CTextBuffer::LoadText(const char* text, int length) {
  // The old text is kept aside while the new one is made, and put back when making it throws
  // (memory) or finds no room: a put that fails leaves the text as it was, never empty.
  std::vector<CLine*> oldLines = std::move(m_lines);
  CLineStore oldStore;
  oldStore.Swap(m_store);
  std::vector<CUndoRecord> oldUndo = std::move(m_undo);
  std::vector<CUndoRecord> oldRedo = std::move(m_redo);
  const int oldRows = m_totalRows;
  const int oldRowsValid = m_rowsValid;
  const bool oldModified = m_modified;
  const int oldCode = m_loadedCode;
  const bool repaint = m_repaint;
  const int oldWidth = m_owner->m_wrapWidth;
  const auto restore = [&] {
    Clear();
    m_lines = std::move(oldLines);
    m_store.Swap(oldStore);
    m_undo = std::move(oldUndo);
    m_redo = std::move(oldRedo);
    m_totalRows = oldRows;
    m_rowsValid = oldRowsValid;
    m_modified = oldModified;
    m_loadedCode = oldCode;
    m_repaint = repaint;
    m_owner->m_wrapWidth = oldWidth;
  };
  try {
    Clear();
    // Failure to make the first line restores the old text and reports FALSE.
    if (!InsertEmptyLine(0, LINEEND_CRLF)) {
      restore();
      return FALSE;
    }
    if (m_owner->m_cust.WrapMode == 0) m_owner->m_wrapWidth = 16;
    if (text && length > 0) {
      // The text goes in with repainting off. The insertion's record is then dropped, so the load
      // cannot be undone.
      m_repaint = false;
      InsertText(POINT{}, text, length);
      m_repaint = repaint;
      m_undo.clear();
    }
    // Every line is wrapped and the comments are scanned once the whole text is in.
    RewrapAll();
    RecalcComments();
  } catch (...) {
    restore();
    throw;
  }
  m_owner->Relayout(2);
  // Loading leaves the text unmodified, whatever the insertion set.
  m_modified = false;
  return TRUE;
}

BOOL CTextBuffer::FindString(const char* text, int direction, bool matchCase, POINT startView, POINT* foundStart,
                             POINT* foundEnd, bool skipFirst) {
  const int findLength = text ? static_cast<int>(std::strlen(text)) : 0;
  if (findLength == 0 || GetLineCount() == 0) return FALSE;
  // The search starts from the logical position at the view point. Matches are returned as view
  // points, with the end findLength bytes after the start.
  const POINT start = ViewToLogical(startView.x, startView.y, -1);
  auto found = [&](int x, int y) {
    *foundStart = LogicalToView(x, y);
    *foundEnd = LogicalToView(x + findLength, y);
    return TRUE;
  };
  if (direction) {
    for (int y = start.y; y < GetLineCount(); ++y) {
      const CLine* line = GetLine(y);
      const char* bytes = line->GetText();
      // A match may begin exactly at the start point, unless skipFirst excludes that one spot.
      int x = y == start.y ? start.x : 0;
      while (x + findLength <= line->GetLength()) {
        if (!(skipFirst && y == start.y && x == start.x) && MatchAt(bytes, line->GetLength(), x, text, findLength, matchCase))
          return found(x, y);
        x += SjisStrictCharLength(bytes, x, line->GetLength());
      }
    }
  } else {
    std::vector<int> starts;
    for (int y = start.y; y >= 0; --y) {
      const CLine* line = GetLine(y);
      const char* bytes = line->GetText();
      const int length = line->GetLength();
      // A match may begin at start.x or earlier, as long as findLength bytes fit. A line shorter
      // than the text gives a negative bound and no candidates.
      const int from = y == start.y ? std::min<int>(start.x, length - findLength) : length - findLength;
      starts.clear();
      // Character starts are collected from the line's start, since SJIS cannot be read backward
      // reliably. They are then tried from the last to the first.
      for (int x = 0; x <= from; x += SjisStrictCharLength(bytes, x, length)) starts.push_back(x);
      for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        if (skipFirst && y == start.y && *it == start.x) continue;
        if (MatchAt(bytes, length, *it, text, findLength, matchCase)) return found(*it, y);
      }
    }
  }
  return FALSE;
}

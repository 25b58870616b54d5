// Undo and redo: every edit leaves a record; replay runs the inverse edit through the ordinary
// operations, which record their own inverse on the other list.
#include <algorithm>

#include "control/CEditCore.h"
#include "control/CTextBuffer.h"
#include "platform/base/ScopedValue.h"

void CTextBuffer::AddUndoRecord(int startColumn, int startLine, int endColumn, int endLine, std::uint32_t kind, int aux,
                                const CRefString& text, const CRefString& lineEnds) {
  CUndoRecord record;
  record.startColumn = startColumn;
  record.startLine = startLine;
  record.kind = kind | (m_modified ? UNDO_WAS_MODIFIED : 0) | (m_group ? UNDO_GROUPED : 0);
  if ((kind & UNDO_KIND_MASK) <= UNDO_DELETE) {
    record.endColumnOrChar = aux;
  } else {
    record.endColumnOrChar = endColumn;
    record.endLine = endLine;
  }
  record.text = text;
  record.lineEnds = lineEnds;
  if (m_inUndo) {
    m_redo.push_back(std::move(record));
    return;
  }
  if (!m_inRedo) m_redo.clear();
  m_undo.push_back(std::move(record));
}

POINT CTextBuffer::ReplayRecord(CUndoRecord& record) {
  const POINT start{record.startColumn, record.startLine};
  switch (record.Kind()) {
    case UNDO_CHAR_INSERTED:
      return DeleteCharBefore(start);
    case UNDO_BACKSPACE:
    case UNDO_DELETE: {
      int lineEnd = LINEEND_CRLF;
      if (record.kind & UNDO_LINEEND_CR) lineEnd = LINEEND_CR;
      if (record.kind & UNDO_LINEEND_LF) lineEnd = LINEEND_LF;
      return InsertChar(start, static_cast<UINT>(record.endColumnOrChar), lineEnd);
    }
    case UNDO_TEXT_INSERTED:
      return DeleteRange(start, POINT{record.endColumnOrChar, record.endLine});
    case UNDO_TEXT_DELETED:
      return InsertRun(start, record.text, record.text.GetLength(), record.lineEnds);
    case UNDO_INDENTED: {
      const size_t taken = m_redo.size();
      try {
        return Unindent(start, POINT{record.endColumnOrChar, record.endLine});
      } catch (...) {
        // The lines unindented before the failure have their records on the redo list: this record
        // keeps only the lines after them, so that the lists still say what the text is.
        if (m_redo.size() != taken) record.startLine = m_redo.back().startLine + 1;
        throw;
      }
    }
    default:
      return start;
  }
}

POINT CTextBuffer::UndoRedo(bool redo, POINT caret) {
  std::vector<CUndoRecord>& list = redo ? m_redo : m_undo;
  if (list.empty()) return caret;
  // A replay that throws (memory) leaves the flags as they were, the record it did not replay on its
  // list, and the records replayed before it on the other one: the text is still what the two lists
  // say, and the step can be taken again.
  const bool repaint = m_repaint;
  int grouped = 0;
  bool wasModified = false;
  try {
    const ScopedValue<bool> replaying(redo ? m_inRedo : m_inUndo, true);
    const ScopedValue<bool> grouping(m_group, false);
    for (;;) {
      if (list.empty()) break;
      const bool isGrouped = (list.back().kind & UNDO_GROUPED) != 0;
      if (isGrouped) {
        m_repaint = false;
        if (++grouped == 4) m_owner->BeginWaitCursor();
      }
      // Room for the inverse record first: an edit that went in is never left without its record.
      std::vector<CUndoRecord>& other = redo ? m_undo : m_redo;
      if (other.size() == other.capacity()) other.reserve(other.size() * 2 + 1);
      caret = ReplayRecord(list.back());
      wasModified = (list.back().kind & UNDO_WAS_MODIFIED) != 0;
      list.pop_back();
      m_group = true;
      if (!isGrouped) break;
    }
  } catch (...) {
    m_repaint = repaint;
    if (grouped >= 4) m_owner->EndWaitCursor();
    throw;
  }
  m_repaint = repaint;
  if (grouped > 0 && repaint) m_owner->Relayout(0);
  SetModified(wasModified);
  if (grouped >= 4) m_owner->EndWaitCursor();
  return caret;
}

void CTextBuffer::MarkRecordsModified() {
  for (CUndoRecord& record : m_undo) record.kind |= UNDO_WAS_MODIFIED;
  for (CUndoRecord& record : m_redo) record.kind |= UNDO_WAS_MODIFIED;
}


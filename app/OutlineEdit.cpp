#include "app/OutlineEdit.h"

#include "app/CKestavonDoc.h"
#include "model/CTreeUndo.h"

OutlineEdit::OutlineEdit(CKestavonDoc& doc, Kind kind)
    : m_doc(doc), m_kind(kind), m_nUncaught(std::uncaught_exceptions()) {
  m_pOuter = doc.m_pOpenEdit;
  if (m_pOuter) return;
  // What was typed goes into the item first, so that the state taken holds it and undo keeps it.
  if (kind == kUndoable) doc.CommitTextArea();
  if (kind != kNoUndoStep) m_before = std::make_unique<CTreeUndo>(doc.m_tree, doc.m_nCurTree);
  m_nRevision = doc.m_tree.GetRevision();
  doc.m_pOpenEdit = this;
  doc.m_bViewsTold = false;
}

OutlineEdit::~OutlineEdit() noexcept(false) {
  if (std::uncaught_exceptions() > m_nUncaught)
    EndUnwinding();
  else
    End();
}

ATREE& OutlineEdit::Tree() const { return m_doc.m_tree; }

bool OutlineEdit::SeeChange() {
  if (!m_bChanged && (m_bDone || m_doc.m_tree.GetRevision() != m_nRevision)) {
    m_bChanged = true;
    m_doc.SetModifiedFlag(TRUE);
  }
  return m_bChanged;
}

void OutlineEdit::LeaveUndoStep() {
  if (m_pOuter) {
    m_pOuter->LeaveUndoStep();
  } else {
    m_bLeaveStep = true;
  }
}

void OutlineEdit::CountAsDone() {
  if (m_pOuter) {
    m_pOuter->CountAsDone();
    return;
  }
  m_bDone = true;
  SeeChange();
}

bool OutlineEdit::Close() {
  if (!m_bOpen) return false;
  m_bOpen = false;
  if (m_pOuter) return false;
  m_doc.m_pOpenEdit = nullptr;
  if (m_bDone || m_doc.m_tree.GetRevision() != m_nRevision) m_bChanged = true;
  if (!m_bChanged && !m_bLeaveStep) return false;
  if (m_before) {
    m_doc.m_undo.Push(std::move(m_before));
    // Another step ends the one the typing keeps open across auto-saves.
    m_doc.m_bTypingStepOpen = false;
  } else if (m_bChanged && m_doc.m_undo.IsAtSavePoint()) {
    // The present state changed where the history's position stood for the saved one: undo and
    // redo coming back to this position must not call the document unchanged.
    m_doc.m_undo.ForgetSavePoint();
  }
  return m_bChanged;
}

void OutlineEdit::End() {
  if (!Close()) return;
  try {
    m_doc.SetModifiedFlag(TRUE);
    if (m_kind == kUndoable && !m_doc.m_bViewsTold) m_doc.UpdateAllViews(nullptr, CKestavonDoc::kHintOutlineChanged);
  } catch (...) {
    RebuildRows();
    throw;
  }
}

void OutlineEdit::EndUnwinding() noexcept {
  // A command that fails before it changed anything leaves nothing behind, not even the step it
  // asked to leave: undo would step back over nothing.
  m_bLeaveStep = false;
  if (!Close()) return;
  // The modified flag is set before the title shows it: a title that cannot be made leaves the flag.
  try {
    m_doc.SetModifiedFlag(TRUE);
  } catch (...) {
  }
  RebuildRows();
}

void OutlineEdit::RebuildRows() noexcept {
  try {
    m_doc.m_tree.MakeTreeData();
    m_doc.RefillTreeViews(-1);
  } catch (...) {
    // The exception already on its way is the one its user is told of.
  }
}

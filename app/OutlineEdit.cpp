#include "app/OutlineEdit.h"

#include "app/CKestavonDoc.h"
#include "model/CTreeUndo.h"

OutlineEdit::OutlineEdit(CKestavonDoc& doc, Kind kind) : m_doc(doc), m_kind(kind) {
  if (kind == kViewState) return;
  m_pOuter = doc.m_pOpenEdit;
  if (m_pOuter) return;
  // What was typed goes into the item first, so that the state taken holds it and undo keeps it.
  if (kind == kUndoable) doc.CommitTextArea();
  if (kind != kNoUndoStep) m_before = std::make_unique<CTreeUndo>(doc.m_tree, doc.m_nCurTree);
  if (kind == kNoUndoStep) m_itemsBefore = std::make_unique<CDirDataArray>(doc.m_tree.GetItems());
  doc.m_pOpenEdit = this;
  doc.m_bViewsTold = false;
}

OutlineEdit::~OutlineEdit() { End(); }

ATREE& OutlineEdit::Tree() const { return m_doc.m_tree; }

void OutlineEdit::Changed() {
  if (m_kind == kViewState) return;
  if (m_pOuter) {
    m_pOuter->Changed();
    return;
  }
  // At once: the title shows the change while the command goes on with its dialogs.
  if (!m_bChanged) m_doc.SetModifiedFlag(TRUE);
  m_bChanged = true;
}

void OutlineEdit::LeaveUndoStep() {
  if (m_pOuter) {
    m_pOuter->LeaveUndoStep();
  } else {
    m_bLeaveStep = true;
  }
}

void OutlineEdit::End() {
  if (!m_bOpen) return;
  m_bOpen = false;
  if (m_kind == kViewState || m_pOuter) return;
  m_doc.m_pOpenEdit = nullptr;
  if (m_bChanged && m_itemsBefore) {
    const CDirDataArray::Difference items = m_doc.m_tree.GetItems().DifferenceFrom(*m_itemsBefore);
    if (items.first == items.oldEnd && items.first == items.end) m_doc.m_undo.ForgetSavePoint();
  }
  m_itemsBefore.reset();
  if (!m_bChanged && !m_bLeaveStep) return;
  if (m_before) m_doc.m_undo.Push(std::move(m_before));
  if (!m_bChanged) return;
  if (m_kind == kUndoable && !m_doc.m_bViewsTold) m_doc.UpdateAllViews(nullptr, CKestavonDoc::kHintOutlineChanged);
}

#include "app/OptionsEdit.h"

#include "app/CKestavonDoc.h"

OptionsEdit::OptionsEdit(CKestavonDoc& doc) : m_doc(doc), m_nRevision(doc.m_tree.GetRevision()) {}

OptionsEdit::~OptionsEdit() { End(); }

CDocProperties& OptionsEdit::Properties() {
  CDocProperties& properties = m_doc.m_tree.EditProperties();
  MarkChanged();
  return properties;
}

CShoStrArray& OptionsEdit::HeadingStyles() {
  CShoStrArray& styles = m_doc.m_tree.EditShoStr();
  MarkChanged();
  return styles;
}

void OptionsEdit::SetNumberStruck(int on) const { m_doc.m_tree.SetNumberStruck(on); }

void OptionsEdit::MarkChanged() {
  if (m_bMarked) return;
  m_bMarked = true;
  m_doc.m_undo.ForgetSavePoint();
  m_doc.SetModifiedFlag(TRUE);
}

void OptionsEdit::End() {
  if (!m_bOpen) return;
  m_bOpen = false;
  if (m_doc.m_tree.GetRevision() != m_nRevision) MarkChanged();
}

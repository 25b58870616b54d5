/*
 * The scope copies the properties and styles only when first asked for them and writes back only
 * those copies at End. It marks the document modified when the tree's revision has moved since
 * construction.
 */
#include "app/OptionsEdit.h"

#include "app/CKestavonDoc.h"

OptionsEdit::OptionsEdit(CKestavonDoc& doc)
    : m_doc(doc), m_nRevision(doc.m_tree.GetRevision()), m_nUncaught(std::uncaught_exceptions()) {}

OptionsEdit::~OptionsEdit() noexcept(false) {
  // If no more exceptions are on their way than at opening, the scope ends normally and stores its
  // copies.
  if (std::uncaught_exceptions() <= m_nUncaught) {
    End();
    return;
  }
  // While unwinding, the copies are dropped, but SetNumberStruck may already have moved the
  // revision.
  if (!m_bOpen || m_doc.m_tree.GetRevision() == m_nRevision) return;
  m_doc.m_undo.ForgetSavePoint();
  // The flag is set before the title shows it: a title that cannot be made leaves the flag.
  try {
    m_doc.SetModifiedFlag(TRUE);
  } catch (...) {
  }
}

CDocProperties& OptionsEdit::Properties() {
  if (!m_properties) m_properties.emplace(m_doc.m_tree.GetProperties());
  return *m_properties;
}

CShoStrArray& OptionsEdit::HeadingStyles() {
  if (!m_styles) m_styles.emplace(m_doc.m_tree.GetShoStr());
  return *m_styles;
}

void OptionsEdit::SetNumberStruck(int on) const { m_doc.m_tree.SetNumberStruck(on); }

void OptionsEdit::End() {
  if (!m_bOpen) return;
  m_bOpen = false;
  ATREE& tree = m_doc.m_tree;
  if (m_properties) tree.SetProperties(*m_properties);
  if (m_styles) tree.SetShoStr(*m_styles);
  if (tree.GetRevision() == m_nRevision) return;
  m_doc.m_undo.ForgetSavePoint();
  m_doc.SetModifiedFlag(TRUE);
}

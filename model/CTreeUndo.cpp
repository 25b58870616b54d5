/*
 * Keeps an items-only copy of the outline and its tree index for Restore.
 */
#include "model/CTreeUndo.h"

CTreeUndo::CTreeUndo(const ATREE& model, int treeIndex)
    : m_model(model, ATREE::ItemsOnly()), m_nTreeIndex(treeIndex) {}

void CTreeUndo::Restore(ATREE& model, int& treeIndex) const {
  model.Restore(m_model);
  treeIndex = m_nTreeIndex;
}

#pragma once
// An undo snapshot of a whole outline and its current tree index. The copy shares every item with
// the model it was taken from until one side changes it, and keeps no rows: restoring updates the
// model's rows where the items differ.
#include "foundation/CUndoStack.h"
#include "model/ATREE.h"

class CTreeUndo : public CPelkoUndoUnit {
 public:
  CTreeUndo(const ATREE& model, int treeIndex);
  // Copies what the stored model holds of the undo history into the given one (ATREE::Restore; the
  // unit keeps its copy) and gives back the index.
  void Restore(ATREE& model, int& treeIndex) const;

 private:
  ATREE m_model;
  int m_nTreeIndex;
};

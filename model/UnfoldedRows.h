#pragma once
// The outline's rows as they would be with every item unfolded, read item by item from the outline
// as it stands: the outputs that follow the rows write folded items too (heading numbers of form 0
// are the rows', and a check filter leaves out only the trees it filters, never what a fold
// hides), and they read only the items they write, never a copy of the whole outline. Where the
// rows show every item up to one, or folds hide only whole subtrees, the rows answer for the items
// they show and the numbers of hidden items are counted on from the last row before them;
// elsewhere from the last row before the first hidden item, as the unfolded rows would count them.
// The outline must not change while it is read.
#include <vector>

#include "model/OutlineRows.h"
#include "platform/base/CString.h"

class ATREE;

class UnfoldedRows {
 public:
  explicit UnfoldedRows(const ATREE& tree) : m_tree(tree) {}

  // Whether the item would have a row: the check filter lets it have one.
  bool HasRow(int item) const;
  // Makes now what is otherwise made when first asked for, so that this object, and copies of it
  // made after, can be asked on threads of their own (each copy on one thread).
  void Prepare() const;
  // The heading number the item's row would show; empty when it would show none. Items asked for
  // in ascending order are counted in one walk.
  CString GetNumber(int item);
  // Whether the rows show every item up to and including this one in its own row: their numbers
  // are then read from the rows, with no walk.
  bool ShowsAllUpTo(int item) const;
  // The walk made to stand before item, with the counters as counting every item before it that
  // has a row leaves them: a thread that numbers one run of items among others walks that run
  // alone, not every item from the last row before it.
  void StartWalkAt(int item, const OutlineRows::HeadingCounters& counters);

 private:
  // Whether every row's number is the one the unfolded rows give it.
  bool RowsCountAsUnfolded() const;
  // The last item at or before this one that has a row.
  int LastRowAtOrBefore(int item) const;
  // The counters as they stand before item, counted on from the item from (-1: from the rows
  // as far as they show every item), and the next item the walk counts.
  void StartWalk(int item, int from);

  const ATREE& m_tree;
  mutable std::vector<char> m_admitted;  // by the check filter; made when first asked for
  OutlineRows::HeadingCounters m_counters;
  int m_nNext = -1;  // the next item the walk counts; -1 before the walk starts
};

#include "model/UnfoldedOutline.h"

#include "model/ATREE.h"

ATREE UnfoldedCopy(const ATREE& outline) {
  ATREE copy(outline);
  const int count = copy.GetDirDataCount();
  // The top item's own flag is no fold: the unfolding starts below it.
  int folded = 1;
  while (folded < count && copy.GetView(folded) == 1) ++folded;
  if (folded < count) {
    copy.ExpandAll(0);
  } else {
    // Nothing to unfold: the rows need only be current, which they are unless the outline was
    // changed without its rows brought up to date.
    copy.UpdateRows();
  }
  return copy;
}

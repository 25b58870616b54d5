#pragma once
// The outline as the exports that follow the rows read it: every item unfolded, so that each has a
// row (heading numbers of form 0 are the rows', and a check filter leaves out only the trees it
// filters, never what a fold hides). The document's outline is never changed for an export: the
// unfolding is done on a copy, which shares every item the unfolding leaves as it is.
class ATREE;

// The copy, with every item shown and its rows as a rebuild gives them.
ATREE UnfoldedCopy(const ATREE& outline);

#pragma once
// The tree pane's text copy as the text output writes it, with the text-output options that the
// settings hold when the text is made.
#include "treeview/OutlineTextOutput.h"

class OutlineTextBuilder : public IOutlineTextOutput {
 public:
  CString MakeOutlineText(const ATREE& tree, const std::vector<int>& items, BOOL html) override;
};

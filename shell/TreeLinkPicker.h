#pragma once
// The text pane's tree link command picks its tree in the tree picker of the tree pane, a layer
// beside it; the program installs this as Seam<ITreePicker>.
#include "textarea/TextPaneTools.h"

class CTreePicker : public ITreePicker {
 public:
  BOOL PickTree(wxWindow* parent, const ATREE& tree, int& item) override;
};

#pragma once
// The trees of an outline as the tree list of a picker dialog: one row per tree that unfolded trees
// show, indented by its level, with a button that folds and unfolds it, the picture of its marks,
// a tick box where the picker ticks trees, and its title. The list starts unfolded where the
// outline shows trees. Nothing is made per tree but a few numbers, and only the rows in view are
// drawn, so that an outline of a million trees comes up as soon as a short one. The outline must
// not change while the list shows it.
#include <wx/vlbox.h>

#include <memory>
#include <vector>

class ATREE;
class wxImageList;

class OutlinePickerList : public wxVListBox {
 public:
  OutlinePickerList(wxWindow* parent, wxWindowID id, bool tickBoxes);
  ~OutlinePickerList() override;

  // Shows the trees of the top item's outline.
  void Fill(const ATREE& tree);
  // The tree of the selected row; -1 when none.
  int GetSelectedIndex() const;
  // Unfolds the tree's ancestors, selects its row and scrolls it into view.
  void SelectIndex(int item);

  bool HasChildren(int item) const;
  bool IsExpanded(int item) const;
  // Shows or hides the tree's children (and the rows its unfolded descendants show).
  void SetExpanded(int item, bool expanded);
  // The trees of the rows shown, top down.
  const std::vector<int>& GetShownItems() const { return m_rows; }
  // The row of a tree; -1 when it is not shown.
  int RowOf(int item) const;

  void SetCheck(int item, bool ticked);
  bool GetCheck(int item) const;

  // The picture of a tree: bit 0 it has children, 1 checked, 2 with a link, 3 struck through.
  static int GetItemImage(const ATREE& tree, int item);

  // Where a row's parts begin, from the row's left edge: the fold button's centre, the tick box
  // and the picture.
  int ButtonCentre(int item) const;
  int TickLeft(int item) const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  // The rows from the folding, keeping the selected tree selected.
  void Relist();
  bool Shows(int item) const { return item >= 0 && item < static_cast<int>(m_levels.size()); }

  const ATREE* m_tree = nullptr;
  bool m_bTickBoxes;
  int m_nRowHeight;
  std::vector<int> m_levels;       // of each tree, below the top item
  std::vector<int> m_ends;         // the end of each tree's subtree
  std::vector<char> m_expanded;
  std::vector<char> m_ticked;
  std::vector<int> m_rows;  // the tree of each row
  std::unique_ptr<wxImageList> m_images;
  std::unique_ptr<wxImageList> m_ticks;
};

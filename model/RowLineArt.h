#pragma once
// The line art of every row of a rebuild, as a plain reading of the shown rows' paths gives it: a
// row draws, level by level, the parts it shares with the row above as columns and a branch (the
// last under its parent where no row below goes on under that parent), and the rest as titles.
// Read so, each row would look ahead over a whole branch for each of its levels, and a large
// outline would hold every part of every path at once. Here it costs what the rows hold, whatever
// the outline's shape: a path that leaves out its top item's title, skips a level or is not its
// parent's costs its own row a little more, not the rows around it.
//
// A row meets the row above in the count of leading parts they share; where every later part
// differs, as it does for nearly every row of any outline, the row draws one piece per shared part
// but its own last one (its depth): columns, then the branch at its depth, then its other parts as
// titles. Whether the piece at a depth goes on is whether the first row below at that depth or
// shallower stands at exactly that depth; one backward pass over the depths answers it for every
// row, keeping the depths that go on as a set. A row takes the columns of the row above, which its
// parent passed down, and only the answers the row above cannot give are kept for it: its branch,
// the columns of levels it skips, and all of a row whose parts match the row above again after a
// difference, which is read part by part.
#include <string_view>
#include <vector>

#include "model/CTreeData.h"

class CDirData;

class RowLineArt {
 public:
  // The rows show the items rowItems (row 0 the top item) of items; levels are the items' levels.
  RowLineArt(const std::vector<const CDirData*>& items, const std::vector<int>& rowItems,
             const std::vector<int>& levels);

  // How the row (from 1) meets the row above. Rows are measured one by one, each on its own, so
  // that several threads may measure rows that are not the same at once.
  void Measure(int row);
  // One pass from the last row up, once every row was measured: each row's branch, the answers
  // kept for rows, cut into runs of titles of at least perThread rows (or one for fewer rows).
  void Answer(int perThread);
  // The titles of rows [1, end of rowItems) into rows, once answered; the runs are shared among
  // threads.
  void WriteTitles(std::vector<CTreeData>& rows) const;

 private:
  struct Shape {
    int depth = 0;        // the pieces the row draws
    bool odd = false;     // a part matches the row above again after a difference
    bool goesOn = false;  // the branch at its depth goes on below
  };
  // The answers kept for a row: whether the piece at each of the depths (from, to] goes on.
  struct Kept {
    int row;
    int from;
    int offset;  // into m_keptBits
  };

  // Asks for the item and the path of rows a little further on, which a walk over the rows meets
  // next.
  void PrefetchAhead(int row) const;
  std::string_view PathOf(int row) const;
  int PartsOf(int row) const { return m_levels[static_cast<size_t>(m_rowItems[static_cast<size_t>(row)])] + 1; }
  // What the row above leaves the row to take: the depths whose answers it knows.
  int KnownAbove(int row) const;
  bool StartsRun(int row) const { return (row - 1) % m_runRows == 0; }
  // Whether each part of the row matches the row above's part at the same place.
  std::vector<char> SameParts(int row) const;
  void WriteRun(std::vector<CTreeData>& rows, int begin, int end) const;

  const std::vector<const CDirData*>& m_items;
  const std::vector<int>& m_rowItems;
  const std::vector<int>& m_levels;
  std::vector<Shape> m_shapes;
  std::vector<Kept> m_kept;  // ascending by row
  std::vector<char> m_keptBits;
  int m_runs = 0;
  int m_runRows = 1;  // a run of titles starts at row 1 and every m_runRows rows after it
};

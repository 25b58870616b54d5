// The display rows: one row per shown item, titled with line-art pieces that draw the tree, with
// fold state and heading number, and a sentinel row at the end.
#include "model/OutlineRows.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ParallelRuns.h"
#include "foundation/ShortBytes.h"
#include "model/ATREE.h"
#include "model/RowLineArt.h"
#include "model/RowTitleBuild.h"

namespace {

// Rows a rebuild leaves room for beyond an eighth more than it makes.
constexpr size_t kSpareRows = 64;

// An empty title as a part: a byte no title holds, so that it equals only another empty title and
// is never taken for the padding after a row's parts. It draws as nothing.
constexpr std::string_view kEmptyTitle = "\x01";

// The title parts of every row's path, in one flat table: row r has parts [start[r], start[r+1]),
// one per level, an empty title as kEmptyTitle (an item without a title is drawn as its line art,
// not with the title before it). Part k of a row beyond its own parts reads as empty, like the
// padding of a fixed-width table.
class TitleParts {
 public:
  // Titles are short: one pass over the bytes beats a library search per title.
  void AddRow(std::string_view path) {
    m_start.push_back(static_cast<int>(m_parts.size()));
    size_t begin = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
      if (i < path.size() && path[i] != '\x01') continue;
      m_parts.push_back(i > begin ? path.substr(begin, i - begin) : kEmptyTitle);
      begin = i + 1;
    }
  }
  void Finish() { m_start.push_back(static_cast<int>(m_parts.size())); }
  int Rows() const { return static_cast<int>(m_start.size()) - 1; }
  // Asked for many times per row: kept inline wherever they are called.
  [[gnu::always_inline]] int Count(int row) const { return row < Rows() ? m_start[row + 1] - m_start[row] : 0; }
  [[gnu::always_inline]] std::string_view Part(int row, int k) const {
    return k < Count(row) ? m_parts[static_cast<size_t>(m_start[row] + k)] : std::string_view();
  }
  int Offset(int row) const { return m_start[row]; }

 private:
  std::vector<std::string_view> m_parts;
  std::vector<int> m_start;
};

// Whether the branch at position k + 1 of row r is the last under its parent at position k. The
// answer is decided by the first following row that does not continue (same parts at k and k + 1
// and a part at k + 2); that row is found for every (row, position) in one backward pass.
class LastAtLevel {
 public:
  explicit LastAtLevel(const TitleParts& parts) : m_parts(parts) {
    const int rows = parts.Rows();
    m_stop.resize(static_cast<size_t>(parts.Offset(rows)));
    for (int j = rows - 1; j >= 0; --j) {
      for (int k = 0; k < parts.Count(j); ++k) {
        int stop = j;
        if (!parts.Part(j, k + 2).empty()) stop = SameKey(j + 1, j, k) ? Stop(j + 1, k) : j + 1;
        m_stop[static_cast<size_t>(parts.Offset(j) + k)] = stop;
      }
    }
  }

  bool IsLast(int r, int k) const {
    const int j = SameKey(r + 1, r, k) ? Stop(r + 1, k) : r + 1;
    if (!SameBytes(m_parts.Part(j, k), m_parts.Part(r, k))) return true;
    if (m_parts.Part(j, k + 1).empty()) return true;
    return false;  // another child of the same parent, or a sibling with the same title
  }

 private:
  bool SameKey(int j, int r, int k) const {
    return SameBytes(m_parts.Part(j, k), m_parts.Part(r, k)) && SameBytes(m_parts.Part(j, k + 1), m_parts.Part(r, k + 1));
  }
  // The first row from j on that stops a walk continuing row j's parts at k and k + 1.
  int Stop(int j, int k) const {
    if (j >= m_parts.Rows() || k >= m_parts.Count(j)) return j;
    return m_stop[static_cast<size_t>(m_parts.Offset(j) + k)];
  }

  const TitleParts& m_parts;
  std::vector<int> m_stop;
};

// A row as a default one, but with the memory of its title kept for what is written next.
void ClearRow(CTreeData& row) {
  RowTitle title = std::move(row.m_title);
  row = CTreeData();
  row.m_title = std::move(title);
}

void AppendRowPart(TitleBuild& title, const TitleParts& parts, const LastAtLevel& last, int r, int k) {
  const std::string_view part = parts.Part(r, k);
  const std::string_view next = parts.Part(r, k + 1);
  if (SameBytes(part, parts.Part(r - 1, k)) && !next.empty()) {
    if (SameBytes(next, parts.Part(r - 1, k + 1)) && !parts.Part(r, k + 2).empty()) {
      title.AddPiece(last.IsLast(r, k) ? RowTitle::kColumnEmpty : RowTitle::kColumnPass);
    } else {
      title.AddPiece(last.IsLast(r, k) ? RowTitle::kBranchLast : RowTitle::kBranch);
    }
  } else {
    title.AddPart(part == kEmptyTitle ? std::string_view() : part, next.empty());
  }
}

// The titles of rows [first, end): row r reads part row r - partShift of the tables from part
// fromPart on, after the line art of the columns left of them. Each title depends on the tables
// alone, and they are most of a large rebuild's work: a long run of rows is shared among threads.
void AppendRowTitles(std::vector<CTreeData>& rows, int first, int end, int partShift, int fromPart,
                     const TitlePrefix& prefix, const TitleParts& parts, const LastAtLevel& last, int perThread) {
  ParallelRuns(first, end, perThread, [&](int begin, int stop) {
    TitleBuild built;
    for (int r = begin; r < stop; ++r) {
      built.Start(prefix);
      const int part = r - partShift;
      for (int k = fromPart; k < parts.Count(part); ++k) AppendRowPart(built, parts, last, part, k);
      built.WriteTo(rows[static_cast<size_t>(r)].m_title);
    }
  });
}

// A walk over the items in document order meets each item and then its path through two pointers
// in turn; on a large outline each is a cache miss. Asked for at two distances ahead, they arrive
// while the walk works on the items before.
constexpr size_t kItemAhead = 16, kValueAhead = 8;

void PrefetchItem(const std::vector<const CDirData*>& items, size_t i) {
  if (i >= items.size()) return;
  // What the rows read of an item (all but its times) lies within the line it starts in and the
  // next one.
  constexpr int kCacheLine = 64;
  const auto* item = reinterpret_cast<const char*>(items[i]);
  __builtin_prefetch(item);
  __builtin_prefetch(item + kCacheLine);
}

void PrefetchPathsAhead(const std::vector<const CDirData*>& items, size_t i) {
  PrefetchItem(items, i + kItemAhead);
  if (i + kValueAhead < items.size()) items[i + kValueAhead]->m_strPath.Prefetch();
}

// The heading counters of a row pass. Every counter past deepest is zero, so that a row clears
// only the deeper counters a row before it may have used, not all of them.
struct RowCounters {
  int* value;
  int deepest;
};

bool IsPathBelowOrAt(std::string_view path, std::string_view top) {
  return path.size() >= top.size() && path.compare(0, top.size(), top) == 0 &&
         (path.size() == top.size() || path[top.size()] == '\x01');
}

// Whether every title of the path is non-empty, so that its parts are its levels.
bool HasNoEmptyTitle(std::string_view path) {
  return !path.empty() && path.front() != '\x01' && path.back() != '\x01' && path.find("\x01\x01") == std::string_view::npos;
}

// Narrows shown, which holds whether each item is unfolded, to the items the check filter admits.
void FilterShown(const ATREE& tree, const std::vector<int>& levels, std::vector<char>& shown) {
  if (tree.GetCheckFilter() == 0) return;
  const int n = tree.GetDirDataCount();
  std::vector<char> admitted(static_cast<size_t>(n), 1);
  auto checked = [&tree](int i) { return (tree.GetDirData(i)->m_nStatus & 1) != 0; };
  if (tree.GetCheckFilter() == 1) {
    // An item is admitted when it or one of its descendants is checked.
    std::fill(admitted.begin(), admitted.end(), 0);
    std::vector<int> ancestors;
    for (int i = 0; i < n; ++i) {
      while (!ancestors.empty() && levels[static_cast<size_t>(ancestors.back())] >= levels[static_cast<size_t>(i)]) {
        ancestors.pop_back();
      }
      if (checked(i)) {
        admitted[static_cast<size_t>(i)] = 1;
        for (auto it = ancestors.rbegin(); it != ancestors.rend() && !admitted[static_cast<size_t>(*it)]; ++it) {
          admitted[static_cast<size_t>(*it)] = 1;
        }
      }
      ancestors.push_back(i);
    }
  } else if (tree.GetCheckFilter() == 2) {
    // An item is admitted when neither it nor an ancestor (its parent chain up to the root) is checked.
    std::vector<char> inChecked(static_cast<size_t>(n));
    std::vector<int> lastAtLevel;
    for (int i = 0; i < n; ++i) {
      const int level = levels[static_cast<size_t>(i)];
      int parent = 0;
      if (level > 0 && level - 1 < static_cast<int>(lastAtLevel.size())) parent = lastAtLevel[static_cast<size_t>(level - 1)];
      inChecked[static_cast<size_t>(i)] = checked(i) || (i != 0 && inChecked[static_cast<size_t>(parent)]);
      admitted[static_cast<size_t>(i)] = !inChecked[static_cast<size_t>(i)];
      if (static_cast<int>(lastAtLevel.size()) <= level) lastAtLevel.resize(static_cast<size_t>(level) + 1, 0);
      lastAtLevel[static_cast<size_t>(level)] = i;
    }
  }
  for (int i = 0; i < n; ++i) shown[static_cast<size_t>(i)] = shown[static_cast<size_t>(i)] && admitted[static_cast<size_t>(i)];
}

// A row's step of the counters, at the level, for an item with the status: true when the row is
// numbered, with the number FormatNumber(level - 1, counters) then. A level beyond the counters is
// numbered never and leaves them alone.
bool CountRow(const ATREE& tree, int level, int status, RowCounters& counters) {
  const int c = level - 1;
  if (c < 0 || c >= OutlineRows::kLevelCounters) return false;
  int* value = counters.value;
  if (counters.deepest > c) std::fill(value + c + 1, value + counters.deepest + 1, 0);
  counters.deepest = c;
  if ((status & (4 | 8)) != 0 || (!tree.GetNumberStruck() && (status & 2) != 0)) return false;
  ++value[c];
  return true;
}

// The heading number of a row at its level, advancing the counters; a level beyond the counters
// gets no number and leaves them alone. True when the row's number changed.
bool NumberRow(const ATREE& tree, CTreeData& row, RowCounters& counters) {
  const int c = row.m_nLevel - 1;
  if (c < 0 || c >= OutlineRows::kLevelCounters) return false;
  // The row's copy of its item's marks: reading the item would reach into memory the row pass
  // does not otherwise touch.
  const bool numbered = CountRow(tree, row.m_nLevel, row.m_nStatus, counters);
  return row.SetNumber(numbered, tree.GetShoStr(), counters.value);
}

// The counters as a pass over the rows stands before row rowStart, for the levels up to bound:
// each level's is the counter of the last row at that level that no row above it follows.
RowCounters CountersBefore(const std::vector<CTreeData>& rows, int rowStart, int bound, int* values) {
  RowCounters counters{values, std::min(bound - 1, OutlineRows::kLevelCounters - 1)};
  bound = std::min(bound, OutlineRows::kLevelCounters);
  for (int r = rowStart - 1; r >= 1 && bound > 0; --r) {
    const CTreeData& row = rows[static_cast<size_t>(r)];
    if (row.m_nLevel < 1 || row.m_nLevel > bound) continue;
    values[row.m_nLevel - 1] = row.m_nCounter;
    bound = row.m_nLevel - 1;
  }
  return counters;
}

// The fields of row that come from item i alone.
void FillFields(const CDirData& item, CTreeData& row, int i, int level, int fold) {
  row.m_nItem = i;
  row.m_nLevel = level;
  row.m_nFold = fold;
  row.SetHasLink(!item.m_strLink.IsEmpty());
  row.m_nStatus = item.m_nStatus;
  row.SetFlag1(item.m_nBookmark);
  row.SetFlag2(!item.GetText().IsEmpty());
  row.SetTreeColor(item.m_nIdDigit != 0, item.m_nIdHigh);
  row.SetMarkColor(item.m_nIdLow);
}

// The same, and its heading number from the counters.
void FillRow(const ATREE& tree, CTreeData& row, int i, int level, int fold, RowCounters& counters) {
  FillFields(*tree.GetDirData(i), row, i, level, fold);
  NumberRow(tree, row, counters);
}

// The fold of the item's row at the level: 0 without children, 1 folded, 2 unfolded.
int ItemFold(const ATREE& tree, int item, int level) {
  if (item + 1 >= tree.GetDirDataCount() || ATREE::LevelOf(tree.GetDirData(item + 1)->m_strPath) != level + 1) return 0;
  return tree.GetDirData(item + 1)->m_nView == 0 ? 1 : 2;
}

// The first item whose row a change under parent from first on rebuilds: the parent's child before
// the change when it has a row, else the parent's first child.
int RowWindowFirst(const ATREE& tree, int parent, int first) {
  if (first <= parent + 1) return parent + 1;
  const int level = ATREE::LevelOf(tree.GetDirData(parent)->m_strPath);
  int sibling = first - 1;
  while (sibling > parent && ATREE::LevelOf(tree.GetDirData(sibling)->m_strPath) != level + 1) --sibling;
  // Without a filter an item has a row exactly when it is shown.
  return sibling > parent && tree.GetDirData(sibling)->m_nView != 0 ? sibling : parent + 1;
}

// The end of a change under parent taken on past the descendants of the change's last items, which
// are unchanged but hang their line art on them: the rows after the change's window then start at
// the parent's children's level or above, and what the window changed ends within it.
int EndPastDeeperItems(const ATREE& tree, int parent, int end) {
  const int children = ATREE::LevelOf(tree.GetDirData(parent)->m_strPath) + 1;
  while (end < tree.GetDirDataCount() && ATREE::LevelOf(tree.GetDirData(end)->m_strPath) > children) ++end;
  return end;
}

// The deepest item whose subtree holds both items.
int CommonAncestor(const ATREE& tree, int a, int b) {
  if (a > b) std::swap(a, b);
  // The first ancestor of the later item at or before the earlier one holds both: subtrees are runs.
  while (b > a) b = ATREE::LevelOf(tree.GetDirData(b)->m_strPath) <= 1 ? 0 : tree.GetParent(b);
  return b;
}

}  // namespace

void OutlineRows::Rebuild(const ATREE& tree) {
  ++m_nGeneration;
  const int n = tree.GetDirDataCount();
  m_itemRows.assign(static_cast<size_t>(n), -1);
  if (n == 0) {
    m_rows.clear();
    m_unchanged.front = m_unchanged.back = 0;
    return;
  }

  // Each item's level and fold are its own: on a large outline they are read on every core.
  std::vector<const CDirData*> items;
  tree.GetAllDirData(items);
  std::vector<int> levels(static_cast<size_t>(n));
  std::vector<char> unfolded(static_cast<size_t>(n));
  ParallelRuns(0, n, m_titlesPerThread, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      PrefetchPathsAhead(items, static_cast<size_t>(i));
      levels[static_cast<size_t>(i)] = ATREE::LevelOf(items[static_cast<size_t>(i)]->m_strPath);
      unfolded[static_cast<size_t>(i)] = items[static_cast<size_t>(i)]->m_nView != 0;
    }
  });
  std::vector<char> shown = unfolded;
  FilterShown(tree, levels, shown);
  // The top item always has row 0; the sentinel row follows the rows of the items.
  std::vector<int> rowItems = {0};
  for (int i = 1; i < n; ++i) {
    if (!shown[static_cast<size_t>(i)]) continue;
    m_itemRows[static_cast<size_t>(i)] = static_cast<int>(rowItems.size());
    rowItems.push_back(i);
  }
  m_itemRows[0] = 0;
  auto fold = [&](int i) {
    if (i + 1 >= n || levels[static_cast<size_t>(i) + 1] != levels[static_cast<size_t>(i)] + 1) return 0;
    return unfolded[static_cast<size_t>(i) + 1] ? 2 : 1;
  };

  // The old rows are written over rather than freed and made again: their strings keep their
  // memory for the new ones.
  const size_t rowCount = rowItems.size() + 1;
  const size_t reused = std::min(rowCount, m_rows.size());
  for (size_t r = 0; r < reused; ++r) ClearRow(m_rows[r]);
  // Room for the rows that commands add later: an array that has to grow moves every row at once,
  // which on a large outline the user would wait for at the first new item. What is not written
  // takes no memory.
  if (m_rows.capacity() < rowCount) m_rows.reserve(rowCount + rowCount / 8 + kSpareRows);
  m_rows.resize(rowCount);

  const CDirData* root = items[0];
  CTreeData& top = m_rows[0];
  top.m_title.SetBytes(root->m_strPath.str());
  top.SetHasLink(!root->m_strLink.IsEmpty());
  top.m_nItem = 0;
  top.m_nLevel = levels[0];
  top.m_nStatus = root->m_nStatus;
  top.SetFlag1(root->m_nBookmark);
  top.m_nFold = fold(0);

  // What a row takes from its item, and how its path meets the row above's, is the row's own.
  const int rows = static_cast<int>(rowItems.size());
  RowLineArt art(items, rowItems, levels);
  ParallelRuns(1, rows, m_titlesPerThread, [&](int begin, int end) {
    for (int r = begin; r < end; ++r) {
      const int i = rowItems[static_cast<size_t>(r)];
      FillFields(*items[static_cast<size_t>(i)], m_rows[static_cast<size_t>(r)], i, levels[static_cast<size_t>(i)], fold(i));
      art.Measure(r);
    }
  });
  // The heading counters run on from row to row, over what the rows hold, and the line art's
  // answers from the last row up: two passes of one thread each, side by side on a large outline.
  std::fill(std::begin(m_counters.value), std::end(m_counters.value), 0);
  ParallelRuns(0, 2, rows > m_titlesPerThread ? 1 : 2, [&](int first, int last) {
    for (int pass = first; pass < last; ++pass) {
      if (pass == 0) {
        RowCounters counters{m_counters.value, 0};
        for (int r = 1; r < rows; ++r) NumberRow(tree, m_rows[static_cast<size_t>(r)], counters);
      } else {
        art.Answer(m_titlesPerThread);
      }
    }
  });
  art.WriteTitles(m_rows);
  m_rows.back().m_nItem = n;  // the sentinel row
  m_rows.back().m_title = RowTitle();
  m_unchanged.front = m_unchanged.back = 0;
  m_bCurrent = true;
  m_bPending = false;
}

void OutlineRows::Update(const ATREE& tree, const Change& change, bool rowsWereCurrent) {
  Update(tree, std::vector<Change>{change}, rowsWereCurrent);
}

void OutlineRows::UpdatePending(const ATREE& tree, const Change& change) {
  if (!HasPending() || change.delta != 0) {
    Rebuild(tree);
    return;
  }
  // Neither change moved what lies before its first item or after its end (the later one moved
  // nothing): together they changed what lies between the earlier first and the later end, below
  // the item that holds both.
  const Change& p = m_pending;
  const Change both{CommonAncestor(tree, p.parent, change.parent), std::min(p.first, change.first),
                    std::max(p.end, change.end), p.delta};
  Update(tree, both, true);
}

void OutlineRows::Refresh(const ATREE& tree) {
  if (m_bCurrent) return;
  if (m_bPending) {
    const Change pending = m_pending;
    Update(tree, pending, true);
    return;
  }
  Rebuild(tree);
}

// A change among the parent's descendants is rebuilt from the parent's child before it on: a row
// before that child looks at the change only through rows that stay, the line art left of the
// children's column is the parent's own, and the rows after the change keep their line art while
// their numbers are redone until the counters meet the old ones again. Changes whose windows meet
// are taken as one change under their common ancestor. Filters, rows gone stale before the change,
// empty titles and inconsistent folds take the full rebuild.
class OutlineRows::LocalUpdate {
 public:
  LocalUpdate(OutlineRows& owner, const ATREE& tree)
      : m_owner(owner), m_rows(owner.m_rows), m_itemRows(owner.m_itemRows), m_tree(tree), m_items(tree.GetDirDataCount()) {}

  // Brings the rows up to date after the changes; false where it cannot and only a rebuild can,
  // the rows then left half done.
  bool Run(const std::vector<Change>& changes, bool rowsWereCurrent) {
    if (!IsLocal(changes, rowsWereCurrent)) return false;
    JoinWindows(changes);
    if (!ReadWindows()) return false;
    PlaceRows();
    // The rows between the windows only moved; those after the last one moved as a whole.
    m_owner.NoteChanged(m_windows.front().rowStart, m_windows.back().rowEnd);
    // Each window in turn: its line art from the paths, its numbers from the rows before it, then
    // the numbers after it, which may run on into the next window.
    for (size_t k = 0; k < m_windows.size(); ++k) {
      if (!RedoWindow(k)) return false;
    }
    return true;
  }

 private:
  struct Window {
    Change change;
    int first;  // the first item rebuilt
    int rowStart;  // its old row, then its new one
    int rowEnd;  // the end of its old rows, then of its new ones
    // Levels and view flags of the items from first to the change's end, read in one walk; the
    // shown ones get rows, written over the old rows so that their strings keep their memory.
    std::vector<int> levels;
    std::vector<char> unfolded;
    std::vector<int> fresh;  // the items with a row
    // The fold of item i in the window, from the walk where its next item was read in it.
    int FoldOf(const ATREE& tree, int i, int level) const {
      if (i + 1 >= change.end) return ItemFold(tree, i, level);
      const size_t next = static_cast<size_t>(i + 1 - first);
      if (levels[next] != level + 1) return 0;
      return unfolded[next] ? 2 : 1;
    }
  };

  // Changes in ascending order, within the items, on rows that were current and unfiltered.
  bool IsLocal(const std::vector<Change>& changes, bool rowsWereCurrent) const {
    bool local = rowsWereCurrent && !changes.empty() && static_cast<int>(m_itemRows.size()) == m_items &&
                 m_tree.GetCheckFilter() == 0;
    for (size_t k = 0; local && k < changes.size(); ++k) {
      const Change& c = changes[k];
      local = c.parent >= 0 && c.parent < c.first && c.first <= c.end && c.end <= m_items &&
              (k == 0 || changes[k - 1].end <= c.first);
    }
    return local;
  }

  // One window per change, taken on past the deeper items after it; windows that meet, or where a
  // later change lies below an item of the window before, become one under their common ancestor.
  void JoinWindows(const std::vector<Change>& changes) {
    for (const Change& change : changes) {
      Change c = change;
      c.end = EndPastDeeperItems(m_tree, c.parent, c.end);
      int first = RowWindowFirst(m_tree, c.parent, c.first);
      while (!m_windows.empty()) {
        const Window& before = m_windows.back();
        if (first > before.change.end && !(c.parent >= before.first && c.parent < before.change.end)) break;
        const int parent = CommonAncestor(m_tree, before.change.parent, c.parent);
        c = {parent, before.change.first, EndPastDeeperItems(m_tree, parent, std::max(before.change.end, c.end)),
             before.change.delta + c.delta};
        m_windows.pop_back();
        first = RowWindowFirst(m_tree, c.parent, c.first);
      }
      m_windows.push_back({c, first, 0, 0, {}, {}, {}});
    }
  }

  // The old row of an old item, or of the first item after it with a row; the rows are in item
  // order and end with the sentinel.
  int OldRowOf(int oldItem) const {
    return static_cast<int>(std::lower_bound(m_rows.begin(), m_rows.end(), oldItem,
                                             [](const CTreeData& row, int item) { return row.m_nItem < item; }) -
                            m_rows.begin());
  }

  // The old rows of each window and the items it now holds, and how many rows the windows add;
  // false where that is more than they had and there is more than one window.
  bool ReadWindows() {
    int delta = 0;  // of the changes before the window
    for (Window& w : m_windows) {
      w.rowStart = OldRowOf(w.first - delta);
      delta += w.change.delta;
      w.rowEnd = OldRowOf(w.change.end - delta);
      const size_t items = static_cast<size_t>(w.change.end - w.first);
      w.levels.resize(items);
      w.unfolded.resize(items);
      for (int i = w.first; i < w.change.end; ++i) {
        const CDirData* d = m_tree.GetDirData(i);
        const size_t k = static_cast<size_t>(i - w.first);
        w.levels[k] = ATREE::LevelOf(d->m_strPath);
        w.unfolded[k] = d->m_nView != 0;
        if (w.unfolded[k]) w.fresh.push_back(i);
      }
      m_rowDelta += static_cast<int>(w.fresh.size()) - (w.rowEnd - w.rowStart);
      if (m_rowDelta > 0 && m_windows.size() > 1) return false;  // only a lone change grows the rows
    }
    return true;
  }

  // Each window gets as many rows as it shows items, each row cleared and set to its item and
  // level; the rows between the windows close up and follow their items, once for all windows.
  void PlaceRows() {
    if (m_rowDelta > 0) {
      Window& w = m_windows.front();
      m_rows.insert(m_rows.begin() + w.rowEnd, static_cast<size_t>(m_rowDelta), CTreeData());
      w.rowEnd += m_rowDelta;
    }
    int shift = 0;
    int delta = 0;
    const bool grown = m_rowDelta > 0;  // the rows after the window moved already
    auto moveRows = [&](int from, int to) {
      if (shift == 0 && delta == 0 && !grown) return;
      for (int r = from; r < to; ++r) {
        CTreeData& row = m_rows[static_cast<size_t>(r + shift)];
        if (shift != 0) row = std::move(m_rows[static_cast<size_t>(r)]);
        row.m_nItem += delta;
        if (row.m_nItem < m_items) m_itemRows[static_cast<size_t>(row.m_nItem)] = r + shift;
      }
    };
    for (size_t k = 0; k < m_windows.size(); ++k) {
      Window& w = m_windows[k];
      if (k > 0) moveRows(m_windows[k - 1].rowEnd, w.rowStart);
      const int oldStart = w.rowStart;
      w.rowStart += shift;
      shift += static_cast<int>(w.fresh.size()) - (w.rowEnd - oldStart);
      delta += w.change.delta;
    }
    moveRows(m_windows.back().rowEnd, static_cast<int>(m_rows.size()));
    if (shift < 0) m_rows.erase(m_rows.end() + shift, m_rows.end());
    for (Window& w : m_windows) {
      for (int i = w.first; i < w.change.end; ++i) m_itemRows[static_cast<size_t>(i)] = -1;
      for (size_t f = 0; f < w.fresh.size(); ++f) {
        const int i = w.fresh[f];
        const int r = w.rowStart + static_cast<int>(f);
        m_itemRows[static_cast<size_t>(i)] = r;
        CTreeData& row = m_rows[static_cast<size_t>(r)];
        ClearRow(row);
        row.m_nItem = i;
        row.m_nLevel = w.levels[static_cast<size_t>(i - w.first)];
      }
      w.rowEnd = w.rowStart + static_cast<int>(w.fresh.size());
    }
  }

  bool RedoWindow(size_t k) {
    Window& w = m_windows[k];
    const int parent = w.change.parent;
    const int parentRow = m_owner.GetRowIndex(parent);
    const int level = ATREE::LevelOf(m_tree.GetDirData(parent)->m_strPath);
    TitlePrefix prefix;
    if (!ParentLineArt(w, parentRow, level, prefix)) return false;
    int counterValues[kLevelCounters] = {};
    RowCounters counters = CountersBefore(w.rowStart, level, counterValues);
    if (!TitleRows(w, level, prefix)) return false;
    FillRows(w, counters);
    const int parentFold = ItemFold(m_tree, parent, level);
    if (m_rows[static_cast<size_t>(parentRow)].m_nFold != parentFold) {
      m_rows[static_cast<size_t>(parentRow)].m_nFold = parentFold;
      m_owner.NoteChanged(parentRow);
    }
    RenumberAfter(k, level, counters);
    return true;
  }

  // The line art of the parent's column and those left of it, from the parent's row before the
  // window; false where the parent has no such row, an empty title, or line art that does not
  // match its place.
  bool ParentLineArt(const Window& w, int parentRow, int level, TitlePrefix& prefix) const {
    const int parent = w.change.parent;
    if (parentRow < 0 || parentRow >= w.rowStart || m_rows[static_cast<size_t>(parentRow)].m_nItem != parent ||
        (parent != 0 && m_tree.GetDirData(parent)->m_nView == 0)) {
      return false;
    }
    const std::string_view path = m_tree.GetDirData(parent)->m_strPath.str();
    if (!HasNoEmptyTitle(path)) return false;
    if (level == 0) return true;
    const RowTitle& parentTitle = m_rows[static_cast<size_t>(parentRow)].m_title;
    const CString titleText = parentTitle.Get();
    const std::string& title = titleText.str();
    constexpr size_t kPiece = RowTitle::kPieceBytes;
    const std::string_view piece = title.size() >= kPiece * static_cast<size_t>(level)
                                       ? std::string_view(title).substr(kPiece * static_cast<size_t>(level - 1), kPiece)
                                       : std::string_view();
    const std::string_view before = m_tree.GetDirData(m_rows[static_cast<size_t>(parentRow) - 1].m_nItem)->m_strPath.str();
    const bool branch = piece == RowTitle::BytesOf(RowTitle::kBranch);
    if (!(branch || piece == RowTitle::BytesOf(RowTitle::kBranchLast)) ||
        !IsPathBelowOrAt(before, path.substr(0, path.rfind('\x01')))) {
      return false;
    }
    const RowTitle::Piece column = branch ? RowTitle::kColumnPass : RowTitle::kColumnEmpty;
    prefix.bytes = title.substr(0, kPiece * static_cast<size_t>(level - 1));
    prefix.bytes += RowTitle::BytesOf(column);
    prefix.asPieces = parentTitle.GetPieces(level - 1, prefix.pieces) && prefix.pieces.Add(column);
    return true;
  }

  // The counters as the row pass leaves them before the row; rows deeper than the counters reach
  // have no number and leave them alone.
  RowCounters CountersBefore(int rowStart, int level, int (&values)[kLevelCounters]) const {
    return ::CountersBefore(m_rows, rowStart, level + 1, values);
  }

  // The line art of the window's rows from the parts of the row before the window, the window's
  // rows, and the rows after it up to the first at the children's level or above, where every
  // line-art question of the window ends; false where a path among them has an empty title.
  bool TitleRows(const Window& w, int level, const TitlePrefix& prefix) const {
    const int last = static_cast<int>(m_rows.size()) - 1;  // the sentinel
    const int rowEnd = w.rowEnd;
    TitleParts parts;
    // Without empty titles a row's parts are its levels.
    auto addRow = [&](int item) {
      const std::string_view p = m_tree.GetDirData(item)->m_strPath.str();
      parts.AddRow(p);
      return HasNoEmptyTitle(p);
    };
    bool plain = addRow(m_rows[static_cast<size_t>(w.rowStart) - 1].m_nItem);
    for (int r = w.rowStart; r < rowEnd; ++r) plain = addRow(m_rows[static_cast<size_t>(r)].m_nItem) && plain;
    if (rowEnd < last && m_rows[static_cast<size_t>(rowEnd)].m_nLevel > level + 1) plain = false;
    for (int r = rowEnd; r < last; ++r) {
      plain = addRow(m_rows[static_cast<size_t>(r)].m_nItem) && plain;
      if (m_rows[static_cast<size_t>(r)].m_nLevel <= level + 1) break;
    }
    if (!plain) return false;
    parts.Finish();
    const LastAtLevel lastAtLevel(parts);
    AppendRowTitles(m_rows, w.rowStart, rowEnd, w.rowStart - 1, level, prefix, parts, lastAtLevel, m_owner.m_titlesPerThread);
    return true;
  }

  // The window's rows from their items, numbered on from the counters.
  void FillRows(const Window& w, RowCounters& counters) {
    for (int r = w.rowStart; r < w.rowEnd; ++r) {
      CTreeData& row = m_rows[static_cast<size_t>(r)];
      const int i = row.m_nItem;
      FillRow(m_tree, row, i, row.m_nLevel, w.FoldOf(m_tree, i, row.m_nLevel), counters);
      // A row at a pending parent's level or above ends what that parent's change could reach.
      std::erase_if(m_pending, [&row](int l) { return row.m_nLevel >= 1 && l >= row.m_nLevel; });
    }
  }

  // Numbers after window k follow from the counters until a row at a pending parent's level or
  // above, or a row at its children's level whose counter comes out as before. Counters below the
  // children's level restart at every child and so come out as before: their numbers change only
  // in the style that shows every level.
  void RenumberAfter(size_t k, int level, RowCounters& counters) {
    const int last = static_cast<int>(m_rows.size()) - 1;  // the sentinel
    m_pending.push_back(level);
    const int shallowest = *std::min_element(m_pending.begin(), m_pending.end());
    const int deepest = *std::max_element(m_pending.begin(), m_pending.end());
    bool showsEveryLevel = false;
    for (int c = shallowest + 1; c < CShoStrArray::MaxStyles; ++c) {
      showsEveryLevel = showsEveryLevel || m_tree.GetShoStr().ShowsEveryLevel(c);
    }
    const int stop = k + 1 < m_windows.size() ? m_windows[k + 1].rowStart : last;
    for (int r = m_windows[k].rowEnd; r < stop && !m_pending.empty(); ++r) {
      CTreeData& row = m_rows[static_cast<size_t>(r)];
      if (row.m_nLevel >= 1) std::erase_if(m_pending, [&row](int l) { return l >= row.m_nLevel; });
      if (m_pending.empty()) break;
      if (row.m_nLevel > deepest + 1 && !showsEveryLevel) continue;
      const int old = row.m_nCounter;
      if (NumberRow(m_tree, row, counters)) m_owner.m_unchanged.numbers = true;
      if (row.m_nCounter == old) std::erase_if(m_pending, [&row](int l) { return l + 1 == row.m_nLevel; });
    }
    if (stop == last) m_pending.clear();
  }

  OutlineRows& m_owner;
  std::vector<CTreeData>& m_rows;
  std::vector<int>& m_itemRows;
  const ATREE& m_tree;
  const int m_items;
  std::vector<Window> m_windows;
  int m_rowDelta = 0;  // rows the windows add, less those they drop
  std::vector<int> m_pending;  // levels of parents whose children's numbers may still be off
};

void OutlineRows::Update(const ATREE& tree, const std::vector<Change>& changes, bool rowsWereCurrent) {
  ++m_nGeneration;
  if (!LocalUpdate(*this, tree).Run(changes, rowsWereCurrent)) {
    Rebuild(tree);
    return;
  }
  m_bCurrent = true;
  m_bPending = false;
}

OutlineRows::HeadingCounters::HeadingCounters(const OutlineRows& rows, int row) {
  m_deepest = CountersBefore(rows.m_rows, row + 1, kLevelCounters, m_value).deepest;
}

bool OutlineRows::HeadingCounters::Count(const ATREE& tree, int level, int status) {
  RowCounters counters{m_value, m_deepest};
  const bool numbered = CountRow(tree, level, status, counters);
  m_deepest = counters.deepest;
  return numbered;
}

CString OutlineRows::HeadingCounters::GetNumber(const ATREE& tree, int level) const {
  return tree.GetShoStr().FormatNumber(level - 1, m_value);
}

std::vector<char> OutlineRows::FilterAdmits(const ATREE& tree) {
  const int n = tree.GetDirDataCount();
  std::vector<char> admitted(static_cast<size_t>(n), 1);
  if (tree.GetCheckFilter() == 0) return admitted;
  std::vector<int> levels(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) levels[static_cast<size_t>(i)] = tree.GetLevel(i);
  FilterShown(tree, levels, admitted);
  return admitted;
}

bool OutlineRows::HideOnlyWholeSubtrees(const ATREE& tree) const {
  if (m_nWholeSubtreesAt == m_nGeneration) return m_bWholeSubtrees;
  const int n = tree.GetDirDataCount();
  std::vector<const CDirData*> items;
  tree.GetAllDirData(items);
  bool whole = m_bCurrent && static_cast<int>(m_itemRows.size()) == n;
  // Each hidden item's path is a cache miss or more: the items are looked at a stretch at a time on
  // every core, each stretch telling what its hidden items before its first row and after its
  // last come to, and whether every row after its first ends a run that lies wholly deeper.
  struct Stretch {
    int headShallowest = -1;  // the shallowest hidden item before the first row; -1 for none
    int firstRowLevel = -1;   // -1: the stretch has no row
    int tailShallowest = -1;  // the shallowest hidden item after the last row
    bool whole = true;
  };
  constexpr int kStretchItems = 8192;
  const int stretches = whole && n > 1 ? (n - 1 + kStretchItems - 1) / kStretchItems : 0;
  std::vector<Stretch> found(static_cast<size_t>(stretches));
  ParallelRuns(0, stretches, 1, [&](int begin, int end) {
    for (int k = begin; k < end; ++k) {
      Stretch& stretch = found[static_cast<size_t>(k)];
      int shallowest = -1;
      const int last = std::min(n, 1 + (k + 1) * kStretchItems);
      for (int i = 1 + k * kStretchItems; i < last && stretch.whole; ++i) {
        PrefetchPathsAhead(items, static_cast<size_t>(i));
        const int row = GetRowIndex(i);
        if (row < 0) {
          const int level = ATREE::LevelOf(items[static_cast<size_t>(i)]->m_strPath);
          shallowest = shallowest < 0 ? level : std::min(shallowest, level);
          continue;
        }
        const int rowLevel = m_rows[static_cast<size_t>(row)].m_nLevel;
        if (stretch.firstRowLevel < 0) {
          stretch.headShallowest = shallowest;
          stretch.firstRowLevel = rowLevel;
        } else {
          stretch.whole = shallowest < 0 || shallowest > rowLevel;
        }
        shallowest = -1;
      }
      if (stretch.firstRowLevel < 0) {
        stretch.headShallowest = shallowest;
      } else {
        stretch.tailShallowest = shallowest;
      }
    }
  });
  // The shallowest hidden item since the last row, carried from stretch to stretch; a row at its
  // level or deeper ends the walk.
  const auto shallower = [](int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); };
  int shallowest = -1;
  for (const Stretch& stretch : found) {
    if (!whole) break;
    if (stretch.firstRowLevel < 0) {
      shallowest = shallower(shallowest, stretch.headShallowest);
      continue;
    }
    const int before = shallower(shallowest, stretch.headShallowest);
    whole = stretch.whole && (before < 0 || before > stretch.firstRowLevel);
    shallowest = stretch.tailShallowest;
  }
  m_bWholeSubtrees = whole;
  m_nWholeSubtreesAt = m_nGeneration;
  return whole;
}

int OutlineRows::GetRowIndex(int item) const {
  return item >= 0 && item < static_cast<int>(m_itemRows.size()) ? m_itemRows[static_cast<size_t>(item)] : -1;
}

bool OutlineRows::GetNumberText(const CShoStrArray& styles, int item, CString& number) const {
  const int rows = static_cast<int>(m_rows.size());
  if (item >= 0 && item < rows && m_rows[static_cast<size_t>(item)].m_nItem == item) {
    number = m_rows[static_cast<size_t>(item)].GetNumber(styles);
    return true;
  }
  for (const CTreeData& row : m_rows) {
    if (row.m_nItem == item) {
      number = row.GetNumber(styles);
      return true;
    }
  }
  number.Empty();
  return false;
}

bool OutlineRows::ShowsEvery(int first, int end) const {
  const int items = static_cast<int>(m_itemRows.size());
  if (!m_bCurrent || first < 0 || first > end || end > items || m_rows.empty()) return false;
  if (first == end) return true;
  const int firstRow = GetRowIndex(first);
  const int endRow = end == items ? static_cast<int>(m_rows.size()) - 1 : GetRowIndex(end);
  return firstRow >= 0 && endRow >= 0 && endRow - firstRow == end - first;
}

void OutlineRows::Clear() {
  ++m_nGeneration;
  m_rows.clear();
  m_itemRows.clear();
  m_unchanged.front = m_unchanged.back = 0;
  SetCurrent(false);
}

void OutlineRows::NoteChanged(int first, int end) {
  m_unchanged.front = std::min(m_unchanged.front, first);
  m_unchanged.back = std::min(m_unchanged.back, static_cast<int>(m_rows.size()) - end);
}

OutlineRows::Changed OutlineRows::TakeChanged(int oldCount) {
  const int count = std::max(0, GetTreeDataCount());
  const int first = std::clamp(m_unchanged.front, 0, std::min(oldCount, count));
  // The sentinel is no row of the reader's.
  const int back = std::clamp(m_unchanged.back - 1, 0, std::min(oldCount, count) - first);
  const bool numbers = m_unchanged.numbers;
  m_unchanged.front = m_unchanged.back = Unchanged::kAll;
  m_unchanged.numbers = false;
  return {first, oldCount - back, count - back, numbers};
}

void OutlineRows::InsertItems(int index, int count, int itemsBefore, int parent) {
  ++m_nGeneration;
  const bool follows = static_cast<int>(m_itemRows.size()) == itemsBefore && index <= itemsBefore;
  const bool wasCurrent = m_bCurrent && follows;
  SetCurrent(false);
  if (follows) {
    m_itemRows.insert(m_itemRows.begin() + index, static_cast<size_t>(count), -1);
  } else {
    m_itemRows.assign(static_cast<size_t>(itemsBefore + count), -1);
  }
  if (wasCurrent && parent >= 0 && parent < index) {
    m_pending = {parent, index, index + count, count};
    m_bPending = true;
  }
}

void OutlineRows::RemoveItemRanges(const std::vector<std::pair<int, int>>& ranges, int itemsBefore, int itemsAfter) {
  ++m_nGeneration;
  SetCurrent(false);
  if (static_cast<int>(m_itemRows.size()) != itemsBefore) {
    m_itemRows.assign(static_cast<size_t>(itemsAfter), -1);
    return;
  }
  // The rows of the items kept close up in one pass over the runs.
  size_t write = static_cast<size_t>(ranges.front().first);
  for (size_t k = 0; k < ranges.size(); ++k) {
    const size_t from = static_cast<size_t>(ranges[k].second);
    const size_t to = k + 1 < ranges.size() ? static_cast<size_t>(ranges[k + 1].first) : m_itemRows.size();
    std::move(m_itemRows.begin() + static_cast<std::ptrdiff_t>(from), m_itemRows.begin() + static_cast<std::ptrdiff_t>(to),
              m_itemRows.begin() + static_cast<std::ptrdiff_t>(write));
    write += to - from;
  }
  m_itemRows.resize(write);
}

void OutlineRows::ShowTextMark(int item, bool nonEmpty) {
  const int row = GetRowIndex(item);
  if (row < 0 || row >= GetTreeDataCount()) return;
  m_rows[static_cast<size_t>(row)].SetFlag2(nonEmpty);
  NoteChanged(row);
}

void OutlineRows::ShowBookmark(int item, int value) {
  const int row = GetRowIndex(item);
  if (row < 0 || row >= GetTreeDataCount()) return;
  m_rows[static_cast<size_t>(row)].SetFlag1(value);
  NoteChanged(row);
}

void OutlineRows::ShowCheck(int item, int on) {
  const int r = GetRowIndex(item);
  if (r < 0 || r >= static_cast<int>(m_rows.size())) return;
  CTreeData& row = m_rows[static_cast<size_t>(r)];
  row.m_nStatus = (row.m_nStatus & ~1) | on;
  NoteChanged(r);
}

void OutlineRows::ShowColor(int item, int color) {
  const int r = GetRowIndex(item);
  if (r < 0 || r >= static_cast<int>(m_rows.size())) return;
  m_rows[static_cast<size_t>(r)].SetTreeColor(true, color);
  NoteChanged(r);
}

void OutlineRows::ResetLevelCounters(int level) {
  for (int d = 0; d < kLevelCounters; ++d) m_counters.value[d] = d >= level ? 0 : -2;
}

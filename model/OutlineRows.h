#pragma once
// The display rows of one outline: one row per shown item, titled with line-art pieces that draw
// the tree, with fold state and heading number, and a sentinel row at the end; beside them the row
// of each item. They are derived from the tree's items, check filter and numbering styles; the
// tree keeps them, and brings them up to date after its edits, locally where an edit allows.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/NotCopied.h"
#include "model/CTreeData.h"
#include "platform/base/CString.h"

class ATREE;
class CShoStrArray;

class OutlineRows {
 public:
  static constexpr int kLevelCounters = 200;

  CTreeData* GetTreeData(int row) { return &m_rows[static_cast<size_t>(row)]; }
  const CTreeData* GetTreeData(int row) const { return &m_rows[static_cast<size_t>(row)]; }
  int GetTreeDataCount() const { return static_cast<int>(m_rows.size()) - 1; }
  // The row that shows the item; -1 when it has none. While a native file is being read it is the
  // zero-based number of the file line the item came from, until the rows are rebuilt.
  int GetRowIndex(int item) const;
  // The heading number of the item's row, in the styles the rows were made with, into number;
  // false, with number empty, when no row shows the item. Rows are derived for every shown item,
  // so that is a fault of the program's own, which the caller reports with kNoNumberMessage.
  bool GetNumberText(const CShoStrArray& styles, int item, CString& number) const;
  static constexpr const char* kNoNumberMessage = "Err:章立て文字取得不可（開発元にご連絡ください）";
  // The heading counters as the last row pass or reset left them; a copy starts with zeros.
  const int* GetLevelCounters() const { return m_counters.value; }
  // Whether the rows are what a rebuild gives: no item, filter or numbering style changed since.
  bool IsCurrent() const { return m_bCurrent; }
  // Whether the rows are current and every item from first to end - 1 has its row (end may be the
  // number of items), told without looking at them: rows follow the items one per shown item.
  bool ShowsEvery(int first, int end) const;

  // The heading counters of a pass over the rows, for a reader that numbers items as the rows
  // would without making rows for them.
  class HeadingCounters {
   public:
    // As a rebuild starts, before the first row below the top.
    HeadingCounters() = default;
    // As the pass stands after the row.
    HeadingCounters(const OutlineRows& rows, int row);
    // The next row, at the level, shows an item with the status: true when it is numbered.
    bool Count(const ATREE& tree, int level, int status);
    // The number of a row at the level that was just counted as numbered.
    CString GetNumber(const ATREE& tree, int level) const;

   private:
    int m_value[kLevelCounters] = {};
    int m_deepest = 0;  // every counter past it is zero
  };
  // Which items the tree's check filter lets have a row, in item order (every one without a filter).
  static std::vector<char> FilterAdmits(const ATREE& tree);
  // Whether the current rows hide only what lies below a row: every item without a row is deeper
  // than the first row after it, so that the rows count their numbers as the unfolded rows do.
  // Found in a walk over the items once for each state of the rows.
  bool HideOnlyWholeSubtrees(const ATREE& tree) const;

  // The fewest rows one thread writes titles for; lower, small outlines share their titles among
  // threads too.
  void SetTitlesPerThread(int rows) { m_titlesPerThread = rows; }

  // The rows that changed since the last call, for the one reader that keeps something of each row
  // (the tree pane's list, its heights): of the oldCount rows it had then (the sentinel not
  // counted), those before first and those from oldEnd on are the rows now before first and from
  // end on, shifted but unchanged but for their heading numbers where numbers is set; rows
  // [first, end) are new or changed. After a copy, an assignment or a rebuild every row counts as
  // changed.
  struct Changed {
    int first;
    int oldEnd;
    int end;
    bool numbers;
  };
  Changed TakeChanged(int oldCount);

 private:
  // The rows are the tree's to keep: only it knows when its items change.
  friend class ATREE;

  // A change among the descendants of parent: the items [first, end) are new or changed, those
  // before first are as they were and those from end on are the old ones from end - delta on.
  struct Change {
    int parent;
    int first;
    int end;
    int delta;
  };

  // Every row derived again from the tree.
  void Rebuild(const ATREE& tree);
  // Brings the rows up to date after the change, rebuilding only what it can reach, or all rows
  // where they were stale before it.
  void Update(const ATREE& tree, const Change& change, bool rowsWereCurrent);
  // The same for several changes in ascending order, each starting at or after the end of the one
  // before; the rows move once for all of them.
  void Update(const ATREE& tree, const std::vector<Change>& changes, bool rowsWereCurrent);
  // The steps of an update that rebuilds only what the changes reach.
  class LocalUpdate;

  // Stale by a change nobody tells: only a rebuild brings the rows back.
  void SetCurrent(bool current) {
    ++m_nGeneration;
    m_bCurrent = current;
    m_bPending = false;
  }
  // Stale by a change whose writer tells it next (Update or UpdatePending).
  void MarkChanged() {
    ++m_nGeneration;
    m_bCurrent = false;
  }
  // Stale by one change only, which the rows know: the items an insertion put in, with the items
  // revealed to show them since. Whoever changes the items further says how, or drops it.
  bool HasPending() const { return !m_bCurrent && m_bPending; }
  // The pending change and the given one, which left its items where they were, as one update.
  void UpdatePending(const ATREE& tree, const Change& change);
  // Current again: nothing to do when current, the pending change alone when there is one, else
  // every row.
  void Refresh(const ATREE& tree);
  void Clear();

  // The row of each item follows the items as they are added, inserted and removed; the rows
  // themselves wait for the next update.
  void AddItems(int count) {
    ++m_nGeneration;
    m_itemRows.resize(static_cast<size_t>(count), -1);
  }
  void SetItemRow(int item, int row) {
    ++m_nGeneration;
    m_itemRows[static_cast<size_t>(item)] = row;
  }
  // The new items lie below parent; -1 where it is not known (the rows were not current).
  void InsertItems(int index, int count, int itemsBefore, int parent);
  // The runs [first, end) of items, ascending and without overlaps, are gone.
  void RemoveItemRanges(const std::vector<std::pair<int, int>>& ranges, int itemsBefore, int itemsAfter);

  // The item's row shows what only the row's marks show: a non-empty text, the check, a colour.
  void ShowTextMark(int item, bool nonEmpty);
  void ShowCheck(int item, int on);
  void ShowBookmark(int item, int value);
  void ShowColor(int item, int color);

  // Counters at and below level restart at zero; those above show as none (-2).
  void ResetLevelCounters(int level);

  // The rows [first, end) replaced the old rows there, which may have been more or fewer.
  void NoteChanged(int first, int end);
  void NoteChanged(int row) { NoteChanged(row, row + 1); }

  std::vector<CTreeData> m_rows;
  std::vector<int> m_itemRows;  // row of each item (line number while reading)
  int m_titlesPerThread = 8192;
  bool m_bCurrent = false;
  bool m_bPending = false;
  // Moves on with every change of the rows or of the row of an item; what HideOnlyWholeSubtrees
  // found holds for the generation it was found in.
  std::uint64_t m_nGeneration = 0;
  mutable std::uint64_t m_nWholeSubtreesAt = UINT64_MAX;
  mutable bool m_bWholeSubtrees = false;
  Change m_pending{};
  struct Counters {
    int value[kLevelCounters] = {};
  };
  NotCopied<Counters> m_counters;
  // How many rows at the front and at the back (the sentinel included) are unchanged since the
  // reader last took the changes, and whether numbers changed elsewhere (a renumbering runs on to
  // the end of an outline's chapters); a fresh or assigned object has no unchanged rows.
  struct Unchanged {
    static constexpr int kAll = 1 << 30;
    int front = 0;
    int back = 0;
    bool numbers = false;
    Unchanged() = default;
    Unchanged(const Unchanged&) {}
    Unchanged& operator=(const Unchanged&) {
      front = back = 0;
      return *this;
    }
  };
  Unchanged m_unchanged;
};

#pragma once
// The whole in-memory outline of one document: the items in document order, the display rows
// derived from them (OutlineRows), the properties record, the numbering styles, the lock of the
// document file and the find and replace (OutlineSearch). Item indexes are ints into the item
// array; -1 means none. Item 0 is the top item; an item's level is the number of 0x01 bytes in its
// path.
//
// Copies share the items that neither side changes (see CDirDataArray): read items through
// GetDirData and change them only through EditDirData.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/CFileLock.h"
#include "foundation/NotCopied.h"
#include "model/CDirDataArray.h"
#include "model/CDocProperties.h"
#include "model/CLinkPath.h"
#include "model/CShoStrArray.h"
#include "model/CTreeData.h"
#include "model/OutlineRows.h"
#include "model/OutlineSearch.h"
#include "platform/base/CString.h"

// What a copy of an outline takes along besides its rows; see ATREE::ItemsOnly. Every member is
// copied by the compiler: what must not be copied says so by its type.
struct OutlineContent {
  CDirDataArray m_items;
  // See ATREE::GetRevision.
  std::uint64_t m_nRevision = 0;
  int m_bLoaded = 0;
  int m_bWriteAccess = 0;  // write password given since opening
  int m_bReadOnly = 0;
  // The document's own: a copy (an undo snapshot, an export's copy) holds no lock, and an undo
  // leaves it as it is.
  NotCopied<CFileLock> m_lock;
  CDocProperties m_properties;
  DocumentShoStr m_shoStr;
  int m_nCheckFilter = 0;  // 0 all, 1 checked trees only, 2 all but checked trees
  int m_bNumberStruck = 1;  // struck-through items are numbered too
  OutlineSearch m_search;
  // What this object's own work carries from call to call; a copy starts without it.
  struct Work {
    int chainIndex = -1;  // the item a run of sequential insertions last inserted
    int numericTitles = 0;  // the last sort compared titles under one parent as numbers
    // Where the last paste left the end of its parent's subtree, while the items are as it left
    // them (the version of the item array then; see ATREE::GetRevision for the counters).
    struct PasteEnd {
      int parent = -1;
      int end = 0;
      std::uint64_t items = 0;
    } pasteEnd;
    // Every child of parent outside the items [first, end) was shown while the items were in the
    // version items: unfolding the parent again looks at that run alone, not its whole subtree.
    struct ShownChildren {
      int parent = -1;
      int first = 0;
      int end = 0;
      std::uint64_t items = 0;
    } shownChildren;
    std::vector<std::uint64_t> forward;  // identities of the trees left by a step back, newest last
  };
  NotCopied<Work> m_work;
};

class ATREE : private OutlineContent {
 public:
  ATREE();
  // A copy takes the rows too; an assignment replaces them.
  // A copy without rows, for a model kept only to be restored later (an undo snapshot); a rebuild
  // derives the rows again from the items.
  struct ItemsOnly {};
  ATREE(const ATREE& other, ItemsOnly) : OutlineContent(other) {}

  // Which state of what the document holds the outline is in: every change of its items, of the
  // properties record or of the heading styles gives it a number no outline had before, and a copy
  // keeps its outline's number until either changes. How the outline is shown is no change of it:
  // folds, the check filter, display times, carets, the rows, the search, the way back and the
  // insertion chain leave the number as it is. Equal numbers, nothing changed between.
  //
  // Three counters tell whether something is as it was, each for one question:
  // - GetRevision: what the document holds, for the edit scopes, the modified mark and the undo
  //   steps; showing the outline otherwise does not move it.
  // - GetItems().GetVersion(): the items themselves, with every flag and field (folds, carets,
  //   display times too), for what this outline's own work remembers of them (Work: where the
  //   last paste ended, which children are shown), which a fold makes as wrong as an edit does.
  // - The rows' own generation (OutlineRows): the rows and the row of each item, for what the rows
  //   found of themselves (which items they hide).
  std::uint64_t GetRevision() const { return m_nRevision; }

  // The display rows, derived from the items; MakeTreeData derives all of them again.
  const OutlineRows& GetRows() const { return m_rows; }
  OutlineRows& GetRows() { return m_rows; }
  void MakeTreeData() { m_rows.Rebuild(*this); }
  // Brings the rows up to date as a rebuild would: nothing when they are current, the rows of the
  // place alone when one insertion (with the items showing it) is all that changed since, else all.
  void UpdateRows() { m_rows.Refresh(*this); }
  // The first row whose title equals the text, ASCII letter case ignored; -1 when none.
  int FindRow(const char* title) const;

  // The find and replace of this outline.
  const OutlineSearch& GetSearch() const { return m_search; }
  OutlineSearch& GetSearch() { return m_search; }

  // Items.
  const CDirData* GetDirData(int item) const { return m_items.GetAt(item); }
  CDirData* EditDirData(int item) { return EditItem(item); }
  // Fields that no row shows: writing them leaves the rows current. Only a new value is written, so
  // that an item an undo step shares stays shared while nothing changes. Where the caret was left
  // and when the item was last shown are no change of the outline (see GetRevision).
  void SetCaret(int item, int caret);
  void SetUpdateTime(int item, const COleDateTime& time);
  void SetDisplayTime(int item, const SYSTEMTIME& time);
  // Every item in order, for a walk over all of them.
  void GetAllDirData(std::vector<const CDirData*>& items) const { m_items.GetAll(items); }
  // The item array itself, which a copy shares: what a copy taken earlier still shares with it
  // is unchanged since.
  const CDirDataArray& GetItems() const { return m_items; }
  int GetDirDataCount() const { return m_items.GetSize(); }
  // The item's path (the title is its last part).
  const CSharedString& GetTitle(int item) const { return GetDirData(item)->m_strPath; }
  const CString& GetText(int item) const { return GetDirData(item)->GetText(); }
  // A text shows in its row only as the mark of a non-empty text: the rows stay current.
  void SetText(int item, const char* text);
  const CSharedString& GetLink(int item) const { return GetDirData(item)->m_strLink; }
  void SetLink(int item, const char* link) { EditItem(item)->m_strLink = link; }
  int IsFlag4(int item) const { return GetDirData(item)->IsFlag4() ? 1 : 0; }
  int IsFlag8(int item) const { return GetDirData(item)->IsFlag8() ? 1 : 0; }
  BOOL IsStrike(int item) const { return GetDirData(item)->IsStrike(); }
  int GetBookmark(int item) const { return GetDirData(item)->m_nBookmark; }
  // The bookmark shows in the item's row as its mark alone: the rows stay current.
  void SetBookmark(int item, int value);
  int IsLoaded() const { return m_bLoaded; }
  void SetLoaded() { m_bLoaded = 1; }
  // Appends an item (the model takes it); the rows are left to the caller's rebuild.
  void AddDirData(std::unique_ptr<CDirData> item);
  // AddDirData for a reader that knows where the item stood in its source: until the rows are
  // rebuilt, the item's row index is that place.
  void AddDirData(std::unique_ptr<CDirData> item, int row);
  // Destroys every item and row.
  void DeleteContents();
  // Takes back what the snapshot (an undo step taken of this outline) holds of the history: its
  // items, the record's undoable parts (CDocProperties::RestoreUndoneParts), the check filter and
  // the search; the rest stays. The rows are updated only where the two no longer share their
  // items.
  void Restore(const ATREE& snapshot);
  // Puts back the items of an earlier copy of this outline's items (GetItems()), as a change of many
  // items that failed midway must: it takes no memory, so it cannot fail too. The rows wait for
  // MakeTreeData.
  void PutBackItems(CDirDataArray&& items) noexcept {
    Revise();
    m_items = std::move(items);
  }

  // Navigation and lookup.
  // The level of a path: the number of its 0x01 bytes.
  static int LevelOf(std::string_view path);
  static int LevelOf(const CString& path) { return LevelOf(std::string_view(path.str())); }
  static int LevelOf(const CSharedString& path) { return LevelOf(path.str()); }
  int GetLevel(int item) const;
  CString GetName(int item) const;
  CString GetPathPart(int item, int level) const;
  int GetPathPos(int item, int count) const;
  int GetParent(int item) const;
  int GetPrevSibling(int item) const;
  int GetNextSibling(int item, BOOL end) const;
  int HasChildren(int item) const;
  int IndexOf(const CDirData* item) const { return m_items.IndexOf(item); }
  int FindPath(const char* path) const;
  int FindName(const char* name) const;
  int GetTitleWidth(int item) const;

  BOOL IsReadOnly() const { return m_bReadOnly; }
  // A reader marks what it read as never to be written back (a converted e-book); a document
  // another writer holds is read-only too until it is saved elsewhere.
  void SetReadOnly(BOOL on = TRUE) { m_bReadOnly = on ? 1 : 0; }
  // The write password was given since the document opened: saves need not ask again.
  BOOL HasWriteAccess() const { return m_bWriteAccess; }
  void GrantWriteAccess() { m_bWriteAccess = 1; }
  CString GetCategoryText(int category) const;
  CString GetNetPathName() const;

  const CDocProperties& GetProperties() const { return m_properties; }
  // The record to write to: asking for it counts as a change of it.
  CDocProperties& EditProperties() {
    Revise();
    return m_properties;
  }
  // Only a record or styles that differ are written, so that the same values leave the outline
  // unchanged (GetRevision).
  void SetProperties(const CDocProperties& properties);
  const DocumentShoStr& GetShoStr() const { return m_shoStr; }
  // The heading styles to write to: asking for them counts as a change of them.
  CShoStrArray& EditShoStr() {
    Revise();
    m_rows.SetCurrent(false);  // the numbers may change
    return m_shoStr;
  }
  void SetShoStr(const DocumentShoStr& styles);
  CFileLock& GetLock() { return m_lock; }
  const CFileLock& GetLock() const { return m_lock; }
  int GetNumberStruck() const { return m_bNumberStruck; }
  void SetNumberStruck(int on) {
    m_bNumberStruck = on;
    m_rows.SetCurrent(false);
  }
  int GetCheckFilter() const { return m_nCheckFilter; }
  void SetCheckFilter(int filter) {
    m_nCheckFilter = filter;
    m_rows.SetCurrent(false);
  }

  // ---- Tree operations: insertion, records, deleting and moving, folding and marks ----
  int InsertTree(int parent, CString& title, const char* link, CString& text, int status, int bookmark,
                         int view, const char* idText, BOOL lastChild);
  // InsertTree as the last child, for readers that build an outline in document order: the
  // parent's subtree must end the model, so the place is known without walking the subtree.
  int AppendLastChild(int parent, CString& title, const char* link, CString& text, int view);
  int InsertSibling(int reference, CString& title, const char* link, CString& text, int status,
                            int bookmark, const char* idText, BOOL before);
  int AddTree(int parent, const char* title, const char* link, const char* text, int status, int bookmark,
                      const char* idText, BOOL sequence);
  int AppendTree(const char* path);
  int GetChainIndex() const { return m_work.chainIndex; }
  void SetChainIndex(int index) { m_work.chainIndex = index; }
  // Bytes 0x02-0x08 separate the fields of tree records: they never enter a title, link or text.
  static void StripRecordBytes(CString& text);
  static void StripRecordBytes(CSharedString& text);
  // The item's path, text and link.
  static void StripRecordBytes(CDirData& item);
  // Removes every 0x01 byte (a lead byte before it notwithstanding): an imported title names one
  // level, never a deeper path.
  static void StripLevelSeparators(CString& title);
  // Deletes every CR LF, then CR, then LF: titles are single lines.
  static void DeleteLineBreaks(CString& title);

  CString GetSubtreeRecords(int item, BOOL withTimes) const;
  CString GetChildRecords(int item, BOOL withTimes) const;
  int InsertTreeRecords(int index, CString& records, BOOL after);
  int PasteTreeRecords(int parent, CString& records, BOOL fold);
  // PasteTreeRecords for readers that build an outline in document order: the parent's subtree
  // must end the model, so the place is known without walking the subtree.
  int AppendTreeRecords(int parent, CString& records, BOOL fold);

  void DeleteTree(int item);
  // Deletes the subtree of each item (overlapping subtrees allowed) with one rows update.
  void DeleteTrees(const std::vector<int>& items);
  void DeleteTreeByPath(const char* path);
  void DeleteChildren(int item);
  void RenameTree(int item, const char* title, const char* link);
  int MoveTree(int a, int b);
  int PromoteTree(int item);
  int DemoteTree(int item, BOOL open);
  void RemoveAll();

  void ExpandAll(int item);
  void CollapseAll(int item);
  void ExpandLevels(int item, int depth);
  void ShowTree(int item);
  int IsExpanded(int item) const;
  void ToggleCheck(int item);
  void ToggleStrike(int item);
  int IsInCheckedTree(int item) const;
  int HasCheckInSubtree(int item) const;

  // Sorting children (modes 0-11); children whose keys compare equal keep their order. True when
  // any children changed their order.
  bool SortTrees(int item, int mode, BOOL directChildrenOnly, BOOL numericTitles);
  bool SortChildren(int item, int mode);
  int CompareNodes(const CDirData* a, const CDirData* b, int mode) const;
  int CompareTitles(const char* a, const char* b) const;
  CString GetParentPath(const char* path) const;
  CString GetLastPart(const char* path) const;

  // Item accessors, recent trees and the back and forward history of displayed trees.
  int* SetFlag4(int item, BOOL on);
  int* SetFlag8(int item, BOOL on);
  void SetFlags(int item, int level);
  void SetTreeColor(int item, int color);
  int GetView(int item) const { return GetDirData(item)->m_nView; }
  void ClearMarks(int item);
  int ListRecentUpdated(int item, std::vector<const CDirData*>& list, int maximum) const;
  int ListRecentDisplayed(int item, std::vector<const CDirData*>& list, int maximum) const;
  int FindPrevDisplayed(int item) const;
  int GoBack(int current);
  int GoForward();
  // Every selection change starts a new forward history.
  void ClearForwardList() { m_work.forward.clear(); }
  BOOL HasForward() const { return !m_work.forward.empty(); }
  // Entries are item identities: an item edited since is another object by now, the same item.
  int FindInForwardList(const CDirData* item) const;
  void RenumberCategory(int oldPosition, int newPosition);
  void SetSubtreeCategory(int item, int level, int category);
  // Every item below the item (not the item) gets the title-output setting (0-3) and the
  // category; -1 leaves either as it is.
  void SetBelowAttributes(int item, int output, int category);
  CString GetCategoryName(int item) const;
  CString GetRowCategoryText(const CTreeData& row) const;
  CString GetOutputTitle(int item, BOOL withCategory) const;
  // The heading counters (see OutlineRows::GetLevelCounters) restart at the item's level.
  void ResetLevelCounters(int item);
  int FindTreeByLink(const CLinkPath& link) const;
  void GetTreeLinkText(int item, CLinkPath& link) const;

  // Print pruning: removes what the check filter hides and every struck-through subtree, keeping
  // the current tree index in step; FALSE when nothing printable is left.
  BOOL PruneForPrint(int* current);

 private:
  using RowChange = OutlineRows::Change;
  // The item whose subtree holds every change made to the item's subtree and place: its parent,
  // or for the first level the top item, whose search would walk all that comes before.
  int RowsParentOf(int item) const;
  // Puts the items at index, index + 1, ... in one pass below parent (-1: found); rows stay stale.
  void InsertItems(int index, std::vector<std::unique_ptr<CDirData>> items, int parent = -1);
  void RemoveItems(int index, int count);
  // The end of the run of items from item on whose paths lie below path.
  int SubtreeEnd(int item, std::string_view path) const;
  // Removes the runs [first, end) of items, given in ascending order without overlaps, in one pass.
  void RemoveItemRanges(const std::vector<std::pair<int, int>>& ranges);
  // Rearranges the items from first on as CDirDataArray::Reorder does; the rows wait for an update.
  void ReorderItems(int first, const std::vector<int>& order);
  // A new item as the insertions build it (fields cleaned, times now, identifier applied).
  std::unique_ptr<CDirData> NewItem(const CString& path, const char* link, const char* text, int status,
                                    int bookmark, int view, const char* idText) const;
  void ApplyAutoTitle(const CString& title, CString& text) const;
  int InsertTreeAt(int index, int parent, CString& title, const char* link, CString& text, int status, int bookmark,
                   int view, const char* idText);
  CString RecordsOf(int first, int end, int cut, BOOL withTimes) const;
  // The records as the last children of parent, whose subtree ends at start.
  int PasteTreeRecordsAt(int start, int parent, CString& records, BOOL fold);
  // Gives the items first to end - 1 the view flag.
  void SetViewRange(int first, int end, int view);
  // Gives the item's descendants down to depth levels below it (-1: all) among the items [first,
  // end), first no earlier than its first child, the view flag in one walk; returns the run of items
  // whose flag it changed, as a change below the item (first == end when none).
  RowChange SetViewBelow(int item, int view, int depth, int first, int end);
  // The outline changed: a number no outline had before.
  void Revise();
  CDirData* EditItem(int item) {
    Revise();
    m_rows.SetCurrent(false);
    return m_items.GetMutable(item);
  }
  // An item whose view flag an operation changes and then tells the rows (ReportRows or an update):
  // a change of the rows pending from before stays pending until then. Folding is no change of the
  // outline.
  CDirData* EditView(int item) {
    m_rows.MarkChanged();
    return m_items.GetMutable(item);
  }
  // The rows after a change that left its items where they were: updated locally where they were
  // current before it (current) or stale by a pending change only, else rebuilt; nothing when the
  // change holds no item.
  void ReportRows(const RowChange& change, bool current);
  // Shows the item and unfolds its hidden ancestors level by level; no rebuild. The items it
  // changed are in the returned change (first == end when none).
  RowChange RevealItem(int item);

  OutlineRows m_rows;
};

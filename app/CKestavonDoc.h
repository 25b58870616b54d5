#pragma once
// The outline document: one open ".kvn" file. The model reads and writes the file; the document
// adds the current tree, the undo history, the open, save and close sequence with its questions,
// the changed-on-disk check, backups, the lock file and the title with its modified mark.
#include <functional>
#include <vector>

#include "app/CPaneLinks.h"
#include "app/OutlineFileKey.h"
#include "foundation/CUndoStack.h"
#include "model/ATREE.h"
#include "model/CLinkPath.h"
#include "model/FileResult.h"
#include "platform/framework/CDocument.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/FileStamp.h"

class OptionsEdit;
class OutlineEdit;

class CKestavonDoc : public CDocument {
 public:

  CKestavonDoc();
  ~CKestavonDoc() override;

  void SetTitle(const char* title) override;
  // A net path is kept as it stands and titles the document by its title.
  void SetPathName(const char* path, BOOL addToMRU = TRUE) override;
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(const char* path) override;
  // Reads the document from path in the model's open mode: 0 a file by its extension, 2 a folder
  // to import (the document then stays untitled).
  BOOL OpenDocument(const char* path, int openMode);
  BOOL OnSaveDocument(const char* path) override;
  void OnCloseDocument() override;
  BOOL CanCloseFrame(CFrameWnd* frame) override;
  BOOL SaveModified() override;

  // The outline to read. A change of it goes through an OutlineEdit, a change of the options kept
  // with it through an OptionsEdit, and how it is shown through the view operations below.
  const ATREE& GetTree() const { return m_tree; }
  // The outline for the net document service's sequences that read a file into it (a net file
  // opened, a newer copy taken over), to which the document hands the key when it opens through
  // them: the file read, its lock, the options read with it.
  ATREE& GetTreeForOpenSave(const OutlineFileKey&) { return m_tree; }

  // How the outline is shown, which is no edit of it: the folds, the display rows, the check
  // filter, the way back and forth, when an item was last shown, the run of sequential insertions.
  // None of them marks the document modified, takes an undo step or tells the views.
  // The item shows: its folded ancestors open.
  void ShowTree(int item);
  // The item's descendants down to levels below it show / none of them / all of them.
  void ExpandLevels(int item, int levels);
  void CollapseAll(int item);
  void ExpandAll(int item);
  // 0 all items shown, 1 checked items only, 2 the others only; the rows follow.
  void SetCheckFilter(int filter);
  // Brings the rows up to date with the items (ATREE::UpdateRows); hands the rows changed since the
  // tree pane's list, of shown entries, last took them.
  void UpdateRows();
  OutlineRows::Changed TakeChangedRows(int shown);
  // The way back (ATREE::GoBack, GoForward); a selection by hand starts a new way forward.
  int GoBack(int current);
  int GoForward();
  void ClearForwardList();
  void SetDisplayTime(int item, const SYSTEMTIME& time);
  // The next sequential insertion starts a run of its own.
  void EndInsertChain();
  // The search's options and where it found last: kept with the outline, but no part of what the
  // document holds, so setting them is no edit.
  OutlineSearch& GetSearch() { return m_tree.GetSearch(); }
  // Asks for the write password once a session where the outline has one; FALSE when refused.
  BOOL CheckWritePassword();
  int GetCurrentTree() const { return m_nCurTree; }
  void SetCurrentTree(int item);

  CString GetCurrentText() const;
  // Stores the text and caret of the text area into the current tree; a changed text is undoable
  // and marks the document modified. Only the item's row is redrawn, and only when the text turned
  // empty or non-empty: the text pane that calls this keeps its text and caret.
  void SetCurrentText(const char* text, int caret);
  // The caret alone, where the text pane holds the current tree's text unchanged.
  void SetCurrentCaret(int caret);
  // The text pane's own undo or redo brought it back to the text its item holds: the document is
  // modified only while the outline is not as it was last saved.
  void TextBackAtItem();
  // Renames the current tree through the tree pane, then gives the focus back to the active view.
  void SetCurrentTitle(const char* title);
  // Stores what the text pane holds into the current item, before a save, an export or a tree
  // command, so that whatever reads the outline next reads the latest text.
  void CommitTextArea();
  // The document's first text pane and first tree pane; null when it has none.
  CTextPane* GetTextView() const;
  CTreePane* GetTreePane() const;
  void Undo();
  void Redo();
  BOOL CanUndo() const { return m_undo.CanUndo(); }
  BOOL CanRedo() const { return m_undo.CanRedo(); }

  // Category settings: edit (the category dialog, run by the tree pane's frame) changes the list
  // and renumbers the items in place and tells whether it changed anything; a change is one undo
  // step, with the rows rebuilt and the document modified.
  void EditCategories(const std::function<BOOL(ATREE&)>& edit);

  // Update hints of the document's views: 1 the current item changed but the outline did not;
  // kHintRowsRebuilt the display rows were rebuilt, with a CRowsHint naming the row to select;
  // kHintOutlineChanged the outline changed (a tree command the tree pane shows again, an undo or
  // redo step), the current item perhaps the same (a view of the current item's text alone may
  // keep what it shows; to every other view it is hint 0).
  static constexpr LPARAM kHintCurrentItem = 1;
  static constexpr LPARAM kHintRowsRebuilt = 2;
  static constexpr LPARAM kHintOutlineChanged = 3;
  struct CRowsHint : CObject {
    explicit CRowsHint(int r) : row(r) {}
    int row;  // the row to select; -1 keeps the selection
  };
  // Refills the tree panes after the rows changed, selecting the item's row; -1 keeps the selection.
  void RefillTreeViews(int item);
  // Tells the views kHintOutlineChanged; an open OutlineEdit then has nothing more to tell them.
  void NotifyOutlineChanged();

  // A tree for a file handed over by a second start: the last child of the top tree when the top
  // tree is current, else the next sibling behind the current tree's subtree; it becomes current.
  void AddTreeFromCommandLine(const char* title, const char* link);

  // The initial text of a new tree: the first template file's content while template auto-insert is
  // on, else empty.
  CString GetTemplateText();
  // The template list as a template dialog left it, kept where it differs from the document's.
  void TakeTemplates(const std::vector<CTemplateFile>& templates);
  // The nearest item at or after from (or at or before it, never the top tree) with a mark; -1.
  int FindNextMark(int from) const;
  int FindPrevMark(int from) const;
  // The link of the item (-1: the current tree) as a path to open: tree links (of this outline or
  // another) unchanged, any other link as ResolveLinkTarget makes it (model/LinkTarget.h); empty
  // when there is none or it names no file from the document, unsaved or not (the user is told).
  CString GetLinkTarget(int item);
  // The tree pane shows the tree that a tree link names, its folded ancestors opened (the deepest
  // tree of the link's titles that the outline holds).
  void JumpToLink(const CLinkPath& link);
  // The auto-title option's first text lines: put each item's title in front of its text unless it
  // is there, or take it away again.
  void InsertTitleFirstLines();
  void RemoveTitleFirstLines();

  // Writes the document to path (direct: a copy, the document keeps its path, lock and modified
  // state); a net path is uploaded instead, and a copy to one is refused.
  BOOL SaveFile(const char* path, BOOL direct);
  // The auto-save's SaveFile: no message box (why it failed is given back in failure, for the
  // status line), no Save As for a refused path, and the text pane's typing it stores takes no
  // undo step of its own: typed before and after any number of auto-saves, it stays the one step
  // it would be without them.
  BOOL AutoSaveFile(const char* path, BOOL direct, CString& failure);
  // The service's update time of the last upload (every local save sets it to now).
  COleDateTime m_timeWebUpdate;
  // Whether the document may write the file at path, and if not why (KvnFile::IsWritable).
  FileResult IsWritable(const char* path);
  // Whether path is the document's own file and what stands there is not the file this document
  // last read or wrote: another program changed or replaced it, and writing over it must be the
  // user's choice. Any other path is no change of the document's file.
  bool IsChangedOnDisk(const char* path) const;
  CString DoSaveAsDialog();
  CString GetSaveFolder();
  void RememberPositions();

 protected:
  void OnFileSave(wxCommandEvent& event);
  void OnUpdateFileSave(wxUpdateUIEvent& event);
  void OnFileSaveAs(wxCommandEvent& event);
  void OnTemplateSettings(wxCommandEvent& event);
  void OnTemplateAuto(wxCommandEvent& event);
  void OnUpdateTemplateAuto(wxUpdateUIEvent& event);
  void OnAddBookmark(wxCommandEvent& event);
  void OnUpdateAddBookmark(wxUpdateUIEvent& event);
  void OnOpenFileFolder(wxCommandEvent& event);
  void OnDocInfo(wxCommandEvent& event);
  void OnNetUpload(wxCommandEvent& event);
  void OnFileSaveAsNet(wxCommandEvent& event);
  void OnUpdateNetCommand(wxUpdateUIEvent& event);

 private:
  friend class OptionsEdit;
  friend class OutlineEdit;
  // The model, emptied to one top tree "（無題）", as a new document starts.
  void MakeEmptyOutline();
  // SaveFile, telling a failure through failure when it is given instead of a message box.
  BOOL SaveFile(const char* path, BOOL direct, CString* failure);
  // The file's stamp on disk now; exists false when there is none.
  static FileStamp StampOf(const char* path);
  // Uploads the document as the net document of the path, which it then becomes.
  BOOL UploadNetDocument(const char* netPath);
  // After a local save: uploads the copy as the document's upload option says.
  void AutoUpload(const char* path);

  CUndoStack m_undo;
  int m_nCurTree = 0;
  COleDateTime m_timeCreate;
  int m_bSaveAs = 0;
  COleDateTime m_timeSave;
  // The file as this document last saw it (after open and save); a file whose stamp differs was
  // changed by another program. Nanoseconds, so a change within the same second still counts.
  FileStamp m_fileTime;
  ATREE m_tree;
  // The outermost edit open on the outline, and whether the views were told of the outline's
  // change since it opened.
  OutlineEdit* m_pOpenEdit = nullptr;
  bool m_bViewsTold = false;
  // An auto-save is storing the text pane's typing.
  bool m_bAutoSaving = false;
  // The step on top of the undo history is the one of the typing an auto-save stored: it goes back
  // to before the typing, and the typing that goes on in the same item belongs to it until the text
  // is stored for anything else, the current item changes or another step is taken.
  bool m_bTypingStepOpen = false;

  wxDECLARE_EVENT_TABLE();
};

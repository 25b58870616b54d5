#pragma once
// One change of a document's outline, from its first step to its last. Opening it stores what the
// text pane holds into the current item and takes the state undo goes back to; the command makes
// its change through Tree() and says that it made one, which marks the document modified. Closing
// it turns a change into one undo step and tells the document's views once that the outline
// changed (unless a refill of the tree pane told them already). Without a change it leaves nothing
// behind, not even an undo step, unless the command asks for that step. A change opened while
// another is open is part of the outer one. The kinds below that are no plain edit say what they
// leave out.
#include <memory>

#include "model/ATREE.h"

class CKestavonDoc;
class CTreeUndo;

class OutlineEdit {
 public:
  enum Kind {
    // A user's edit: one undo step, the document modified, the views told.
    kUndoable,
    // A user's edit that undo does not step back over on its own (the title the text pane's first
    // line gives the item as it is typed, options kept in the document): the document modified, no
    // undo step. The text pane's typing stays where it is, and the command tells the views itself.
    // An undo keeps such options (ATREE::Restore), so once one changed no undo leads back to the
    // file as it was saved; an item's title goes back with the typing it follows.
    kNoUndoStep,
    // A user's edit the text pane makes from what it shows while it holds typing not stored yet
    // (the title taken from its first line): one undo step and the document modified, the typing
    // left in the pane, and the views told by the command itself.
    kKeepTyping,
    // State kept in the model that is no edit of it: how the panes show it (folds, rows, display
    // times, the search and the way back), the export dialogs' choices. Nothing is stored or taken
    // first, the document stays as unmodified as it was, and the views are not told.
    kViewState,
  };

  explicit OutlineEdit(CKestavonDoc& doc, Kind kind = kUndoable);
  ~OutlineEdit();
  OutlineEdit(const OutlineEdit&) = delete;
  OutlineEdit& operator=(const OutlineEdit&) = delete;

  ATREE& Tree() const;
  // The command changed the outline: the document is modified from now on. A step that changed
  // nothing leaves this unsaid.
  void Changed();
  // The state taken stays an undo step even if nothing changes, where a command's refusal or a
  // cancelled question has always left one; the document is not modified by it.
  void LeaveUndoStep();
  // Closes the change before the scope ends, where the command goes on with a message or another
  // pane. Later calls do nothing.
  void End();

 private:
  CKestavonDoc& m_doc;
  Kind m_kind;
  // The edit this one is part of; null for the outermost.
  OutlineEdit* m_pOuter = nullptr;
  std::unique_ptr<CTreeUndo> m_before;
  // kNoUndoStep: the items as the edit found them, to tell an edit of the items (which undo takes
  // back with the steps around it) from one of what undo keeps.
  std::unique_ptr<CDirDataArray> m_itemsBefore;
  bool m_bChanged = false;
  bool m_bLeaveStep = false;
  bool m_bOpen = true;
};

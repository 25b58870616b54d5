#pragma once
// One change of a document's outline, from its first step to its last: the only way a pane changes
// the outline. Opening it stores what the text pane holds into the current item and takes the state
// undo goes back to; the command makes its change through Tree(). Closing it sees for itself
// whether the outline changed (its revision, ATREE::GetRevision): a change marks the document
// modified, becomes one undo step and tells the document's views once that the outline changed
// (unless a refill of the tree pane told them already). Without a change it leaves nothing behind,
// not even an undo step, unless the command asks for that step. A change opened while another is
// open is part of the outer one. The kinds below that are no plain edit say what they leave out.
//
// A command that fails with an exception leaves its change as one undo step (or, for a kind without
// one, with the step before it), the document modified and the rows derived again and shown; one
// that changed nothing leaves no step. The exception goes on its way: a scope left by it does
// nothing that could throw again.
//
// The options the document keeps beside the outline change through an OptionsEdit, how the outline
// is shown through the document's own view operations (CKestavonDoc::ShowTree and its neighbours).
#include <cstdint>
#include <exception>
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
    // line gives the item as it is typed, typing that goes on in a step an auto-save opened): the
    // document modified, no undo step. The text pane's typing stays where it is, and the command
    // tells the views itself. The edit goes back with the step before it.
    kNoUndoStep,
    // A user's edit the text pane makes from what it shows while it holds typing not stored yet
    // (its typing stored, the title taken from its first line): one undo step and the document
    // modified, the typing left in the pane, and the views told by the command itself.
    kKeepTyping,
  };

  explicit OutlineEdit(CKestavonDoc& doc, Kind kind = kUndoable);
  // Ends the change as End does, where that may throw as End may; left by an exception, as the
  // class says.
  ~OutlineEdit() noexcept(false);
  OutlineEdit(const OutlineEdit&) = delete;
  OutlineEdit& operator=(const OutlineEdit&) = delete;

  ATREE& Tree() const;
  // The state taken stays an undo step even if nothing changes, where a command's refusal or a
  // cancelled question has always left one; the document is not modified by it.
  void LeaveUndoStep();
  // The command counts as done even where it changed nothing (a replace that found nothing, level
  // up of a first-level item): its undo step stays and the document is marked modified at once,
  // as a change would leave them.
  void CountAsDone();
  // Closes the change before the scope ends, where the command goes on with a message or another
  // pane. Later calls do nothing. When marking the document or telling the views fails, the rows
  // are derived again and shown where that can still be done, and the exception goes on.
  void End();

 private:
  friend class CKestavonDoc;
  // Whether the outline changed since the edit opened; a change marks the document modified at
  // once, so that its title shows it while the command goes on.
  bool SeeChange();
  // The end that throws nothing: the edit closed, its undo step taken. Whether the outline changed.
  bool Close();
  // The end of a scope that an exception leaves.
  void EndUnwinding() noexcept;
  // The rows derived again from the items, which a failed command may have left half made, and
  // shown; given up quietly when that fails too.
  void RebuildRows() noexcept;

  CKestavonDoc& m_doc;
  Kind m_kind;
  // The edit this one is part of; null for the outermost.
  OutlineEdit* m_pOuter = nullptr;
  std::unique_ptr<CTreeUndo> m_before;
  std::uint64_t m_nRevision = 0;
  bool m_bChanged = false;
  bool m_bLeaveStep = false;
  bool m_bDone = false;
  bool m_bOpen = true;
  // The exceptions on their way when the edit opened: one more at its end means one leaves it.
  int m_nUncaught;
};

#pragma once
// A closed outline's memory goes back to the system. The allocator keeps the blocks a document
// frees for the process, and those in the middle of its heap are never handed back on their own:
// a large outline opened and closed would leave most of its size resident for the rest of the
// session, and opening one leaves the reader's and the row build's passing tables among the kept
// blocks. The program follows the number of open documents at idle time and, when it changed, has
// the allocator return what it holds unused once the windows closed with a document are gone too:
// the toolkit deletes a closed window only after the idle turn in which its document went.
class FreedMemoryReturn {
 public:
  using Return = void (*)();
  // The allocator's own return unless another is given: what it holds unused goes back, the heaps
  // of the threads kept for work included (the items an open made on those threads are freed into
  // them, and a thread's heap gives back the free memory at its top only when a block of its own is
  // freed).
  explicit FreedMemoryReturn(Return giveBack = nullptr);

  // The number of documents open now, and whether closed windows still wait to be deleted; true
  // while memory is due to go back once they are gone (the caller asks for another idle turn).
  bool Follow(int openDocuments, bool windowsPending = false);

 private:
  Return m_giveBack;
  int m_nOpen = 0;
  bool m_bDue = false;
};


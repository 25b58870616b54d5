#pragma once
// Where the lines of a control's text live: in blocks, each line object followed by its text (a
// placed string, which moves out only when an edit needs more room). The lines made together (the
// lines of one insertion, a text put in whole or by pieces, a stretch of a file being read) go into
// one block, or into the room the newest block has left. Dropping a whole text thus frees a few
// blocks, not a few allocations per line: the text of an item of megabytes goes in the time of a
// short one. A block goes when its last line is erased. A block for lines made together has at least
// twice the room of the one made before it, up to a megabyte, so that a long text put in by small
// pieces still takes few of them; a lone line gets only the room it needs.
//
// What a line comes to hold outside its block (a text grown out of its place, breaks past those kept
// inside the line) it lists with its block when it first does, so that freeing the block frees that
// too without walking the lines that hold nothing.
#include <cstddef>

class CEditCore;
class CLine;

class CLineBlock {
 public:
  CLineBlock(const CLineBlock&) = delete;
  CLineBlock& operator=(const CLineBlock&) = delete;

  // Puts a line at the head of the block's list of lines holding memory of their own; returns the
  // head before it.
  CLine* TakeHolding(CLine* line);

 private:
  friend class CLineStore;
  CLineBlock() = default;

  CLineBlock* m_prev = nullptr;
  CLineBlock* m_next = nullptr;
  CLine* m_holding = nullptr;
  char* m_place = nullptr;  // where the next line goes
  char* m_end = nullptr;
  int m_live = 0;  // lines made in the block and not erased
};

class CLineStore {
 public:
  CLineStore() = default;
  ~CLineStore() { Clear(); }
  CLineStore(const CLineStore&) = delete;
  CLineStore& operator=(const CLineStore&) = delete;

  // Lines made together: room for up to `lines` lines whose texts have `bytes` bytes in all.
  class Batch {
   public:
    Batch(CLineStore& store, int lines, std::size_t bytes);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // The next line, wrapped (`full` as for CLine).
    CLine* Add(CEditCore* owner, const char* text, int length, int kind, bool full);

   private:
    CLineStore& m_store;
    CLineBlock* m_block;
    bool m_newBlock;  // made for this batch, and given back if the batch makes no line
    int m_made = 0;
  };

  // A line made alone.
  CLine* MakeLine(CEditCore* owner, const char* text, int length, int kind, bool full);
  // A line erased from the text: what it holds goes, and its block with its last line.
  void Drop(CLine* line);
  // Every line.
  void Clear();
  void Swap(CLineStore& other);

 private:
  // A block with room for at least `room` bytes of lines, the first of the list; `grow` for lines
  // made together.
  CLineBlock* NewBlock(std::size_t room, bool grow);
  void Free(CLineBlock* block);  // unlinked from the others
  void Release(CLineBlock* block);

  CLineBlock* m_first = nullptr;  // the newest block
  std::size_t m_nextRoom = 0;     // room of the next block for lines made together
};

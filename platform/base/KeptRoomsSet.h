#pragma once
// Memory that long work keeps from one run to the next, of whatever kind: one policy for all of it.
// The allocator hands a large block back to the system once it is freed, so a block made anew for
// each run costs every run its pages again (a fault and a page of zeroes each), as much as the work
// itself where the run is short. What is kept stays within kMostKeptBytes for each kind of work, and
// all of it is given back to the system at one point, once no document is left open (LetKeptRoomsGo).
#include <cstddef>

// What one kind of work keeps between its runs at most: about what the rich-text document of an
// outline of 100,000 items fills.
constexpr std::size_t kMostKeptBytes = std::size_t{64} << 20;

// Every block kept between runs, of every kind of work, given back to the system.
void LetKeptRoomsGo();

// What one kind of work keeps, as LetKeptRoomsGo finds it: registered while it stands.
class CKeptRoomsSet {
 public:
  CKeptRoomsSet(const CKeptRoomsSet&) = delete;
  CKeptRoomsSet& operator=(const CKeptRoomsSet&) = delete;

  // What is kept now, given back to the system; what is in use comes back as usual.
  virtual void LetGo() = 0;

 protected:
  CKeptRoomsSet();
  ~CKeptRoomsSet();
};

#pragma once
// Rooms that a long piece of work writes into, kept from one run of it to the next. The allocator
// hands a large block back to the system once it is freed, so rooms made anew for each run cost
// every run their pages again (a fault and a page of zeroes each), as much as the work itself
// where the run is short. A caller that finds the rooms taken (a run beside another) is given new
// ones; the larger set given back is kept.
//
// One policy for what is kept: a room is emptied as it is given back, so that no run meets what
// the run before it left there, and keeps its share of kMostKeptBytes; every room is let go once
// no document is left open (LetKeptRoomsGo).
//
// A Room is default-constructible and movable, with
//   void Reuse(size_t mostBytes);  // emptied as a new room is, keeping at most mostBytes of room
#include <algorithm>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

// What one kind of work keeps between its runs at most, all its rooms together: about what the
// rich-text document of an outline of 100,000 items fills.
constexpr size_t kMostKeptBytes = 64 << 20;

// Every room kept between runs, of every kind of work, given back to the system.
void LetKeptRoomsGo();

// The room given back to the system and a new one in its place: an assignment over it may keep
// the room it replaces (a string's buffer stays under a short string moved onto it).
template <typename Room>
void DropRoom(Room& room) {
  { const Room dropped(std::move(room)); }
  room = Room();
}

// The kept rooms of one kind of work, as LetKeptRoomsGo finds them.
class CKeptRoomsSet {
 public:
  CKeptRoomsSet(const CKeptRoomsSet&) = delete;
  CKeptRoomsSet& operator=(const CKeptRoomsSet&) = delete;

  // The rooms kept now, given back to the system; those out on a lease come back as usual.
  virtual void LetGo() = 0;

 protected:
  CKeptRoomsSet();
  ~CKeptRoomsSet();
};

template <typename Room>
class CKeptRooms : public CKeptRoomsSet {
 public:
  // count rooms, those kept first, each empty; given back when the lease ends, however it ends.
  class Lease {
   public:
    Lease(CKeptRooms& kept, size_t count) : m_kept(kept), m_rooms(kept.Take()) { m_rooms.resize(count); }
    ~Lease() { m_kept.GiveBack(std::move(m_rooms)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    Room& operator[](size_t at) { return m_rooms[at]; }

   private:
    CKeptRooms& m_kept;
    std::vector<Room> m_rooms;
  };

  CKeptRooms() = default;
  ~CKeptRooms() = default;

  void LetGo() override {
    std::vector<Room> kept;
    {
      const std::lock_guard<std::mutex> held(m_lock);
      std::swap(kept, m_rooms);
    }
  }


 private:
  std::vector<Room> Take() {
    const std::lock_guard<std::mutex> held(m_lock);
    return std::exchange(m_rooms, {});
  }
  void GiveBack(std::vector<Room> rooms) {
    const size_t share = kMostKeptBytes / std::max<size_t>(rooms.size(), 1);
    for (Room& room : rooms) room.Reuse(share);
    const std::lock_guard<std::mutex> held(m_lock);
    if (rooms.size() > m_rooms.size()) std::swap(rooms, m_rooms);
  }

  std::mutex m_lock;
  std::vector<Room> m_rooms;
};

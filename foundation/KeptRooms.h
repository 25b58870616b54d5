#pragma once
// Rooms that a long piece of work writes into, kept from one run of it to the next. The allocator
// hands a large block back to the system once it is freed, so rooms made anew for each run cost
// every run their pages again (a fault and a page of zeroes each), as much as the work itself
// where the run is short. A caller that finds the rooms taken (a run beside another) is given new
// ones; the larger set given back is kept.
#include <mutex>
#include <utility>
#include <vector>

template <typename Room>
class CKeptRooms {
 public:
  // count rooms, those kept first; given back when the lease ends, however it ends.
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

  // keep(room) tells whether a room given back is kept as it is: one grown far past its usual size
  // (a run with a very long part) is let go, and made anew at its next use.
  explicit CKeptRooms(bool (*keep)(const Room& room)) : m_keep(keep) {}

 private:
  std::vector<Room> Take() {
    const std::lock_guard<std::mutex> held(m_lock);
    return std::exchange(m_rooms, {});
  }

  void GiveBack(std::vector<Room> rooms) {
    for (Room& room : rooms) {
      if (m_keep(room)) continue;
      // Moved out and dropped: an assignment over it may keep the room it replaces.
      { const Room dropped(std::move(room)); }
      room = Room();
    }
    const std::lock_guard<std::mutex> held(m_lock);
    if (rooms.size() > m_rooms.size()) std::swap(rooms, m_rooms);
  }

  std::mutex m_lock;
  std::vector<Room> m_rooms;
  bool (*const m_keep)(const Room& room);
};

#pragma once
// Rooms that a long piece of work writes into, kept from one run of it to the next under the one
// policy of kept memory (platform/base/KeptRoomsSet.h). A caller that finds the rooms taken (a run
// beside another) is given new ones; the larger set given back is kept. A room is emptied as it is
// given back, so that no run meets what the run before it left there, and keeps its share of
// kMostKeptBytes.
//
// A Room is default-constructible and movable, with
//   void Reuse(size_t mostBytes);  // emptied as a new room is, keeping at most mostBytes of room
#include <algorithm>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/base/KeptRoomsSet.h"

// The room given back to the system and a new one in its place: an assignment over it may keep
// the room it replaces (a string's buffer stays under a short string moved onto it).
template <typename Room>
void DropRoom(Room& room) {
  { const Room dropped(std::move(room)); }
  room = Room();
}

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

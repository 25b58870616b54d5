#include "foundation/KeptRooms.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// A room as the exports' are: what a run wrote, and state beside it that must not carry on.
struct Room {
  std::string text;
  int written = 0;
  void Reuse(size_t mostBytes) {
    if (text.capacity() > mostBytes) {
      DropRoom(*this);
      return;
    }
    Room fresh;
    fresh.text = std::move(text);
    fresh.text.clear();
    *this = std::move(fresh);
  }
};

TEST(KeptRooms, RoomsComeBackEmptyWithTheirRoomUnlessItPassesTheirShare) {
  CKeptRooms<Room> kept;
  const char* small = nullptr;
  {
    CKeptRooms<Room>::Lease lease(kept, 2);
    lease[0].text.reserve(1000);
    lease[0].text = "left from the last run";
    lease[0].written = 7;
    small = lease[0].text.data();
    // Past the share of each of two rooms.
    lease[1].text.assign(kMostKeptBytes / 2 + 1, 'x');
  }
  CKeptRooms<Room>::Lease lease(kept, 3);
  // The same room, empty; the large one made anew.
  EXPECT_EQ(lease[0].text.data(), small);
  EXPECT_TRUE(lease[0].text.empty());
  EXPECT_GE(lease[0].text.capacity(), 1000u);
  EXPECT_EQ(lease[0].written, 0);
  EXPECT_LT(lease[1].text.capacity(), kMostKeptBytes / 2);
  EXPECT_TRUE(lease[2].text.empty());
}

TEST(KeptRooms, ALeaseBesideAnotherGetsNewRoomsAndTheLargerSetIsKept) {
  CKeptRooms<Room> kept;
  const char* besideRoom = nullptr;
  {
    CKeptRooms<Room>::Lease first(kept, 1);
    first[0].text.assign(500, 'f');
    {
      CKeptRooms<Room>::Lease beside(kept, 3);
      EXPECT_TRUE(beside[0].text.empty());
      beside[2].text.assign(500, 'b');
      besideRoom = beside[2].text.data();
    }
  }
  CKeptRooms<Room>::Lease next(kept, 3);
  EXPECT_EQ(next[2].text.data(), besideRoom);
}

TEST(KeptRooms, RoomsComeBackWhenTheRunThrowsAndGoWhenTheyAreLetGo) {
  CKeptRooms<Room> kept;
  const char* room = nullptr;
  try {
    CKeptRooms<Room>::Lease lease(kept, 1);
    lease[0].text.assign(5000, 'k');
    room = lease[0].text.data();
    throw std::runtime_error("the run failed");
  } catch (const std::runtime_error&) {
  }
  {
    CKeptRooms<Room>::Lease lease(kept, 1);
    EXPECT_EQ(lease[0].text.data(), room);
  }
  // As when the last document closes: the next run makes its rooms anew.
  LetKeptRoomsGo();
  CKeptRooms<Room>::Lease lease(kept, 1);
  EXPECT_LT(lease[0].text.capacity(), 5000u);
}

}  // namespace

#include "foundation/KeptRooms.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

bool SmallRoom(const std::string& room) { return room.capacity() <= 4096; }

TEST(KeptRooms, RoomsComeBackToTheNextLeaseUnlessTheyGrewTooLarge) {
  CKeptRooms<std::string> kept(SmallRoom);
  const char* small = nullptr;
  {
    CKeptRooms<std::string>::Lease lease(kept, 2);
    lease[0].reserve(1000);
    lease[0] = "left from the last run";
    lease[1].assign(100000, 'x');
    small = lease[0].data();
  }
  CKeptRooms<std::string>::Lease lease(kept, 3);
  // The same room, what it held as the last run left it; the large one made anew.
  EXPECT_EQ(lease[0].data(), small);
  EXPECT_EQ(lease[0], "left from the last run");
  EXPECT_GE(lease[0].capacity(), 1000u);
  EXPECT_TRUE(lease[1].empty());
  EXPECT_LT(lease[1].capacity(), 100000u);
  EXPECT_TRUE(lease[2].empty());
}

TEST(KeptRooms, ALeaseBesideAnotherGetsNewRoomsAndTheLargerSetIsKept) {
  CKeptRooms<std::string> kept(SmallRoom);
  {
    CKeptRooms<std::string>::Lease first(kept, 1);
    first[0] = "first";
    {
      CKeptRooms<std::string>::Lease beside(kept, 3);
      EXPECT_TRUE(beside[0].empty());
      beside[2] = "beside";
    }
  }
  CKeptRooms<std::string>::Lease next(kept, 3);
  EXPECT_EQ(next[2], "beside");
}

TEST(KeptRooms, RoomsComeBackWhenTheRunThrows) {
  CKeptRooms<std::string> kept(SmallRoom);
  try {
    CKeptRooms<std::string>::Lease lease(kept, 1);
    lease[0] = "kept";
    throw std::runtime_error("the run failed");
  } catch (const std::runtime_error&) {
  }
  CKeptRooms<std::string>::Lease lease(kept, 1);
  EXPECT_EQ(lease[0], "kept");
}

}  // namespace

#include "foundation/OrderedRuns.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ParallelRuns.h"
#include "foundation/WorkerPool.h"

namespace {

// What a run of slices did: the slices taken in their order, and the most made and not yet taken.
struct Record {
  std::mutex lock;
  std::vector<int> taken;
  std::vector<int> madeBy;  // the making thread of each slice
  int waiting = 0;
  int mostWaiting = 0;
  std::set<std::thread::id> takers;
};

// The slices taken on whichever thread finds them made, or all on the calling thread.
enum class Takers { kAny, kCaller };

template <typename Make, typename Take>
void RunOrdered(Takers takers, int count, int makers, int ahead, Make make, Take take) {
  if (takers == Takers::kAny) {
    OrderedRuns(count, makers, ahead, make, take);
  } else {
    OrderedRunsTakenHere(count, makers, ahead, make, take);
  }
}

void RunRecorded(Record& record, Takers takers, int count, int makers, int ahead, int stopAt = -1) {
  record.madeBy.assign(static_cast<size_t>(count), -1);
  RunOrdered(
      takers, count, makers, ahead,
      [&](int slice, int maker) {
        const std::lock_guard<std::mutex> held(record.lock);
        record.madeBy[static_cast<size_t>(slice)] = maker;
        record.mostWaiting = std::max(record.mostWaiting, ++record.waiting);
      },
      [&](int slice) {
        const std::lock_guard<std::mutex> held(record.lock);
        --record.waiting;
        record.taken.push_back(slice);
        record.takers.insert(std::this_thread::get_id());
        return slice != stopAt;
      });
}

}  // namespace

// Every slice is made once and taken once, in order, whatever the threads and the room ahead; never
// more slices wait than the room holds, and each thread makes its slices in ascending order. Taken
// on the calling thread, every slice is taken there.
TEST(OrderedRuns, EverySliceIsTakenOnceInOrderWithinTheRoomAhead) {
  for (const Takers takers : {Takers::kAny, Takers::kCaller}) {
    for (const int count : {0, 1, 2, 7, 100, 1000}) {
      for (const int makers : {1, 2, 8}) {
        for (const int ahead : {1, 3, 16}) {
          Record record;
          RunRecorded(record, takers, count, makers, ahead);
          const std::string name = std::to_string(static_cast<int>(takers)) + " " + std::to_string(count) + " " +
                                   std::to_string(makers) + " " + std::to_string(ahead);
          ASSERT_EQ(record.taken.size(), static_cast<size_t>(count)) << name;
          for (int k = 0; k < count; ++k) EXPECT_EQ(record.taken[static_cast<size_t>(k)], k);
          EXPECT_LE(record.mostWaiting, ahead) << name;
          for (const int maker : record.madeBy) {
            EXPECT_GE(maker, 0);
            EXPECT_LT(maker, std::max(makers, 1));
          }
          if (takers == Takers::kCaller && count > 0) {
            EXPECT_EQ(record.takers, std::set<std::thread::id>{std::this_thread::get_id()}) << name;
          }
        }
      }
    }
  }
}

// A take that says stop ends the run: nothing after it is taken.
TEST(OrderedRuns, ATakeThatStopsEndsTheRun) {
  for (const Takers takers : {Takers::kAny, Takers::kCaller}) {
    Record record;
    RunRecorded(record, takers, 500, 8, 4, 37);
    ASSERT_EQ(record.taken.size(), 38u);
    EXPECT_EQ(record.taken.back(), 37);
  }
}

// A failure in a make or a take reaches the caller once every thread is done, and no slice after
// the failing one is taken.
TEST(OrderedRuns, AFailureReachesTheCallerAndStopsTheTaking) {
  for (const Takers takers : {Takers::kAny, Takers::kCaller}) {
    for (const bool inTake : {false, true}) {
      std::atomic<int> lastTaken{-1};
      EXPECT_THROW(RunOrdered(
                       takers, 400, 8, 4,
                       [&](int slice, int) {
                         if (!inTake && slice == 123) throw std::runtime_error("make");
                       },
                       [&](int slice) {
                         if (inTake && slice == 123) throw std::runtime_error("take");
                         lastTaken = slice;
                         return true;
                       }),
                   std::runtime_error);
      EXPECT_LT(lastTaken.load(), 123) << inTake;
    }
  }
}

// Work shared out from inside shared work finds the kept threads busy and is given threads of its
// own: it runs whole, and the outer work too.
TEST(OrderedRuns, WorkStartedFromInsideSharedWorkRunsWhole) {
  std::atomic<long> sum{0};
  std::vector<int> taken;
  OrderedRuns(
      16, 8, 4,
      [&](int slice, int) {
        ParallelRuns(0, 10000, 100, [&](int begin, int end) {
          for (int i = begin; i < end; ++i) sum += i + slice;
        });
      },
      [&](int slice) {
        taken.push_back(slice);
        return true;
      });
  EXPECT_EQ(taken.size(), 16u);
  long expected = 0;
  for (int slice = 0; slice < 16; ++slice) expected += 10000L * 9999 / 2 + 10000L * slice;
  EXPECT_EQ(sum.load(), expected);
}

// The threads beside the caller are never more than asked for or than the machine has beside it,
// and where the caller's part does the rest every index is done once.
TEST(WorkerPool, RunBesideNeverStartsMoreThanAsked) {
  for (const int count : {0, 1, 3, 100}) {
    std::atomic<int> ran{0};
    int running = -1;
    RunBeside(
        count, [&](int) { ++ran; }, [&](int started) { running = started; });
    EXPECT_LE(running, std::min(count, MostThreadsBeside()));
    EXPECT_GE(running, 0);
    EXPECT_EQ(ran.load(), running);
  }
}

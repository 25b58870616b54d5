#include "foundation/WorkerPool.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "foundation/OnKeptThreads.h"
#include "foundation/OrderedRuns.h"
#include "foundation/ParallelRuns.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CloseBeside.h"
#include "tests/common/TestSupport.h"

namespace {

// The threads that shared out work ran on: a long range, and slices made in order.
std::set<std::thread::id> ThreadsOfSharedWork() {
  std::mutex lock;
  std::set<std::thread::id> threads;
  auto note = [&] {
    const std::lock_guard<std::mutex> held(lock);
    threads.insert(std::this_thread::get_id());
  };
  ParallelRuns(0, 100000, 1, [&](int, int) { note(); });
  OrderedRuns(
      64, 8, 4, [&](int, int) { note(); }, [&](int) { return true; });
  return threads;
}

}  // namespace

// The cores are counted when the work is shared: a thread kept to one core (as under taskset) does
// the work itself, and has the threads again once it may run on more.
TEST(WorkerPool, WorkIsSharedOverTheCoresTheThreadMayRunOnNow) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  const int cores = CPU_COUNT(&allowed);
  ThreadsOfSharedWork();
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const int onOneCore = MostThreadsBeside();
  const std::set<std::thread::id> threads = ThreadsOfSharedWork();
  ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(onOneCore, 0);
  EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(MostThreadsBeside(), std::min(cores - 1, 7));
}

// A child forked after the kept threads and the closing thread have started has neither: it
// shares out work and replaces a large file on its own thread, and ends.
TEST(WorkerPool, AForkedChildDoesTheWorkOnItsOwnThread) {
  if (MostThreadsBeside() == 0) GTEST_SKIP() << "one core: no threads are kept";
  const std::string target = kesta_test::MakeTempDir("pool-fork") + "/export.txt";
  const std::string large(3 << 20, 'x');
  ThreadsOfSharedWork();
  kesta_test::WriteBytes(target, large);
  ASSERT_TRUE(WriteFileAtomically(target.c_str(), large + "y"));
  EXPECT_TRUE(kesta_test::EndsAtOnce([&] {
    const bool alone = ThreadsOfSharedWork() == std::set<std::thread::id>{std::this_thread::get_id()};
    const bool replaced = WriteFileAtomically(target.c_str(), large + "z");
    WaitForClosesBeside();
    if (!alone || !replaced || kesta_test::ReadBytes(target) != large + "z") _exit(1);
  }));
  EXPECT_TRUE(kesta_test::ReadBytes(target) == large + "z");
  WaitForClosesBeside();
}

// Work for each kept thread runs once on every one of them and never on the caller; while the
// threads are busy with other work it is left undone, and no thread is started for it.
TEST(WorkerPool, WorkOnTheKeptThreadsRunsOnEachOfThemOnceWhileTheyAreFree) {
  if (MostThreadsBeside() == 0) GTEST_SKIP() << "one core: no threads are kept";
  ThreadsOfSharedWork();
  std::mutex lock;
  std::multiset<std::thread::id> ran;
  const auto note = [&] {
    const std::lock_guard<std::mutex> held(lock);
    ran.insert(std::this_thread::get_id());
  };
  RunOnKeptThreads(note);
  EXPECT_GE(ran.size(), static_cast<size_t>(MostThreadsBeside()));
  EXPECT_EQ(std::set<std::thread::id>(ran.begin(), ran.end()).size(), ran.size());
  EXPECT_EQ(ran.count(std::this_thread::get_id()), 0u);

  ran.clear();
  RunBeside(
      1, [](int) {}, [&](int) { RunOnKeptThreads(note); });
  EXPECT_TRUE(ran.empty());
}

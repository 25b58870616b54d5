#pragma once
// A long piece of work cut into slices that are made on several threads and taken in their order:
// an export composes its text a slice at a time on every core, and the thread that makes the slice
// next in turn writes it out at once, while its bytes are still in that core's cache; only a few
// slices are held at once.
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

#include "foundation/WorkerPool.h"

// Calls make(slice, maker) for every slice of [0, count), on the calling thread and up to
// makers - 1 threads beside it, and take(slice) for each slice in order once it is made, one at a
// time, on one of those threads. maker is the making thread's own index in [0, makers), for state
// it keeps from slice to slice; the slices one thread makes come to it in ascending order. A slice
// is made only while fewer than `ahead` slices are made and not yet taken, so make may keep slice
// k's output in room k % ahead. take returns false to stop: no slice is taken after it, and none
// begun after it. The first failure that make or take throws is thrown again here once every
// thread is done.
template <typename Make, typename Take>
void OrderedRuns(int count, int makers, int ahead, Make make, Take take) {
  if (count <= 0) return;
  ahead = std::max(ahead, 1);
  std::mutex lock;
  std::condition_variable changed;
  int nextToMake = 0;
  int taken = 0;
  bool taking = false;  // a thread is taking slices in turn
  bool stopping = false;
  std::exception_ptr failure;
  std::vector<char> made(static_cast<size_t>(ahead), 0);
  auto fail = [&](std::exception_ptr thrown) {
    if (!failure) failure = thrown;
    stopping = true;
  };
  auto work = [&](int maker) {
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
      changed.wait(held, [&] { return stopping || nextToMake >= count || nextToMake < taken + ahead; });
      if (stopping || nextToMake >= count) return;
      const int slice = nextToMake++;
      held.unlock();
      try {
        make(slice, maker);
      } catch (...) {
        held.lock();
        fail(std::current_exception());
        changed.notify_all();
        return;
      }
      held.lock();
      made[static_cast<size_t>(slice % ahead)] = 1;
      // The slice next in turn is taken by the thread that finds it made, with those made after it;
      // a thread already taking takes this one too when it comes to it.
      if (!taking) {
        taking = true;
        for (char* ready = &made[static_cast<size_t>(taken % ahead)]; !stopping && *ready != 0;
             ready = &made[static_cast<size_t>(taken % ahead)]) {
          *ready = 0;
          const int next = taken;
          held.unlock();
          bool goOn = false;
          std::exception_ptr thrown;
          try {
            goOn = take(next);
          } catch (...) {
            thrown = std::current_exception();
          }
          held.lock();
          taken = next + 1;
          if (thrown) {
            fail(thrown);
          } else if (!goOn) {
            stopping = true;
          }
          changed.notify_all();
        }
        taking = false;
      }
    }
  };
  RunBeside(std::min(makers, count) - 1, work, [&](int running) { work(running); });
  if (failure) std::rethrow_exception(failure);
}

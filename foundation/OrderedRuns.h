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

namespace ordered_runs {

// Both: the slices are taken on the calling thread where callerTakes, else by the makers.
template <typename Make, typename Take>
void Run(int count, int makers, int ahead, bool callerTakes, Make make, Take take) {
  if (count <= 0) return;
  ahead = std::max(ahead, 1);
  std::mutex lock;
  std::condition_variable changed;
  // What the calling thread waits on where it only takes: the slice next in turn made.
  std::condition_variable nextMade;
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
  // Takes the slice next in turn and those made after it, while each is made; held is locked.
  auto takeMade = [&](std::unique_lock<std::mutex>& held) {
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
      // Each slice taken lets one more be made: where only makers wait for that, one is woken
      // rather than all of them, to fight the taker for the lock.
      if (callerTakes && !stopping) {
        changed.notify_one();
      } else {
        changed.notify_all();
      }
    }
    taking = false;
  };
  auto work = [&](int maker, bool takes) {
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
        nextMade.notify_one();
        return;
      }
      held.lock();
      made[static_cast<size_t>(slice % ahead)] = 1;
      // The slice next in turn is taken by the thread that finds it made, with those made after it;
      // a thread already taking takes this one too when it comes to it.
      if (!takes) {
        if (slice == taken) nextMade.notify_one();
      } else if (!taking) {
        takeMade(held);
      }
    }
  };
  // Beside makers of their own the calling thread only takes, each slice as it is made; alone it
  // makes them too.
  auto beside = [&](int running) {
    if (!callerTakes || running == 0) {
      work(running, true);
      return;
    }
    std::unique_lock<std::mutex> held(lock);
    while (!stopping && taken < count) {
      nextMade.wait(held, [&] { return stopping || made[static_cast<size_t>(taken % ahead)] != 0; });
      takeMade(held);
    }
    // The makers still waiting for room, which the last takes woke one at a time, are let go.
    changed.notify_all();
  };
  const int besideCaller = callerTakes ? (count > 1 ? std::min(makers, count) : 0) : std::min(makers, count) - 1;
  const auto besideWork = [&](int maker) { work(maker, !callerTakes); };
  RunBeside(besideCaller, besideWork, beside);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace ordered_runs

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
  ordered_runs::Run(count, makers, ahead, false, make, take);
}

// As OrderedRuns, but every slice is taken on the calling thread, for a take whose work belongs to
// that thread (a document of the window's thread): the slices are made by up to `makers` threads
// beside it, in [0, makers) by index, or one after another on the calling thread (maker 0) where
// none can be had or one slice is all there is. While it waits, the calling thread does nothing.
template <typename Make, typename Take>
void OrderedRunsTakenHere(int count, int makers, int ahead, Make make, Take take) {
  ordered_runs::Run(count, makers, ahead, true, make, take);
}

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

// One run's slices as its threads share them, under one lock: the makers take the next slice to
// make while there is room ahead; the slices are taken in order by whichever thread is the taker.
template <typename Make, typename Take>
class Slices {
 public:
  // callerTakes: every slice is taken on the calling thread, which makes none while makers of
  // their own run beside it.
  Slices(int count, int ahead, bool callerTakes, Make& make, Take& take)
      : m_nCount(count),
        m_nAhead(ahead),
        m_bCallerTakes(callerTakes),
        m_make(make),
        m_take(take),
        m_made(static_cast<size_t>(ahead), 0) {}

  // A making thread: makes the next slice while there is room ahead, until none is left or the run
  // stops. Where it takes too, it takes the slices made in turn, unless another thread is at it.
  void MakerLoop(int maker, bool takes) {
    std::unique_lock<std::mutex> held(m_lock);
    for (;;) {
      m_roomAhead.wait(held,
                       [&] { return m_bStopping || m_nNextToMake >= m_nCount || m_nNextToMake < m_nTaken + m_nAhead; });
      if (m_bStopping || m_nNextToMake >= m_nCount) return;
      const int slice = m_nNextToMake++;
      held.unlock();
      try {
        m_make(slice, maker);
      } catch (...) {
        held.lock();
        Fail(std::current_exception());
        m_roomAhead.notify_all();
        m_nextMade.notify_one();
        return;
      }
      held.lock();
      Made(slice) = 1;
      if (!takes) {
        if (slice == m_nTaken) m_nextMade.notify_one();
      } else if (!m_bTaking) {
        TakeMade(held);
      }
    }
  }

  // The calling thread beside makers of its own: takes each slice as it is made, until all are taken
  // or the run stops; then lets go the makers still waiting for room.
  void TakerLoop() {
    std::unique_lock<std::mutex> held(m_lock);
    while (!m_bStopping && m_nTaken < m_nCount) {
      m_nextMade.wait(held, [&] { return m_bStopping || Made(m_nTaken) != 0; });
      TakeMade(held);
    }
    m_roomAhead.notify_all();
  }

  // The first failure of make or take, thrown again once every thread is done.
  void ThrowFailure() const {
    if (m_failure) std::rethrow_exception(m_failure);
  }

 private:
  char& Made(int slice) { return m_made[static_cast<size_t>(slice % m_nAhead)]; }

  void Fail(std::exception_ptr thrown) {
    if (!m_failure) m_failure = thrown;
    m_bStopping = true;
  }

  // Takes the slice next in turn and those made after it, while each is made; held is locked.
  void TakeMade(std::unique_lock<std::mutex>& held) {
    m_bTaking = true;
    while (!m_bStopping && Made(m_nTaken) != 0) {
      Made(m_nTaken) = 0;
      const int next = m_nTaken;
      held.unlock();
      bool goOn = false;
      std::exception_ptr thrown;
      try {
        goOn = m_take(next);
      } catch (...) {
        thrown = std::current_exception();
      }
      held.lock();
      m_nTaken = next + 1;
      if (thrown) {
        Fail(thrown);
      } else if (!goOn) {
        m_bStopping = true;
      }
      // Each slice taken lets one more be made: where only makers wait for that, one is woken
      // rather than all of them, to fight the taker for the lock.
      if (m_bCallerTakes && !m_bStopping) {
        m_roomAhead.notify_one();
      } else {
        m_roomAhead.notify_all();
      }
    }
    m_bTaking = false;
  }

  const int m_nCount;
  const int m_nAhead;
  const bool m_bCallerTakes;
  Make& m_make;
  Take& m_take;
  std::mutex m_lock;
  std::condition_variable m_roomAhead;  // a slice may be made, or the run stops
  std::condition_variable m_nextMade;   // the slice next in turn made, for a caller that only takes
  std::vector<char> m_made;             // made and not yet taken, by room
  int m_nNextToMake = 0;
  int m_nTaken = 0;
  bool m_bTaking = false;  // a thread is taking slices in turn
  bool m_bStopping = false;
  std::exception_ptr m_failure;
};

// Both: the slices are taken on the calling thread where callerTakes, else by the makers.
template <typename Make, typename Take>
void Run(int count, int makers, int ahead, bool callerTakes, Make make, Take take) {
  if (count <= 0) return;
  Slices<Make, Take> slices(count, std::max(ahead, 1), callerTakes, make, take);
  // Beside makers of their own the calling thread only takes; alone it makes the slices too.
  const int besideCaller = callerTakes ? (count > 1 ? std::min(makers, count) : 0) : std::min(makers, count) - 1;
  RunBeside(
      besideCaller, [&](int maker) { slices.MakerLoop(maker, !callerTakes); },
      [&](int running) {
        if (callerTakes && running > 0) {
          slices.TakerLoop();
        } else {
          slices.MakerLoop(running, true);
        }
      });
  slices.ThrowFailure();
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

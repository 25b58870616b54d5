#include "platform/base/CloseBeside.h"

#include <pthread.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {

struct Closer {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<int> waiting;
  int closing = -1;      // the descriptor the thread took from waiting and closes now
  bool running = false;  // the thread could be started, in this process
};

Closer* g_closer = nullptr;

// A forked child has no closing thread: it closes its copies of the descriptors that were still to
// be closed, and closes the ones it is given at once. The lock is taken across the fork so that
// the child's copy of it is free and the queue whole.
void BeforeFork() { g_closer->mutex.lock(); }
void AfterForkInParent() { g_closer->mutex.unlock(); }
void AfterForkInChild() {
  Closer& closer = *g_closer;
  for (const int fd : closer.waiting) close(fd);
  closer.waiting.clear();
  if (closer.closing >= 0) close(closer.closing);
  closer.closing = -1;
  closer.running = false;
  closer.mutex.unlock();
}

// Made on first use and never destroyed: the thread may still wait on it while the program ends.
Closer& TheCloser() {
  static Closer* const closer = [] {
    auto* made = new Closer;
    g_closer = made;
    // Without the hooks a forked child would wait for a thread it does not have.
    if (pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild) != 0) return made;
    try {
      std::thread([made] {
        std::unique_lock<std::mutex> lock(made->mutex);
        for (;;) {
          made->changed.wait(lock, [made] { return !made->waiting.empty(); });
          const int fd = made->waiting.front();
          made->waiting.pop_front();
          made->closing = fd;
          lock.unlock();
          close(fd);
          lock.lock();
          made->closing = -1;
          made->changed.notify_all();
        }
      }).detach();
      made->running = true;
    } catch (const std::system_error&) {
      // Without a thread of its own each descriptor is closed where it is given: the file written
      // already stands in its place, and the writer must not fail for this.
    } catch (const std::bad_alloc&) {
      // The thread's own state could not be made: the same as a thread the system refused.
    }
    return made;
  }();
  return *closer;
}

}  // namespace

void CloseBeside(int fd) {
  // Called once the file written stands in the old one's place: whatever keeps the descriptor from
  // the closing thread (the closer or its queue not made for want of memory, the lock refused), it
  // is closed here, and the write that replaced the file still succeeds.
  Closer* closer = nullptr;
  try {
    closer = &TheCloser();
    const std::lock_guard<std::mutex> lock(closer->mutex);
    if (closer->running) {
      closer->waiting.push_back(fd);
      fd = -1;
    }
  } catch (const std::bad_alloc&) {
  } catch (const std::system_error&) {
  }
  if (fd >= 0) {
    close(fd);
    return;
  }
  closer->changed.notify_all();
}

void WaitForClosesBeside() {
  Closer& closer = TheCloser();
  std::unique_lock<std::mutex> lock(closer.mutex);
  closer.changed.wait(lock, [&closer] { return closer.waiting.empty() && closer.closing < 0; });
}

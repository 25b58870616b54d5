#include "platform/base/CloseBeside.h"

#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

struct Closer {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<int> waiting;
  bool closing = false;  // the thread holds a descriptor it took from waiting
  bool running = false;  // the thread could be started
};

// Made on first use and never destroyed: the thread may still wait on it while the program ends.
Closer& TheCloser() {
  static Closer* const closer = [] {
    auto* made = new Closer;
    try {
      std::thread([made] {
        std::unique_lock<std::mutex> lock(made->mutex);
        for (;;) {
          made->changed.wait(lock, [made] { return !made->waiting.empty(); });
          const int fd = made->waiting.front();
          made->waiting.pop_front();
          made->closing = true;
          lock.unlock();
          close(fd);
          lock.lock();
          made->closing = false;
          made->changed.notify_all();
        }
      }).detach();
      made->running = true;
    } catch (const std::system_error&) {
      // Without a thread of its own each descriptor is closed where it is given: the file written
      // already stands in its place, and the writer must not fail for this.
    }
    return made;
  }();
  return *closer;
}

}  // namespace

void CloseBeside(int fd) {
  Closer& closer = TheCloser();
  if (!closer.running) {
    close(fd);
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(closer.mutex);
    closer.waiting.push_back(fd);
  }
  closer.changed.notify_all();
}

void WaitForClosesBeside() {
  Closer& closer = TheCloser();
  std::unique_lock<std::mutex> lock(closer.mutex);
  closer.changed.wait(lock, [&closer] { return closer.waiting.empty() && !closer.closing; });
}

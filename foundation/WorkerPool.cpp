#include "foundation/WorkerPool.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "foundation/OnKeptThreads.h"

namespace {

constexpr unsigned kMostBeside = 7;

// The process that made the kept threads: a child forked from it has none of them, and a lock one
// of them held at the fork stays held there.
std::atomic<pid_t> g_poolProcess{0};

class WorkerPool {
 public:
  // Held by the caller whose work the threads run.
  std::mutex& Busy() { return m_busy; }

  // Up to count threads made ready, more started where fewer are kept; how many there are.
  int Ready(int count) {
    while (static_cast<int>(m_threads.size()) < count) {
      // A thread the system or the memory cannot give leaves the work to fewer.
      try {
        const int index = static_cast<int>(m_threads.size());
        m_threads.emplace_back([this, index] { Serve(index); });
      } catch (const std::system_error&) {
        break;
      } catch (const std::bad_alloc&) {
        break;
      }
    }
    return std::min(count, static_cast<int>(m_threads.size()));
  }

  int Started() const { return static_cast<int>(m_threads.size()); }

  void Start(int count, const std::function<void(int)>& work) {
    {
      const std::lock_guard<std::mutex> held(m_lock);
      m_pWork = &work;
      m_nCount = count;
      m_nRunning = count;
      ++m_nGeneration;
    }
    m_wake.notify_all();
  }

  void Wait() {
    std::unique_lock<std::mutex> held(m_lock);
    m_done.wait(held, [this] { return m_nRunning == 0; });
    m_pWork = nullptr;
  }

 private:
  void Serve(int index) {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> held(m_lock);
    for (;;) {
      // A thread past the count of a task sits it out and waits for the next one.
      m_wake.wait(held, [&] { return m_nGeneration != seen && index < m_nCount; });
      seen = m_nGeneration;
      const std::function<void(int)>& work = *m_pWork;
      held.unlock();
      work(index);
      held.lock();
      if (--m_nRunning == 0) m_done.notify_all();
    }
  }

  std::mutex m_busy;
  std::mutex m_lock;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  std::vector<std::thread> m_threads;
  const std::function<void(int)>* m_pWork = nullptr;
  int m_nCount = 0;
  int m_nRunning = 0;
  std::uint64_t m_nGeneration = 0;
};

// Made on first use and never destroyed: its threads wait for work until the program ends, and
// the end of a forked child must not wait for threads it does not have.
WorkerPool& Pool() {
  static WorkerPool* const pool = [] {
    g_poolProcess = getpid();
    return new WorkerPool;
  }();
  return *pool;
}

// Threads of the caller's own, for a caller that finds the kept ones busy.
void RunOnOwnThreads(int count, const std::function<void(int)>& work, const std::function<void(int)>& beside) {
  std::vector<std::thread> threads;
  // Room for every thread first: a vector grown while threads run would, failing, drop them unjoined.
  threads.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    try {
      threads.emplace_back(work, k);
    } catch (const std::system_error&) {
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  struct Joined {
    std::vector<std::thread>& threads;
    ~Joined() {
      for (std::thread& thread : threads) thread.join();
    }
  } joined{threads};
  beside(static_cast<int>(threads.size()));
}

// The cores the calling thread may run on now (a program started under taskset, or kept to fewer
// cores since), not those the machine has.
unsigned AllowedCores() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return static_cast<unsigned>(CPU_COUNT(&allowed));
  return std::thread::hardware_concurrency();
}

}  // namespace

int MostThreadsBeside() {
  const pid_t poolProcess = g_poolProcess.load();
  if (poolProcess != 0 && poolProcess != getpid()) return 0;
  const unsigned cores = std::max(1u, AllowedCores());
  return static_cast<int>(std::min(kMostBeside, cores - 1));
}

void RunBeside(int count, const std::function<void(int)>& work, const std::function<void(int)>& beside) {
  count = std::clamp(count, 0, MostThreadsBeside());
  if (count == 0) {
    beside(0);
    return;
  }
  WorkerPool& pool = Pool();
  std::unique_lock<std::mutex> mine(pool.Busy(), std::try_to_lock);
  if (!mine.owns_lock()) {
    RunOnOwnThreads(count, work, beside);
    return;
  }
  const int running = pool.Ready(count);
  if (running > 0) pool.Start(running, work);
  struct Waited {
    WorkerPool& pool;
    bool started;
    ~Waited() {
      if (started) pool.Wait();
    }
  } waited{pool, running > 0};
  beside(running);
}

void RunOnKeptThreads(const std::function<void()>& work) {
  // No threads were kept in this process (or it is a child forked from the one that kept them).
  if (g_poolProcess.load() != getpid()) return;
  WorkerPool& pool = Pool();
  const std::unique_lock<std::mutex> mine(pool.Busy(), std::try_to_lock);
  if (!mine.owns_lock() || pool.Started() == 0) return;
  const std::function<void(int)> each = [&work](int) { work(); };
  pool.Start(pool.Started(), each);
  pool.Wait();
}

#pragma once
// Work over a long range of independent indexes, shared among threads: the range is cut into runs
// of consecutive indexes, so that what one run writes stays apart from what the others write, and
// each thread takes the next run left until none is. A thread that starts late, or is slowed, takes
// fewer runs, where one run for each thread would leave the rest waiting for its own.
#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

#include "foundation/WorkerPool.h"

// The runs cut for each thread that shares the work at most.
constexpr int kRunsPerThread = 4;

// Calls work(begin, end) for consecutive runs that together cover [first, last) once each, on the
// calling thread and up to MostThreadsBeside() threads beside it, none with fewer than minPerRun
// indexes: a short range stays on the calling thread. Returns when every run is done; the first
// failure a run throws is thrown again here. Where fewer threads can be had, the calling thread
// does the runs left over.
template <typename Work>
void ParallelRuns(int first, int last, int minPerRun, Work work) {
  const int count = last - first;
  if (count <= 0) return;
  const int threads = MostThreadsBeside() + 1;
  const int runs = std::clamp(count / std::max(minPerRun, 1), 1, threads * kRunsPerThread);
  auto bound = [&](int k) { return first + static_cast<int>(static_cast<long long>(count) * k / runs); };
  std::vector<std::exception_ptr> failures(static_cast<size_t>(runs));
  std::atomic<int> next{0};
  auto runLeft = [&] {
    for (int k = next.fetch_add(1); k < runs; k = next.fetch_add(1)) {
      try {
        work(bound(k), bound(k + 1));
      } catch (...) {
        failures[static_cast<size_t>(k)] = std::current_exception();
      }
    }
  };
  RunBeside(
      std::min(runs, threads) - 1, [&](int) { runLeft(); }, [&](int) { runLeft(); });
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

#pragma once
// Work over a long range of independent indexes, shared among threads: each thread takes one run of
// consecutive indexes, so that what it writes stays apart from what the others write.
#include <algorithm>
#include <exception>
#include <vector>

#include "foundation/WorkerPool.h"

// Calls work(begin, end) for consecutive runs that together cover [first, last) once each, on the
// calling thread and up to MostThreadsBeside() threads beside it, none with fewer than minPerRun
// indexes: a short range stays on the calling thread. Returns when every run is done; the first
// failure a run throws is thrown again here. Where fewer threads can be had, the calling thread
// does the runs left over.
template <typename Work>
void ParallelRuns(int first, int last, int minPerRun, Work work) {
  const int count = last - first;
  if (count <= 0) return;
  const int runs = std::clamp(count / std::max(minPerRun, 1), 1, MostThreadsBeside() + 1);
  auto bound = [&](int k) { return first + static_cast<int>(static_cast<long long>(count) * k / runs); };
  std::vector<std::exception_ptr> failures(static_cast<size_t>(runs));
  auto run = [&](int k) {
    try {
      work(bound(k), bound(k + 1));
    } catch (...) {
      failures[static_cast<size_t>(k)] = std::current_exception();
    }
  };
  RunBeside(
      runs - 1, [&](int k) { run(k + 1); },
      [&](int running) {
        run(0);
        for (int k = running + 1; k < runs; ++k) run(k);
      });
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

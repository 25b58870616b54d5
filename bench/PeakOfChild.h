#pragma once
// The peak memory of a command run in a process of its own: this very benchmark program, started
// again in a child's role, holds the outline alone, runs the command and prints what it held
// before it and at its peak ("<open kB> <peak kB>").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/ChildOutput.h"

namespace bench {

// This program's own file, named by its path as it stands (no shell reads it); "" with the state
// told, when it is not known.
inline std::string SelfPath(benchmark::State& state) {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) state.SkipWithError("the benchmark's own file is not known");
  return self;
}

// Runs the child (args, the program first) each iteration: "open_MB" and "peak_MB" are what it
// printed, "x_open" the peak over what the process held before the command.
inline void SetPeakOfChild(benchmark::State& state, const std::vector<std::string>& args) {
  long open = 0;
  long peak = 0;
  for (auto _ : state) {
    std::string said;
    if (!RunForOutput(args, said) || std::sscanf(said.c_str(), "%ld %ld", &open, &peak) != 2 || open <= 0) {
      state.SkipWithError("the command's process failed");
      return;
    }
  }
  state.counters["open_MB"] = static_cast<double>(open) / 1024;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
  state.counters["x_open"] = static_cast<double>(peak) / static_cast<double>(open);
}

}  // namespace bench

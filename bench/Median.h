#pragma once
// The figure the benchmarks report of repeated runs: the middle one (the upper of the two middle
// ones for an even count), 0 for none; and a counter of it with the least and the largest beside.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// The median of values as the counter name, with the least and the largest beside it ("_min",
// "_max"); nothing for no values.
inline void SetSpread(benchmark::State& state, const std::string& name, const std::vector<double>& values) {
  if (values.empty()) return;
  state.counters[name] = Median(values);
  state.counters[name + "_min"] = *std::min_element(values.begin(), values.end());
  state.counters[name + "_max"] = *std::max_element(values.begin(), values.end());
}

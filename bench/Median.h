#pragma once
// The figure the benchmarks report of repeated runs: the middle one (the upper of the two middle
// ones for an even count), 0 for none.
#include <algorithm>
#include <vector>

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

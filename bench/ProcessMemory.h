#pragma once
// This process's memory as the kernel counts it, for the benchmarks that weigh what a command
// holds at its peak against what the process held before it.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when it is not there.
inline long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(key);
  while (std::getline(status, line)) {
    if (line.compare(0, length, key) == 0 && line.size() > length && line[length] == ':') {
      return std::strtol(line.c_str() + length + 1, nullptr, 10);
    }
  }
  return -1;
}

// The peak (VmHWM) counts again from the size the process has now.
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace bench

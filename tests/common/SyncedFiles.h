#pragma once
// Which files this process syncs to the disk (fsync), and what each held then: a test program that
// uses it takes every fsync of the program's libraries through its own, which notes the file and
// then syncs it as the system would. Nothing is timed.
#include <string>
#include <vector>

namespace kesta_test {

class SyncedFiles {
 public:
  struct Sync {
    std::string name;   // the file's name in its folder, as it was at the sync
    std::string bytes;  // what it held
  };

  SyncedFiles();
  ~SyncedFiles();
  SyncedFiles(const SyncedFiles&) = delete;
  SyncedFiles& operator=(const SyncedFiles&) = delete;

  // The syncs since the last call (or the making), in their order.
  std::vector<Sync> Take();

 private:
  std::vector<Sync> m_syncs;
};

}  // namespace kesta_test

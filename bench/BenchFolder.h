#pragma once
// A folder of this process's own in the temporary folder, removed with what it holds at the end,
// however deep the benchmark nested it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/common/DeepFolders.h"

namespace bench {

class BenchFolder {
 public:
  explicit BenchFolder(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    m_path = std::filesystem::path(dir && *dir ? dir : "/tmp") / (std::string(name) + "-" + std::to_string(getpid()));
    kesta_test::RemoveFolderTree(m_path.string());
    std::filesystem::create_directories(m_path);
  }
  ~BenchFolder() { kesta_test::RemoveFolderTree(m_path.string()); }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace bench

#include "tests/common/SyncedFiles.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

namespace kesta_test {
namespace {

std::mutex g_lock;
std::vector<SyncedFiles::Sync>* g_syncs = nullptr;  // the recorder alive, if any

void Note(int fd) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink(link, error);
  // A folder synced after a rename in it holds no bytes to note.
  if (std::filesystem::is_directory(path, error)) {
    g_syncs->push_back({path.filename().string(), std::string()});
    return;
  }
  // Read through a descriptor of its own: the synced one may be open for writing only.
  std::ifstream in(link, std::ios::binary);
  g_syncs->push_back({path.filename().string(), std::string(std::istreambuf_iterator<char>(in), {})});
}

}  // namespace

SyncedFiles::SyncedFiles() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_syncs = &m_syncs;
}

SyncedFiles::~SyncedFiles() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_syncs = nullptr;
}

std::vector<SyncedFiles::Sync> SyncedFiles::Take() {
  std::lock_guard<std::mutex> lock(g_lock);
  return std::exchange(m_syncs, {});
}

}  // namespace kesta_test

// Stands before the C library's for every library the program links.
extern "C" int fsync(int fd) {
  {
    std::lock_guard<std::mutex> lock(kesta_test::g_lock);
    if (kesta_test::g_syncs != nullptr) kesta_test::Note(fd);
  }
  return static_cast<int>(syscall(SYS_fsync, fd));
}

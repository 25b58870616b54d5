#pragma once
// The files the export benchmarks write and read back, and the reference they are held against: the
// plainest durable replacement of a file (a temporary file beside it, writes buffered a megabyte at
// a time, as the exports write theirs, flushed, synced, closed, renamed over it).
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace bench {

// A name of this process's own in the temporary folder.
inline std::string TempFile(const char* name, const char* extension = "") {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + name + "-" + std::to_string(getpid()) + extension;
}

inline std::string ReadFile(const std::string& path) {
  std::string bytes;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return bytes;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
  std::fclose(in);
  return bytes;
}

class DurableFile {
 public:
  static constexpr size_t kBufferBytes = 1 << 20;

  explicit DurableFile(const std::string& path)
      : m_path(path), m_temp(path + ".tmp"), m_file(std::fopen(m_temp.c_str(), "wb")) {
    // stdio's own buffer of 4 KB would make a call of each 4 KB of a large file.
    if (m_file != nullptr) std::setvbuf(m_file, nullptr, _IOFBF, kBufferBytes);
  }
  ~DurableFile() {
    if (m_file == nullptr) return;
    std::fclose(m_file);
    std::remove(m_temp.c_str());
  }
  DurableFile(const DurableFile&) = delete;
  DurableFile& operator=(const DurableFile&) = delete;

  void Write(std::string_view bytes) {
    m_bWritten = m_file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size() && m_bWritten;
  }
  bool Commit() {
    if (m_file == nullptr) return false;
    bool written = std::fflush(m_file) == 0 && m_bWritten;
    written = fsync(fileno(m_file)) == 0 && written;
    written = std::fclose(m_file) == 0 && written;
    m_file = nullptr;
    return written && std::rename(m_temp.c_str(), m_path.c_str()) == 0;
  }

 private:
  std::string m_path;
  std::string m_temp;
  std::FILE* m_file;
  bool m_bWritten = true;
};

// The bytes in one write.
inline bool WriteDurably(const std::string& path, const std::string& bytes) {
  DurableFile file(path);
  file.Write(bytes);
  return file.Commit();
}

// Seconds on the clock (<chrono> does not build with the program's narrow code page).
inline double Now(clockid_t clock = CLOCK_MONOTONIC) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench

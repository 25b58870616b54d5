/*
 * Opens paths for reading only when they name a regular file, and reads such a file whole. Every
 * open goes through one openat helper, which path callers reach with the working directory and
 * stream callers wrap in stdio.
 */
#include "platform/base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/base/CodePage.h"

namespace {

int OpenRegularOsFileAt(int folder, const char* osPath) {
  if (osPath == nullptr) {
    errno = EINVAL;
    return -1;
  }
  // O_NONBLOCK keeps the open of a FIFO with no writer from waiting; fstat then checks the type on
  // the descriptor itself.
  const int fd = openat(folder, osPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  // Once the file is known to be regular, reads block normally again.
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::FILE* StreamOf(int fd) {
  if (fd < 0) return nullptr;
  std::FILE* stream = fdopen(fd, "rb");
  // When fdopen fails, the descriptor is closed here, so callers only ever own a stream.
  if (stream == nullptr) close(fd);
  return stream;
}

}  // namespace

int OpenRegularFile(const char* path) {
  return OpenRegularOsFileAt(AT_FDCWD, path ? CP932ToUTF8(path).c_str() : nullptr);
}

std::FILE* OpenRegularFileStream(const char* path) { return StreamOf(OpenRegularFile(path)); }

std::FILE* OpenRegularOsFileStreamAt(int folder, const char* osName) {
  return StreamOf(OpenRegularOsFileAt(folder, osName));
}

bool ReadRegularFile(const char* path, std::string& bytes) {
  // Closed however the read ends: a read that runs out of memory must not keep the file open.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularFileStream(path), &std::fclose);
  if (!file) return false;
  // bytes is emptied only after the open succeeds; a read error returns false with part of the
  // file left in it.
  bytes.clear();
  char buffer[1 << 16];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.append(buffer, n);
  return std::ferror(file.get()) == 0;
}


#include "model/KvnFileLines.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <climits>
#include <cstring>
#include <memory>

#include "model/KvnCrypt.h"
#include "model/KvnFile.h"
#include "platform/base/RegularFile.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Appends the rest of the file; false on a read error.
bool ReadRest(std::FILE* f, std::string& bytes) {
  char buffer[1 << 16];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.append(buffer, got);
  return std::ferror(f) == 0;
}

}  // namespace

long long KvnFileLines::s_nMostFileBytes = INT_MAX;

KvnFileLines::~KvnFileLines() { Close(); }

FileResult KvnFileLines::Open(const char* path) {
  Close();
  FilePtr file(OpenRegularFileStream(path));
  if (!file) return FileResult::Failed(FileFailure::CannotRead);
  struct stat st {};
  const long long size = fstat(fileno(file.get()), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
  if (!Fits(size)) return KvnFile::TooLargeToOpen(path);
  m_nSize = size;
  m_body.resize(kChunk);
  m_nEnd = std::fread(m_body.data(), 1, m_body.size(), file.get());
  if (std::ferror(file.get())) return FileResult::Failed(FileFailure::CannotRead);
  if (!KvnCrypt::LooksEncrypted(std::string_view(m_body.data(), m_nEnd))) {
    m_file = file.release();
    m_bOpen = true;
    return {};
  }
  m_body.resize(m_nEnd);
  KvnCrypt crypt;
  FileResult deciphered =
      ReadRest(file.get(), m_body) ? crypt.Decipher(path, m_body) : FileResult::Failed(FileFailure::CannotRead);
  if (!deciphered) {
    Close();
    return deciphered;
  }
  m_strHash = crypt.GetPassword();
  m_nEnd = m_body.size();
  m_bDeciphered = true;
  m_bOpen = true;
  return {};
}

bool KvnFileLines::Fill() {
  if (m_file == nullptr) return false;
  // The unread rest moves to the front; a line longer than the buffer doubles it.
  std::memmove(m_body.data(), m_body.data() + m_nPos, m_nEnd - m_nPos);
  m_nEnd -= m_nPos;
  m_nPos = 0;
  if (m_nEnd == m_body.size()) m_body.resize(std::max(kChunk, 2 * m_body.size()));
  const size_t got = std::fread(m_body.data() + m_nEnd, 1, m_body.size() - m_nEnd, m_file);
  m_nEnd += got;
  if (got > 0) return true;
  m_bFailed = std::ferror(m_file) != 0;
  std::fclose(m_file);
  m_file = nullptr;
  return false;
}

bool KvnFileLines::ReadLine(std::string_view& line) {
  if (!m_bOpen) return false;
  size_t scanned = m_nPos;
  for (;;) {
    const auto* lf = static_cast<const char*>(std::memchr(m_body.data() + scanned, '\n', m_nEnd - scanned));
    if (lf != nullptr) {
      const size_t stop = static_cast<size_t>(lf - m_body.data()) + 1;
      line = std::string_view(m_body.data() + m_nPos, stop - m_nPos);
      m_nPos = stop;
      return true;
    }
    const size_t pending = m_nEnd - m_nPos;
    if (!Fill()) break;
    scanned = m_nPos + pending;
  }
  if (m_nPos >= m_nEnd) return false;
  line = std::string_view(m_body.data() + m_nPos, m_nEnd - m_nPos);
  m_nPos = m_nEnd;
  return true;
}

namespace {

// The first line start in [from, end) whose byte is one of the two, or end; from is a line start.
// Texts hold neither byte, and a run ends at the mark a few hundred bytes on: sixteen bytes are
// tested at once.
size_t FirstLineStartingWith(const char* data, size_t from, size_t end, char first, char second) {
  using Bytes = char __attribute__((vector_size(16)));
  Bytes ones, twos;
  for (size_t k = 0; k < sizeof(Bytes); ++k) {
    ones[k] = first;
    twos[k] = second;
  }
  size_t i = from;
  auto startsLine = [&](size_t at) { return at == from || data[at - 1] == '\n'; };
  while (i < end) {
    if (i + sizeof(Bytes) <= end) {
      Bytes bytes;
      std::memcpy(&bytes, data + i, sizeof bytes);
      const auto hits = (bytes == ones) | (bytes == twos);
      std::uint64_t half[2];
      std::memcpy(half, &hits, sizeof half);
      if (half[0] == 0 && half[1] == 0) {
        i += sizeof(Bytes);
        continue;
      }
      const size_t at = i + (half[0] != 0 ? static_cast<size_t>(std::countr_zero(half[0])) / 8
                                          : 8 + static_cast<size_t>(std::countr_zero(half[1])) / 8);
      if (startsLine(at)) return at;
      i = at + 1;
      continue;
    }
    if ((data[i] == first || data[i] == second) && startsLine(i)) return i;
    ++i;
  }
  return end;
}

}  // namespace

bool KvnFileLines::ReadLinesBefore(std::string_view& run, char first, char second) {
  if (!m_bOpen) return false;
  size_t scanned = m_nPos;  // every line start before it was looked at
  for (;;) {
    const size_t stop = FirstLineStartingWith(m_body.data(), scanned, m_nEnd, first, second);
    if (stop < m_nEnd) {
      run = std::string_view(m_body.data() + m_nPos, stop - m_nPos);
      m_nPos = stop;
      return true;
    }
    // The whole lines read so far; the line after them may yet begin with a mark.
    const void* lf = m_nEnd > m_nPos ? memrchr(m_body.data() + m_nPos, '\n', m_nEnd - m_nPos) : nullptr;
    if (lf != nullptr) {
      const size_t whole = static_cast<size_t>(static_cast<const char*>(lf) - m_body.data()) + 1;
      run = std::string_view(m_body.data() + m_nPos, whole - m_nPos);
      m_nPos = whole;
      return true;
    }
    if (!Fill()) break;
    scanned = m_nPos;
  }
  // The last line, without a line end.
  if (m_nPos >= m_nEnd) return false;
  if (m_body[m_nPos] == first || m_body[m_nPos] == second) {
    run = std::string_view();
    return true;
  }
  run = std::string_view(m_body.data() + m_nPos, m_nEnd - m_nPos);
  m_nPos = m_nEnd;
  return true;
}

void KvnFileLines::Close() {
  if (m_file != nullptr) std::fclose(m_file);
  m_file = nullptr;
  std::string().swap(m_body);
  m_nPos = 0;
  m_nEnd = 0;
  m_nSize = 0;
  m_bOpen = false;
  m_bDeciphered = false;
  m_bFailed = false;
  m_strHash.Empty();
}

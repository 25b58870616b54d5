#include "model/KvnFileLines.h"

#include <sys/stat.h>

#include <algorithm>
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
    m_rest.assign(m_body, 0, m_nEnd);
    m_nUnread = std::max(0LL, size - static_cast<long long>(m_nEnd));
    std::string().swap(m_body);
    m_nEnd = 0;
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

void LineBlock::Reserve(size_t bytes, size_t most) {
  if (bytes <= room) return;
  const size_t grown = std::max(bytes, std::min(2 * room, most));
  auto more = std::make_unique_for_overwrite<char[]>(grown);
  if (size > 0) std::memcpy(more.get(), data.get(), size);
  data = std::move(more);
  room = grown;
}

void LineBlock::Append(const char* bytes, size_t count) {
  Reserve(size + count);
  if (count > 0) std::memcpy(data.get() + size, bytes, count);
  size += count;
}

bool KvnFileLines::ReadLines(LineBlock& lines, size_t about) {
  lines.size = 0;
  if (!m_bOpen) return false;
  if (!m_bDeciphered) return ReadPlainLines(lines, about);
  if (m_nPos >= m_nEnd) return false;
  size_t stop = m_nEnd;
  if (m_nEnd - m_nPos > about) {
    const void* lf = std::memchr(m_body.data() + m_nPos + about - 1, '\n', m_nEnd - m_nPos - about + 1);
    if (lf != nullptr) stop = static_cast<size_t>(static_cast<const char*>(lf) - m_body.data()) + 1;
  }
  lines.Append(m_body.data() + m_nPos, stop - m_nPos);
  m_nPos = stop;
  return true;
}

// The file is read straight into the block; the bytes after its last LF wait for the next one.
bool KvnFileLines::ReadPlainLines(LineBlock& lines, size_t about) {
  lines.Append(m_rest.data(), m_rest.size());
  m_rest.clear();
  size_t scanned = 0;  // no LF before it since the last read
  while (m_file != nullptr) {
    lines.Reserve(lines.size + about, lines.size + std::max(about, static_cast<size_t>(m_nUnread)));
    const size_t got = std::fread(lines.data.get() + lines.size, 1, about, m_file);
    m_nUnread = std::max(0LL, m_nUnread - static_cast<long long>(got));
    if (got == 0) {
      m_bFailed = std::ferror(m_file) != 0;
      std::fclose(m_file);
      m_file = nullptr;
      break;
    }
    lines.size += got;
    const void* lf = memrchr(lines.data.get() + scanned, '\n', lines.size - scanned);
    scanned = lines.size;
    if (lf == nullptr) continue;  // a line longer than what was read so far
    const size_t whole = static_cast<size_t>(static_cast<const char*>(lf) - lines.data.get()) + 1;
    m_rest.assign(lines.data.get() + whole, lines.size - whole);
    lines.size = whole;
    return true;
  }
  return lines.size > 0;
}

void KvnFileLines::Close() {
  if (m_file != nullptr) std::fclose(m_file);
  m_file = nullptr;
  std::string().swap(m_body);
  std::string().swap(m_rest);
  m_nPos = 0;
  m_nEnd = 0;
  m_nSize = 0;
  m_nUnread = 0;
  m_bOpen = false;
  m_bDeciphered = false;
  m_bFailed = false;
  m_strHash.Empty();
}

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
  lines.startsInLine = m_bInLine;
  lines.endsInLine = false;
  if (!m_bOpen) return false;
  return ReadOn(lines, about, true);
}

void KvnFileLines::ReadLineWhole(LineBlock& lines, size_t about) {
  if (!lines.endsInLine) return;
  lines.endsInLine = false;
  ReadOn(lines, about, false);
}

size_t KvnFileLines::ReadSome(LineBlock& lines, size_t most) {
  if (m_bDeciphered) {
    const size_t got = std::min(most, m_nEnd - m_nPos);
    lines.Append(m_body.data() + m_nPos, got);
    m_nPos += got;
    return got;
  }
  if (m_file == nullptr) return 0;
  // A line as long as the rest of the file is held once, not in twice its room.
  lines.Reserve(lines.size + most, lines.size + std::max(most, static_cast<size_t>(m_nUnread)));
  const size_t got = std::fread(lines.data.get() + lines.size, 1, most, m_file);
  m_nUnread = std::max(0LL, m_nUnread - static_cast<long long>(got));
  if (got == 0) {
    m_bFailed = std::ferror(m_file) != 0;
    std::fclose(m_file);
    m_file = nullptr;
  }
  lines.size += got;
  return got;
}

// The data is read into the block; the bytes after its last LF, or after the piece of a long line
// where pieces are taken, wait for the next one.
bool KvnFileLines::ReadOn(LineBlock& lines, size_t about, bool pieces) {
  size_t scanned = lines.size;  // no LF before it since the last whole line
  // Where a piece could end, after the last byte that is no CR, of the bytes looked at so far: each
  // is looked at once, as a line may hold a run of CRs of any length.
  size_t pieceEnd = 0, looked = 0;
  lines.Append(m_rest.data(), m_rest.size());
  m_rest.clear();
  for (;;) {
    const size_t got = ReadSome(lines, about);
    if (got == 0) break;
    const void* lf = memrchr(lines.data.get() + scanned, '\n', lines.size - scanned);
    scanned = lines.size;
    size_t handed = lines.size;
    if (lf != nullptr) {
      handed = static_cast<size_t>(static_cast<const char*>(lf) - lines.data.get()) + 1;
      m_bInLine = false;
    } else if (pieces && lines.size >= about) {
      // A piece of a long line, short of its last byte and of the CRs before that, so that the
      // file's end (or the line's) always comes with a byte of the line.
      for (size_t end = lines.size - 1; end > looked; --end) {
        if (lines.data[end - 1] != '\r') {
          pieceEnd = end;
          break;
        }
      }
      looked = lines.size - 1;
      if (pieceEnd == 0) continue;
      handed = pieceEnd;
      m_bInLine = lines.endsInLine = true;
    } else {
      continue;
    }
    m_rest.assign(lines.data.get() + handed, lines.size - handed);
    lines.size = handed;
    return true;
  }
  m_bInLine = false;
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
  m_bInLine = false;
  m_bOpen = false;
  m_bDeciphered = false;
  m_bFailed = false;
  m_strHash.Empty();
}

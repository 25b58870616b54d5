/*
 * Wraps a stdio stream that is always opened in binary, and does the Windows text-mode line
 * translation itself. In text mode, reads turn CR LF into LF and writes turn each LF into CR LF;
 * binary mode passes bytes through. Open maps the Windows mode string to an OS mode and a text
 * flag, and sends plain reads through the regular-file check. Close and the destructor release the
 * stream; Close also reports an earlier stream error.
 */
#include "platform/base/TextModeFile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/base/RegularFile.h"

namespace {

// The OS mode for a Windows mode string: the access letters, always binary (the translation is
// ours), close-on-exec so that started programs do not inherit the file. Empty when invalid.
std::string OsMode(const char* mode, bool& text) {
  // No mode, or an access letter other than r, w or a, gives the empty string, which Open reports
  // as EINVAL.
  if (mode == nullptr) return std::string();
  const char access = mode[0];
  if (access != 'r' && access != 'w' && access != 'a') return std::string();
  std::string os(1, access);
  text = true;
  for (const char* p = mode + 1; *p != '\0' && *p != ','; ++p) {  // ",ccs=..." is an encoding hint
    if (*p == '+') os += '+';
    else if (*p == 'b') text = false;
    else if (*p == 't') text = true;
  }
  // "b" keeps stdio from translating and glibc's "e" sets close-on-exec, so "r+t" becomes "r+be"
  // with text true.
  return os + "be";
}

}  // namespace

std::unique_ptr<TextModeFile> TextModeFile::Open(const char* path, const char* mode) {
  bool text = true;
  const std::string osMode = OsMode(mode, text);
  if (path == nullptr || osMode.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  // A file opened only to be read is a regular one: what it names may come from outside.
  FILE* stream = osMode == "rbe" ? OpenRegularFileStream(path) : std::fopen(CP932ToUTF8(path).c_str(), osMode.c_str());
  if (stream == nullptr) return nullptr;
  return std::unique_ptr<TextModeFile>(new TextModeFile(stream, text));
}

TextModeFile::~TextModeFile() {
  if (m_stream != nullptr) std::fclose(m_stream);
}

int TextModeFile::GetChar() {
  const int ch = getc_unlocked(m_stream);
  if (ch != '\r' || !m_text) return ch;
  // A CR reads one byte ahead: CR LF yields a single LF, while a lone CR stays and the byte after
  // it is pushed back for the next read; at end of file nothing is pushed back.
  const int next = getc_unlocked(m_stream);
  if (next == '\n') return '\n';
  if (next != EOF) ungetc(next, m_stream);
  return ch;
}

char* TextModeFile::Gets(char* buffer, int size) {
  if (m_stream == nullptr || buffer == nullptr || size <= 0) return nullptr;
  int n = 0;
  // Stops after a newline or at size - 1 bytes, which leaves room for the NUL.
  while (n < size - 1) {
    const int ch = GetChar();
    if (ch == EOF) break;
    buffer[n++] = static_cast<char>(ch);
    if (ch == '\n') break;
  }
  // Reading nothing means end of file and returns null, except with size 1, where the buffer can
  // only take the empty string.
  if (n == 0 && size > 1) return nullptr;
  buffer[n] = '\0';
  return buffer;
}

int TextModeFile::Puts(const char* text) {
  if (text == nullptr) return EOF;
  const size_t length = std::strlen(text);
  return Write(text, length) == length ? 0 : EOF;
}

size_t TextModeFile::Read(void* buffer, size_t count) {
  if (m_stream == nullptr) return 0;
  // Binary mode reads straight through; text mode goes byte by byte through GetChar, so count is
  // measured in translated bytes.
  if (!m_text) return std::fread(buffer, 1, count, m_stream);
  auto* out = static_cast<char*>(buffer);
  size_t n = 0;
  while (n < count) {
    const int ch = GetChar();
    if (ch == EOF) break;
    out[n++] = static_cast<char>(ch);
  }
  return n;
}

size_t TextModeFile::Write(const void* data, size_t count) {
  if (m_stream == nullptr) return 0;
  const auto* bytes = static_cast<const char*>(data);
  if (!m_text) return std::fwrite(bytes, 1, count, m_stream);
  size_t done = 0;
  while (done < count) {
    // Each run up to the next LF is written as is, then the LF goes out as CR LF. The return
    // counts input bytes, so "a\nb" writes 4 bytes and returns 3; on failure the return stops
    // before the unwritten part.
    const auto* lf = static_cast<const char*>(std::memchr(bytes + done, '\n', count - done));
    const size_t run = (lf ? static_cast<size_t>(lf - bytes) : count) - done;
    if (std::fwrite(bytes + done, 1, run, m_stream) != run) return done;
    done += run;
    if (lf == nullptr) break;
    if (std::fwrite("\r\n", 1, 2, m_stream) != 2) return done;
    ++done;
  }
  return done;
}

// Builds in memory the bytes that text-mode Write would put on disk; a CR already before an LF is
// kept, so CR LF becomes CR CR LF.
void TextModeFile::AppendDiskText(std::string& out, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const size_t lf = text.find('\n', done);
    out.append(text, done, (lf == std::string_view::npos ? text.size() : lf) - done);
    if (lf == std::string_view::npos) break;
    out += "\r\n";
    done = lf + 1;
  }
}

// The offset is a byte position in the file, with no CR LF accounting.
int TextModeFile::Seek(long long offset, int origin) {
  return m_stream ? fseeko(m_stream, static_cast<off_t>(offset), origin) : -1;
}

long long TextModeFile::Tell() const { return m_stream ? static_cast<long long>(ftello(m_stream)) : -1; }

bool TextModeFile::StartWriteBack() {
  // Flushing first hands every written byte to the kernel; sync_file_range then only starts their
  // write-out to disk without waiting, and its result is not checked.
  if (m_stream == nullptr || std::fflush(m_stream) != 0) return false;
  sync_file_range(fileno(m_stream), 0, 0, SYNC_FILE_RANGE_WRITE);
  return true;
}

void TextModeFile::StartSystemWriteBack() const {
  if (m_stream != nullptr) sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool TextModeFile::Error() const { return m_stream == nullptr || std::ferror(m_stream) != 0; }

int TextModeFile::Close() {
  if (m_stream == nullptr) return EOF;
  // The error flag is read before fclose frees the stream, so an earlier failed write still makes
  // Close return EOF even when the final flush succeeds.
  const bool failedBefore = std::ferror(m_stream) != 0;
  const int result = std::fclose(m_stream);
  // With the stream null, the destructor does not close it again, and later calls fail.
  m_stream = nullptr;
  return failedBefore ? EOF : result;
}

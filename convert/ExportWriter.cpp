#include "convert/ExportWriter.h"

#include <cstring>
#include <system_error>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/CTextFile.h"
#include "platform/base/Utf8Append.h"
#include "platform/desktop/MessageBox.h"

char* CLineEndMender::Append(char* out, std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
#if defined(__SSE2__)
    // No trail byte of Shift JIS is CR or LF: the bytes between them go over sixteen at a time.
    // A step may store up to fifteen bytes past what it keeps; the room, twice the text, holds
    // them while sixteen bytes of the text are left.
    if (m_nPendingCr == 0) {
      const __m128i cr = _mm_set1_epi8('\r');
      const __m128i lf = _mm_set1_epi8('\n');
      while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        const unsigned crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
        const unsigned lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
        // Sixteen bytes whose every line end is already a CR LF within them are kept whole.
        if ((crs & 0x8000u) == 0 && lfs == crs << 1) {
          p += 16;
          out += 16;
          continue;
        }
        const int kept = __builtin_ctz(crs | lfs);
        p += kept;
        out += kept;
        break;
      }
      if (p == end) break;
    }
#endif
    // A CR waits for what follows it and vanishes before an LF; every LF is written as CR LF.
    const char ch = *p++;
    if (ch == '\r' && p < end && *p == '\n') {
      // The usual line end, CR LF, in one step.
      ++p;
      m_nPendingCr = 0;
      *out++ = '\r';
      *out++ = '\n';
    } else if (ch == '\r') {
      ++m_nPendingCr;
    } else if (ch == '\n') {
      m_nPendingCr = 0;
      *out++ = '\r';
      *out++ = '\n';
    } else {
      out = Finish(out);
      *out++ = ch;
    }
  }
  return out;
}

char* CLineEndMender::Finish(char* out) {
  for (; m_nPendingCr > 0; --m_nPendingCr) *out++ = '\r';
  return out;
}

void CLineEndMender::Append(std::string& out, std::string_view text) {
  const size_t start = out.size();
  out.resize(start + GetRoom(text.size()));
  out.resize(static_cast<size_t>(Append(out.data() + start, text) - out.data()));
}

void CLineEndMender::Finish(std::string& out) {
  out.append(m_nPendingCr, '\r');
  m_nPendingCr = 0;
}

std::string MakeDiskText(std::string_view text, bool utf8) {
  std::string mended;
  mended.reserve(text.size() + text.size() / 32);
  CLineEndMender lineEnds;
  lineEnds.Append(mended, text);
  lineEnds.Finish(mended);
  if (!utf8) return mended;
  std::string converted;
  AppendCP932ToUTF8(mended, converted);
  return converted;
}

CExportWriter::CExportWriter(LineEnds lineEnds) : m_bMendLineEnds(lineEnds == LineEnds::kMended) {}

CExportWriter::~CExportWriter() { StopWriter(); }

bool CExportWriter::Open(const char* path, const char* failureMessage) {
  try {
    m_pFile = std::make_unique<CTextFile>(path, "wb");
  } catch (const CPelkoFileException& e) {
    m_pFile.reset();
    AfxMessageBox(failureMessage != nullptr ? CString(failureMessage) : e.GetMessage());
    return false;
  }
  // The two buffers trade places at every hand-over.
  m_text.reserve(kBlockBytes + kBlockBytes / 8);
  m_block.reserve(kBlockBytes + kBlockBytes / 8);
  return true;
}

void CExportWriter::Fail(const CString& message) {
  m_bFailed = true;
  m_text.clear();
  AfxMessageBox(message);
}

bool CExportWriter::Write(std::string_view text) {
  if (m_bFailed || !m_pFile) return false;
  m_text.append(text);
  return WriteGathered();
}

bool CExportWriter::WriteGathered() {
  if (m_bFailed || !m_pFile) return false;
  return m_text.size() < kBlockBytes || Flush(false);
}

void CExportWriter::SetUtf8(bool utf8) {
  // What is buffered was written in the form before the change.
  if (utf8 != m_bUtf8 && !m_text.empty() && !m_bFailed && m_pFile) Flush(false);
  m_bUtf8 = utf8;
}

bool CExportWriter::Flush(bool last) {
  if (!WaitForWriter()) return false;
  m_block.swap(m_text);
  m_text.clear();
  m_bBlockLast = last;
  m_bBlockUtf8 = m_bUtf8;
  if (!m_writer.joinable()) {
    try {
      m_writer = std::thread([this] { RunWriter(); });
    } catch (const std::system_error&) {
      // Without a thread of its own the writer does its part here, in turn with the export.
      m_writeFailure = WriteBlock();
      return WaitForWriter();
    }
  }
  {
    const std::lock_guard<std::mutex> lock(m_lock);
    m_bBlockWaiting = true;
  }
  m_changed.notify_all();
  return true;
}

bool CExportWriter::WaitForWriter() {
  std::unique_lock<std::mutex> lock(m_lock);
  m_changed.wait(lock, [this] { return !m_bBlockWaiting; });
  if (!m_writeFailure) return true;
  const CString message = *m_writeFailure;
  m_writeFailure.reset();
  lock.unlock();
  Fail(message);
  return false;
}

void CExportWriter::RunWriter() {
  std::unique_lock<std::mutex> lock(m_lock);
  for (;;) {
    m_changed.wait(lock, [this] { return m_bBlockWaiting || m_bStopping; });
    if (!m_bBlockWaiting) return;
    lock.unlock();
    std::optional<CString> failure = WriteBlock();
    lock.lock();
    m_writeFailure = std::move(failure);
    m_bBlockWaiting = false;
    m_changed.notify_all();
  }
}

void CExportWriter::StopWriter() {
  if (!m_writer.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(m_lock);
    m_bStopping = true;
  }
  m_changed.notify_all();
  m_writer.join();
}

std::string_view CExportWriter::MendBlock() {
  if (!m_bMendLineEnds) return m_block;
  // The block is mended into room made once and kept, not into a string grown a line at a time.
  const size_t room = m_lineEnds.GetRoom(m_block.size());
  if (m_nRoom < room) {
    // Made without filling it: every byte of it that is written out is written here first.
    m_room = std::make_unique_for_overwrite<char[]>(room);
    m_nRoom = room;
  }
  char* end = m_lineEnds.Append(m_room.get(), m_block);
  if (m_bBlockLast) end = m_lineEnds.Finish(end);
  return std::string_view(m_room.get(), static_cast<size_t>(end - m_room.get()));
}

std::optional<CString> CExportWriter::WriteBlock() {
  const std::string_view mended = MendBlock();
  std::optional<CString> failure;
  try {
    // Each written text is whole characters, so a block always ends between two characters and
    // is converted in one go.
    if (m_bBlockUtf8) {
      const size_t converted = WriteCP932AsUTF8(mended, m_converted);
      m_pFile->WriteBytes(std::string_view(m_converted.data(), converted));
    } else {
      m_pFile->WriteBytes(mended);
    }
    // The disk starts on the block while the next is made, so that the sync of the close waits
    // for the last blocks only.
    if (!m_bBlockLast) m_pFile->StartWriteBack();
  } catch (const CPelkoFileException& e) {
    failure = e.GetMessage();
  }
  // Cleared once written: the bytes written may be the block's own.
  m_block.clear();
  return failure;
}

bool CExportWriter::Close() {
  if (!m_pFile) return false;
  if (!m_bFailed && Flush(true) && WaitForWriter()) {
    try {
      m_pFile->Close();
    } catch (const CPelkoFileException& e) {
      Fail(e.GetMessage());
    }
  }
  StopWriter();
  // A failed file is dropped unclosed: the text-file class then keeps the old file.
  m_pFile.reset();
  return !m_bFailed;
}

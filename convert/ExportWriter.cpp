#include "convert/ExportWriter.h"

#include <cstring>
#include <system_error>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/CTextFile.h"
#include "foundation/KeptRooms.h"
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

size_t CLineEndMender::MeetPiece(const CDiskPiece& piece) {
  size_t before = 0;
  switch (piece.m_start) {
    case CDiskPiece::Start::kEmpty: return 0;
    case CDiskPiece::Start::kCrsAlone: m_nPendingCr += piece.m_nTrailingCr; return 0;
    case CDiskPiece::Start::kLineEnd: break;
    case CDiskPiece::Start::kOther: before = m_nPendingCr; break;
  }
  m_nPendingCr = piece.m_nTrailingCr;
  return before;
}

namespace {

// Where the first line end stands that the mender would change (an LF without its CR before it, a
// CR that no LF follows), or the text's end: a text composed with CR LF line ends (a footnote
// block, a page's markup) is written as it stands, with no copy.
size_t FirstLineEndToMend(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  while (p < end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const unsigned crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
      const unsigned lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
      // Sixteen bytes whose every line end is a CR LF within them are as the mender leaves them.
      if ((crs & 0x8000u) != 0 || lfs != crs << 1) {
        // The bytes before the first line end in them are too.
        if ((crs | lfs) != 0) p += __builtin_ctz(crs | lfs);
        break;
      }
      p += 16;
    }
    if (p == end) break;
#endif
    // One byte, or one CR LF, at a time up to the next sixteen.
    if (*p == '\r') {
      if (p + 1 == end || p[1] != '\n') break;
      p += 2;
    } else if (*p == '\n') {
      break;
    } else {
      ++p;
    }
  }
  return static_cast<size_t>(p - begin);
}

}  // namespace

void CDiskPiece::MakeReady(bool mendLineEnds, bool utf8) {
  m_nTrailingCr = 0;
  m_start = m_text.empty() ? Start::kEmpty : Start::kOther;
  m_ready = Ready::kText;
  m_nBytes = m_text.size();
  std::string_view bytes = m_text;
  if (mendLineEnds && !m_text.empty()) {
    const size_t first = m_text.find_first_not_of('\r');
    m_start = first == std::string::npos ? Start::kCrsAlone
              : m_text[first] == '\n'    ? Start::kLineEnd
                                         : Start::kOther;
    const size_t kept = FirstLineEndToMend(m_text);
    if (kept < m_text.size()) {
      // What stands before the first line end to mend is copied, the rest mended after it.
      CLineEndMender lineEnds;
      const size_t room = kept + lineEnds.GetRoom(m_text.size() - kept);
      if (m_nMendedRoom < room) {
        // Made without filling it: every byte of it that is written out is written here first.
        m_mended = std::make_unique_for_overwrite<char[]>(room);
        m_nMendedRoom = room;
      }
      if (kept > 0) std::memcpy(m_mended.get(), m_text.data(), kept);
      const char* end = lineEnds.Append(m_mended.get() + kept, bytes.substr(kept));
      m_nTrailingCr = lineEnds.GetPendingCr();
      m_nBytes = static_cast<size_t>(end - m_mended.get());
      m_ready = Ready::kMended;
      bytes = std::string_view(m_mended.get(), m_nBytes);
    }
  }
  if (utf8) {
    m_nBytes = WriteCP932AsUTF8(bytes, m_converted);
    m_ready = Ready::kConverted;
  }
}

void CDiskPiece::Reuse(size_t mostBytes) {
  if (GetRoomBytes() > mostBytes) {
    DropRoom(*this);
    return;
  }
  // A new piece that takes over the rooms alone: what this one said of its bytes starts anew.
  CDiskPiece fresh;
  fresh.m_text = std::move(m_text);
  fresh.m_text.clear();
  fresh.m_mended = std::move(m_mended);
  fresh.m_nMendedRoom = m_nMendedRoom;
  fresh.m_converted = std::move(m_converted);
  fresh.m_converted.clear();
  *this = std::move(fresh);
}

std::string_view CDiskPiece::GetBytes() const {
  const char* bytes = m_ready == Ready::kText     ? m_text.data()
                      : m_ready == Ready::kMended ? m_mended.get()
                                                  : m_converted.data();
  return std::string_view(bytes, m_nBytes);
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

bool CExportWriter::BeginPieces() {
  if (m_bFailed || !m_pFile) return false;
  // Once what was given is written, the file and the line ends are the pieces' writers'.
  if (!m_text.empty() && !Flush(false)) return false;
  return WaitForWriter();
}

bool CExportWriter::WritePiece(const CDiskPiece& piece) {
  if (m_pieceFailure) return false;
  const size_t crs = m_bMendLineEnds ? m_lineEnds.MeetPiece(piece) : 0;
  return WritePieceBytes(std::string(crs, '\r'), piece.GetBytes());
}

bool CExportWriter::WriteBytesInTurn(std::string_view bytes) {
  return !m_pieceFailure && WritePieceBytes({}, bytes);
}

bool CExportWriter::WritePieces(std::span<const CDiskPiece> pieces) {
  if (m_pieceFailure) return false;
  std::string joined;
  for (const CDiskPiece& piece : pieces) {
    joined.append(m_bMendLineEnds ? m_lineEnds.MeetPiece(piece) : 0, '\r');
    joined.append(piece.GetBytes());
  }
  return WritePieceBytes({}, joined);
}

bool CExportWriter::WritePieceBytes(std::string_view crs, std::string_view bytes) {
  try {
    if (!crs.empty()) m_pFile->WriteBytes(crs);
    m_pFile->WriteBytes(bytes);
    m_nUnsynced += crs.size() + bytes.size();
  } catch (const CPelkoFileException& e) {
    m_pieceFailure = e.GetMessage();
    return false;
  }
  return true;
}

void CExportWriter::StartWriteBackIfDue() {
  // The disk starts on what has come together while the next pieces are made, so that the sync of
  // the close waits for the last ones only.
  size_t unsynced = m_nUnsynced.load();
  while (unsynced >= kWriteBackBytes) {
    if (m_nUnsynced.compare_exchange_weak(unsynced, 0)) {
      m_pFile->StartWriteBackBeside();
      return;
    }
  }
}

bool CExportWriter::EndPieces() {
  if (!m_pieceFailure) return !m_bFailed;
  const CString message = *m_pieceFailure;
  m_pieceFailure.reset();
  Fail(message);
  return false;
}

bool CExportWriter::Flush(bool last) {
  if (!WaitForWriter()) return false;
  m_block.swap(m_text);
  m_text.clear();
  m_bBlockLast = last;
  m_bBlockUtf8 = m_bUtf8;
  if (!m_writer.joinable()) {
    // A block short of a full one, before the first full one, is an export's first or last words
    // (a page's head, the end of a file made in pieces): it is written here, in turn with the
    // export, where a thread started for it would cost more than the write.
    bool here = m_block.size() < kBlockBytes;
    if (!here) {
      try {
        m_writer = std::thread([this] { RunWriter(); });
      } catch (const std::system_error&) {
        // Without a thread of its own the writer does its part here too.
        here = true;
      }
    }
    if (here) {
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
  if (m_writeThrown) {
    // Thrown on in the export's thread, which ends the export whole.
    m_bFailed = true;
    std::rethrow_exception(std::exchange(m_writeThrown, nullptr));
  }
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
    std::optional<CString> failure;
    std::exception_ptr thrown;
    try {
      failure = WriteBlock();
    } catch (...) {
      thrown = std::current_exception();
    }
    lock.lock();
    m_writeFailure = std::move(failure);
    m_writeThrown = thrown;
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

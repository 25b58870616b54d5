#include "convert/ExportWriter.h"

#include <cstring>

#include "foundation/CTextFile.h"
#include "platform/base/Utf8Append.h"
#include "platform/desktop/MessageBox.h"

namespace {
// Written out whenever this much has gathered: large enough that the writes cost little, small
// enough that a large export never holds its whole text twice.
constexpr size_t kBlock = 1 << 20;
}  // namespace

char* CLineEndMender::Append(char* out, std::string_view text) {
  // No trail byte of Shift JIS is CR or LF, so the text is cut at its LFs and the bytes between
  // them are copied whole; only CRs that stand just before an LF change.
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* const lineEnd = lf ? lf : end;
    const char* body = lineEnd;
    while (body > p && body[-1] == '\r') --body;
    if (body > p) {
      out = Finish(out);
      std::memcpy(out, p, static_cast<size_t>(body - p));
      out += body - p;
    }
    m_nPendingCr += static_cast<size_t>(lineEnd - body);
    if (!lf) break;
    m_nPendingCr = 0;
    *out++ = '\r';
    *out++ = '\n';
    p = lf + 1;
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

CExportWriter::CExportWriter() = default;

CExportWriter::~CExportWriter() = default;

bool CExportWriter::Open(const char* path, const char* failureMessage) {
  try {
    m_pFile = std::make_unique<CTextFile>(path, "wb");
  } catch (const CPelkoFileException&) {
    m_pFile.reset();
    AfxMessageBox(failureMessage);
    return false;
  }
  m_text.reserve(kBlock + kBlock / 8);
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
  return m_text.size() < kBlock || Flush(false);
}

void CExportWriter::SetUtf8(bool utf8) {
  // What is buffered was written in the form before the change.
  if (utf8 != m_bUtf8 && !m_text.empty() && !m_bFailed && m_pFile) Flush(false);
  m_bUtf8 = utf8;
}

bool CExportWriter::Flush(bool last) {
  // The block is mended into room made once and kept, not into a string grown a line at a time.
  const size_t room = m_lineEnds.GetRoom(m_text.size());
  if (m_room.size() < room) m_room.resize(room);
  char* end = m_lineEnds.Append(m_room.data(), m_text);
  if (last) end = m_lineEnds.Finish(end);
  const std::string_view mended(m_room.data(), static_cast<size_t>(end - m_room.data()));
  m_text.clear();
  try {
    // Each written text is whole characters, so a block always ends between two characters and
    // is converted in one go.
    if (m_bUtf8) {
      m_converted.clear();
      AppendCP932ToUTF8(mended, m_converted);
      m_pFile->WriteBytes(m_converted);
    } else {
      m_pFile->WriteBytes(mended);
    }
    // The disk starts on the block while the next is made, so that the sync of the close waits
    // for the last blocks only.
    if (!last) m_pFile->StartWriteBack();
  } catch (const CPelkoFileException& e) {
    Fail(e.GetMessage());
    return false;
  }
  return true;
}

bool CExportWriter::Close() {
  if (!m_pFile) return false;
  if (!m_bFailed && Flush(true)) {
    try {
      m_pFile->Close();
    } catch (const CPelkoFileException& e) {
      Fail(e.GetMessage());
    }
  }
  // A failed file is dropped unclosed: the text-file class then keeps the old file.
  m_pFile.reset();
  return !m_bFailed;
}

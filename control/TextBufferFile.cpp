// Loading and saving the control's text as Shift JIS, JIS or EUC files with each line's own line end.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "control/CEditCore.h"
#include "control/CTextBuffer.h"
#include "control/CTextFileReader.h"
#include "control/KanjiCodes.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/WriteAll.h"

namespace {

// Only the result of stat counts, so any entry at the path, a directory included, counts as
// existing.
bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// LINEEND_CR gives "\r", LINEEND_LF gives "\n", and any other kind, LINEEND_CRLF among them, gives
// "\r\n".
const char* LineEnd(int kind) { return kind == LINEEND_CR ? "\r" : kind == LINEEND_LF ? "\n" : "\r\n"; }

}  // namespace

// Converts each line to Shift JIS as m_owner->m_decodeCode says, and returns false when the file
// cannot be opened or a line cannot be read. When AutoToSJIS asks for a restart, the current pass
// is finished, then the file is reopened and read again from its first line.
bool CTextBuffer::ReadFile(const char* path, std::vector<CLine*>& lines, CLineStore& store) {
  CTextFileReader reader;
  if (!reader.Open(path)) return false;
  std::vector<char> bytes;
  bytes.reserve(50000);
  std::string decoded;
  // Lines are made together in batches of about kBatchBytes of text, gathered here first.
  constexpr std::size_t kBatchBytes = 32 * 1024;
  // A line waiting for its batch: where its text starts in staged, its byte length, its line-end
  // kind and whether it holds a tab.
  struct Staged {
    std::size_t offset;
    int length;
    int kind;
    bool hasTab;
  };
  std::string staged;
  std::vector<Staged> stagedLines;
  // Builds every staged line through one CLineStore batch sized for all of them, then empties the
  // staging, so offsets start from zero again.
  auto makeLines = [&] {
    if (stagedLines.empty()) return;
    CLineStore::Batch batch(store, static_cast<int>(stagedLines.size()), staged.size());
    for (const Staged& line : stagedLines)
      lines.push_back(batch.Add(m_owner, staged.data() + line.offset, line.length, line.kind, line.hasTab));
    staged.clear();
    stagedLines.clear();
  };
  for (;;) {
    m_owner->m_restart = false;
    lines.clear();
    store.Clear();
    staged.clear();
    stagedLines.clear();
    if (m_owner->m_cust.WrapMode == 0) m_owner->m_wrapWidth = 16;
    for (;;) {
      unsigned flags = 0;
      if (!reader.ReadLine(bytes, &flags)) return false;
      const char* text = bytes.data();
      int length = static_cast<int>(bytes.size());
      // A reference, because AutoToSJIS can rewrite the code, and the later lines are decoded with
      // the new one. 1 decodes as JIS, 2 as EUC, and any other nonzero value goes through
      // AutoToSJIS.
      int& code = m_owner->m_decodeCode;
      if (code != 0) {
        if (code == 1) {
          decoded = JIStoSJIS(std::string_view(text, bytes.size()));
        } else if (code == 2) {
          decoded = EUCtoSJIS(std::string_view(text, bytes.size()));
        } else if (AutoToSJIS(decoded, std::string_view(text, bytes.size()), code)) {
          m_owner->m_restart = true;
        }
        text = decoded.data();
        length = static_cast<int>(decoded.size());
      }
      const bool hasTab = std::find(text, text + length, '\t') != text + length;
      stagedLines.push_back(Staged{staged.size(), length, static_cast<int>(flags & 3), hasTab});
      staged.append(text, static_cast<std::size_t>(length));
      // Lines are staged until their text reaches at least 32768 bytes, so a batch can exceed
      // kBatchBytes by up to one line.
      if (staged.size() >= kBatchBytes) makeLines();
      if (flags & LINEFLAG_LAST) break;
    }
    makeLines();
    if (!m_owner->m_restart) break;
    if (!reader.Open(path)) return false;
  }
  return true;
}

std::int32_t CTextBuffer::LoadFile(const char* path) {
  const CCustomizeInfo& cust = m_owner->m_cust;
  m_owner->m_decodeCode = cust.KanjiRead;
  if (!FileExists(CP932ToUTF8(path))) {
    m_owner->m_decodeCode = 0;
    return WRILA_E_FILENOTFOUND;
  }
  // Read into new lines first: a failed read leaves the old text as it was.
  const int oldWidth = m_owner->m_wrapWidth;
  // In WrapMode 1, the wider of the two margins becomes the wrap width; a failed read puts
  // oldWidth back.
  if (cust.WrapMode == 1) m_owner->m_wrapWidth = std::max(cust.MarginNormal, cust.MarginQuote);
  std::vector<CLine*> lines;
  CLineStore store;
  bool ok = false;
  try {
    ok = ReadFile(path, lines, store);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  const int code = m_owner->m_decodeCode;
  m_owner->m_decodeCode = 0;
  // Any failure, including a file that cannot be opened or read, is reported as
  // WRILA_E_OUTOFMEMORY.
  if (!ok) {
    m_owner->m_wrapWidth = oldWidth;
    return WRILA_E_OUTOFMEMORY;
  }
  Clear();
  m_lines = std::move(lines);
  m_store.Swap(store);
  m_totalRows = 0;
  for (const CLine* line : m_lines) m_totalRows += line->GetRowCount();
  m_rowsValid = 0;
  // A final code of 4 is kept as 2; SaveFile writes any other stored value above 2 as 0.
  m_loadedCode = code == 4 ? 2 : code;
  // An empty file still gets one line ending in CRLF, so the buffer holds at least one line after
  // a load.
  if (m_lines.empty()) InsertEmptyLine(0, LINEEND_CRLF);
  RecalcComments();
  m_owner->Relayout(2);
  SetModified(false);
  return WRILA_OK;
}

std::int32_t CTextBuffer::SaveFile(const char* path) {
  const CCustomizeInfo& cust = m_owner->m_cust;
  if (m_owner->m_readOnly) return WRILA_E_READONLY;
  // The wrap points become real line breaks in the buffer itself, over rows 0 to m_totalRows - 1,
  // before anything is written.
  if (cust.SaveInsertCR && cust.WrapMode != 0 && m_totalRows > 0)
    InsertNewlinesAtWraps(POINT{}, 0, m_totalRows - 1);
  const std::string target = CP932ToUTF8(path);
  struct stat st {};
  const bool existed = ::stat(target.c_str(), &st) == 0;
  // With DeleteEmpty, an empty text is saved by removing the file, or by doing nothing when there
  // is none; in both cases the text then counts as saved.
  if (cust.DeleteEmpty && IsEmpty()) {
    // Only a file is the text's to remove: a FIFO or a device at the path stays.
    if (existed && (!S_ISREG(st.st_mode) || ::unlink(target.c_str()) != 0)) return WRILA_E_PATHACCESS;
    SetModified(false);
    MarkRecordsModified();
    return WRILA_OK;
  }
  // Written beside the target and renamed over it, so a failed save leaves the old file whole.
  const CString temp = CreateTempFileBeside(path);
  if (temp.IsEmpty()) return WRILA_E_PATHACCESS;
  const std::string tempPath = CP932ToUTF8(temp.GetString());
  // Without O_CREAT, the file must already exist from CreateTempFileBeside.
  const int fd = ::open(tempPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) {
    ::unlink(tempPath.c_str());
    return WRILA_E_PATHACCESS;
  }
  // KanjiWrite 3 reuses the code the file was loaded with; a code above 2, like 0, writes the
  // stored bytes unconverted.
  int code = cust.KanjiWrite == 3 ? m_loadedCode : cust.KanjiWrite;
  if (code > 2) code = 0;
  bool ok = true;
  std::string bytes;
  std::string out;
  // SaveCrLf is stored as the host put it: only 1 to 3 name a line end, anything else keeps each
  // line's own, as 0 does.
  const bool convertEnds = cust.SaveCrLf >= 1 && cust.SaveCrLf <= 3;
  for (int i = 0; i < GetLineCount() && ok; ++i) {
    CLine* line = GetLine(i);
    const bool last = i == GetLineCount() - 1;
    if (convertEnds && !last) {
      // Changes the line itself, not only the bytes written: SaveCrLf 2, for example, sets kind 1.
      // Serials from the next line on are then invalidated.
      line->SetKind(cust.SaveCrLf - 1);
      InvalidateSerials(i + 1);
    }
    bytes.assign(line->GetText().GetString(), static_cast<size_t>(line->GetLength()));
    if (!last) bytes += LineEnd(line->GetKind());
    // Expansion runs on the line with its end already appended, from column 0, at TabSpace.
    if (cust.SaveTabToSpace) {
      const CRefString expanded = ExpandTabs(0, CRefString(bytes.data(), static_cast<int>(bytes.size())), cust.TabSpace);
      bytes.assign(expanded.GetString(), static_cast<size_t>(expanded.GetLength()));
    }
    const std::string* piece = &bytes;
    if (code == 1) {
      out = SJIStoJIS(cust, bytes);
      piece = &out;
    } else if (code == 2) {
      out = SJIStoEUC(bytes);
      piece = &out;
    }
    ok = WriteAll(fd, *piece);
  }
  // A failed close counts as a failed write: the temporary file is removed and the target is left
  // untouched.
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(tempPath.c_str());
    return WRILA_E_DISKFULL;
  }
  if (!CommitTempFile(temp.GetString(), path)) return WRILA_E_PATHACCESS;
  SetModified(false);
  MarkRecordsModified();
  if (convertEnds) RepaintFrom(POINT{}, 2);
  return WRILA_OK;
}

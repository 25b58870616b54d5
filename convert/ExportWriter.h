#pragma once
// The file that an export writes: gathered in one growing buffer and written through the
// text-file class (a temporary file renamed over the target on a good close). The text and
// one-page HTML exports have every line end in exactly one CR LF and, for a UTF-8 page, the text
// converted on its way; the XML and Markdown exports have their bytes written as they give them.
// Line ends are mended and the text converted a block at a time, on a thread of the writer's own
// while the export makes the next block, and each block starts on its way to the disk at once.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/base/CString.h"

class CTextFile;

// Line ends as the exports write them: every LF ends its line with exactly one CR LF (CRs just
// before it vanish), and a CR that no LF follows stays. A CR may end one piece and its LF begin
// the next, so the state runs on across pieces.
class CLineEndMender {
 public:
  void Append(std::string& out, std::string_view text);
  // The CRs still waiting for what follows them, written as they are.
  void Finish(std::string& out);
  // The same into room of GetRoom(text's length) bytes at out; each returns the end of what it wrote.
  char* Append(char* out, std::string_view text);
  char* Finish(char* out);
  // Room enough for a text of that length and the Finish after it.
  size_t GetRoom(size_t length) const { return m_nPendingCr + 2 * length; }

 private:
  size_t m_nPendingCr = 0;
};

// A whole page as it goes to the disk: line ends mended, then converted to UTF-8 when asked.
std::string MakeDiskText(std::string_view text, bool utf8);

class CExportWriter {
 public:
  // The gathered text is written out whenever this much has come together: large enough that the
  // writes cost little, small enough that a large export never holds its whole text twice.
  static constexpr size_t kBlockBytes = 1 << 20;

  enum class LineEnds { kMended, kAsGiven };

  explicit CExportWriter(LineEnds lineEnds = LineEnds::kMended);
  ~CExportWriter();
  CExportWriter(const CExportWriter&) = delete;
  CExportWriter& operator=(const CExportWriter&) = delete;

  // False, with the message shown, when the file cannot be created: failureMessage, or without
  // one the text-file class's own, which names the file.
  bool Open(const char* path, const char* failureMessage = "出力ファイルが作れません");
  // From now on each text is converted from Shift JIS to UTF-8 before it is written.
  void SetUtf8(bool utf8);
  // False once a write has failed (its message shown); later writes do nothing.
  bool Write(std::string_view text);
  // The text given and not yet written, for a writer that composes its pieces straight into it;
  // each piece whole characters, and WriteGathered called after it.
  std::string& GetBuffer() { return m_text; }
  // Writes the gathered text once a block of it has come together; false as Write.
  bool WriteGathered();
  // False, with the message shown, when the rest could not be written or the file not closed;
  // the old file at the path is then left as it was.
  bool Close();

 private:
  // Hands what has gathered over to the writer, which mends, converts and writes it while the
  // next block is made; the last block takes the CRs still waiting too. False when an earlier
  // block could not be written.
  bool Flush(bool last);
  // Waits until the block handed over last is written; false, with its message shown, when it
  // could not be.
  bool WaitForWriter();
  // The block handed over as it goes to the disk: with its line ends mended where they are, else
  // the block itself.
  std::string_view MendBlock();
  // The writer's part for the block handed over; the failure's message when it was not written.
  std::optional<CString> WriteBlock();
  void RunWriter();
  void StopWriter();
  void Fail(const CString& message);

  std::unique_ptr<CTextFile> m_pFile;
  const bool m_bMendLineEnds;
  std::string m_text;  // Shift JIS text as given, not yet handed over
  bool m_bUtf8 = false;
  bool m_bFailed = false;
  // The writer's own: the block handed over and how it goes out, and the buffers kept for every
  // block. The file is the writer's while a block is handed over.
  std::string m_block;
  bool m_bBlockLast = false;
  bool m_bBlockUtf8 = false;
  std::unique_ptr<char[]> m_room;  // room for a block with its line ends mended
  size_t m_nRoom = 0;
  std::string m_converted;  // that as UTF-8, in a buffer kept at its largest
  CLineEndMender m_lineEnds;
  // The hand-over between the export's thread and the writer's.
  std::thread m_writer;
  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_bBlockWaiting = false;  // a block is handed over and not yet written
  bool m_bStopping = false;
  std::optional<CString> m_writeFailure;
};

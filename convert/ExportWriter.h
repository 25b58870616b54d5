#pragma once
// The file that an export writes: gathered in one growing buffer and written through the
// text-file class (a temporary file renamed over the target on a good close). The text and
// one-page HTML exports have every line end in exactly one CR LF and, for a UTF-8 page, the text
// converted on its way; the XML and Markdown exports have their bytes written as they give them.
// Text given on the export's thread is mended and converted a block at a time, on a thread of the
// writer's own while the export makes the next block. An export composed on several threads makes
// its pieces ready for the disk itself (CDiskPiece) and has them written in order (WritePiece);
// each start on its way to the disk while the next are made.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "platform/base/CString.h"

class CDiskPiece;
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
  size_t GetPendingCr() const { return m_nPendingCr; }
  // The CRs waiting here as a piece mended by a mender of its own meets them: a piece that starts
  // with a line end (after CRs of its own) drops them, one of CRs alone adds its own to them, and
  // any other piece is written after them. How many to write before the piece; the piece's own
  // waiting CRs wait here after it.
  size_t MeetPiece(const CDiskPiece& piece);

 private:
  size_t m_nPendingCr = 0;
};

// A piece of an export's text made ready for the disk on a thread of the export's own, in turn
// with the pieces around it: its line ends mended and its text converted as the writer does it,
// with what its edges need of its neighbours. The writer puts the pieces together in order.
class CDiskPiece {
 public:
  // The text of the piece, Shift JIS as the export gives it: composed into, then made ready.
  std::string& GetText() { return m_text; }
  // Makes the text ready for the disk as the writer asks; its rooms are kept for the next text.
  void MakeReady(bool mendLineEnds, bool utf8);
  std::string_view GetBytes() const;
  // The bytes its rooms hold, used or not.
  size_t GetRoomBytes() const { return m_text.capacity() + m_nMendedRoom + m_converted.capacity(); }
  // Emptied as a new piece is, with its rooms kept where they hold at most mostBytes together.
  void Reuse(size_t mostBytes = std::numeric_limits<size_t>::max());

 private:
  friend class CLineEndMender;
  // How the text starts, as the CRs waiting before it see it.
  enum class Start { kEmpty, kCrsAlone, kLineEnd, kOther };
  // Which of the rooms holds the bytes that go to the disk.
  enum class Ready { kText, kMended, kConverted };

  std::string m_text;
  // Rooms kept at their largest; their ends are not the text's.
  std::unique_ptr<char[]> m_mended;
  size_t m_nMendedRoom = 0;
  std::string m_converted;
  size_t m_nBytes = 0;
  Ready m_ready = Ready::kText;
  size_t m_nTrailingCr = 0;  // CRs at the end, left for what follows
  Start m_start = Start::kEmpty;
};

// A whole page as it goes to the disk: line ends mended, then converted to UTF-8 when asked.
std::string MakeDiskText(std::string_view text, bool utf8);

class CExportWriter {
 public:
  // The gathered text is written out whenever this much has come together: large enough that the
  // writes cost little, small enough that a large export never holds its whole text twice.
  static constexpr size_t kBlockBytes = 1 << 20;
  // Pieces written are started on their way to the disk whenever this much has come together.
  static constexpr size_t kWriteBackBytes = 2 << 20;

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
  // Whether the writer mends line ends and converts to UTF-8: a piece made elsewhere is made so.
  bool MendsLineEnds() const { return m_bMendLineEnds; }
  bool IsUtf8() const { return m_bUtf8; }
  // From here on pieces made elsewhere are written, on any thread, one at a time: what was given
  // before is written first. False, with the message shown, when it could not be.
  bool BeginPieces();
  // Writes a piece made as this writer makes its text. False when it could not be written: the
  // failure is kept for EndPieces, which shows it on the export's thread.
  bool WritePiece(const CDiskPiece& piece);
  // Bytes made ready for the disk elsewhere, for a writer that takes its bytes as given: written
  // in turn as a piece is.
  bool WriteBytesInTurn(std::string_view bytes);
  // The same for many small pieces in turn, joined into one write: each write costs a call of the
  // system, more than a small piece's bytes.
  bool WritePieces(std::span<const CDiskPiece> pieces);
  // Starts the pieces written on their way to the disk once enough have come together since the
  // last start: on a thread beside the one that writes them, so that the writing never waits for it.
  void StartWriteBackIfDue();
  // Back to text given on the export's thread; false, with the message shown, when a piece could
  // not be written.
  bool EndPieces();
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
  // Writes the CRs a piece meets and its bytes; false, with the failure kept, when they could not be.
  bool WritePieceBytes(std::string_view crs, std::string_view bytes);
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
  std::exception_ptr m_writeThrown;  // what the writer's thread could not do (memory), for the export's
  std::optional<CString> m_pieceFailure;  // a piece's write failure, until EndPieces shows it
  std::atomic<size_t> m_nUnsynced{0};     // bytes of pieces written since the disk last started on them
};

#pragma once
// The lines of a native outline file as its reader takes them, a block of whole lines at a time. A
// plain file is read a block at a time as its lines are taken, so that a large file is never held
// whole beside its model; an enciphered one is read whole and deciphered in memory (KvnCrypt asks
// for its password). A line longer than a block comes in pieces, one block each, so that a text of
// one long line is not held whole twice, in the block and in its item; the reader that knows the
// line is not a text's asks for the rest of it in the same block.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "model/FileResult.h"
#include "platform/base/CString.h"

// Bytes of a file kept for the next block read into it: its room is never cleared, as the read that
// fills it writes every byte it hands out.
struct LineBlock {
  std::unique_ptr<char[]> data;
  size_t size = 0;
  size_t room = 0;
  // The block goes on with a line the block before did not end, or ends in a line that the next
  // goes on with: it then holds no LF, and its last byte is no CR (a line's own trailing CRs are
  // read with its end, where they go with its LF).
  bool startsInLine = false;
  bool endsInLine = false;

  // Room for that many bytes in all, what is held kept; growing, it doubles, but never past most
  // (the bytes that can still come, so that a line as long as the file is held once), nor short of
  // bytes.
  void Reserve(size_t bytes, size_t most = SIZE_MAX);
  void Append(const char* bytes, size_t count);
  std::string_view View() const { return {data.get(), size}; }
};

class KvnFileLines {
 public:
  KvnFileLines() = default;
  ~KvnFileLines();
  KvnFileLines(const KvnFileLines&) = delete;
  KvnFileLines& operator=(const KvnFileLines&) = delete;

  // Fails when the file cannot be read, is larger than an outline may be, or is enciphered and
  // its password was wrong or its entry cancelled.
  FileResult Open(const char* path);

  // The largest outline file the reader takes: texts and their lengths are int-sized throughout
  // the model. A save or an import that would make a larger outline file is refused, so that no
  // file is made that could not be opened again. Tests make it small.
  static long long s_nMostFileBytes;
  // Whether an outline file of that many bytes could be opened (again).
  static bool Fits(long long bytes) { return bytes <= s_nMostFileBytes; }

  // Whole lines from here on, about that many bytes of them where the file has more, in place of
  // what lines held; a longer line comes in pieces of about that many bytes. The last line of the
  // data may lack its LF. False at the end of the data.
  bool ReadLines(LineBlock& lines, size_t about);
  // Where lines ends in a line, the rest of that line appended to it, with the whole lines after it
  // that the last read brought.
  void ReadLineWhole(LineBlock& lines, size_t about);
  // A plain file that could not be read to its end.
  bool HasFailed() const { return m_bFailed; }
  void Close();

  bool IsDeciphered() const { return m_bDeciphered; }
  // The bytes of the file as opened.
  long long GetSize() const { return m_nSize; }
  // The stored hash text of an enciphered file opened with its password; empty otherwise.
  const CString& GetPassword() const { return m_strHash; }

 private:
  // The start of a file, enough to tell an enciphered one.
  static constexpr size_t kChunk = 1 << 16;
  bool ReadOn(LineBlock& lines, size_t about, bool pieces);
  // Up to most bytes of the data read on into the block's room after its bytes; 0 at the end.
  size_t ReadSome(LineBlock& lines, size_t most);

  std::string m_body;           // the deciphered content
  size_t m_nPos = 0;            // first byte of the body not read into a block
  size_t m_nEnd = 0;            // end of the body's bytes
  std::string m_rest;           // read after the last whole line or piece handed out
  bool m_bInLine = false;       // the last block handed out ended in a line
  long long m_nSize = 0;
  long long m_nUnread = 0;      // of a plain file: its bytes not yet read, as its size said
  std::FILE* m_file = nullptr;  // a plain file still being read
  bool m_bFailed = false;
  bool m_bOpen = false;
  bool m_bDeciphered = false;
  CString m_strHash;
};

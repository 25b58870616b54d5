#pragma once
// The lines of a native outline file as its reader takes them. A plain file is read a piece at a
// time as its lines are taken, so that a large file is never held whole beside its model; an
// enciphered one is read whole and deciphered in memory (KvnCrypt asks for its password).
#include <cstdio>
#include <string>
#include <string_view>

#include "model/FileResult.h"
#include "platform/base/CString.h"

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

  // The next line with its LF, of any length; the last line is returned even without a LF. False
  // at the end of the data. The line stays valid until the next call.
  bool ReadLine(std::string_view& line);
  // The lines from here on up to the first that begins with one of the two bytes, whole with their
  // line ends (or fewer of them, where they do not fit what was read), as one run; empty when the
  // next line begins with one. False at the end of the data. The run stays valid until the next call.
  bool ReadLinesBefore(std::string_view& run, char first, char second);
  // A plain file that could not be read to its end.
  bool HasFailed() const { return m_bFailed; }
  void Close();

  bool IsDeciphered() const { return m_bDeciphered; }
  // The bytes of the file as opened.
  long long GetSize() const { return m_nSize; }
  // The stored hash text of an enciphered file opened with its password; empty otherwise.
  const CString& GetPassword() const { return m_strHash; }

 private:
  // Small enough to come from memory the heap already has: every fresh page a read touches costs
  // a fault, and the outline it makes touches enough of them.
  static constexpr size_t kChunk = 1 << 16;
  // Reads more of a plain file behind what is unread; false at its end.
  bool Fill();

  std::string m_body;           // the deciphered content, or the piece of a plain file read so far
  size_t m_nPos = 0;            // first byte not handed out
  size_t m_nEnd = 0;            // end of the bytes read
  long long m_nSize = 0;
  std::FILE* m_file = nullptr;  // a plain file still being read
  bool m_bFailed = false;
  bool m_bOpen = false;
  bool m_bDeciphered = false;
  CString m_strHash;
};

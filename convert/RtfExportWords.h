#pragma once
// The words of an RTF file as the rich-text document writes it and the RTF export streams it: the
// head with its font and colour tables, each format's control words, text escaped run by run
// (Shift JIS as \'xx escapes, line ends as paragraph marks), the two markers the export inserts
// made words, and the end. Both writers go through these, so a file streamed is the file the
// document would have written.
#include <string>
#include <string_view>
#include <vector>

#include "convert/CCharFormat.h"
#include "platform/base/WinTypes.h"

class CExportWriter;

// The markers as the exporter inserts them into the text.
inline constexpr char kRtfPageMarker[] = "\\page\\";
inline constexpr char kRtfPaperMarker[] = "\\paperw11907\\paperh16840\\";
// The same as escaped text holds them (each backslash doubled), and the words they are made.
inline constexpr std::string_view kEscapedPageMarker = "\\\\page\\\\";
inline constexpr std::string_view kPageWord = " \\page\\ ";
inline constexpr std::string_view kEscapedPaperMarker = "\\\\paperw11907\\\\paperh16840\\\\";
inline constexpr std::string_view kPaperWord = " \\paperw11907\\paperh16840 ";
// What closes the document after its last run.
inline constexpr std::string_view kRtfEnd = "\\par\r\n}\r\n";

// The default format of a new document: ＭＳ 明朝 of 12 points in the Japanese character set.
CCharFormat RtfDefaultFormat();
// The attributes that the mask of from names, put into to.
void MergeCharFormat(CHARFORMAT& to, const CHARFORMAT& from);
// Whether two formats are written alike: the same effects, size, colour and font.
bool SameRtfFormat(const CHARFORMAT& a, const CHARFORMAT& b);
// Whether two formats name the same entry of the font table: face, character set and pitch.
bool SameRtfFont(const CHARFORMAT& a, const CHARFORMAT& b);

// The font and colour tables of the head: each font (face, character set and pitch) and each colour
// once, in the order the document's runs first use them, the default format's font first. The one
// rule of both writers: the document meets its runs' formats in order, the streamed export the
// fonts in the order its trees will first use them.
class CRtfTables {
 public:
  // The formats met are borrowed while the tables live.
  explicit CRtfTables(const CHARFORMAT& defaultFormat) : m_fonts{&defaultFormat} {}
  // A run of the format: its font and its colour listed where they are new.
  void Meet(const CHARFORMAT& format);
  // Whether both list the same fonts and colours in the same order, and so write the same file.
  bool operator==(const CRtfTables& other) const;
  // The head up to the first run.
  void AppendHead(std::string& out) const;
  // The words that start a run of the format, its font and colour numbered by their places.
  std::string Words(const CHARFORMAT& format) const;

 private:
  std::vector<const CHARFORMAT*> m_fonts;
  std::vector<COLORREF> m_colors;
};

// A piece of text as RTF, its markers made words: pieces end after a line end, which no character,
// CR LF or marker reaches across.
void AppendRtfPiece(std::string& out, std::string_view piece);
// A run's text as RTF, a piece at a time, each of at most about kRtfPieceBytes, calling
// afterPiece() after each; false, and nothing more appended, once afterPiece returns false.
inline constexpr size_t kRtfPieceBytes = 1 << 16;
template <typename AfterPiece>
bool AppendRtfRun(std::string& out, std::string_view text, AfterPiece afterPiece) {
  while (!text.empty()) {
    const size_t lineEnd = text.size() > kRtfPieceBytes ? text.find('\n', kRtfPieceBytes) : std::string_view::npos;
    const std::string_view piece = text.substr(0, lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
    AppendRtfPiece(out, piece);
    if (!afterPiece()) return false;
    text.remove_prefix(piece.size());
  }
  return true;
}
inline void AppendRtfRun(std::string& out, std::string_view text) {
  AppendRtfRun(out, text, [] { return true; });
}

// A text as the plain-text form writes it: its page markers made words, then its paper markers. With
// a file, each piece is handed on to it as it is made; false once it could not be written. A text
// cut after a line end, which no marker holds, gives the same words a piece at a time as whole.
bool AppendPlainTextWords(std::string& out, std::string_view text, CExportWriter* file);

// Whether a file of that name is written as RTF: "rtf" as its extension, in any case.
bool IsRtfFileName(const char* path);

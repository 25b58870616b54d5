#pragma once
// Shaping the lines of the text export: indentation, wrapping at a byte width and the Japanese
// line-breaking rules of the program's one line-breaking settings object. A page's text is shaped
// as its pieces: the markup a writer made is never cut, the text between is.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PagePieces.h"

class CTextRoom;

// A page's text on its way into the wrapper: its bytes as written, text escaped, and where the tags
// of the markup a writer made stand in them.
class PageLine {
 public:
  void Clear() {
    m_bytes.clear();
    m_tags.clear();
  }
  // Text of the document, escaped as it is written.
  void AddText(std::string_view text);
  void Add(const Markup& markup);
  void Add(const PagePieces& pieces) { pieces.WriteTo(m_bytes, &m_tags); }
  std::string_view Bytes() const { return m_bytes; }
  std::span<const MadeTag> Tags() const { return m_tags; }

 private:
  std::string m_bytes;
  std::vector<MadeTag> m_tags;
};

// The made tags of a page's text whose bytes from offset on are being cut.
struct PageTags {
  std::span<const MadeTag> tags;
  size_t offset = 0;
};

// The break position for a piece of at most pos bytes at the start of text: moved to keep tags,
// double-byte characters, words and the line-start and line-end rules whole, and in a page's text
// (page given) its character references and the tags a writer made too. Always within 1 .. the
// text's length for a non-empty text.
void CutLinePiece(std::string_view text, int& pos, const PageTags* page);

// The text shaped by mode and appended to out: 0 wraps at width with n blanks before every line,
// prefix before the first and blanks as wide as the prefix (its tabs kept) before the others;
// 1 the same with n tabs of tabNo columns each, where a cut line always gets eol after it;
// 2 prefix + text + eol; any other prefix + text. Under 0 and 1 an empty text gives eol alone.
void AppendIndentedText(std::string& out, int mode, int width, int tabNo, int n, std::string_view prefix,
                        std::string_view text, std::string_view eol);
// The same written into room at the end of a text being composed.
void AppendIndentedText(CTextRoom& out, int mode, int width, int tabNo, int n, std::string_view prefix,
                        std::string_view text, std::string_view eol);
// A page's text shaped so, its prefix the page's markup and text as written.
void AppendIndentedPage(CTextRoom& out, int mode, int width, int tabNo, int n, std::string_view prefix,
                        const PageLine& page, std::string_view eol);

#include "convert/TextWrap.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/CKinsokuSettings.h"
#include "foundation/FindBytes.h"
#include "foundation/JapaneseText.h"
#include "foundation/TextRoom.h"
#include "foundation/WebText.h"
#include "platform/base/CString.h"
#include "platform/base/LeadByte.h"

namespace {

// Longer than any name of a character that pages use, and than any number of one.
constexpr size_t kLongestReference = 40;

bool IsAsciiLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool IsAsciiDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsHexDigit(char ch) { return IsAsciiDigit(ch) || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f'); }
bool IsNameChar(char ch) { return IsAsciiLetter(ch) || IsAsciiDigit(ch); }

// The end of the character reference ("&name;", "&#digits;", "&#xhex;") that starts at the '&' at
// start; 0 when none does. Its bytes are all below 0x80, so none of them is part of a double-byte
// character, and '&' is never a trail byte.
size_t ReferenceEnd(std::string_view text, size_t start) {
  size_t i = start + 1;
  const size_t most = std::min(text.size(), start + kLongestReference);
  bool (*inName)(char) = IsAsciiDigit;
  if (i < most && text[i] == '#') {
    ++i;
    if (i < most && (text[i] == 'x' || text[i] == 'X')) {
      ++i;
      inName = IsHexDigit;
    }
  } else if (i < most && IsAsciiLetter(text[i])) {
    inName = IsNameChar;
  } else {
    return 0;
  }
  const size_t nameStart = i;
  while (i < most && inName(text[i])) ++i;
  return i > nameStart && i < most && text[i] == ';' ? i + 1 : 0;
}

// A break at pos inside a character reference of a page moves before it, or after it when it
// starts the piece: a reader shows one character for the reference, and its pieces as text.
void KeepReferenceWhole(std::string_view text, int& pos) {
  const size_t at = static_cast<size_t>(pos);
  size_t start = at;
  while (start > 0 && at - start < kLongestReference && text[start - 1] != '&' &&
         (IsNameChar(text[start - 1]) || text[start - 1] == '#')) {
    --start;
  }
  if (start == 0 || text[start - 1] != '&') return;
  --start;
  const size_t end = ReferenceEnd(text, start);
  if (end <= at) return;
  pos = static_cast<int>(start > 0 ? start : end);
}

// A break inside a tag that a writer made moves after it: the page's own markup is never cut,
// whatever the rules made of the bytes around it.
void KeepMadeTagWhole(const PageTags& page, int length, int& pos) {
  const size_t at = page.offset + static_cast<size_t>(pos);
  const auto after = std::upper_bound(page.tags.begin(), page.tags.end(), at,
                                      [](size_t place, const MadeTag& tag) { return place < tag.end; });
  if (after == page.tags.end() || after->start >= at) return;
  pos = std::min(static_cast<int>(after->end - page.offset), length);
}

// The rule characters are looked up in a few bytes around pos only, so that a long text is not
// measured again for every piece.
CString Around(std::string_view text, int from, int to) {
  from = std::max(from, 0);
  to = std::min(to, static_cast<int>(text.size()));
  return CString(std::string(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from))));
}

bool EndsWithCrLf(std::string_view piece) { return piece.size() >= 2 && piece.substr(piece.size() - 2) == "\r\n"; }

void Wrap(CTextRoom& lines, int room, char indent, int n, std::string_view prefix, std::string_view text,
          std::string_view eol, bool eolAfterEveryCut, const PageTags* page) {
  if (text.empty() || text == eol) {
    lines.Put(eol);
    return;
  }
  if (room < 1) room = 2;
  const size_t lineRoom = static_cast<size_t>(room);
  const size_t indentSize = static_cast<size_t>(std::max(n, 0));
  const size_t startSize = indentSize + prefix.size();
  char* to = lines.Make(startSize);
  std::memset(to, indent, indentSize);
  to = CTextRoom::Copy(to + indentSize, prefix);
  // Every line after the first starts with the indentation and blanks as wide as the prefix, whose
  // tabs stay so that the columns do; made when a second line comes.
  char shortStart[128];
  std::string longStart;
  std::string_view nextStart;
  bool nextMade = false;
  bool first = true;
  // Where the next eol stands, found once for all the pieces cut before it; a text with none left
  // is not searched again.
  size_t at = FindBytes(text, eol);
  PageTags cutTags;
  if (page != nullptr) cutTags = *page;
  while (!text.empty()) {
    size_t length;
    bool cut = false;
    if (at < lineRoom) {
      length = at + eol.size();
    } else {
      int pos = room;
      CutLinePiece(text, pos, page != nullptr ? &cutTags : nullptr);
      length = static_cast<size_t>(pos);
      cut = true;
    }
    const std::string_view piece = text.substr(0, length);
    lines.Advance(to);
    to = lines.Make(startSize + length + eol.size());
    if (!first && piece != eol) {
      if (!nextMade) {
        char* start = startSize <= sizeof shortStart ? shortStart : (longStart.resize(startSize), longStart.data());
        std::memset(start, indent, indentSize);
        for (size_t i = 0; i < prefix.size(); ++i) start[indentSize + i] = prefix[i] == '\t' ? '\t' : ' ';
        nextStart = std::string_view(start, startSize);
        nextMade = true;
      }
      to = CTextRoom::Copy(to, nextStart);
    }
    to = CTextRoom::Copy(to, piece);
    text.remove_prefix(length);
    cutTags.offset += length;
    if (at != std::string_view::npos) at = at >= length ? at - length : FindBytes(text, eol);
    if (cut && (eolAfterEveryCut || !(EndsWithCrLf(piece) || text.substr(0, 2) == "\r\n"))) {
      to = CTextRoom::Copy(to, eol);
    }
    first = false;
  }
  lines.Advance(to);
}

}  // namespace

void CutLinePiece(std::string_view text, int& pos, const PageTags* page) {
  const int length = static_cast<int>(text.size());
  if (length == 0) {
    pos = 0;
    return;
  }
  // What fits is one piece whatever it holds: no rule below moves a break at the text's end.
  if (pos >= length) {
    pos = length;
    return;
  }
  pos = std::max(pos, 1);
  const CKinsokuSettings& rules = GetKinsokuSettings();
  if (rules.m_nTagKinsoku) {
    bool inTag = false;
    int i = 0;
    for (; i < length; ++i) {
      const char ch = text[static_cast<size_t>(i)];
      if (ch == '\n') break;
      if (!inTag && i >= pos) break;
      if (ch == '<') inTag = true;
      if (ch == '>') inTag = false;
    }
    if (i > pos) pos = i;
  }
  if (page != nullptr && pos < length) KeepReferenceWhole(text, pos);
  // A double-byte character is never split: the piece ends before it, or after it when it starts it.
  // From here on pos stands on a character start. A byte that cannot be a trail byte starts one
  // of its own, whatever lead byte stands before it.
  if (pos < length && !StartsSjisChar(text, 0, static_cast<size_t>(pos)) && IsTrailByte(text[static_cast<size_t>(pos)])) {
    pos += pos - 1 > 0 ? -1 : 1;
  }
  if (pos < length && pos > 0 && text[static_cast<size_t>(pos) - 1] == '\r' && text[static_cast<size_t>(pos)] == '\n') {
    ++pos;
  }
  if (rules.m_nWordWrap) {
    const int run = CountLettersBefore(text, pos);
    if (run > 0 && run < pos) pos -= run;
  }
  if (rules.m_bKinFirst && pos < length) {
    const CString near = Around(text, pos, pos + 2);
    if (!rules.CanBeginLine(near, 0)) pos += static_cast<int>(SjisCharLength(text, static_cast<size_t>(pos)));
  }
  if (rules.m_bKinLast && pos > 1 && pos < length) {
    const int start = StartsSjisChar(text, 0, static_cast<size_t>(pos) - 1) ? pos - 1 : pos - 2;
    const CString near = Around(text, start, pos);
    if (start > 0 && !rules.CanEndLine(near, pos - start)) pos = start;
  }
  pos = std::clamp(pos, 1, length);
  if (page != nullptr) KeepMadeTagWhole(*page, length, pos);
}

namespace {

void Shape(CTextRoom& out, int mode, int width, int tabNo, int n, std::string_view prefix, std::string_view text,
           std::string_view eol, const PageTags* page) {
  switch (mode) {
    case 0: Wrap(out, width - n - static_cast<int>(prefix.size()), ' ', n, prefix, text, eol, false, page); break;
    case 1: Wrap(out, width - n * tabNo, '\t', n, prefix, text, eol, true, page); break;
    default:
      out.Put(prefix);
      out.Put(text);
      if (mode == 2) out.Put(eol);
      break;
  }
}

}  // namespace

void PageLine::AddText(std::string_view text) { AppendEscapedHtml(m_bytes, text); }

void PageLine::Add(const Markup& markup) {
  const size_t at = m_bytes.size();
  m_bytes += markup.Bytes();
  NoteMadeTags(m_bytes, at, m_tags);
}

void AppendIndentedText(CTextRoom& out, int mode, int width, int tabNo, int n, std::string_view prefix,
                        std::string_view text, std::string_view eol) {
  Shape(out, mode, width, tabNo, n, prefix, text, eol, nullptr);
}

void AppendIndentedPage(CTextRoom& out, int mode, int width, int tabNo, int n, std::string_view prefix,
                        const PageLine& page, std::string_view eol) {
  const PageTags tags{page.Tags(), 0};
  Shape(out, mode, width, tabNo, n, prefix, page.Bytes(), eol, &tags);
}

void AppendIndentedText(std::string& out, int mode, int width, int tabNo, int n, std::string_view prefix,
                        std::string_view text, std::string_view eol) {
  // Room for the text with a line start and a line end for a few lines; more is made as needed.
  const size_t lineStart = static_cast<size_t>(std::max(n, 0)) + prefix.size() + eol.size();
  CTextRoom room(out, text.size() + 4 * lineStart);
  AppendIndentedText(room, mode, width, tabNo, n, prefix, text, eol);
}

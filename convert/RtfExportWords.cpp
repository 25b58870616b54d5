#include "convert/RtfExportWords.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "convert/ExportWriter.h"
#include "foundation/PathHelpers.h"
#include "platform/base/CString.h"
#include "platform/base/LeadByte.h"

namespace {

constexpr DWORD kEffectBits = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT;

// The markers in out from from on, the page marker first over the whole of it, then the paper's.
void ReplaceMarkers(std::string& out, size_t from) {
  for (const auto& [marker, word] :
       {std::pair{kEscapedPageMarker, kPageWord}, std::pair{kEscapedPaperMarker, kPaperWord}}) {
    for (size_t at = out.find(marker, from); at != std::string::npos; at = out.find(marker, at + word.size())) {
      out.replace(at, marker.size(), word);
    }
  }
}

// The four bytes \'xx of a byte, written at dst.
char* PutHexByte(char* dst, unsigned char byte) {
  static const char kDigits[] = "0123456789abcdef";
  dst[0] = '\\';
  dst[1] = '\'';
  dst[2] = kDigits[byte >> 4];
  dst[3] = kDigits[byte & 0x0F];
  return dst + 4;
}

char* PutBytes(char* dst, std::string_view bytes) {
  std::memcpy(dst, bytes.data(), bytes.size());
  return dst + bytes.size();
}

// A byte that RTF takes as it stands: printable ASCII but for its three special characters.
bool IsPlainRtf(unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '\\' && byte != '{' && byte != '}'; }

// Text as RTF: double-byte characters byte by byte as \'xx (a trail byte may be '\' or a brace),
// line ends as paragraph marks. A lead byte before a byte that cannot be a trail byte is a byte of
// its own, and the byte after it is written as what it is. Most of a Japanese text is escaped
// characters, eight bytes each: they are gathered in a block on the stack and appended a block at a
// time, rather than a few bytes at a time into the string.
void AppendRtfText(std::string& out, std::string_view text) {
  constexpr size_t kBlock = 4096;
  constexpr size_t kWidest = 8;  // the most one step writes: a double-byte character escaped
  char block[kBlock + kWidest];
  char* dst = block;
  for (size_t i = 0; i < text.size(); ++i) {
    if (dst - block >= static_cast<std::ptrdiff_t>(kBlock)) {
      out.append(block, static_cast<size_t>(dst - block));
      dst = block;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (IsPlainRtf(byte)) {
      // Plain bytes, most of an English text, go out a stretch at a time.
      size_t plain = i + 1;
      while (plain < text.size() && IsPlainRtf(static_cast<unsigned char>(text[plain]))) ++plain;
      if (plain - i > kBlock - static_cast<size_t>(dst - block)) {
        out.append(block, static_cast<size_t>(dst - block));
        out.append(text.data() + i, plain - i);
        dst = block;
      } else {
        dst = PutBytes(dst, text.substr(i, plain - i));
      }
      i = plain - 1;
    } else if (SjisStrictCharLength(text, i) == 2) {
      dst = PutHexByte(dst, byte);
      dst = PutHexByte(dst, static_cast<unsigned char>(text[++i]));
    } else if (byte == '\\' || byte == '{' || byte == '}') {
      *dst++ = '\\';
      *dst++ = static_cast<char>(byte);
    } else if (byte == '\r' || byte == '\n') {
      if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      dst = PutBytes(dst, "\\par\r\n");
    } else if (byte == '\t') {
      dst = PutBytes(dst, "\\tab ");
    } else {
      dst = PutHexByte(dst, byte);
    }
  }
  out.append(block, static_cast<size_t>(dst - block));
}

const char* FontFamily(BYTE pitchAndFamily) {
  switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN: return "froman";
    case FF_SWISS: return "fswiss";
    case FF_MODERN: return "fmodern";
    case FF_SCRIPT: return "fscript";
    case FF_DECORATIVE: return "fdecor";
    default: return "fnil";
  }
}

std::string_view FaceOf(const CHARFORMAT& format) {
  return {format.szFaceName, strnlen(format.szFaceName, LF_FACESIZE)};
}

}  // namespace

CCharFormat RtfDefaultFormat() {
  CCharFormat format;
  format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_CHARSET | CFM_FACE | CFM_COLOR;
  format.yHeight = 240;
  format.bCharSet = SHIFTJIS_CHARSET;
  format.bPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::strcpy(format.szFaceName, "ＭＳ 明朝");
  return format;
}

void MergeCharFormat(CHARFORMAT& to, const CHARFORMAT& from) {
  const DWORD effects = from.dwMask & kEffectBits;
  to.dwEffects = (to.dwEffects & ~effects) | (from.dwEffects & effects);
  if (from.dwMask & CFM_SIZE) to.yHeight = from.yHeight;
  if (from.dwMask & CFM_COLOR) to.crTextColor = from.crTextColor;
  if (from.dwMask & CFM_CHARSET) to.bCharSet = from.bCharSet;
  if (from.dwMask & CFM_FACE) {
    to.bPitchAndFamily = from.bPitchAndFamily;
    std::memcpy(to.szFaceName, from.szFaceName, LF_FACESIZE);
    to.szFaceName[LF_FACESIZE - 1] = '\0';
  }
}

bool SameRtfFormat(const CHARFORMAT& a, const CHARFORMAT& b) {
  return (a.dwEffects & kEffectBits) == (b.dwEffects & kEffectBits) && a.yHeight == b.yHeight &&
         a.crTextColor == b.crTextColor && a.bCharSet == b.bCharSet && a.bPitchAndFamily == b.bPitchAndFamily &&
         std::strncmp(a.szFaceName, b.szFaceName, LF_FACESIZE) == 0;
}

bool SameRtfFont(const CHARFORMAT& a, const CHARFORMAT& b) {
  return FaceOf(a) == FaceOf(b) && a.bCharSet == b.bCharSet && a.bPitchAndFamily == b.bPitchAndFamily;
}

void CRtfTables::Meet(const CHARFORMAT& format) {
  if (std::none_of(m_fonts.begin(), m_fonts.end(), [&format](const CHARFORMAT* known) { return SameRtfFont(*known, format); })) {
    m_fonts.push_back(&format);
  }
  if (std::find(m_colors.begin(), m_colors.end(), format.crTextColor) == m_colors.end()) {
    m_colors.push_back(format.crTextColor);
  }
}

bool CRtfTables::operator==(const CRtfTables& other) const {
  return m_colors == other.m_colors &&
         std::equal(m_fonts.begin(), m_fonts.end(), other.m_fonts.begin(), other.m_fonts.end(),
                    [](const CHARFORMAT* a, const CHARFORMAT* b) { return SameRtfFont(*a, *b); });
}

void CRtfTables::AppendHead(std::string& out) const {
  out += "{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1041{\\fonttbl";
  for (size_t i = 0; i < m_fonts.size(); ++i) {
    const CHARFORMAT& f = *m_fonts[i];
    out += "{\\f" + std::to_string(i) + "\\" + FontFamily(f.bPitchAndFamily);
    if (f.bPitchAndFamily & 0x03) out += "\\fprq" + std::to_string(f.bPitchAndFamily & 0x03);
    // The text is Shift JIS: a font of the default character set is a Japanese one here, as it is on
    // a Japanese system.
    const int charset = f.bCharSet == DEFAULT_CHARSET ? SHIFTJIS_CHARSET : f.bCharSet;
    out += "\\fcharset" + std::to_string(charset) + " ";
    AppendRtfText(out, FaceOf(f));
    out += ";}";
  }
  out += "}\r\n{\\colortbl ;";
  for (COLORREF color : m_colors) {
    out += "\\red" + std::to_string(GetRValue(color)) + "\\green" + std::to_string(GetGValue(color)) + "\\blue" +
           std::to_string(GetBValue(color)) + ";";
  }
  out += "}\r\n\\viewkind4\\uc1\\pard";
}

std::string CRtfTables::Words(const CHARFORMAT& f) const {
  // A font or colour the tables do not list takes the place after the last: the words of a run that
  // tables foreseen for a document missed, which the writer finds and writes again.
  const auto font = std::find_if(m_fonts.begin(), m_fonts.end(), [&f](const CHARFORMAT* known) { return SameRtfFont(*known, f); });
  const auto color = std::find(m_colors.begin(), m_colors.end(), f.crTextColor);
  std::string words = "\\plain\\f" + std::to_string(font - m_fonts.begin()) + "\\fs" + std::to_string(f.yHeight / 10);
  if (f.dwEffects & CFE_BOLD) words += "\\b";
  if (f.dwEffects & CFE_ITALIC) words += "\\i";
  if (f.dwEffects & CFE_UNDERLINE) words += "\\ul";
  if (f.dwEffects & CFE_STRIKEOUT) words += "\\strike";
  words += "\\cf" + std::to_string(color - m_colors.begin() + 1) + " ";
  return words;
}

void AppendRtfPiece(std::string& out, std::string_view piece) {
  const size_t from = out.size();
  AppendRtfText(out, piece);
  // An escaped marker starts with a backslash of the text followed by "pa": a piece without one
  // holds none.
  if (piece.find("\\pa") != std::string_view::npos) ReplaceMarkers(out, from);
}

namespace {

// Text handed on in pieces that a writer takes a block at a time; false once the writer failed.
bool AppendInPieces(std::string& out, std::string_view text, CExportWriter* file) {
  do {
    const size_t piece = std::min(text.size(), CExportWriter::kBlockBytes);
    out.append(text.substr(0, piece));
    if (file && !file->WriteGathered()) return false;
    text.remove_prefix(piece);
  } while (!text.empty());
  return true;
}

// The stretch with each paper marker, from the left, made the paper word.
bool AppendStretch(std::string& out, std::string_view stretch, CExportWriter* file) {
  for (size_t at = stretch.find(kEscapedPaperMarker); at != std::string_view::npos;
       at = stretch.find(kEscapedPaperMarker)) {
    if (!AppendInPieces(out, stretch.substr(0, at), file) || !AppendInPieces(out, kPaperWord, file)) return false;
    stretch.remove_prefix(at + kEscapedPaperMarker.size());
  }
  return AppendInPieces(out, stretch, file);
}

}  // namespace

bool AppendPlainTextWords(std::string& out, std::string_view text, CExportWriter* file) {
  // No paper marker reaches into a page word (the words are bounded by blanks, the markers hold
  // none), so each stretch between page markers is looked through for paper markers on its own.
  size_t from = 0;
  for (size_t at = text.find(kEscapedPageMarker); at != std::string_view::npos;
       at = text.find(kEscapedPageMarker, from)) {
    if (!AppendStretch(out, text.substr(from, at - from), file) || !AppendInPieces(out, kPageWord, file)) return false;
    from = at + kEscapedPageMarker.size();
  }
  return AppendStretch(out, text.substr(from), file);
}

bool IsRtfFileName(const char* path) { return GetLowerFileExt(path) == "rtf"; }

#include "convert/CREditCtrl.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <new>
#include <system_error>
#include <tuple>

#include "convert/ExportSlices.h"
#include "convert/ExportWriter.h"
#include "foundation/WorkerPool.h"
#include "platform/base/LeadByte.h"

namespace {

constexpr DWORD kEffectBits = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT;

bool SameFormat(const CHARFORMAT& a, const CHARFORMAT& b) {
  return (a.dwEffects & kEffectBits) == (b.dwEffects & kEffectBits) && a.yHeight == b.yHeight &&
         a.crTextColor == b.crTextColor && a.bCharSet == b.bCharSet && a.bPitchAndFamily == b.bPitchAndFamily &&
         std::strncmp(a.szFaceName, b.szFaceName, LF_FACESIZE) == 0;
}

// The attributes that the mask of from names, put into to.
void MergeFormat(CHARFORMAT& to, const CHARFORMAT& from) {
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

// The control writes each backslash of the text as two, so the markers arrive doubled.
constexpr std::string_view kPageMarker = "\\\\page\\\\";
constexpr std::string_view kPageWord = " \\page\\ ";
constexpr std::string_view kPaperMarker = "\\\\paperw11907\\\\paperh16840\\\\";
constexpr std::string_view kPaperWord = " \\paperw11907\\paperh16840 ";

// The markers in out from from on, the page marker first over the whole of it, then the paper's.
void ReplaceMarkers(std::string& out, size_t from) {
  for (const auto& [marker, word] : {std::pair{kPageMarker, kPageWord}, std::pair{kPaperMarker, kPaperWord}}) {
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

using FontKey = std::tuple<std::string, BYTE, BYTE>;
FontKey KeyOf(const CHARFORMAT& format) {
  return {std::string(format.szFaceName, strnlen(format.szFaceName, LF_FACESIZE)), format.bCharSet,
          format.bPitchAndFamily};
}

}  // namespace

namespace {

// Text is stored in blocks of this many bytes: a large page each, where the system makes them.
constexpr size_t kBlockBytes = 2 << 20;
// The most RTF a byte of text escapes to (a double-byte character's \'xx\'xx), and about what a
// run's format words take.
constexpr size_t kMostRtfBytesPerByte = 4;
constexpr size_t kRunWordsBytes = 64;

}  // namespace

void CREditCtrl::Rooms::Reuse(size_t mostBytes) {
  runs.clear();
  size_t runBytes = runs.capacity() * sizeof(Run);
  if (runBytes > mostBytes) {
    DropRoom(runs);
    runBytes = 0;
  }
  const size_t keptBlocks = (mostBytes - runBytes) / kBlockBytes;
  if (blocks.size() > keptBlocks) blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(keptBlocks), blocks.end());
}

CREditCtrl::RoomsAhead::RoomsAhead(DocumentSize size) {
  // A document of less than a block's text makes its few pages as it writes them.
  const size_t blocks = size.textBytes / kBlockBytes;
  if (blocks == 0) return;
  m_kept = KeptRooms().Take();
  if (m_kept.empty()) m_kept.emplace_back();
  m_nKeptBlocks = m_kept[0].blocks.size();
  // Without a thread the document makes its pages itself, as it would have.
  try {
    m_maker = std::thread([this, blocks, runs = size.runs] { Make(blocks, runs); });
  } catch (const std::system_error&) {
  }
}

CREditCtrl::RoomsAhead::~RoomsAhead() {
  Stop();
  if (m_kept.empty()) return;
  Rooms& rooms = m_kept[0];
  rooms.blocks.erase(rooms.blocks.begin() + static_cast<std::ptrdiff_t>(m_nKeptBlocks), rooms.blocks.end());
  if (m_bRunsMade) DropRoom(rooms.runs);
  KeptRooms().PutBack(std::move(m_kept));
}

void CREditCtrl::RoomsAhead::HandOver() {
  Stop();
  if (!m_kept.empty()) KeptRooms().PutBack(std::exchange(m_kept, {}));
}

void CREditCtrl::RoomsAhead::Stop() {
  m_bStop = true;
  if (m_maker.joinable()) m_maker.join();
}

void CREditCtrl::RoomsAhead::Make(size_t blocks, size_t runs) {
  Rooms& rooms = m_kept[0];
  const size_t wanted = blocks - std::min(blocks, rooms.blocks.size());
  // Memory the system cannot give leaves the document to make the rest as it goes.
  try {
    rooms.blocks.reserve(rooms.blocks.size() + wanted);
  } catch (const std::bad_alloc&) {
    return;
  }
  std::vector<std::vector<PageBlock>> made(static_cast<size_t>(MostThreadsBeside()) + 1);
  std::atomic<size_t> next{0};
  const auto makeBlocks = [&](int maker) {
    try {
      for (size_t i = next++; i < wanted && !m_bStop; i = next++) {
        made[static_cast<size_t>(maker)].push_back(TakePages(kBlockBytes, true));
      }
    } catch (const std::bad_alloc&) {
    }
  };
  RunBeside(static_cast<int>(made.size()) - 1, makeBlocks, [&](int running) {
    // The runs' room is one block of memory, made on this thread while the others make the text's.
    if (runs > rooms.runs.capacity()) {
      try {
        rooms.runs.reserve(runs);
        m_bRunsMade = true;
      } catch (const std::bad_alloc&) {
      }
    }
    makeBlocks(running);
  });
  for (std::vector<PageBlock>& taken : made) {
    for (PageBlock& block : taken) rooms.blocks.push_back(std::move(block));
  }
}

CKeptRooms<CREditCtrl::Rooms>& CREditCtrl::KeptRooms() {
  // Never destroyed: a document may be dropped as the program ends.
  static auto* const kept = new CKeptRooms<Rooms>;
  return *kept;
}

CREditCtrl::CREditCtrl() : m_rooms(KeptRooms(), 1), m_runs(m_rooms[0].runs) {
  m_cfDefault.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_CHARSET | CFM_FACE |
                       CFM_COLOR;
  m_cfDefault.yHeight = 240;
  m_cfDefault.bCharSet = SHIFTJIS_CHARSET;
  m_cfDefault.bPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::strcpy(m_cfDefault.szFaceName, "ＭＳ 明朝");
}

void CREditCtrl::SetSel(long start, long end) {
  if (end < 0 || end > m_nLength) end = m_nLength;
  start = std::clamp(start, 0L, end);
  m_nSelStart = start;
  m_nSelEnd = end;
}

CString CREditCtrl::GetText() const {
  std::string text;
  text.reserve(static_cast<size_t>(m_nLength));
  for (size_t i = 0; i < m_runs.size(); ++i) text += RunText(i);
  return CString(std::move(text));
}

CREditCtrl::~CREditCtrl() {
  // The rooms keep what the policy of kept rooms lets them as they are given back.
  std::vector<PageBlock>& spare = m_rooms[0].blocks;
  for (auto& block : m_blocks) spare.push_back(std::move(block));
}

PageBlock CREditCtrl::TakeBlock() {
  std::vector<PageBlock>& spare = m_rooms[0].blocks;
  // A document's first block is made a page at a time as it is written, for a small document
  // touches a few pages of it; one that needs a second is large, and its blocks are written whole.
  if (spare.empty()) return TakePages(kBlockBytes, !m_blocks.empty());
  PageBlock block = std::move(spare.back());
  spare.pop_back();
  return block;
}

const char* CREditCtrl::Store(std::string_view text) {
  char* at = nullptr;
  if (text.size() >= kBlockBytes) {
    m_longTexts.push_back(TakePages(text.size(), true));
    at = m_longTexts.back().get();
  } else {
    if (text.size() > m_nBlockFree) {
      m_blocks.push_back(TakeBlock());
      m_pBlockFree = m_blocks.back().get();
      m_nBlockFree = kBlockBytes;
    }
    at = m_pBlockFree;
    m_pBlockFree += text.size();
    m_nBlockFree -= text.size();
  }
  return static_cast<const char*>(std::memcpy(at, text.data(), text.size()));
}

size_t CREditCtrl::RunEndingAfter(long pos) const {
  if (pos >= m_nLength) return m_runs.size();
  if (pos < 0) return 0;
  // The export appends: what it asks about is in the last run, found without a search.
  if (pos >= m_runs.back().start) return m_runs.size() - 1;
  // The runs cover the text from its start without a gap: pos is in the last run that starts at
  // or before it.
  const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), pos,
                                      [](long at, const Run& run) { return at < run.start; });
  return static_cast<size_t>(after - m_runs.begin()) - 1;
}

size_t CREditCtrl::SplitAt(long pos) {
  if (pos >= m_nLength) return m_runs.size();
  if (pos <= 0) return 0;
  const size_t run = RunEndingAfter(pos);
  if (m_runs[run].start == pos) return run;
  const Run tail{pos, m_runs[run].text + (pos - m_runs[run].start), m_runs[run].format};
  m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(run) + 1, tail);
  return run + 1;
}

const CHARFORMAT& CREditCtrl::FormatBefore(long pos) const {
  if (pos <= 0 || pos > m_nLength) return m_cfDefault;
  return m_formats[m_runs[RunEndingAfter(pos - 1)].format];
}

uint32_t CREditCtrl::FormatBeforeId(long pos) {
  if (pos <= 0 || pos > m_nLength) return Intern(m_cfDefault);
  return m_runs[RunEndingAfter(pos - 1)].format;
}

uint32_t CREditCtrl::Intern(const CHARFORMAT& format) {
  FormatKey key;
  char* at = key.data();
  const auto add = [&at](const auto& field) {
    std::memcpy(at, &field, sizeof field);
    at += sizeof field;
  };
  add(format.cbSize);
  add(format.dwMask);
  add(format.dwEffects);
  add(format.yHeight);
  add(format.yOffset);
  add(format.crTextColor);
  add(format.bCharSet);
  add(format.bPitchAndFamily);
  add(format.szFaceName);
  // Looked up before it is added: most lookups find it, and an emplace would make a node first.
  if (const auto found = m_formatIds.find(key); found != m_formatIds.end()) return found->second;
  m_formatIds.emplace(key, static_cast<uint32_t>(m_formats.size()));
  m_formats.push_back(format);
  return static_cast<uint32_t>(m_formats.size() - 1);
}

size_t CREditCtrl::FontFormatIndex(const CFont& font) {
  // The format depends on the font's LOGFONT and on the screen's resolution, which does not change
  // while a document is built; asking the screen costs more than the rest of an insert.
  LOGFONT lf{};
  font.GetLogFont(&lf);
  for (size_t i = 0; i < m_fontFormats.size(); ++i) {
    if (std::memcmp(&m_fontFormats[i].first, &lf, sizeof lf) == 0) return i;
  }
  // A few fonts serve a document; a caller that goes through many keeps the last ones.
  constexpr size_t kKeptFonts = 16;
  if (m_fontFormats.size() == kKeptFonts) {
    m_fontFormats.clear();
    m_appendFormats.clear();
  }
  CCharFormat format;
  format.SetFromFont(font);
  m_fontFormats.emplace_back(lf, format);
  return m_fontFormats.size() - 1;
}

uint32_t CREditCtrl::AppendedFormat(uint32_t before, size_t fontIndex) {
  for (const AppendFormat& known : m_appendFormats) {
    if (known.before == before && known.fontIndex == fontIndex) return known.format;
  }
  CHARFORMAT format = m_formats[before];
  MergeFormat(format, m_fontFormats[fontIndex].second);
  constexpr size_t kKeptAppends = 32;
  if (m_appendFormats.size() == kKeptAppends) m_appendFormats.clear();
  m_appendFormats.push_back({before, fontIndex, Intern(format)});
  return m_appendFormats.back().format;
}

void CREditCtrl::ReplaceSel(std::string_view inserted) {
  const uint32_t format = FormatBeforeId(m_nSelStart);
  const size_t first = SplitAt(m_nSelStart);
  const size_t last = SplitAt(m_nSelEnd);
  m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(first), m_runs.begin() + static_cast<std::ptrdiff_t>(last));
  // The runs after the selection move with the text; the export only appends, and none follow.
  const long moved = static_cast<long>(inserted.size()) - (m_nSelEnd - m_nSelStart);
  for (size_t i = first; i < m_runs.size(); ++i) m_runs[i].start += moved;
  m_nLength += moved;
  if (!inserted.empty()) {
    m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(first), Run{m_nSelStart, Store(inserted), format});
  }
  m_nSelStart = m_nSelEnd = m_nSelStart + static_cast<long>(inserted.size());
  m_bModified = TRUE;
}

CCharFormat CREditCtrl::GetSelectionCharFormat() const {
  CCharFormat common;
  static_cast<CHARFORMAT&>(common) = FormatBefore(m_nSelStart + (m_nSelEnd > m_nSelStart ? 1 : 0));
  common.cbSize = sizeof(CHARFORMAT);
  common.dwMask = m_cfDefault.dwMask;
  for (size_t i = RunEndingAfter(m_nSelStart); i < m_runs.size() && m_runs[i].start < m_nSelEnd; ++i) {
    const CHARFORMAT& f = m_formats[m_runs[i].format];
    common.dwMask &= ~((f.dwEffects ^ common.dwEffects) & kEffectBits);
    if (f.yHeight != common.yHeight) common.dwMask &= ~CFM_SIZE;
    if (f.crTextColor != common.crTextColor) common.dwMask &= ~CFM_COLOR;
    if (f.bCharSet != common.bCharSet) common.dwMask &= ~CFM_CHARSET;
    if (KeyOf(f) != KeyOf(common)) common.dwMask &= ~CFM_FACE;
  }
  return common;
}

void CREditCtrl::SetSelectionCharFormat(const CHARFORMAT& format) {
  if (m_nSelStart == m_nSelEnd) return;
  const size_t first = SplitAt(m_nSelStart);
  const size_t last = SplitAt(m_nSelEnd);
  for (size_t i = first; i < last; ++i) {
    CHARFORMAT merged = m_formats[m_runs[i].format];
    MergeFormat(merged, format);
    m_runs[i].format = Intern(merged);
  }
  m_bModified = TRUE;
}

void CREditCtrl::SetDefaultCharFormat(const CHARFORMAT& format) {
  MergeFormat(m_cfDefault, format);
  m_bFontStale = true;
}

void CREditCtrl::SetDefaultFont(const CFont& font, COLORREF color) {
  CCharFormat format;
  format.SetFromFont(font);
  format.SetColor(color);
  SetDefaultCharFormat(format);
}

void CREditCtrl::SetSelectionFont(const CFont& font) { SetSelectionCharFormat(FormatOfFont(font)); }

void CREditCtrl::SetSelectionColor(COLORREF color) {
  CCharFormat format;
  format.SetColor(color);
  SetSelectionCharFormat(format);
}

void CREditCtrl::ToggleSelectionBold() {
  CCharFormat format = GetSelectionCharFormat();
  format.ToggleBold();
  SetSelectionCharFormat(format);
}

void CREditCtrl::SetSelectionBold(BOOL on) {
  CCharFormat format = GetSelectionCharFormat();
  format.SetBold(on != FALSE);
  SetSelectionCharFormat(format);
}

void CREditCtrl::InsertText(std::string_view text, const CFont* font) {
  if (!font) {
    if (m_bFontStale) m_cfDefault.MakeFont(m_font);
    m_bFontStale = false;
    font = &m_font;
  }
  if (m_nSelStart == m_nLength) {
    // The export appends a few hundred thousand times: the text goes in as one run in the format
    // before it with the font's over it, which is what the replacement and the change of format
    // below give it, in one step.
    if (!text.empty()) {
      const size_t fontIndex = FontFormatIndex(*font);
      uint32_t format = 0;
      if (m_nLength > 0) {
        format = AppendedFormat(m_runs[RunEndingAfter(m_nLength - 1)].format, fontIndex);
      } else {
        // Before any text the format is the default one, which has no index and may change.
        CHARFORMAT first = m_cfDefault;
        MergeFormat(first, m_fontFormats[fontIndex].second);
        format = Intern(first);
      }
      m_runs.push_back(Run{m_nLength, Store(text), format});
      m_nLength += static_cast<long>(text.size());
      m_nSelStart = m_nSelEnd = m_nLength;
    }
    m_bModified = TRUE;
    return;
  }
  const long start = m_nSelStart;
  ReplaceSel(text);
  const long end = m_nSelEnd;
  SetSel(start, end);
  SetSelectionFont(*font);
  SetSel(end, end);
}

void CREditCtrl::ComposeRtf(std::string& out, CExportWriter* file) const {
  // The tables name each font and colour in the order the runs first use them, the default font
  // first; a format is looked at once, however many runs have it.
  std::map<FontKey, int> fonts;
  std::map<COLORREF, int> colors;
  std::vector<const CHARFORMAT*> fontOrder{&m_cfDefault};
  std::vector<COLORREF> colorOrder;
  std::vector<int> fontOf(m_formats.size(), -1);
  std::vector<int> colorOf(m_formats.size(), 0);
  fonts.emplace(KeyOf(m_cfDefault), 0);
  for (const Run& run : m_runs) {
    if (fontOf[run.format] >= 0) continue;
    const CHARFORMAT& f = m_formats[run.format];
    const auto font = fonts.emplace(KeyOf(f), static_cast<int>(fontOrder.size()));
    if (font.second) fontOrder.push_back(&f);
    fontOf[run.format] = font.first->second;
    const auto color = colors.emplace(f.crTextColor, static_cast<int>(colorOrder.size()) + 1);
    if (color.second) colorOrder.push_back(f.crTextColor);
    colorOf[run.format] = color.first->second;
  }
  out += "{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1041{\\fonttbl";
  for (size_t i = 0; i < fontOrder.size(); ++i) {
    const CHARFORMAT& f = *fontOrder[i];
    out += "{\\f" + std::to_string(i) + "\\" + FontFamily(f.bPitchAndFamily);
    if (f.bPitchAndFamily & 0x03) out += "\\fprq" + std::to_string(f.bPitchAndFamily & 0x03);
    // The text is Shift JIS: a font of the default character set is a Japanese one here, as it is on
    // a Japanese system.
    const int charset = f.bCharSet == DEFAULT_CHARSET ? SHIFTJIS_CHARSET : f.bCharSet;
    out += "\\fcharset" + std::to_string(charset) + " ";
    AppendRtfText(out, std::get<0>(KeyOf(f)));
    out += ";}";
  }
  out += "}\r\n{\\colortbl ;";
  for (COLORREF color : colorOrder) {
    out += "\\red" + std::to_string(GetRValue(color)) + "\\green" + std::to_string(GetGValue(color)) + "\\blue" +
           std::to_string(GetBValue(color)) + ";";
  }
  out += "}\r\n\\viewkind4\\uc1\\pard";
  // Each format's control words, made once: a large document has hundreds of thousands of runs and
  // a handful of formats.
  std::vector<std::string> formatWords(m_formats.size());
  for (size_t format = 0; format < m_formats.size(); ++format) {
    if (fontOf[format] < 0) continue;  // no run has it
    const CHARFORMAT& f = m_formats[format];
    std::string& words = formatWords[format];
    words = "\\plain\\f" + std::to_string(fontOf[format]) + "\\fs" + std::to_string(f.yHeight / 10);
    if (f.dwEffects & CFE_BOLD) words += "\\b";
    if (f.dwEffects & CFE_ITALIC) words += "\\i";
    if (f.dwEffects & CFE_UNDERLINE) words += "\\ul";
    if (f.dwEffects & CFE_STRIKEOUT) words += "\\strike";
    words += "\\cf" + std::to_string(colorOf[format]) + " ";
  }
  // A large document going to a file is escaped a slice of runs at a time on every core, and written
  // in order; the runs are cut into slices as the exports cut their items.
  std::vector<ItemSlice> slices;
  if (file != nullptr) {
    for (size_t i = 0; i < m_runs.size(); ++i) AddToSlices(slices, static_cast<int>(i), RunText(i).size(), ItemSlice{});
  }
  if (slices.size() <= 1) {
    if (!AppendRuns(out, 0, m_runs.size(), formatWords, file)) return;
  } else {
    const bool written = WriteSlices(*file, static_cast<int>(slices.size()), [&](int index, int, std::string& text) {
      const ItemSlice& slice = slices[static_cast<size_t>(index)];
      // Room for the most the runs escape to, made at once: grown by doubling, the first export's
      // slices would be copied into fresh memory again and again. Pages not written are not taken.
      text.reserve(slice.bytes * kMostRtfBytesPerByte + static_cast<size_t>(slice.end - slice.first) * kRunWordsBytes);
      AppendRuns(text, static_cast<size_t>(slice.first), static_cast<size_t>(slice.end), formatWords, nullptr);
    });
    if (!written) return;
  }
  out += "\\par\r\n}\r\n";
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
  for (size_t at = stretch.find(kPaperMarker); at != std::string_view::npos; at = stretch.find(kPaperMarker)) {
    if (!AppendInPieces(out, stretch.substr(0, at), file) || !AppendInPieces(out, kPaperWord, file)) return false;
    stretch.remove_prefix(at + kPaperMarker.size());
  }
  return AppendInPieces(out, stretch, file);
}

}  // namespace

void CREditCtrl::ComposeText(std::string& out, CExportWriter* file) const {
  // As the whole text with its page markers made words, then its paper markers: no paper marker
  // reaches into a page word (the words are bounded by blanks, the markers hold none), so each
  // stretch between page markers is looked through for paper markers on its own.
  const CString whole = GetText();
  const std::string_view text = whole.str();
  size_t from = 0;
  for (size_t at = text.find(kPageMarker); at != std::string_view::npos; at = text.find(kPageMarker, from)) {
    if (!AppendStretch(out, text.substr(from, at - from), file) || !AppendInPieces(out, kPageWord, file)) return;
    from = at + kPageMarker.size();
  }
  AppendStretch(out, text.substr(from), file);
}

bool CREditCtrl::AppendRuns(std::string& out, size_t first, size_t end, const std::vector<std::string>& formatWords,
                            CExportWriter* file) const {
  // A format's words go where it differs from the format before: from the run before the first,
  // which a slice written after another has.
  const CHARFORMAT* written = first > 0 ? &m_formats[m_runs[first - 1].format] : nullptr;
  for (size_t i = first; i < end; ++i) {
    const uint32_t format = m_runs[i].format;
    const CHARFORMAT& f = m_formats[format];
    if (!written || (written != &f && !SameFormat(*written, f))) {
      out += formatWords[format];
      written = &f;
    }
    // Each run is escaped on its own, and its markers are the ones that lie wholly in it. A long
    // run (the footnote block) goes a piece at a time, each ending after a line end, which no
    // character, CR LF or marker reaches across. An escaped marker starts with a backslash of the
    // text followed by "pa": a piece without one holds none.
    for (std::string_view text = RunText(i); !text.empty();) {
      constexpr size_t kPieceBytes = 1 << 16;
      const size_t lineEnd = text.size() > kPieceBytes ? text.find('\n', kPieceBytes) : std::string_view::npos;
      const std::string_view piece = text.substr(0, lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
      const size_t from = out.size();
      AppendRtfText(out, piece);
      if (piece.find("\\pa") != std::string_view::npos) ReplaceMarkers(out, from);
      if (file && !file->WriteGathered()) return false;
      text.remove_prefix(piece.size());
    }
  }
  return true;
}

std::string CREditCtrl::StreamOut(int streamFormat) const {
  std::string out;
  if (streamFormat == SF_RTF) {
    ComposeRtf(out, nullptr);
  } else {
    ComposeText(out, nullptr);
  }
  return out;
}

BOOL CREditCtrl::SaveFile(const char* path, int format) {
  bool rtf = format == 0;
  if (format == -1) {
    const CString name(path);
    const int dot = name.ReverseFind('.');
    CString ext = dot >= 0 ? name.Mid(dot + 1) : CString();
    ext.MakeLower();
    rtf = ext == "rtf";
  }
  // RTF holds no line end but the CR LF after its words: it goes to the disk as it is made.
  CExportWriter file(rtf ? CExportWriter::LineEnds::kAsGiven : CExportWriter::LineEnds::kMended);
  if (!file.Open(path)) return FALSE;
  if (rtf) {
    ComposeRtf(file.GetBuffer(), &file);
  } else {
    ComposeText(file.GetBuffer(), &file);
  }
  if (!file.Close()) return FALSE;
  m_bModified = FALSE;
  return TRUE;
}

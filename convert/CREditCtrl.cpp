#include "convert/CREditCtrl.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "convert/ExportSlices.h"
#include "convert/ExportWriter.h"
#include "convert/RtfExportWords.h"

namespace {

constexpr DWORD kEffectBits = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT;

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

CKeptRooms<CREditCtrl::Rooms>& CREditCtrl::KeptRooms() {
  // Never destroyed: a document may be dropped as the program ends.
  static auto* const kept = new CKeptRooms<Rooms>;
  return *kept;
}

CREditCtrl::CREditCtrl() : m_rooms(KeptRooms(), 1), m_runs(m_rooms[0].runs), m_cfDefault(RtfDefaultFormat()) {}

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
  MergeCharFormat(format, m_fontFormats[fontIndex].second);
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
    if (!SameRtfFont(f, common)) common.dwMask &= ~CFM_FACE;
  }
  return common;
}

void CREditCtrl::SetSelectionCharFormat(const CHARFORMAT& format) {
  if (m_nSelStart == m_nSelEnd) return;
  const size_t first = SplitAt(m_nSelStart);
  const size_t last = SplitAt(m_nSelEnd);
  for (size_t i = first; i < last; ++i) {
    CHARFORMAT merged = m_formats[m_runs[i].format];
    MergeCharFormat(merged, format);
    m_runs[i].format = Intern(merged);
  }
  m_bModified = TRUE;
}

void CREditCtrl::SetDefaultCharFormat(const CHARFORMAT& format) {
  MergeCharFormat(m_cfDefault, format);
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
        MergeCharFormat(first, m_fontFormats[fontIndex].second);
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
  // A format is met once, however many runs have it.
  CRtfTables tables(m_cfDefault);
  std::vector<char> met(m_formats.size(), 0);
  for (const Run& run : m_runs) {
    if (met[run.format]) continue;
    met[run.format] = 1;
    tables.Meet(m_formats[run.format]);
  }
  tables.AppendHead(out);
  // Each format's control words, made once: a large document has hundreds of thousands of runs and
  // a handful of formats.
  std::vector<std::string> formatWords(m_formats.size());
  for (size_t format = 0; format < m_formats.size(); ++format) {
    if (met[format]) formatWords[format] = tables.Words(m_formats[format]);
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
  out += kRtfEnd;
}

void CREditCtrl::ComposeText(std::string& out, CExportWriter* file) const {
  const CString whole = GetText();
  AppendPlainTextWords(out, whole.str(), file);
}

bool CREditCtrl::AppendRuns(std::string& out, size_t first, size_t end, const std::vector<std::string>& formatWords,
                            CExportWriter* file) const {
  // A format's words go where it differs from the format before: from the run before the first,
  // which a slice written after another has.
  const CHARFORMAT* written = first > 0 ? &m_formats[m_runs[first - 1].format] : nullptr;
  for (size_t i = first; i < end; ++i) {
    const uint32_t format = m_runs[i].format;
    const CHARFORMAT& f = m_formats[format];
    if (!written || (written != &f && !SameRtfFormat(*written, f))) {
      out += formatWords[format];
      written = &f;
    }
    // Each run is escaped on its own, and its markers are the ones that lie wholly in it.
    if (!AppendRtfRun(out, RunText(i), [file] { return !file || file->WriteGathered(); })) return false;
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
  const bool rtf = format == -1 ? IsRtfFileName(path) : format == 0;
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

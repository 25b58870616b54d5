#include "convert/RtfExport.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/CCharFormat.h"
#include "convert/CREditCtrl.h"
#include "convert/CTextExporter.h"
#include "convert/ExportWriter.h"
#include "convert/RtfExportWords.h"
#include "foundation/KeptRooms.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/ATREE.h"
#include "model/CTextOutputOptions.h"

namespace {

using RichPart = CTextExporter::RichPart;

// Where the page breaks go and which font each title takes, as the settings and the first tree
// choose.
struct RtfLayout {
  RtfLayout(const ATREE& tree, int first, int end)
      : base(first < end ? tree.GetLevel(first) : 0),
        pageFeed(ReadSetting(Settings::RtfOut::PageFeed)),
        levelRelative(ReadSetting(Settings::RtfOut::FontLevelRel) != 0) {}

  // A range that is not one subtree may hold trees above the first one: they take the top font.
  int FontOf(int level) const { return std::min(std::max(0, levelRelative ? level - base : level), kRtfLevelFonts - 1); }
  bool BreaksBefore(int level) const { return pageFeed == 1 || (level != 0 && level < pageFeed); }

  const int base;
  const int pageFeed;
  const bool levelRelative;
};

// The articles inserted into the control as they come, on the calling thread, which owns it.
class ControlSlices final : public CTextExporter::RichSlices {
 public:
  ControlSlices(CREditCtrl& control, const RtfLayout& layout, const CFont* levelFonts)
      : m_control(control), m_layout(layout), m_fonts(levelFonts) {}

  void Begin(uint64_t, int) override {}
  void Made(int, std::span<const RichPart>) override {}
  bool Take(int, std::span<const RichPart> parts, std::string_view gapBlock) override {
    for (const RichPart& part : parts) {
      switch (part.kind) {
        case RichPart::Kind::kArticle:
          if (m_layout.BreaksBefore(part.level)) m_control.InsertText(kRtfPageMarker);
          m_control.InsertText(part.heading, &m_fonts[m_layout.FontOf(part.level)]);
          m_control.InsertText(part.text);
          break;
        case RichPart::Kind::kFootnotes: m_control.InsertText(part.text); break;
        case RichPart::Kind::kGap: m_control.InsertText(gapBlock); break;
      }
    }
    return true;
  }

 private:
  CREditCtrl& m_control;
  const RtfLayout& m_layout;
  const CFont* m_fonts;
};

// The fonts of a streamed document: the default one, then the level fonts.
constexpr int kDefaultFont = 0;
constexpr int kStreamFonts = kRtfLevelFonts + 1;
constexpr int kGapMark = -1;

// The most RTF a byte of text escapes to (a double-byte character's \'xx\'xx), and about what a
// run's format words take.
constexpr size_t kMostRtfBytesPerByte = 4;
constexpr size_t kRunWordsBytes = 64;

// A slice of the document as a composing thread escaped it: its runs' text in order, and where
// each run ends with its font (or where the gap stands). Once the font table is known the words
// between runs are written in too, all but before the first run of the slice and the first after
// its gap, which depend on what was written before them.
struct EscapedSlice {
  struct Mark {
    size_t end;
    int font;
  };
  std::string bytes;
  std::vector<Mark> marks;
  bool wordsWithin = false;

  void Reuse(size_t mostBytes) {
    if (bytes.capacity() + marks.capacity() * sizeof(Mark) > mostBytes) {
      DropRoom(*this);
      return;
    }
    bytes.clear();
    marks.clear();
    wordsWithin = false;
  }
};

CKeptRooms<EscapedSlice>& KeptEscapedSlices() {
  // Never destroyed: an export may end as the program does.
  static auto* const kept = new CKeptRooms<EscapedSlice>;
  return *kept;
}

// The RTF file written as the slices come: the control words that start each run where its format
// differs from the run before, as the control writes them. The head's font table lists the fonts
// in the order the runs first use them: the runs are held back until every font and colour that
// the trees written can use has been met (after the first few, as a rule), or to the end.
class RtfStream final : public CTextExporter::RichSlices {
 public:
  RtfStream(CExportWriter& file, const RtfLayout& layout, const CFont* levelFonts, const CFont& paneFont,
            COLORREF color)
      : m_file(file), m_layout(layout) {
    // The default format as the control has it with the pane's font in the colour; each run's
    // format is that with its font's over it.
    CCharFormat pane;
    pane.SetFromFont(paneFont);
    pane.SetColor(color);
    MergeCharFormat(m_base, pane);
    CFont defaultFont;
    m_base.MakeFont(defaultFont);
    for (int font = 0; font < kStreamFonts; ++font) {
      CCharFormat own;
      own.SetFromFont(font == kDefaultFont ? defaultFont : levelFonts[font - 1]);
      m_formats[font] = m_base;
      MergeCharFormat(m_formats[font], own);
    }
    for (int a = 0; a < kStreamFonts; ++a) {
      for (int b = 0; b < kStreamFonts; ++b) m_same[a][b] = SameRtfFormat(m_formats[a], m_formats[b]);
    }
    m_fontTable.push_back(&m_base);
  }

  void Begin(uint64_t levels, int ahead) override {
    m_slices.emplace(KeptEscapedSlices(), static_cast<size_t>(ahead));
    m_nAhead = static_cast<size_t>(ahead);
    m_canUse[kDefaultFont] = true;
    for (int level = 0; level < 64; ++level) {
      if (levels & (uint64_t{1} << level)) m_canUse[1 + m_layout.FontOf(level)] = true;
    }
  }

  void Made(int index, std::span<const RichPart> parts) override {
    // Before the slice rather than after it: the slice made is handed on at once.
    m_file.StartWriteBackIfDue();
    EscapedSlice& slice = Slice(index);
    slice.Reuse(std::numeric_limits<size_t>::max());
    size_t text = 0;
    for (const RichPart& part : parts) text += part.heading.size() + part.text.size();
    slice.bytes.reserve(text * kMostRtfBytesPerByte + parts.size() * 3 * kRunWordsBytes);
    slice.wordsWithin = m_bSettled.load(std::memory_order_acquire);
    int before = kGapMark;
    const auto run = [&](int font, std::string_view runText) {
      if (runText.empty()) return;
      if (slice.wordsWithin && before != kGapMark && !m_same[before][font]) slice.bytes += m_words[font];
      AppendRtfRun(slice.bytes, runText);
      slice.marks.push_back({slice.bytes.size(), font});
      before = font;
    };
    for (const RichPart& part : parts) {
      switch (part.kind) {
        case RichPart::Kind::kArticle:
          if (m_layout.BreaksBefore(part.level)) run(kDefaultFont, kRtfPageMarker);
          run(1 + m_layout.FontOf(part.level), part.heading);
          run(kDefaultFont, part.text);
          break;
        case RichPart::Kind::kFootnotes: run(kDefaultFont, part.text); break;
        case RichPart::Kind::kGap:
          slice.marks.push_back({slice.bytes.size(), kGapMark});
          before = kGapMark;
          break;
      }
    }
  }

  bool Take(int index, std::span<const RichPart>, std::string_view gapBlock) override {
    const EscapedSlice& slice = Slice(index);
    size_t start = 0;
    int first = kGapMark;
    int last = kGapMark;
    for (const EscapedSlice::Mark& mark : slice.marks) {
      if (mark.font == kGapMark) {
        if (slice.wordsWithin && !PutEscaped(std::string_view(slice.bytes).substr(start, mark.end - start), first, last)) {
          return false;
        }
        if (!PutText(gapBlock)) return false;
        start = mark.end;
        first = last = kGapMark;
      } else if (slice.wordsWithin) {
        if (first == kGapMark) first = mark.font;
        last = mark.font;
      } else {
        if (!Put(mark.font, std::string_view(slice.bytes).substr(start, mark.end - start))) return false;
        start = mark.end;
      }
    }
    return !slice.wordsWithin || PutEscaped(std::string_view(slice.bytes).substr(start), first, last);
  }

  // The last footnote block, the paper's marker and the document's end; false when they could not
  // be written.
  bool Finish(std::string_view lastBlock) {
    if (!PutText(lastBlock) || !PutText(kRtfPaperMarker)) return false;
    if (!m_bSettled) Settle();
    m_out += kRtfEnd;
    return Flush();
  }

 private:
  EscapedSlice& Slice(int index) { return (*m_slices)[static_cast<size_t>(index) % m_nAhead]; }

  // A run of the default font made on the taking thread: the footnote blocks, of which the last
  // lists every footnote where they go to the end, escaped a piece at a time as it is written.
  bool PutText(std::string_view text) {
    if (text.empty()) return true;
    Meet(kDefaultFont);
    if (!m_bSettled) {
      m_escaped.clear();
      AppendRtfRun(m_escaped, text);
      return Put(kDefaultFont, m_escaped);
    }
    if (m_nLastFont == kGapMark || !m_same[m_nLastFont][kDefaultFont]) m_out += m_words[kDefaultFont];
    m_nLastFont = kDefaultFont;
    return AppendRtfRun(m_out, text, [this] { return m_out.size() < CExportWriter::kBlockBytes || Flush(); });
  }

  // One run escaped, its words before it where its format differs from the run before.
  bool Put(int font, std::string_view bytes) {
    Meet(font);
    const bool words = m_nLastFont == kGapMark || !m_same[m_nLastFont][font];
    m_nLastFont = font;
    if (!m_bSettled) {
      if (words) m_heldWords.push_back({m_held.size(), font});
      m_held += bytes;
      return true;
    }
    if (words) m_out += m_words[font];
    m_out += bytes;
    return m_out.size() < CExportWriter::kBlockBytes || Flush();
  }

  // Runs first .. last escaped with the words between them, written as they stand.
  bool PutEscaped(std::string_view bytes, int first, int last) {
    if (first == kGapMark) return true;
    if (m_nLastFont == kGapMark || !m_same[m_nLastFont][first]) m_out += m_words[first];
    m_nLastFont = last;
    return Flush() && m_file.WriteBytesInTurn(bytes);
  }

  bool Flush() {
    const bool written = m_out.empty() || m_file.WriteBytesInTurn(m_out);
    m_out.clear();
    return written;
  }

  // The run's font and colour counted in the tables; once every one the trees can use is there,
  // the head is written and the runs held back after it.
  void Meet(int font) {
    if (m_bSettled) return;
    const CHARFORMAT& format = m_formats[font];
    if (std::none_of(m_fontTable.begin(), m_fontTable.end(),
                     [&format](const CHARFORMAT* known) { return SameRtfFont(*known, format); })) {
      m_fontTable.push_back(&format);
    }
    if (std::find(m_colorTable.begin(), m_colorTable.end(), format.crTextColor) == m_colorTable.end()) {
      m_colorTable.push_back(format.crTextColor);
    }
    for (int other = 0; other < kStreamFonts; ++other) {
      if (m_canUse[other] && !InTables(m_formats[other])) return;
    }
    Settle();
  }

  bool InTables(const CHARFORMAT& format) const {
    return std::any_of(m_fontTable.begin(), m_fontTable.end(),
                       [&format](const CHARFORMAT* known) { return SameRtfFont(*known, format); }) &&
           std::find(m_colorTable.begin(), m_colorTable.end(), format.crTextColor) != m_colorTable.end();
  }

  void Settle() {
    AppendRtfHead(m_out, m_fontTable, m_colorTable);
    for (int font = 0; font < kStreamFonts; ++font) {
      const CHARFORMAT& format = m_formats[font];
      if (!InTables(format)) continue;
      const auto entry = std::find_if(m_fontTable.begin(), m_fontTable.end(),
                                      [&format](const CHARFORMAT* known) { return SameRtfFont(*known, format); });
      const auto color = std::find(m_colorTable.begin(), m_colorTable.end(), format.crTextColor);
      m_words[font] = RtfFormatWords(format, static_cast<int>(entry - m_fontTable.begin()),
                                     static_cast<int>(color - m_colorTable.begin()) + 1);
    }
    size_t at = 0;
    for (const HeldWords& words : m_heldWords) {
      m_out.append(m_held, at, words.at - at);
      m_out += m_words[words.font];
      at = words.at;
    }
    m_out.append(m_held, at);
    DropRoom(m_held);
    DropRoom(m_heldWords);
    // The words are made before the composing threads are told that they may write them.
    m_bSettled.store(true, std::memory_order_release);
  }

  CExportWriter& m_file;
  const RtfLayout& m_layout;
  CCharFormat m_base = RtfDefaultFormat();
  std::array<CHARFORMAT, kStreamFonts> m_formats{};
  bool m_same[kStreamFonts][kStreamFonts] = {};
  std::array<bool, kStreamFonts> m_canUse{};
  std::optional<CKeptRooms<EscapedSlice>::Lease> m_slices;
  size_t m_nAhead = 1;
  // The taking thread's: the tables as the runs met them, and the runs held back until they stand.
  std::vector<const CHARFORMAT*> m_fontTable;
  std::vector<COLORREF> m_colorTable;
  struct HeldWords {
    size_t at;
    int font;
  };
  std::string m_held;
  std::vector<HeldWords> m_heldWords;
  std::atomic<bool> m_bSettled{false};
  std::array<std::string, kStreamFonts> m_words;
  int m_nLastFont = kGapMark;  // the font of the last run written; none yet
  std::string m_out;           // words and runs not yet written
  std::string m_escaped;       // a run escaped on the taking thread
};

}  // namespace

void ExportRtf(const ATREE& tree, const CTextOutputOptions& options, int first, int end, const CFont* levelFonts,
               CREditCtrl& control) {
  // Every level is written: the exporter's rich-text articles leave the depth limit to the text file.
  CTextExporter exporter(tree, options);
  end = std::min(end, tree.GetDirDataCount());
  const RtfLayout layout(tree, first, end);
  ControlSlices slices(control, layout, levelFonts);
  control.InsertText(exporter.ComposeRichSlices(first, end, slices, true));
  control.InsertText(kRtfPaperMarker);
}

BOOL ExportRtfFile(const ATREE& tree, const CTextOutputOptions& options, int first, int end, const CFont* levelFonts,
                   const CFont& paneFont, COLORREF color, const char* path) {
  // RTF holds no line end but the CR LF after its words: its bytes go to the disk as they are made.
  CExportWriter file(CExportWriter::LineEnds::kAsGiven);
  if (!file.Open(path) || !file.BeginPieces()) return FALSE;
  CTextExporter exporter(tree, options);
  end = std::min(end, tree.GetDirDataCount());
  const RtfLayout layout(tree, first, end);
  RtfStream stream(file, layout, levelFonts, paneFont, color);
  const std::string lastBlock = exporter.ComposeRichSlices(first, end, stream, false);
  // Nothing more is written once a slice could not be; the failure is shown once.
  stream.Finish(lastBlock);
  file.EndPieces();
  return file.Close() ? TRUE : FALSE;
}

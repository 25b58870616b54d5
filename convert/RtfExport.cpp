#include "convert/RtfExport.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// The slices taken in order on the calling thread, their texts put as they come: a page marker
// before each tree that starts a page (where the form has them), each heading in the font of its
// level and every other text in the default font.
class TakenTexts : public CTextExporter::RichSlices {
 public:
  TakenTexts(const RtfLayout& layout, bool pageMarkers) : m_layout(layout), m_bPageMarkers(pageMarkers) {}

  void Begin(std::span<const int>, int) override {}
  void Made(int, std::span<const RichPart>) override {}
  bool Take(int, std::span<const RichPart> parts, std::string_view gapBlock) override {
    for (const RichPart& part : parts) {
      switch (part.kind) {
        case RichPart::Kind::kArticle:
          if (m_bPageMarkers && m_layout.BreaksBefore(part.level)) Put(kRtfPageMarker, kDefaultFont);
          Put(part.heading, m_layout.FontOf(part.level));
          Put(part.text, kDefaultFont);
          break;
        case RichPart::Kind::kFootnotes: Put(part.text, kDefaultFont); break;
        case RichPart::Kind::kGap: Put(gapBlock, kDefaultFont); break;
      }
    }
    return Taken();
  }

 protected:
  static constexpr int kDefaultFont = -1;
  ~TakenTexts() = default;
  // A text in the level font of that index, or kDefaultFont.
  virtual void Put(std::string_view text, int levelFont) = 0;
  // After a slice's texts; false stops the export.
  virtual bool Taken() { return true; }

 private:
  const RtfLayout& m_layout;
  const bool m_bPageMarkers;
};

// The articles inserted into the control as they come, on the calling thread, which owns it.
class ControlSlices final : public TakenTexts {
 public:
  ControlSlices(CREditCtrl& control, const RtfLayout& layout, const CFont* levelFonts)
      : TakenTexts(layout, true), m_control(control), m_fonts(levelFonts) {}

 private:
  void Put(std::string_view text, int levelFont) override {
    m_control.InsertText(text, levelFont == kDefaultFont ? nullptr : &m_fonts[levelFont]);
  }

  CREditCtrl& m_control;
  const CFont* m_fonts;
};

// The trees' text written as it comes, as the control would write it in plain-text form: without
// the page and paper markers, and a line at a time, so that a marker that the trees' own text
// holds (a heading and its body may make one between them) is made a word as a whole text's would.
class PlainTextSlices final : public TakenTexts {
 public:
  PlainTextSlices(CExportWriter& file, const RtfLayout& layout) : TakenTexts(layout, false), m_file(file) {}

  // The last footnote block and what is still waiting for its line's end; false when they could
  // not be written.
  bool Finish(std::string_view lastBlock) {
    m_pending += lastBlock;
    return AppendPlainTextWords(m_file.GetBuffer(), m_pending, &m_file);
  }

 private:
  void Put(std::string_view text, int) override { m_pending += text; }
  bool Taken() override {
    const size_t lineEnd = m_pending.rfind('\n');
    if (lineEnd == std::string::npos) return true;
    const bool written =
        AppendPlainTextWords(m_file.GetBuffer(), std::string_view(m_pending).substr(0, lineEnd + 1), &m_file);
    m_pending.erase(0, lineEnd + 1);
    return written;
  }

  CExportWriter& m_file;
  std::string m_pending;  // the text after the last line end taken
};

// The control's SaveFile form that writes plain text whatever the name.
constexpr int kPlainTextForm = 1;

// The fonts of a streamed document: the default one, then the level fonts.
constexpr int kDefaultFont = 0;
constexpr int kStreamFonts = kRtfLevelFonts + 1;
constexpr int kGapMark = -1;

// The most RTF a byte of text escapes to (a double-byte character's \'xx\'xx), and about what a
// run's format words take.
constexpr size_t kMostRtfBytesPerByte = 4;
constexpr size_t kRunWordsBytes = 64;

// A slice of the document as a composing thread wrote it, words and runs: its stretches, each
// ending at the gap or at the slice's end, with the fonts of their first and last runs (whose
// words before them depend on what was written before), and the fonts in the order the slice first
// uses them, a gap standing where it comes.
struct EscapedSlice {
  struct Stretch {
    size_t end;
    int first;  // kGapMark for a stretch without a run
    int last;
  };
  std::string bytes;
  std::vector<Stretch> stretches;
  std::vector<int> firstUses;

  void Reuse(size_t mostBytes) {
    if (bytes.capacity() + stretches.capacity() * sizeof(Stretch) + firstUses.capacity() * sizeof(int) > mostBytes) {
      DropRoom(*this);
      return;
    }
    bytes.clear();
    stretches.clear();
    firstUses.clear();
  }
};

CKeptRooms<EscapedSlice>& KeptEscapedSlices() {
  // Never destroyed: an export may end as the program does.
  static auto* const kept = new CKeptRooms<EscapedSlice>;
  return *kept;
}

// The RTF file written as the slices come: the control words that start each run where its format
// differs from the run before, as the control writes them. The head's tables list the fonts in the
// order the runs first use them: foreseen from the levels whose headings the trees show (the
// default font is the head's first), so that the head goes first and the slices follow as they
// come. The fonts the runs did use are counted as they are written: where they were not as
// foreseen the file is not the document's, and is written again in the order they came.
class RtfStream final : public CTextExporter::RichSlices {
 public:
  // foreseen, when not empty, holds the fonts in the order of their first use; else they are
  // foreseen from the levels the trees show.
  RtfStream(CExportWriter& file, const RtfLayout& layout, const CFont* levelFonts, const CFont& paneFont,
            COLORREF color, std::span<const int> foreseen)
      : m_file(file), m_layout(layout), m_foreseen(foreseen.begin(), foreseen.end()) {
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
  }

  void Begin(std::span<const int> headingLevels, int ahead) override {
    m_slices.emplace(KeptEscapedSlices(), static_cast<size_t>(ahead));
    m_nAhead = static_cast<size_t>(ahead);
    if (m_foreseen.empty()) {
      m_foreseen.push_back(kDefaultFont);
      for (const int level : headingLevels) m_foreseen.push_back(1 + m_layout.FontOf(level));
    }
    CRtfTables tables(m_base);
    for (const int font : m_foreseen) tables.Meet(m_formats[font]);
    tables.AppendHead(m_out);
    for (int font = 0; font < kStreamFonts; ++font) m_words[font] = tables.Words(m_formats[font]);
  }

  void Made(int index, std::span<const RichPart> parts) override {
    // Before the slice rather than after it: the slice made is handed on at once.
    m_file.StartWriteBackIfDue();
    EscapedSlice& slice = Slice(index);
    slice.Reuse(std::numeric_limits<size_t>::max());
    size_t text = 0;
    for (const RichPart& part : parts) text += part.heading.size() + part.text.size();
    slice.bytes.reserve(text * kMostRtfBytesPerByte + parts.size() * 3 * kRunWordsBytes);
    std::array<bool, kStreamFonts> used{};
    EscapedSlice::Stretch stretch{0, kGapMark, kGapMark};
    const auto run = [&](int font, std::string_view runText) {
      if (runText.empty()) return;
      if (stretch.first == kGapMark) {
        stretch.first = font;
      } else if (!m_same[stretch.last][font]) {
        slice.bytes += m_words[font];
      }
      stretch.last = font;
      if (!std::exchange(used[font], true)) slice.firstUses.push_back(font);
      AppendRtfRun(slice.bytes, runText);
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
          stretch.end = slice.bytes.size();
          slice.stretches.push_back(stretch);
          slice.firstUses.push_back(kGapMark);
          stretch = {0, kGapMark, kGapMark};
          break;
      }
    }
    stretch.end = slice.bytes.size();
    slice.stretches.push_back(stretch);
  }

  bool Take(int index, std::span<const RichPart>, std::string_view gapBlock) override {
    const EscapedSlice& slice = Slice(index);
    for (const int font : slice.firstUses) {
      if (font != kGapMark) {
        Use(font);
      } else if (!gapBlock.empty()) {
        Use(kDefaultFont);
      }
    }
    // The gap's block goes between one stretch and the next.
    size_t start = 0;
    for (size_t i = 0; i < slice.stretches.size(); ++i) {
      const EscapedSlice::Stretch& stretch = slice.stretches[i];
      if (i > 0 && !PutText(gapBlock)) return false;
      if (!PutEscaped(std::string_view(slice.bytes).substr(start, stretch.end - start), stretch.first, stretch.last)) {
        return false;
      }
      start = stretch.end;
    }
    return true;
  }

  // The last footnote block, the paper's marker and the document's end; false when they could not
  // be written.
  bool Finish(std::string_view lastBlock) {
    if (!PutText(lastBlock) || !PutText(kRtfPaperMarker)) return false;
    m_out += kRtfEnd;
    return Flush();
  }

  // Whether the fonts the runs used make the tables foreseen, and so the file the document's.
  bool UsedAsForeseen() const {
    CRtfTables foreseen(m_base);
    for (const int font : m_foreseen) foreseen.Meet(m_formats[font]);
    CRtfTables used(m_base);
    for (const int font : m_used) used.Meet(m_formats[font]);
    return foreseen == used;
  }
  // The fonts in the order the runs first used them.
  const std::vector<int>& Used() const { return m_used; }

 private:
  EscapedSlice& Slice(int index) { return (*m_slices)[static_cast<size_t>(index) % m_nAhead]; }

  void Use(int font) {
    if (!std::exchange(m_bUsed[font], true)) m_used.push_back(font);
  }

  // A run of the default font made on the taking thread: the footnote blocks, of which the last
  // lists every footnote where they go to the end, escaped a piece at a time as it is written.
  bool PutText(std::string_view text) {
    if (text.empty()) return true;
    Use(kDefaultFont);
    if (m_nLastFont == kGapMark || !m_same[m_nLastFont][kDefaultFont]) m_out += m_words[kDefaultFont];
    m_nLastFont = kDefaultFont;
    return AppendRtfRun(m_out, text, [this] { return m_out.size() < CExportWriter::kBlockBytes || Flush(); });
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

  CExportWriter& m_file;
  const RtfLayout& m_layout;
  CCharFormat m_base = RtfDefaultFormat();
  std::array<CHARFORMAT, kStreamFonts> m_formats{};
  bool m_same[kStreamFonts][kStreamFonts] = {};
  std::vector<int> m_foreseen;
  std::array<std::string, kStreamFonts> m_words;
  std::optional<CKeptRooms<EscapedSlice>::Lease> m_slices;
  size_t m_nAhead = 1;
  // The taking thread's: the fonts the runs written used, in order.
  std::array<bool, kStreamFonts> m_bUsed{};
  std::vector<int> m_used;
  int m_nLastFont = kGapMark;  // the font of the last run written; none yet
  std::string m_out;           // words and runs not yet written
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

BOOL ExportRtfTextFile(const ATREE& tree, const CTextOutputOptions& options, int first, int end, const CFont*,
                       const CFont&, COLORREF, const char* path) {
  CTextExporter exporter(tree, options);
  end = std::min(end, tree.GetDirDataCount());
  const RtfLayout layout(tree, first, end);
  CExportWriter file(CExportWriter::LineEnds::kMended);
  if (!file.Open(path)) return FALSE;
  PlainTextSlices slices(file, layout);
  // Nothing more is written once a slice could not be; the close shows the failure once.
  slices.Finish(exporter.ComposeRichSlices(first, end, slices, true));
  return file.Close() ? TRUE : FALSE;
}

BOOL ExportRtfFile(const ATREE& tree, const CTextOutputOptions& options, int first, int end, const CFont* levelFonts,
                   const CFont& paneFont, COLORREF color, const char* path) {
  CTextExporter exporter(tree, options);
  end = std::min(end, tree.GetDirDataCount());
  const RtfLayout layout(tree, first, end);
  // Written twice only where the fonts were not used as foreseen (a heading that an indent mode
  // writing no text leaves empty): the second time in the order they came, which it then meets.
  std::vector<int> used;
  for (;;) {
    // RTF holds no line end but the CR LF after its words: its bytes go to the disk as they are made.
    CExportWriter file(CExportWriter::LineEnds::kAsGiven);
    if (!file.Open(path) || !file.BeginPieces()) return FALSE;
    RtfStream stream(file, layout, levelFonts, paneFont, color, used);
    const std::string lastBlock = exporter.ComposeRichSlices(first, end, stream, false);
    // Nothing more is written once a slice could not be; the failure is shown once.
    const bool finished = stream.Finish(lastBlock);
    if (!finished || stream.UsedAsForeseen() || !used.empty()) {
      file.EndPieces();
      return file.Close() ? TRUE : FALSE;
    }
    // The file not closed is dropped, and the file at the path stays as it was meanwhile.
    used = stream.Used();
  }
}

#include "convert/RtfExport.h"

#include <algorithm>
#include <string_view>

#include "convert/CREditCtrl.h"
#include "convert/CTextExporter.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/CTextOutputOptions.h"
#include "model/ATREE.h"

namespace {

const char kPageMarker[] = "\\page\\";
const char kPaperMarker[] = "\\paperw11907\\paperh16840\\";

// The inserts of a document of count trees: a heading and a body for each, a page break where the
// setting asks for them, a footnote block before each where the options put the footnotes before
// the chapters, and the last footnote block and the paper's marker.
size_t InsertsOf(int count, int pageFeed, const CTextOutputOptions& options) {
  const size_t perTree = 2 + (pageFeed != 0 ? 1 : 0) + (options.m_nFootnotePosition == 1 ? 1 : 0);
  return static_cast<size_t>(std::max(count, 0)) * perTree + 2;
}

}  // namespace

CREditCtrl::DocumentSize RtfDocumentSize(const ATREE& tree, const CTextOutputOptions& options, int first, int end) {
  end = std::min(end, tree.GetDirDataCount());
  const CTextExporter exporter(tree, options);
  return {exporter.RichArticleBytes(first, end),
          InsertsOf(end - first, ReadSetting(Settings::RtfOut::PageFeed), options)};
}

void ExportRtf(const ATREE& tree, const CTextOutputOptions& options, int first, int end, const CFont* levelFonts,
               CREditCtrl& control) {
  // Every level is written: the exporter's rich-text articles leave the depth limit to the text file.
  CTextExporter exporter(tree, options);
  end = std::min(end, tree.GetDirDataCount());
  const int base = first < end ? tree.GetLevel(first) : 0;
  const int pageFeed = ReadSetting(Settings::RtfOut::PageFeed);
  const bool levelRelative = ReadSetting(Settings::RtfOut::FontLevelRel) != 0;
  control.ExpectInserts(InsertsOf(end - first, pageFeed, options));
  exporter.ComposeRichArticles(
      first, end,
      [&](int level, std::string_view heading, std::string_view body) {
        // A range that is not one subtree may hold trees above the first one: they take the top font.
        const int fontLevel = std::max(0, levelRelative ? level - base : level);
        const int font = std::min(fontLevel, kRtfLevelFonts - 1);
        if (pageFeed == 1 || (level != 0 && level < pageFeed)) control.InsertText(kPageMarker);
        control.InsertText(heading, &levelFonts[font]);
        control.InsertText(body);
      },
      [&](std::string_view block) { control.InsertText(block); });
  control.InsertText(kPaperMarker);
}

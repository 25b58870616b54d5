#pragma once
// The RTF export as its command runs it: the file streamed with the level fonts of a fresh print
// format and the tree pane's font; for the outlines with one item of level 2, that level in a face
// of its own, which no run before that item uses.
#include <algorithm>
#include <string>

#include "bench/ShapedOutline.h"
#include "convert/RtfExport.h"
#include "model/ATREE.h"
#include "model/CTextOutputOptions.h"
#include "platform/desktop/CFont.h"

namespace bench {

struct RtfFonts {
  explicit RtfFonts(shaped_outline::Shape shape = shaped_outline::kChapters) {
    for (int i = 0; i < kRtfLevelFonts; ++i) level[i].CreatePointFont((18 - 2 * std::min(i, 4)) * 10, "ＭＳ ゴシック");
    if (shape == shaped_outline::kChildLast || shape == shaped_outline::kChildFirst) {
      level[2].CreatePointFont(140, "ＭＳ Ｐ明朝");
    }
    pane.CreatePointFont(100, "ＭＳ 明朝");
  }
  CFont level[kRtfLevelFonts];
  CFont pane;
};

inline bool RunRtfExport(const ATREE& model, const std::string& path, const RtfFonts& fonts,
                         const CTextOutputOptions& options = CTextOutputOptions()) {
  return ExportRtfFile(model, options, 0, model.GetDirDataCount(), fonts.level, fonts.pane, RGB(0, 0, 0),
                       path.c_str()) != FALSE;
}

}  // namespace bench

#pragma once
// The RTF export as its command runs it: the file streamed with the level fonts of a fresh print
// format and the tree pane's font.
#include <algorithm>
#include <string>

#include "convert/RtfExport.h"
#include "model/ATREE.h"
#include "model/CTextOutputOptions.h"
#include "platform/desktop/CFont.h"

namespace bench {

struct RtfFonts {
  RtfFonts() {
    for (int i = 0; i < kRtfLevelFonts; ++i) level[i].CreatePointFont((18 - 2 * std::min(i, 4)) * 10, "ＭＳ ゴシック");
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

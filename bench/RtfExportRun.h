#pragma once
// The RTF export as its command runs it: the document built in the rich-text control with the
// level fonts of a fresh print format and the tree pane's font, then saved.
#include <algorithm>
#include <string>

#include "convert/CREditCtrl.h"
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

inline bool RunRtfExport(const ATREE& model, const std::string& path, const RtfFonts& fonts) {
  CTextOutputOptions options;  // the defaults of a fresh settings file
  CREditCtrl control;
  control.SetDefaultFont(fonts.pane, RGB(0, 0, 0));
  ExportRtf(model, options, 0, model.GetDirDataCount(), fonts.level, control);
  return control.SaveFile(path.c_str()) != FALSE;
}

}  // namespace bench

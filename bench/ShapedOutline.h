#pragma once
// Outlines in the shapes users give them, for the exports' benchmarks: chapters of sections and
// subsections, every item flat under the top, nesting down to level 20 and back, the chapters
// folded at the top item, as a user leaves a long outline closed, and every item flat but one of
// level 2, the last item or the second, whose level the RTF export may give a face of its own.
// Each item holds some 200 bytes of Japanese text in four lines, the second with a footnote and
// longer than the wrap width, and the marks a user sets: checks, strikes and categories. The rows
// are made, as an open document has them.
#include <memory>
#include <string>
#include <vector>

#include "model/ATREE.h"
#include "model/CDirData.h"

namespace shaped_outline {

enum Shape { kChapters, kFlat, kDeep, kTop, kChildLast, kChildFirst, kShapes };

inline const char* ShapeName(int shape) {
  static const char* const names[kShapes] = {"chapters", "flat", "deep", "top", "child_last", "child_first"};
  return shape >= 0 && shape < kShapes ? names[shape] : "?";
}

// The level of item i (from 1) of items: chapters of 100 sections of ten subsections; every item on
// level 1; or down one level per item to 20 and back up. Folded at the top, the chapters.
inline int LevelAt(Shape shape, int i, int items) {
  switch (shape) {
    case kChapters:
    case kTop: return i % 1000 == 1 ? 1 : i % 10 == 2 ? 2 : 3;
    case kFlat: return 1;
    case kChildLast: return i == items - 1 ? 2 : 1;
    case kChildFirst: return i == 2 ? 2 : 1;
    case kDeep: {
      const int step = i % 38;
      return 1 + (step < 19 ? step : 38 - step);
    }
    default: return 1;
  }
}

inline std::unique_ptr<ATREE> MakeOutline(int items, Shape shape) {
  const std::string line = "本文の一行目です。" + std::string(24, 'a');
  const std::string text = line + "\r\n" + line + line + "<<<脚注>>> \r\n" + line + "\r\n{括弧}\\と\t\r\n";
  auto model = std::make_unique<ATREE>();
  model->AddDirData(std::make_unique<CDirData>("文書"));
  std::vector<std::string> paths = {"文書"};
  for (int i = 1; i < items; ++i) {
    const auto level = static_cast<size_t>(LevelAt(shape, i, items));
    paths.resize(level + 1);
    paths[level] = paths[level - 1] + "\x01" + "項目" + std::to_string(i);
    auto item = std::make_unique<CDirData>(paths[level].c_str());
    item->SetText(text.c_str());
    if (i % 7 == 0) item->m_nStatus |= 1;
    if (i % 11 == 0) item->m_nStatus |= 2;
    if (i % 5 == 0) item->SetCategory(i % 4 + 1);
    if (shape == kTop) item->m_nView = 0;
    model->AddDirData(std::move(item));
  }
  model->MakeTreeData();
  return model;
}

}  // namespace shaped_outline

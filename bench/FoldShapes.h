#pragma once
// A large outline and the shapes a user folds it into, for the outputs that write folded trees as
// if they were unfolded: each shape must cost what the unfolded outline costs, however long the
// runs of hidden items it leaves.
//
// The outline: the top item and ten chapters of equal size; a chapter holds sections of 100 items
// (the section and its subsections), a subsection ten (its heading and nine items below it). The
// last items, at the end of the last chapter, make a chain of items each one level deeper than the
// one before, up to 1,000 deep. Every item has the same text.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/ATREE.h"
#include "model/CDirData.h"

namespace fold_shapes {

enum Shape {
  kUnfolded,
  kTop,                // folded at the top item: every item but it hidden
  kFoldedChapters,     // the ten chapters folded
  kEveryOtherChapter,  // the second, fourth, ... chapter folded, the others open
  kChain,              // the chain folded at its top, the rest open
  kNested,             // folds inside folds: every subsection folded, and every other section
  kShapes
};

inline const char* Name(int shape) {
  static const char* const names[kShapes] = {"unfolded", "top", "chapters", "every_other_chapter", "chain", "nested"};
  return shape >= 0 && shape < kShapes ? names[shape] : "?";
}

constexpr int kChapters = 10;
constexpr int kSection = 100;
constexpr int kSubsection = 10;
constexpr int kChainDepth = 1000;

inline int ChapterSize(int items) { return (items - 1) / kChapters; }
inline int ChainDepth(int items) { return std::min(kChainDepth, ChapterSize(items) / 2); }

// The level of item i (1 up to items - 1) of the outline.
inline int LevelAt(int items, int i) {
  const int chainStart = items - ChainDepth(items);
  if (i >= chainStart) return 2 + (i - chainStart);
  const int inChapter = (i - 1) % ChapterSize(items);
  if (inChapter == 0) return 1;
  const int inSection = (inChapter - 1) % kSection;
  if (inSection == 0) return 2;
  return (inSection - 1) % kSubsection == 0 ? 3 : 4;
}

inline std::unique_ptr<ATREE> MakeOutline(int items, const std::string& text) {
  auto model = std::make_unique<ATREE>();
  model->AddDirData(std::make_unique<CDirData>("文書"));
  std::vector<std::string> paths = {"文書"};
  for (int i = 1; i < items; ++i) {
    const int level = LevelAt(items, i);
    paths.resize(static_cast<size_t>(level) + 1);
    paths[static_cast<size_t>(level)] = paths[static_cast<size_t>(level) - 1] + "\x01" + "見出し" + std::to_string(i);
    auto item = std::make_unique<CDirData>(paths[static_cast<size_t>(level)].c_str());
    item->SetText(text.c_str());
    model->AddDirData(std::move(item));
  }
  model->MakeTreeData();
  return model;
}

// Folds the unfolded outline into the shape: the flags the user's commands leave, the rows
// built once after.
inline void Fold(ATREE& tree, int shape) {
  const int items = tree.GetDirDataCount();
  const int chapter = ChapterSize(items);
  auto collapse = [&tree, items](int item) {
    const int level = item == 0 ? 0 : LevelAt(items, item);
    for (int j = item + 1; j < items && LevelAt(items, j) > level; ++j) {
      if (tree.GetDirData(j)->m_nView != 0) tree.EditDirData(j)->m_nView = 0;
    }
  };
  switch (shape) {
    case kTop: collapse(0); break;
    case kFoldedChapters:
    case kEveryOtherChapter:
      for (int c = shape == kFoldedChapters ? 0 : 1; c < kChapters; c += shape == kFoldedChapters ? 1 : 2) collapse(1 + c * chapter);
      break;
    case kChain: collapse(items - ChainDepth(items)); break;
    case kNested:
      // Inner folds first, as a user folds the details before the sections that hold them.
      for (int i = 1; i < items; ++i) {
        if (LevelAt(items, i) == 3) collapse(i);
      }
      for (int i = 1, sections = 0; i < items; ++i) {
        if (LevelAt(items, i) == 2 && i < items - ChainDepth(items) && sections++ % 2 == 1) collapse(i);
      }
      break;
    default: break;
  }
  tree.MakeTreeData();
}

}  // namespace fold_shapes

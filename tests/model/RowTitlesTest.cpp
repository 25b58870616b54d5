// The line art of the rows, however it is built, is what a plain reading of the shown rows' paths
// gives: compared byte for byte over outlines of every shape, deep chains past the most pieces a
// row keeps as pieces (254) among them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/ATREE.h"
#include "model/RowTitle.h"

namespace {

constexpr const char* kPass = "\x84\xAB\x20\x20";
constexpr const char* kEmpty = "    ";
constexpr const char* kBranch = "\x84\xB0\x84\xAA";
constexpr const char* kLast = "\x84\xAF\x84\xAA";

// The parts of a path, one per level; an empty title is a part of its own that equals only
// another empty one.
std::vector<std::string> PartsOf(const std::string& path) {
  std::vector<std::string> parts(1);
  for (const char c : path) {
    if (c == '\x01') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  for (std::string& part : parts) {
    if (part.empty()) part = "\x01";
  }
  return parts;
}

// The titles read off the paths of the shown rows, one row at a time and one level at a time: a
// level the row shares with the row above draws a branch where the row goes on below it (or a
// column where it goes on further), the last one under its parent when no later row goes on
// under that parent; any other level shows its title.
std::vector<std::string> ReferenceTitles(const std::vector<std::string>& paths) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& path : paths) rows.push_back(PartsOf(path));
  auto part = [&rows](size_t r, size_t k) {
    return r < rows.size() && k < rows[r].size() ? std::string_view(rows[r][k]) : std::string_view();
  };
  auto isLast = [&](size_t r, size_t k) {
    size_t j = r + 1;
    while (part(j, k) == part(r, k) && part(j, k + 1) == part(r, k + 1) && !part(j, k + 2).empty()) ++j;
    return !(part(j, k) == part(r, k) && !part(j, k + 1).empty());
  };
  std::vector<std::string> titles = {paths.front()};
  for (size_t r = 1; r < rows.size(); ++r) {
    std::string title;
    for (size_t k = 0; k < rows[r].size(); ++k) {
      const bool goesOn = !part(r, k + 1).empty();
      if (goesOn && part(r, k) == part(r - 1, k)) {
        const bool column = part(r, k + 1) == part(r - 1, k + 1) && !part(r, k + 2).empty();
        title += column ? (isLast(r, k) ? kEmpty : kPass) : (isLast(r, k) ? kLast : kBranch);
      } else if (part(r, k) != "\x01") {
        title += part(r, k);
      }
    }
    titles.push_back(title);
  }
  return titles;
}

struct Item {
  std::string path;  // levels joined by '/'
  bool shown = true;
  bool checked = false;
};

struct Shape {
  std::string name;
  std::vector<Item> items;
  int checkFilter = 0;
};

// The titles of the rows the model shows, as read off their paths.
void ExpectTitlesAsRead(const Shape& shape) {
  ATREE model;
  for (const Item& from : shape.items) {
    std::string path = from.path;
    for (char& c : path) c = c == '/' ? '\x01' : c;
    auto item = std::make_unique<CDirData>(path.c_str());
    item->m_nView = from.shown ? 1 : 0;
    item->m_nStatus = from.checked ? 1 : 0;
    model.AddDirData(std::move(item));
  }
  model.SetCheckFilter(shape.checkFilter);
  model.GetRows().SetTitlesPerThread(16);  // several threads share even these small outlines
  model.MakeTreeData();
  const OutlineRows& rows = model.GetRows();
  std::vector<std::string> shownPaths;
  for (int r = 0; r < rows.GetTreeDataCount(); ++r) shownPaths.emplace_back(model.GetDirData(rows.GetTreeData(r)->m_nItem)->m_strPath.str());
  const std::vector<std::string> expected = ReferenceTitles(shownPaths);
  for (int r = 0; r < rows.GetTreeDataCount(); ++r) {
    ASSERT_EQ(rows.GetTreeData(r)->GetTitle().str(), expected[static_cast<size_t>(r)]) << shape.name << " row " << r;
  }
  EXPECT_EQ(rows.GetTreeData(rows.GetTreeDataCount())->GetTitle(), "") << shape.name;
}

// A chain of the depth; at every level a multiple of every steps below the top's children, first
// the siblings before and then the chain's next item, and the siblings after it once the chain
// below is done.
std::vector<Item> Chain(int depth, int before, int after, int every = 1) {
  std::vector<Item> items = {{"R"}};
  std::function<void(const std::string&, int)> grow = [&](const std::string& parent, int level) {
    if (level > depth) return;
    const bool siblings = (level - 1) % every == 0;
    for (int s = 0; siblings && s < before; ++s) items.push_back({parent + "/b" + std::to_string(s)});
    items.push_back({parent + "/c"});
    grow(parent + "/c", level + 1);
    for (int s = 0; siblings && s < after; ++s) items.push_back({parent + "/a" + std::to_string(s)});
  };
  grow("R", 1);
  return items;
}

std::vector<Item> RandomOutline(unsigned seed, int count, int hiddenOneIn) {
  std::mt19937 random(seed);
  std::vector<Item> items = {{"R"}};
  std::vector<std::string> open = {"R"};
  for (int i = 1; i < count; ++i) {
    const size_t level = 1 + random() % open.size();
    open.resize(level);
    open.push_back(open.back() + "/" + std::string(random() % 4 == 0 ? 0 : 1, static_cast<char>('a' + random() % 2)));
    items.push_back({open.back(), hiddenOneIn == 0 || random() % static_cast<unsigned>(hiddenOneIn) != 0});
  }
  return items;
}

// The items [first, end) of the outline made odd as files of other programs have them: the top
// item's title left out of their paths.
std::vector<Item> WithoutTopTitle(std::vector<Item> items, size_t first, size_t end) {
  for (size_t i = first; i < end && i < items.size(); ++i) items[i].path.erase(0, items[i].path.find('/'));
  return items;
}

// One item in oddOneIn made odd in one of the ways files of other programs have them: a level
// skipped, a path that is not its parent's, a title repeated from another level, the top item's
// title left out, a second top level.
std::vector<Item> WithOddPaths(std::vector<Item> items, unsigned seed, unsigned oddOneIn) {
  std::mt19937 random(seed);
  for (size_t i = 1; i < items.size(); ++i) {
    if (random() % oddOneIn != 0) continue;
    std::string& path = items[i].path;
    const size_t slash = path.rfind('/');
    switch (random() % 5) {
      case 0: path.insert(slash, "/a"); break;
      case 1: path[path.find('/') + 1 < path.size() ? path.find('/') + 1 : 0] = 'b'; break;
      case 2: path += path.substr(slash); break;
      case 3: path.erase(0, path.find('/')); break;
      default: path = "S" + path.substr(path.find('/')); break;
    }
  }
  return items;
}

TEST(RowTitles, EveryShapeReadsAsItsPaths) {
  std::vector<Item> folded = Chain(6, 1, 1);
  // A folded item: all below it hidden.
  const std::string top = folded[2].path;
  for (size_t i = 3; i < folded.size() && folded[i].path.rfind(top + "/", 0) == 0; ++i) folded[i].shown = false;
  std::vector<Item> hiddenParents = Chain(6, 1, 1);
  // Shown items under hidden parents, as a filter or an edit leaves them.
  hiddenParents[2].shown = false;
  hiddenParents[5].shown = false;
  std::vector<Item> checked = RandomOutline(3, 300, 0);
  for (size_t i = 0; i < checked.size(); i += 7) checked[i].checked = true;
  const std::vector<Shape> shapes = {
      {"top alone", {{"R"}}},
      {"chain", Chain(12, 0, 0)},
      {"chain past the most pieces", Chain(300, 0, 0)},
      {"chain with siblings at each level", Chain(10, 2, 2)},
      {"chain past the most pieces with siblings", Chain(258, 1, 1, 16)},
      {"folded part", folded},
      {"hidden parents", hiddenParents},
      {"wide, repeated titles", {{"R"}, {"R/x"}, {"R/x/y"}, {"R/x/y"}, {"R/x"}, {"R/x/y"}, {"R/z"}, {"R/z/"}, {"R/z/"}}},
      {"empty titles", {{"R"}, {"R/"}, {"R//"}, {"R///x"}, {"R/"}, {"R//a"}}},
      {"a path that is not its parent's", {{"R"}, {"R/A"}, {"R/B/c"}, {"R/B/d"}, {"R/A"}}},
      {"a level skipped", {{"R"}, {"R/A"}, {"R/A/B/C"}, {"R/D"}}},
      {"a second top level", {{"R"}, {"R/A"}, {"S"}, {"S/b"}}},
      {"random", RandomOutline(1, 400, 0)},
      {"random with hidden items", RandomOutline(2, 400, 4)},
      {"checked trees alone", checked, 1},
      {"unchecked trees alone", checked, 2},
      // Odd in a few places only: the rows around them read as their paths, however far a branch
      // that goes on past them reaches.
      {"top title left out at the top", WithoutTopTitle(Chain(8, 2, 2), 1, 12)},
      {"top title left out in the middle", WithoutTopTitle(Chain(8, 2, 2), 40, 60)},
      {"top title left out at the end", WithoutTopTitle(Chain(8, 2, 2), 70, 200)},
      {"a level skipped at the top of a long chain", {{"R"}, {"R/x/y"}, {"R/x/y/z"}, {"R/x"}, {"R/x/y"}, {"R/w"}}},
      {"parts alike again after a difference",
       {{"R"}, {"R/A/B/C"}, {"R/D/B/C"}, {"R/D/B/E"}, {"R/A/B"}, {"R/D/B/C/F"}, {"R/A"}, {"S/A/B/C"}, {"R/A/B/C"}}},
  };
  for (const Shape& shape : shapes) ExpectTitlesAsRead(shape);
}

TEST(RowTitles, RandomOutlinesWithOddPathsReadAsTheirPaths) {
  for (unsigned seed = 10; seed < 40; ++seed) {
    const std::vector<Item> items = WithOddPaths(RandomOutline(seed, 300, seed % 3 == 0 ? 5 : 0), seed, 4 + seed % 20);
    ExpectTitlesAsRead({"random odd " + std::to_string(seed), items, static_cast<int>(seed % 4 == 1)});
  }
  // Deep chains, a few odd items in each, some past the most pieces a row keeps as pieces.
  for (unsigned seed = 40; seed < 44; ++seed) {
    ExpectTitlesAsRead({"deep odd " + std::to_string(seed), WithOddPaths(Chain(seed == 40 ? 270 : 40, 1, 1, 3), seed, 15)});
  }
}

// A title is kept inside its row up to fifteen bytes and on the heap beyond: written again in place
// across that limit either way, as bytes or as pieces, copied and moved, it reads as written.
TEST(RowTitles, WrittenAgainAcrossTheInlineLimitReadsAsWritten) {
  RowTitle title;
  RowTitle::Pieces pieces;
  for (const RowTitle::Piece piece : {RowTitle::kColumnPass, RowTitle::kBranchLast}) pieces.Add(piece);
  const std::string art =
      std::string(RowTitle::BytesOf(RowTitle::kColumnPass)) + std::string(RowTitle::BytesOf(RowTitle::kBranchLast));
  char fill = 'a';
  for (const size_t length : {0, 13, 14, 15, 40, 2, 14, 63, 0, 15, 11, 12}) {
    const std::string bytes(length, fill++);
    for (const bool asPieces : {false, true}) {
      if (asPieces) {
        title.SetPieces(pieces, bytes);
      } else {
        title.SetBytes(bytes);
      }
      const std::string expected = asPieces ? art + bytes : bytes;
      EXPECT_EQ(title.Get().str(), expected) << length << (asPieces ? " pieces" : "");
      EXPECT_EQ(title.GetLength(), static_cast<int>(expected.size())) << length;
      RowTitle copy = title;
      RowTitle moved = std::move(copy);
      EXPECT_EQ(moved.Get().str(), expected) << length;
      copy = moved;
      moved = RowTitle();
      EXPECT_EQ(copy.Get().str(), expected) << length;
      EXPECT_EQ(moved.GetLength(), 0) << length;
    }
  }
}

}  // namespace

/*
 * Tests the print layout of an outline through a fake canvas that records each drawn piece
 * together with its font and position. A TreePrintJob is built from a model, a start item, an end
 * count and settings. PrintPage lays out pages up to the one asked for and draws that page.
 * PaginateTo goes on laying out until a page count is reached or the items run out. GetPageStarts
 * gives, for each page, the item and the text offset where that page begins. These are the values
 * the tests check against the settings for page numbers, level fonts, page breaks, columns and
 * check marks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ATREE.h"
#include "model/CDirData.h"
#include "treeview/TreePrintPage.h"

namespace {

// Every character 10 wide; font f is 20 + f high. Records what is drawn and in which font.
class FakeCanvas : public TreePrintCanvas {
 public:
  struct Drawn {
    std::string text;
    int font;
    int x;
    int y;
  };
  void SelectFont(int font, COLORREF) override { m_font = font; }
  // A two-byte piece measures 20 and any other measures 10, so a double-byte character is as wide
  // as two single-byte ones.
  int CharWidth(const char*, int bytes) override { return bytes == 2 ? 20 : 10; }
  // Each font index gets a different height, so the layout cannot mix them up unnoticed.
  int FontHeight() override { return 20 + m_font; }
  int AveCharWidth() override { return 10; }
  void DrawChars(const char* text, int length, int x, int y) override {
    drawn.push_back({std::string(text, static_cast<size_t>(length)), m_font, x, y});
  }
  void DrawLine(int, int, int, int) override {}
  void DrawCheckBitmap(int, int, int) override {}
  // The piece drawn with the text at its end (a title comes after its heading number).
  const Drawn* Find(const std::string& text) const {
    // Returns the first match in drawing order.
    for (const Drawn& d : drawn)
      if (d.text.size() >= text.size() && d.text.compare(d.text.size() - text.size(), text.size(), text) == 0)
        return &d;
    return nullptr;
  }
  std::vector<Drawn> drawn;

 private:
  int m_font = 0;
};

// Items as paths with '/' between the levels, each with a text.
std::unique_ptr<ATREE> Outline(const std::vector<std::pair<std::string, std::string>>& items) {
  auto model = std::make_unique<ATREE>();
  for (const auto& [path, text] : items) {
    std::string p = path;
    for (char& ch : p)
      if (ch == '/') ch = '\x01';
    auto item = std::make_unique<CDirData>(CString(p.c_str()));
    item->SetText(text.c_str());
    model->AddDirData(std::move(item));
  }
  model->MakeTreeData();
  return model;
}

// Builds count items in all: an empty top item, then item1 to item(count-1), each with a one-line
// body.
std::unique_ptr<ATREE> Flat(int count) {
  std::vector<std::pair<std::string, std::string>> items{{"top", ""}};
  for (int i = 1; i < count; ++i) items.push_back({"top/item" + std::to_string(i), "body of " + std::to_string(i)});
  return Outline(items);
}

const RECT kPage = {0, 0, 600, 400};
// tm_mon counts from zero, so the footer's %m prints 03.
const std::tm kNow = [] {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  return t;
}();

TEST(TreePrintPageTest, PageNumbersAndHeaderTextsGoWhereThePageStyleSays) {
  auto model = Flat(60);
  struct Case {
    int page;
    const char* header;
    const char* footer;
    const char* expected;
    int font;
  };
  // Page 3 is printed in each case. Style 1 and style 2 give the number a fixed form in the header
  // or in the footer. With style 0, &p in either text becomes the number, and strftime fields are
  // filled from kNow.
  const Case cases[] = {
      {1, "", "", "Page -  3", kPrintFontHeader},
      {2, "", "", "- 3 -", kPrintFontFooter},
      {0, "&p", "", "3", kPrintFontHeader},
      {0, "", "%Y/%m/%d &p", "2024/03/05 3", kPrintFontFooter},
  };
  for (const Case& c : cases) {
    TreePrintSettings settings;
    settings.page = c.page;
    settings.header = c.header;
    settings.footer = c.footer;
    settings.pageMode = 0;
    TreePrintJob job(*model, 0, model->GetDirDataCount(), settings);
    FakeCanvas canvas;
    ASSERT_TRUE(job.PrintPage(canvas, kPage, 3, kNow));
    const FakeCanvas::Drawn* found = canvas.Find(c.expected);
    ASSERT_TRUE(found) << c.expected;
    EXPECT_EQ(found->font, c.font) << c.expected;
  }
}

// Item 2 ("b") is the start item, so it and the seven items below it are printed.
TEST(TreePrintPageTest, LevelFontsCountFromTheStartItem) {
  auto model = Outline({{"top", ""}, {"top/a", ""}, {"top/a/b", ""}, {"top/a/b/c", ""}, {"top/a/b/c/d", ""},
                        {"top/a/b/c/d/e", ""}, {"top/a/b/c/d/e/f", ""}, {"top/a/b/c/d/e/f/g", ""},
                        {"top/a/b/c/d/e/f/g/h", ""}, {"top/a/b/c/d/e/f/g/h/i", ""}});
  TreePrintSettings settings;
  settings.bunsho = 0;
  // With fontRel 1 the font is the depth below the start item, capped at 6: b is 0, c is 1, g is
  // 5, and both h and i are 6.
  settings.fontRel = 1;
  TreePrintJob relative(*model, 2, model->GetDirDataCount(), settings);
  FakeCanvas canvas;
  // The page is 2000 high, so every item fits on page 1.
  ASSERT_TRUE(relative.PrintPage(canvas, RECT{0, 0, 600, 2000}, 1, kNow));
  EXPECT_EQ(canvas.Find("b")->font, 0) << "the start item is the first level whatever its depth";
  EXPECT_EQ(canvas.Find("c")->font, 1);
  EXPECT_EQ(canvas.Find("g")->font, 5);
  EXPECT_EQ(canvas.Find("h")->font, 6) << "six levels below the start";
  EXPECT_EQ(canvas.Find("i")->font, 6) << "and deeper";

  settings.fontRel = 0;
  TreePrintJob absolute(*model, 2, model->GetDirDataCount(), settings);
  FakeCanvas other;
  ASSERT_TRUE(absolute.PrintPage(other, RECT{0, 0, 600, 2000}, 1, kNow));
  // With fontRel 0 the font follows the absolute depth, and b sits two levels below top.
  EXPECT_EQ(other.Find("b")->font, 2);
}

TEST(TreePrintPageTest, PagesAreFoundOnlyAsFarAsTheyAreAskedFor) {
  auto model = Flat(40);
  TreePrintSettings settings;
  settings.pageMode = 0;
  TreePrintJob job(*model, 0, model->GetDirDataCount(), settings);
  FakeCanvas canvas;
  // Asking for page 5 lays out exactly five pages and no more.
  ASSERT_TRUE(job.PrintPage(canvas, kPage, 5, kNow));
  EXPECT_EQ(job.GetLaidOutPages(), 5);
  // One item a page: page 5 shows item 4 and nothing else.
  EXPECT_TRUE(canvas.Find("item4"));
  EXPECT_FALSE(canvas.Find("item5"));
  EXPECT_EQ(job.GetPageStarts()[4].item, 4);
  EXPECT_FALSE(job.IsComplete());

  // It returns false here because the model runs out at 40 pages, before 100 are reached.
  EXPECT_FALSE(job.PaginateTo(canvas, kPage, 100));
  EXPECT_TRUE(job.IsComplete());
  EXPECT_EQ(job.GetKnownPages(), 40);
}

TEST(TreePrintPageTest, PageBreaksByLevelAndLongTextsGoOnOnTheNextPage) {
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "line " + std::to_string(i) + "\r\n";
  auto model = Outline({{"top", ""}, {"top/a", "x"}, {"top/a/a1", "y"}, {"top/b", longText}, {"top/c", "z"}});
  TreePrintSettings settings;
  settings.pageMode = 1;  // a new page for every first-level item
  TreePrintJob job(*model, 0, model->GetDirDataCount(), settings);
  FakeCanvas canvas;
  job.PaginateTo(canvas, kPage, 100);
  ASSERT_TRUE(job.IsComplete());
  const auto& starts = job.GetPageStarts();
  // top; a with a1; b over several pages, continuing inside its text; c.
  ASSERT_GE(starts.size(), 5u);
  EXPECT_EQ(starts[0].item, 0);
  EXPECT_EQ(starts[1].item, 1);
  EXPECT_EQ(starts[2].item, 3);
  EXPECT_EQ(starts[2].offset, 0);
  EXPECT_EQ(starts[3].item, 3);
  EXPECT_GT(starts[3].offset, 0);
  // The offset is a byte position in item 3's text, and it falls at the start of one of its "line
  // " rows rather than inside a row.
  EXPECT_EQ(std::string(model->GetText(3).GetString() + starts[3].offset, 5), "line ");
  EXPECT_EQ(starts.back().item, 4);
}

TEST(TreePrintPageTest, ATitleTallerThanThePageStillEndsThePagination) {
  std::string title(400, 'W');
  // A blank at indexes 5, 11, 17 and so on gives words of five W, each 50 wide, so each word fits
  // within the 100-wide page while the whole title is far taller than its 150 height.
  for (size_t i = 5; i < title.size(); i += 6) title[i] = ' ';
  auto model = Outline({{"top", ""}, {"top/" + title, ""}, {"top/after", ""}});
  for (int bunsho : {0, 1}) {
    TreePrintSettings settings;
    settings.bunsho = bunsho;
    TreePrintJob job(*model, 0, model->GetDirDataCount(), settings);
    FakeCanvas canvas;
    // For both bunsho values, pagination must stop and report that it is complete, with no more
    // than three pages for the three items.
    EXPECT_FALSE(job.PaginateTo(canvas, RECT{0, 0, 100, 150}, 1000));
    EXPECT_TRUE(job.IsComplete());
    EXPECT_LE(job.GetKnownPages(), 3);
  }
}

TEST(TreePrintPageTest, ColumnsFillOneAfterTheOther) {
  auto model = Flat(12);
  TreePrintSettings settings;
  // On the 600-wide page the second column starts at x 300. Twelve one-line items overflow the
  // first column, so some items are drawn there.
  settings.columns = 2;
  TreePrintJob job(*model, 0, model->GetDirDataCount(), settings);
  FakeCanvas canvas;
  ASSERT_TRUE(job.PrintPage(canvas, kPage, 1, kNow));
  const FakeCanvas::Drawn* first = canvas.Find("top");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->x, 0);
  bool secondColumn = false;
  for (const auto& d : canvas.drawn)
    if (d.x >= 300 && d.text.find("item") != std::string::npos) secondColumn = true;
  EXPECT_TRUE(secondColumn);
}

// Without the bitmap a checked title carries the pane's check-mark text, in titles alone and with
// the texts; the title moves right by the mark's width.
TEST(TreePrintPageTest, ACheckedTitleCarriesTheCheckMarkText) {
  auto model = Outline({{"top", ""}, {"top/done", "body"}, {"top/open", "body"}});
  // Only item 1 ("done") gets status bit 1.
  model->EditDirData(1)->m_nStatus |= 1;
  for (int bunsho : {0, 1}) {
    for (const char* mark : {"", "[x]"}) {
      TreePrintSettings settings;
      settings.bunsho = bunsho;
      if (*mark) settings.checkText = mark;
      // When checkText is left unset, the default mark is expected.
      const std::string expected = *mark ? mark : "○";
      TreePrintJob job(*model, 0, model->GetDirDataCount(), settings);
      FakeCanvas canvas;
      ASSERT_TRUE(job.PrintPage(canvas, kPage, 1, kNow));
      int marks = 0;
      // Exactly one piece is the mark itself, the one for the checked title.
      for (const auto& d : canvas.drawn) marks += d.text == expected;
      EXPECT_EQ(marks, 1) << bunsho << expected;
      const FakeCanvas::Drawn* done = canvas.Find("done");
      const FakeCanvas::Drawn* open = canvas.Find("open");
      ASSERT_TRUE(done && open);
      // The fake canvas measures 10 per byte, so the shift equals the mark's byte count times 10:
      // for example "[x]" gives 30.
      const int width = static_cast<int>(expected.size()) * 10;
      EXPECT_EQ(done->x - open->x, width) << bunsho << expected;
    }
  }
}

}  // namespace

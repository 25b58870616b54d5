/*
 * Checks word highlighting in the word list. MarkWordRuns splits a line into plain and marked runs
 * with the help of a WordFinder callback, and CWordListBox::DrawLine paints a row using those
 * runs. Runs turns the run list into strings with marked parts in brackets, so each result reads
 * as one vector. OptionSearch adapts FindTextOptPtr into a finder. The drawing tests render a row
 * into a memory bitmap, look at its pixels, and skip when there is no display.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/TextSearch.h"
#include "platform/base/CString.h"
#include "platform/base/ColorRef.h"
#include "tests/common/TestSupport.h"
#include "app/CWordListBox.h"
#include "app/WordMarks.h"

namespace {

// Each run is a slice of text by offset and length, and a marked one is wrapped in brackets:
// "Apple pie" searched for "apple" with case ignored gives "[Apple]" and then " pie".
std::vector<std::string> Runs(const std::string& text, const WordFinder& find) {
  std::vector<std::string> out;
  for (const WordRun& run : MarkWordRuns(text.c_str(), static_cast<int>(text.size()), find))
    out.push_back((run.marked ? "[" : "") + text.substr(run.offset, run.length) + (run.marked ? "]" : ""));
  return out;
}

// The lambda holds its own copy of text, because the caller's string may be a temporary, such as
// the "" passed below, that is gone before the finder runs; word is kept as the pointer given.
WordFinder OptionSearch(const std::string& text, const char* word, int options) {
  return [text, word, options](int start, int* length) {
    return FindTextOptPtr(text.c_str(), word, start, options, length);
  };
}

TEST(WordMarksTest, MarksEveryOccurrenceOfTheWord) {
  const std::string text = "Apple pie, apple TART, ｱｯﾌﾟﾙ";
  // Without options only the lowercase "apple" is marked; FIND_IGNORE_CASE also marks the "Apple"
  // at the start.
  EXPECT_EQ(Runs(text, OptionSearch(text, "apple", 0)),
            (std::vector<std::string>{"Apple pie, ", "[apple]", " TART, ｱｯﾌﾟﾙ"}));
  EXPECT_EQ(Runs(text, OptionSearch(text, "apple", FIND_IGNORE_CASE)),
            (std::vector<std::string>{"[Apple]", " pie, ", "[apple]", " TART, ｱｯﾌﾟﾙ"}));
  // With no match the whole text stays as one unmarked run, and empty text gives no runs at all.
  EXPECT_EQ(Runs(text, OptionSearch(text, "none", 0)), std::vector<std::string>{text});
  EXPECT_TRUE(Runs("", OptionSearch("", "a", 0)).empty());
}

TEST(WordMarksTest, AMatchOfNoLengthMovesOnACharacterAndMarksNothing) {
  // A pattern that matches the empty string at every position, as "x*" does, with real matches
  // of "x" between.
  const std::string text = "aあxxb";
  // The finder reports a match at every start it is given: length 1 on an x and length 0 anywhere
  // else.
  const WordFinder emptyOrX = [&](int start, int* length) {
    *length = text[static_cast<size_t>(start)] == 'x' ? 1 : 0;
    return start;
  };
  // The zero-length matches produce no marked run and the scan still moves on; the two x matches
  // side by side come out as one marked run.
  EXPECT_EQ(Runs(text, emptyOrX), (std::vector<std::string>{"aあ", "[xx]", "b"}));
}

TEST(WordListBoxTest, ASelectedLineShowsWhiteTextOnNavyWithYellowMarks) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  wxFrame frame(nullptr, wxID_ANY, "words");
  auto* box = new CWordListBox;
  // The frame is the box's wx parent, so the box made with new goes away with the frame.
  ASSERT_TRUE(box->Create(&frame, 1000, wxDefaultPosition, wxSize(400, 200)));
  box->SetFont(wxFont(wxFontInfo(16)));
  box->AddString("WWWW find WWWW");
  box->AddString("WWWW");
  box->m_strWord = "find";
  box->SetSelection(0);

  // One row, as tall as a character of the box's font.
  const wxRect rect(0, 0, 400, box->GetCharHeight());
  wxBitmap bitmap(rect.width, rect.height);
  std::vector<wxColour> seen;
  auto colours = [&](size_t index) {
    wxMemoryDC dc(bitmap);
    box->DrawLine(dc, rect, index);
    // Deselecting the bitmap ends drawing into it before it is read back as an image.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    seen.clear();
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x) {
        const wxColour c(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
        // Only distinct colours are kept.
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
      }
  };
  auto has = [&](const wxColour& c) { return std::find(seen.begin(), seen.end(), c) != seen.end(); };

  colours(0);
  EXPECT_TRUE(has(wxColour(0, 0, 128)));      // navy background
  EXPECT_TRUE(has(wxColour(255, 255, 255)));  // white text
  EXPECT_TRUE(has(wxColour(255, 255, 0)));    // yellow mark
  // Item 1 is not selected: white and black appear, and pure blue, which these checks take as the
  // mark colour on an unselected row, must not.
  colours(1);
  EXPECT_TRUE(has(wxColour(255, 255, 255)));
  EXPECT_TRUE(has(wxColour(0, 0, 0)));
  EXPECT_FALSE(has(wxColour(0, 0, 255))) << "a line without the word has no mark";

  // With the word cleared and the selection moved to item 1, item 0 is drawn unselected, with
  // black text and no mark.
  box->m_strWord = "";
  box->SetSelection(1);
  colours(0);
  EXPECT_FALSE(has(wxColour(0, 0, 255))) << "an empty word marks nothing";
  EXPECT_TRUE(has(wxColour(0, 0, 0)));
}

// A Japanese line with something low in it keeps all of its ink inside its row, with its word
// marked or not: the row holds the fallback font's descent, and every run of the line stands on
// one baseline.
TEST(WordListBoxTest, ARowHoldsTheWholeLineAndItsRunsShareOneBaseline) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  wxFrame frame(nullptr, wxID_ANY, "words");
  auto* box = new CWordListBox;
  ASSERT_TRUE(box->Create(&frame, 1000, wxDefaultPosition, wxSize(400, 200)));
  box->AddString("更新2026-12-01_0000");
  box->AddString("plain_ascii");
  const wxRect row = box->GetItemRect(0);
  ASSERT_GT(row.height, 0);
  EXPECT_EQ(box->GetItemRect(1).height, row.height) << "rows stay even";
  // The box's background, converted by ColorRefToWx; any pixel of another colour counts as ink.
  const wxColour back = ColorRefToWx(box->m_crBack);
  // The highest and the lowest pixel row that is not background, the line drawn into a bitmap
  // three rows high.
  const auto inkRows = [&](const char* word) {
    box->m_strWord = word;
    // The bitmap is three rows tall and the line is drawn into the top row only, so ink that falls
    // below the row lands at or past row.height and is caught.
    wxBitmap bitmap(row.width, 3 * row.height);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(back));
      dc.Clear();
      box->DrawLine(dc, wxRect(0, 0, row.width, row.height), 0);
    }
    const wxImage image = bitmap.ConvertToImage();
    // Stays (-1, -1) when nothing was drawn.
    std::pair<int, int> rows(-1, -1);
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        if (wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) != back) {
          if (rows.first < 0) rows.first = y;
          rows.second = y;
        }
    return rows;
  };
  const std::pair<int, int> plain = inkRows("");
  EXPECT_GE(plain.first, 0);
  // The lowest ink, the underscore, must stay above row.height.
  EXPECT_LT(plain.second, row.height) << "the underscore lies inside the row";
  // Marking the leading word must not move any ink: a run drawn on a different baseline would
  // change the top or bottom ink row.
  EXPECT_EQ(inkRows("更新"), plain) << "the marked run and the rest stand on one baseline";
}

}  // namespace

// Row texts of any length: the bytes copied for a title show what the whole title shows, and a
// line drawn no further than can be seen looks as the whole line does.
#include "treeview/TreeRowText.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstring>
#include <string>

#include "platform/base/CodePage.h"
#include "tests/common/TestSupport.h"

namespace {

// Shift JIS "あ" and "い": a double-byte character may fall on the byte where the cut is made.
const std::string kWide = "\x82\xa0\x82\xa2";

TEST(TreeRowText, TheBytesCopiedOfATitleShowWhatTheWholeTitleShows) {
  struct Case {
    std::string text;
    size_t from;
  };
  const Case cases[] = {
      {"short", 0},
      {"top\x01short", 4},
      {std::string(kShownTitleBytes - 1, 'a') + kWide + std::string(100, 'b'), 0},
      {std::string(kShownTitleBytes, 'a') + kWide, 0},
      {"x" + std::string(kShownTitleBytes + 10, '\x82'), 1},
      {std::string(3 * kShownTitleBytes, 'w'), 7},
      {"top\x01" + std::string(kShownTitleBytes - 3, 'c') + "\x01" + kWide + std::string(5000, 'd'), 4},
      {"", 0},
      {"abc", 5},
  };
  for (const Case& c : cases) {
    const CString whole(c.from < c.text.size() ? c.text.substr(c.from) : std::string());
    const CString copied = ShownBytes(c.text, c.from);
    EXPECT_LE(copied.GetLength(), kShownTitleBytes + 1);
    // What is put behind the title (a link, a time) and the separators' arrows show alike.
    EXPECT_EQ(ShownTitle(copied + " (link)"), ShownTitle(whole + " (link)")) << c.text.size() << " from " << c.from;
    CString arrowsCopied = copied, arrowsWhole = whole;
    arrowsCopied.Replace("\x01", " > ");
    arrowsWhole.Replace("\x01", " > ");
    EXPECT_EQ(ShownTitle(arrowsCopied), ShownTitle(arrowsWhole)) << c.text.size() << " from " << c.from;
  }
}

// The pixels of a one-line text drawn at x into a clip of the given width, on white.
wxImage Drawn(const CString& text, int x, int width, bool throughRowText) {
  wxBitmap bitmap(width, 30);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetTextForeground(*wxBLACK);
  dc.SetClippingRegion(0, 0, width, 30);
  if (throughRowText) {
    RECT r{x, 5, x + 5000, 25};
    DrawRowText(dc, text, r, false);
  } else {
    dc.DrawText(CP932ToWx(text.str()), x, 5);
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap.ConvertToImage();
}

TEST(TreeRowText, ALongLineDrawnAsFarAsItCanBeSeenLooksAsTheWholeLine) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  std::string mixed;
  while (mixed.size() < 1500) mixed += "wide " + kWide + " iiii WWWW ";
  for (int x : {0, 37, -400}) {
    for (const std::string& text : {mixed, std::string(1500, 'i'), std::string(800, 'W')}) {
      const wxImage cut = Drawn(CString(text.c_str()), x, 300, true);
      const wxImage whole = Drawn(CString(text.c_str()), x, 300, false);
      ASSERT_EQ(cut.GetWidth(), whole.GetWidth());
      EXPECT_EQ(0, memcmp(cut.GetData(), whole.GetData(), static_cast<size_t>(cut.GetWidth() * cut.GetHeight() * 3)))
          << "x " << x << ", " << text.substr(0, 10);
    }
  }
}

}  // namespace

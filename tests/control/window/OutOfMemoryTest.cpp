// The window's commands that replace a selection while memory runs out: each allocation fails in
// turn until the command completes. After every failure the text is as before, or what was made is
// one undo step, and grouping is off again, so the next edit is a step of its own.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>

#include <functional>
#include <memory>
#include <string>

#include "control/CTextBuffer.h"
#include "control/window/WrilaEdit.h"
#include "tests/common/AllocationFailure.h"
#include "tests/common/TestSupport.h"

namespace {

using kesta_test::AllocationFailure;

const char kText[] = "abcdefgh\r\nijkl";

std::string TextOf(WrilaEdit& edit) {
  const CRefString text = edit.GetBuffer().GetWholeText();
  return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

TEST(ControlWindowOutOfMemoryTest, ACommandOverASelectionLeavesGroupingOff) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(900, 500));
  {
    wxClipboardLocker lock;
    ASSERT_FALSE(!lock);
    wxTheClipboard->SetData(new wxTextDataObject("pasted\r\nlines"));
  }
  const struct {
    const char* name;
    std::function<void(WrilaEdit&)> command;
  } cases[] = {
      {"typed character", [](WrilaEdit& e) { e.TypeChar('Q', LINEEND_CRLF); }},
      {"inserted string", [](WrilaEdit& e) { e.InsertString("inserted\r\nlines"); }},
      {"typed text", [](WrilaEdit& e) { e.TypeText("typed"); }},
      {"paste", [](WrilaEdit& e) { e.PasteClipboard(); }},
      {"replace of the selected hit", [](WrilaEdit& e) { e.ReplaceNext("cdef", "replaced", true, true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<WrilaEdit> edit;
    const long completed = AllocationFailure::ForEachFrom(
        [&](const std::function<void()>& arm) {
          edit = std::make_unique<WrilaEdit>();
          edit->CreateControl(frame, wxPoint(0, 0), wxSize(800, 400));
          edit->GetBuffer().SetText(kText);
          edit->SelectStream(POINT{2, 0}, POINT{6, 0});
          arm();
          c.command(*edit);
          AllocationFailure::Disarm();
        },
        [&](const AllocationFailure::Failure& failure) {
          CTextBuffer& buffer = edit->GetBuffer();
          EXPECT_FALSE(buffer.IsGrouping()) << failure.nth;
          if (TextOf(*edit) != kText) buffer.UndoRedo(false, POINT{});
          EXPECT_EQ(TextOf(*edit), kText) << failure.nth;
          EXPECT_EQ(buffer.GetUndoCount(), 0) << failure.nth;
        });
    EXPECT_GT(completed, 1);
    EXPECT_NE(TextOf(*edit), kText);
    edit.reset();
  }
  frame->Destroy();
}

// Typing over text (a stream selection, a box, or the characters at the caret in overwrite mode; a
// key, a line end, an input method's commit) is one edit of the text the user sees selected or overwritten,
// tabs and wrapped rows before it notwithstanding: a failure leaves the text as it was with nothing
// to undo, never the old text gone and the typing missing; the completed edit is one undo step.
TEST(ControlWindowOutOfMemoryTest, TypingOverTextIsMadeWholeOrNotAtAll) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(900, 500));
  const char* const plain = "  abcdefgh\r\n  ijkl";
  const char* const tabbed = "\tabcdefgh\r\nijkl";  // "a" at column 4
  // Its lead byte, then its trail byte, as keys deliver them.
  const auto typeDoubleByte = [](WrilaEdit& e) {
    e.TypeChar(0x82, LINEEND_CRLF);
    e.TypeChar(0xA0, LINEEND_CRLF);
  };
  const struct {
    const char* name;
    const char* before;
    POINT from, to;  // view positions; the caret stands at `to`
    bool overwrite, autoIndent, wrapAtFour;
    std::function<void(WrilaEdit&)> command;
    const char* typed;
    bool box = false;  // the corners span a box
  } cases[] = {
      {"character in a line", plain, {2, 0}, {6, 0}, false, false, false,
       [](WrilaEdit& e) { e.TypeChar('Q', LINEEND_CRLF); }, "  Qefgh\r\n  ijkl"},
      {"double-byte character across lines", plain, {4, 0}, {3, 1}, false, false, false,
       typeDoubleByte,
       "  ab\x82\xa0jkl"},
      {"line end with its indent", plain, {4, 0}, {6, 0}, false, true, false,
       [](WrilaEdit& e) { e.TypeChar('\r', LINEEND_LF); }, "  ab\n  efgh\r\n  ijkl"},
      {"commit across lines", plain, {4, 0}, {3, 1}, false, false, false, [](WrilaEdit& e) { e.TypeText("打った"); },
       "  ab打ったjkl"},
      {"overwriting commit", plain, {2, 0}, {4, 0}, true, false, false, [](WrilaEdit& e) { e.TypeText("xyz"); },
       "  xyzfgh\r\n  ijkl"},
      {"commit after a tab", tabbed, {5, 0}, {7, 0}, false, false, false, [](WrilaEdit& e) { e.TypeText("xyz"); },
       "\taxyzdefgh\r\nijkl"},
      {"overwriting commit after a tab", tabbed, {5, 0}, {6, 0}, true, false, false,
       [](WrilaEdit& e) { e.TypeText("xyz"); }, "\taxyzfgh\r\nijkl"},
      {"commit on a wrapped row", plain, {1, 1}, {3, 1}, false, false, true, [](WrilaEdit& e) { e.TypeText("xyz"); },
       "  abcxyzfgh\r\n  ijkl"},
      {"overwriting character at the caret", plain, {3, 0}, {3, 0}, true, false, false,
       [](WrilaEdit& e) { e.TypeChar('Q', LINEEND_CRLF); }, "  aQcdefgh\r\n  ijkl"},
      {"overwriting double-byte character at the caret", plain, {3, 0}, {3, 0}, true, false, false,
       typeDoubleByte,
       "  a\x82\xa0" "cdefgh\r\n  ijkl"},
      {"overwriting commit at the caret", plain, {3, 0}, {3, 0}, true, false, false,
       [](WrilaEdit& e) { e.TypeText("xyz"); }, "  axyzefgh\r\n  ijkl"},
      {"overwriting commit past the line end", plain, {8, 0}, {8, 0}, true, false, false,
       [](WrilaEdit& e) { e.TypeText("xyz"); }, "  abcdefxyz\r\n  ijkl"},
      {"overwriting commit at the caret after a tab", tabbed, {5, 0}, {5, 0}, true, false, false,
       [](WrilaEdit& e) { e.TypeText("xy"); }, "\taxydefgh\r\nijkl"},
      {"character over a box", plain, {3, 0}, {5, 1}, false, false, false,
       [](WrilaEdit& e) { e.TypeChar('Q', LINEEND_CRLF); }, "  aQdefgh\r\n  il", true},
      {"line end over a box", plain, {3, 0}, {5, 1}, false, false, false,
       [](WrilaEdit& e) { e.TypeChar('\r', LINEEND_CRLF); }, "  a\r\ndefgh\r\n  il", true},
      {"overwriting commit over a box", plain, {3, 0}, {5, 1}, true, false, false,
       [](WrilaEdit& e) { e.TypeText("xyz"); }, "  axyzgh\r\n  il", true},
      {"character in a box of no width", plain, {3, 0}, {3, 1}, false, false, false,
       [](WrilaEdit& e) { e.TypeChar('Q', LINEEND_CRLF); }, "  aQbcdefgh\r\n  ijkl", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<WrilaEdit> edit;
    const long completed = AllocationFailure::ForEachFrom(
        [&](const std::function<void()>& arm) {
          edit = std::make_unique<WrilaEdit>();
          edit->CreateControl(frame, wxPoint(0, 0), wxSize(800, 400));
          CCustomizeInfo& settings = edit->Settings();
          settings.Overwrite = c.overwrite;
          settings.AutoIndent = c.autoIndent;
          settings.TabSpace = 4;
          settings.WrapMode = c.wrapAtFour ? 1 : 0;
          settings.MarginNormal = 4;
          settings.WordWrap = 0;
          edit->GetBuffer().SetText(c.before);
          edit->JumpTo(c.to.x, c.to.y);
          edit->SelectStream(c.from, c.to);
          if (c.box) edit->m_selKind = SEL_BOX;
          arm();
          c.command(*edit);
          AllocationFailure::Disarm();
        },
        [&](const AllocationFailure::Failure& failure) {
          EXPECT_FALSE(edit->GetBuffer().IsGrouping()) << failure.nth;
          EXPECT_EQ(TextOf(*edit), c.before) << failure.nth;
          EXPECT_EQ(edit->GetBuffer().GetUndoCount(), 0) << failure.nth;
        });
    EXPECT_GT(completed, 1);
    EXPECT_EQ(TextOf(*edit), c.typed);
    edit->GetBuffer().UndoRedo(false, POINT{});
    EXPECT_EQ(TextOf(*edit), c.before);
    edit.reset();
  }
  frame->Destroy();
}

}  // namespace

// Typing in the text pane and then moving to another item while memory runs out: each allocation of
// the move fails in turn until it completes. The typed text is never lost nor stored empty: after a
// failure the pane still shows the item with what was typed (stored or not) and the outline's row
// stays on it, or the move was made with the typed text stored; and the user was told. A load of a
// long text that runs out never leaves the pane without drawing.
#include <wx/window.h>

#include <functional>
#include <string>

#include "platform/desktop/MessageBox.h"
#include "tests/common/AllocationFailure.h"
#include "tests/shell/textarea/TextPaneFixture.h"

namespace {

using kesta_test::AllocationFailure;
using textpane_test::TextPaneTest;

TEST_F(TextPaneTest, AMoveToAnotherItemThatRunsOutKeepsTheTypedText) {
  CKestavonDoc* doc = OpenTexts();
  Down(doc);  // one
  ScopedMessageBoxHook boxes(IDOK);
  const std::string typed = "打った本文\r\n二行目";
  size_t told = 0;  // messages before the round
  const long completed = AllocationFailure::ForEachFrom(
      [&](const std::function<void()>& arm) {
        if (doc->GetCurrentTree() == 2) Press(ListOf(doc), WXK_UP);
        doc->SetCurrentText("一つ目の本文", 0);
        EditOf(doc).SetSel(0, -1);
        EditOf(doc).ReplaceSel(typed.c_str(), TRUE);
        ASSERT_EQ(Text(doc), typed);
        told = boxes.Calls().size();
        arm();
        Down(doc);
        AllocationFailure::Disarm();
      },
      [&](const AllocationFailure::Failure& failure) {
        const std::string stored = Stored(doc, 1);
        EXPECT_EQ(ListOf(doc)->GetCurTree(), doc->GetCurrentTree()) << failure.nth;
        EXPECT_TRUE(stored == typed || stored == "一つ目の本文") << failure.nth << ": " << stored;
        if (doc->GetCurrentTree() == 1) {
          EXPECT_EQ(Text(doc), typed) << failure.nth;
        } else {
          EXPECT_EQ(stored, typed) << failure.nth;
        }
        if (!failure.escaped) {
          EXPECT_GT(boxes.Calls().size(), told) << failure.nth << " failed unsaid";
        }
      });
  EXPECT_GT(completed, 1);
  EXPECT_EQ(doc->GetCurrentTree(), 2);
  EXPECT_EQ(Stored(doc, 1), typed);
}

// A long text is fed to the control in pieces with its drawing held: a load that runs out of memory
// midway leaves the control drawing again, so that the next item it shows, and typing, are seen.
TEST_F(TextPaneTest, ALongTextLoadThatRunsOutLeavesThePaneDrawing) {
  CKestavonDoc* doc = OpenTexts();
  const std::string longText(40000, 'x');  // three pieces
  wxWindow* control = EditOf(doc).GetControlWindow();
  ASSERT_NE(control, nullptr);
  const long completed = AllocationFailure::ForEach([&] { EditOf(doc).SetLongText(longText.c_str()); },
                                                    [&](const AllocationFailure::Failure& failure) {
                                                      EXPECT_FALSE(control->IsFrozen()) << failure.nth;
                                                    });
  EXPECT_GT(completed, 1);
  EXPECT_FALSE(control->IsFrozen());
  EXPECT_EQ(Text(doc), longText);
}

}  // namespace

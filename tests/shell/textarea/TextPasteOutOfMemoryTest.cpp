// A paste into the text pane that runs out of memory midway, in the program or in the control: each
// allocation fails in turn until the paste completes. After every failure the text is as before or
// the paste is whole and one undo step; the item's stored text is untouched until the text is
// stored, and then it is what the pane shows; the pane's change mark and the document's modified
// mark follow the text; and the user was told where the failure reached the program (one that
// comes out of the command goes to the main loop, which tells it).
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <functional>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "tests/common/AllocationFailure.h"
#include "tests/shell/textarea/TextPaneFixture.h"

namespace {

using kesta_test::AllocationFailure;
using textpane_test::TextPaneTest;

constexpr char kOutOfMemory[] = "メモリが不足しています";

TEST_F(TextPaneTest, APasteThatRunsOutLeavesTheTextOrThePasteWhole) {
  CKestavonDoc* doc = OpenTexts();
  Down(doc);  // one
  const std::string before = Text(doc);
  const std::string stored = Stored(doc, 1);
  const std::string pasted = "貼り付け\r\n二行目の貼り付け";
  {
    wxClipboardLocker lock;
    ASSERT_FALSE(!lock);
    wxTheClipboard->SetData(new wxTextDataObject(CP932ToWx(pasted.c_str())));
  }
  ScopedMessageBoxHook boxes(IDOK);
  // At the caret, and over a selection, which the paste replaces whole or not at all.
  const struct {
    const char* name;
    long selectionEnd;
  } cases[] = {{"at the caret", 0}, {"over a selection", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string rest = before.substr(static_cast<size_t>(c.selectionEnd));
    size_t told = 0;
    bool docModified = false;
    const long completed = AllocationFailure::ForEachFrom(
        [&](const std::function<void()>& arm) {
          EditOf(doc).SetSel(0, c.selectionEnd);
          told = boxes.Calls().size();
          docModified = doc->IsModified() != FALSE;
          arm();
          Command(doc, ID_EDIT_PASTE);
          AllocationFailure::Disarm();
        },
        [&](const AllocationFailure::Failure& failure) {
          if (!failure.escaped) {
            ASSERT_GT(boxes.Calls().size(), told) << failure.nth << " failed unsaid";
            EXPECT_EQ(boxes.Calls().back().text, CString(kOutOfMemory)) << failure.nth;
          }
          EXPECT_TRUE(TextOf(doc)->m_bReportModified) << failure.nth;
          EXPECT_EQ(Stored(doc, 1), stored) << failure.nth;
          const std::string text = Text(doc);
          const bool made = text != before;
          EXPECT_EQ(EditOf(doc).GetModified() != FALSE, made) << failure.nth;
          if (made) {
            EXPECT_EQ(text, pasted + rest) << failure.nth;
            EXPECT_TRUE(doc->IsModified()) << failure.nth;
            doc->CommitTextArea();
            EXPECT_EQ(Stored(doc, 1), text) << failure.nth;
            Command(doc, ID_EDIT_UNDO);
            doc->CommitTextArea();
          } else {
            EXPECT_EQ(doc->IsModified() != FALSE, docModified) << failure.nth;
          }
          EXPECT_EQ(Text(doc), before) << failure.nth;
          EXPECT_EQ(Stored(doc, 1), stored) << failure.nth;
          EXPECT_FALSE(EditOf(doc).GetModified()) << failure.nth;
        });
    EXPECT_GT(completed, 1);
    EXPECT_EQ(Text(doc), pasted + rest);
    Command(doc, ID_EDIT_UNDO);
    doc->CommitTextArea();
    ASSERT_EQ(Text(doc), before);
  }
}

}  // namespace

// A paste of items that runs out of memory midway: each allocation of the command fails in turn until
// it completes, and after every failure the outline is as before (with no undo step) or the paste is
// one undo step, the list shows the rows a rebuild gives, and the user was told.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "model/CTreeData.h"
#include "platform/desktop/MessageBox.h"
#include "platform/framework/CWinApp.h"
#include "resources/CommandIds.h"
#include "tests/common/AllocationFailure.h"
#include "tests/shell/treeview/TreePaneFixture.h"

namespace treepane_test {
namespace {

using kesta_test::AllocationFailure;

constexpr char kOutOfMemory[] = "メモリが不足しています";

void PutText(const char* text) {
  wxClipboardLocker lock;
  ASSERT_FALSE(!lock);
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
}

TEST_F(TreePaneTest, APasteThatRunsOutLeavesTheOutlineOrOneStepAndTheRowsRebuilt) {
  Setting("System", "PasteDlg", "0");
  Setting("System", "PasteTextDlg", "0");
  Setting("System", "TextPasteMode", "0");
  const std::vector<std::string> outline = {"Top", "Top/A", "Top/A/a1", "Top/A/a1/x", "Top/B", "Top/B/b1"};
  struct Case {
    const char* what;
    int target;   // the row the paste goes to
    bool copied;  // a1 and x copied as items, else lines of text
    int command;
    std::vector<std::string> added;  // at the end of the outline
  };
  const Case cases[] = {
      {"items below", 4, true, ID_EDIT_PASTE_CHILD, {"Top/B/a1", "Top/B/a1/x"}},
      {"items beside", 5, true, ID_EDIT_PASTE_SIBLING, {"Top/B/a1", "Top/B/a1/x"}},
      {"lines of text below", 4, false, ID_EDIT_PASTE_CHILD, {"Top/B/p", "Top/B/p/q"}},
  };
  for (const Case& c : cases) {
    CKestavonDoc* doc = OpenOutline(outline, [](ATREE& tree) { tree.SetText(2, "text of a1"); });
    COwnerListBox* list = ListOf(doc);
    if (c.copied) {
      list->SetCurSel(2);
      Command(ID_EDIT_COPY);
    } else {
      PutText("p\n\tq\n");
    }
    const std::vector<std::string> rows = RowTitles(list);
    const std::string text(doc->GetTree().GetText(2));
    ASSERT_FALSE(doc->IsModified()) << c.what;
    ScopedMessageBoxHook boxes(IDOK);
    const long completed = AllocationFailure::ForEachFrom(
        [&](const std::function<void()>& arm) {
          list->SetCurSel(c.target);
          arm();
          try {
            Command(c.command);
          } catch (...) {
            // As the main loop takes what a command lets out.
            AfxContinueAfterException();
          }
          AllocationFailure::Disarm();
        },
        [&](const AllocationFailure::Failure& failure) {
          const std::string where = std::string(c.what) + ", allocation " + std::to_string(failure.nth);
          ASSERT_FALSE(boxes.Calls().empty()) << where;
          EXPECT_EQ(boxes.Calls().back().text, CString(kOutOfMemory)) << where;
          ExpectRowsAsRebuilt(doc, where);
          if (Paths(doc) != outline) {
            EXPECT_TRUE(doc->IsModified()) << where;
            ASSERT_TRUE(doc->CanUndo()) << where;
            Command(ID_EDIT_UNDO);
          }
          EXPECT_FALSE(doc->CanUndo()) << where;
          EXPECT_FALSE(doc->IsModified()) << where;
          EXPECT_EQ(Paths(doc), outline) << where;
          EXPECT_EQ(std::string(doc->GetTree().GetText(2)), text) << where;
          EXPECT_EQ(RowTitles(list), rows) << where;
          ExpectRowsAsRebuilt(doc, where);
        });
    EXPECT_GT(completed, 1) << c.what;
    std::vector<std::string> pasted = outline;
    pasted.insert(pasted.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(Paths(doc), pasted) << c.what;
    ExpectRowsAsRebuilt(doc, c.what);
    doc->SetModifiedFlag(FALSE);
    m_app->CloseAllDocuments();
  }
}

}  // namespace
}  // namespace treepane_test

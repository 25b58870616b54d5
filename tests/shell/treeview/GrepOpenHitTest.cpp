// A hit of the grep window opened in its outline: the hit's tree is selected, and the outline's own
// finds go on from there to the next tree, the search's options in them and no date limit.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <utility>
#include <vector>

#include "app/CKestavonDoc.h"
#include "convert/ConverterReaders.h"
#include "platform/desktop/MessageBox.h"
#include "platform/framework/CMDIChildWnd.h"
#include "resources/CommandIds.h"
#include "tests/common/TestSupport.h"
#include "tests/shell/treeview/TreePaneFixture.h"
#include "textarea/CIEditView.h"
#include "views/CGrepDoc.h"
#include "views/CGrepEditView.h"
#include "views/CGrepView.h"

namespace {

class GrepOpenHitTest : public treepane_test::TreePaneTest {
 protected:
  void SetUp() override {
    TreePaneTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(CWrila::RegisterControlLibrary());
  }
  void TearDown() override {
    if (m_window) {
      m_grep.RemoveView(m_list);
      m_grep.RemoveView(m_edit);
      m_window->Destroy();
    }
    TreePaneTest::TearDown();
  }
  // The grep window over the test folder, for the word.
  void Search(const char* word) {
    m_grep.m_options.m_strFolder = m_dir.c_str();
    m_grep.m_options.m_strWord = word;
    m_grep.m_options.m_nFileType = 1;
    m_grep.m_options.m_bTitle = FALSE;
    ASSERT_TRUE(m_grep.RunSearch());
    m_window = new wxFrame(nullptr, wxID_ANY, "grep", wxDefaultPosition, wxSize(600, 400));
    m_list = new CGrepView;
    m_list->Create(m_window, wxID_ANY);
    m_edit = new CGrepEditView;
    m_edit->Create(m_window, wxID_ANY);
    m_grep.AddView(m_list);
    m_grep.AddView(m_edit);
    m_list->OnInitialUpdate();
  }
  // The row of the first hit in the file whose name ends so.
  int RowOf(const std::string& fileEnd) const {
    const auto& hits = m_grep.GetHits();
    for (size_t i = 0; i < hits.size(); ++i)
      if (std::string(hits[i]->m_strFile).ends_with(fileEnd)) return static_cast<int>(i);
    return -1;
  }

  Installed<CConverterReaders, IOutlineReaders> m_readers;  // a text file opens as an outline
  CGrepDoc m_grep;
  wxFrame* m_window = nullptr;
  CGrepView* m_list = nullptr;
  CGrepEditView* m_edit = nullptr;
};

}  // namespace

TEST_F(GrepOpenHitTest, TheOpenedHitsTreeIsSelectedAndTheNextFindReachesTheNextTree) {
  const std::vector<std::string> paths = {"top", "top/one", "top/two", "top/three"};
  auto texts = [](ATREE& tree) {
    tree.SetText(1, "りんごの本文");
    tree.SetText(2, "みかん");
    tree.SetText(3, "りんご二つ");
  };
  WriteOutline("path.kvn", paths, texts);
  const std::string edited = WriteOutline("edited.kvn", paths, texts);
  kesta_test::WriteBytes(m_dir + "/plain.txt", "りんごの本文\r\nりんご一つ\r\nりんご二つ\r\n");
  Search("りんご");
  // Edited since the search: the hit's tree has another title now.
  WriteOutline("edited.kvn", {"top", "top/renamed", "top/two", "top/three"}, texts);

  struct Row {
    const char* file;
    int selected;  // the tree the hit selects
    int next;      // the tree the next find reaches
  } rows[] = {
      {"/path.kvn", 1, 3},
      {"/edited.kvn", 1, 3},
      // A text file opens as one tree, its first line the title: the next find goes on in its text.
      {"/plain.txt", 0, 0},
  };
  for (const Row& row : rows) {
    const int hit = RowOf(row.file);
    ASSERT_GE(hit, 0) << row.file;
    ScopedMessageBoxHook boxes(IDOK);
    m_list->SelectHit(hit);
    m_list->OpenHit();
    CMDIChildWnd* child = m_frame->MDIGetActive();
    auto* doc = child ? dynamic_cast<CKestavonDoc*>(child->GetActiveDocument()) : nullptr;
    ASSERT_NE(doc, nullptr) << row.file;
    EXPECT_EQ(doc->GetCurrentTree(), row.selected) << row.file;
    // From whichever pane has the hit.
    const auto before = std::make_pair(doc->GetCurrentTree(), TextSelectionOf(doc));
    Command(ID_EDIT_FIND_NEXT);
    EXPECT_EQ(doc->GetCurrentTree(), row.next) << row.file;
    EXPECT_NE(std::make_pair(doc->GetCurrentTree(), TextSelectionOf(doc)), before) << row.file;
    EXPECT_EQ(std::string(TextPaneOf(doc)->GetPaneSelText()), "りんご") << row.file;
    EXPECT_TRUE(boxes.Calls().empty()) << row.file << ": " << boxes.Calls().front().text.str();
  }
}

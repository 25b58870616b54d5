// The heading-character commands: the style list of the document and showing the characters.
#include <fstream>
#include <sstream>

#include "platform/framework/CWinApp.h"
#include "resources/CommandIds.h"
#include "tests/treeview/ModalAnswers.h"
#include "tests/shell/treeview/TreePaneFixture.h"
#include "treeview/CShoListDlg.h"

namespace treepane_test {
namespace {

// Reads the whole file in binary mode, so the saved settings are searched byte for byte.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST_F(TreePaneTest, TheStyleListGoesIntoTheFileOnceAskedAndStaysThere) {
  CKestavonDoc* doc = OpenOutline({"Top", "Top/A", "Top/B"});
  ASSERT_TRUE(doc);
  const std::string path = m_dir + "/styles.kvn";
  {
    // Cancel answers the heading-character dialog: exactly one dialog must open, and the document
    // must stay unmodified.
    ModalAnswers cancel([](wxDialog*) { return wxID_CANCEL; });
    Command(ID_SETTINGS_HEADING_CHARS);
    ASSERT_EQ(cancel.titles.size(), 1u);
  }
  EXPECT_FALSE(doc->IsModified());
  {
    ModalAnswers unchanged([](wxDialog*) { return wxID_OK; });
    Command(ID_SETTINGS_HEADING_CHARS);
  }
  EXPECT_FALSE(doc->IsModified()) << "OK with nothing changed";
  EXPECT_FALSE(doc->GetTree().GetShoStr().GetSaveInDocument());

  // The order matters: ticking first puts the list in the file, so the unticked pass checks that a
  // second save still writes the key.
  for (int tick : {1, 0}) {
    SCOPED_TRACE(tick);
    ModalAnswers ok([tick](wxDialog* dialog) {
      // Sets the dialog's save-in-file box directly before answering OK, as if the user had ticked
      // or cleared it.
      static_cast<CShoListDlg*>(dialog)->m_bSaveInFile = tick;
      return wxID_OK;
    });
    Command(ID_SETTINGS_HEADING_CHARS);
    // Unticked once they are in the file, they stay there: nothing changed.
    EXPECT_EQ(doc->IsModified(), tick == 1);
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    EXPECT_NE(ReadFile(path).find("ShoStrCount="), std::string::npos);
  }
}

TEST_F(TreePaneTest, ShowingHeadingCharactersIsStoredAndToggledBack) {
  CKestavonDoc* doc = OpenOutline({"Top", "Top/A"});
  ASSERT_TRUE(doc);
  COwnerListBox* list = ListOf(doc);
  // The starting state comes from settings, so the expectations are relative to it. Each toggle
  // flips between 0 and 1 and writes the same value to View/ViewShoStr; the -1 default shows only
  // when the key was never written.
  const int first = list->m_bShowSho;
  Command(ID_VIEW_HEADING_TOGGLE);
  EXPECT_EQ(list->m_bShowSho, first ? 0 : 1);
  EXPECT_EQ(AfxGetProfileInt("View", "ViewShoStr", -1), first ? 0 : 1);
  EXPECT_EQ(doc->GetTree().GetProperties().m_nTreeView, list->m_bShowSho);
  EXPECT_TRUE(doc->IsModified()) << "the document's file keeps the choice";
  // The toggle marks the document modified but leaves no undo step.
  EXPECT_FALSE(doc->CanUndo());
  Command(ID_VIEW_HEADING_TOGGLE);
  EXPECT_EQ(list->m_bShowSho, first);
  EXPECT_EQ(AfxGetProfileInt("View", "ViewShoStr", -1), first);

  // Tree mode is set to 1 first, so the test can see that showing keeps it and hiding resets it to
  // 0.
  list->m_nTreeMode = 1;
  Command(ID_VIEW_HEADING_SHOW);
  EXPECT_EQ(list->m_bShowSho, 1);
  EXPECT_EQ(list->m_nTreeMode, 1);
  Command(ID_VIEW_HEADING_HIDE);
  EXPECT_EQ(list->m_bShowSho, 0);
  EXPECT_EQ(list->m_nTreeMode, 0) << "hiding them leaves the chapter display";
}

}  // namespace
}  // namespace treepane_test

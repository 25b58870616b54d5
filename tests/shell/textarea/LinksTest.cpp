#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/CKestavonApp.h"
#include "model/CLinkPath.h"
#include "platform/framework/CDocManager.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"
#include "resources/CommandIds.h"
#include "tests/common/ProgramArgvLog.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/shell/textarea/TextPaneFixture.h"

namespace {

using textpane_test::TextPaneTest;

class LinksTest : public TextPaneTest {
 protected:
  // The link to item of the outline, with the file part given.
  static CString LinkTo(CKestavonDoc* doc, int item, const char* file) {
    CLinkPath link;
    doc->GetTree().GetTreeLinkText(item, link);
    link.SetPath(file);
    return link.MakeTreeLink(TRUE);
  }
};

TEST_F(LinksTest, ATreeLinkOfThisOutlineSelectsItsTreeAndKeepsTheEdit) {
  CKestavonDoc* doc = OpenTexts();
  Down(doc);
  EditOf(doc).SetSel(0, 0);
  EditOf(doc).ReplaceSel("追記");
  const CString link = LinkTo(doc, 3, ".");
  ASSERT_TRUE(CLinkPath::IsTreeLink(link));
  TextOf(doc)->OpenLink(link);
  EXPECT_EQ(doc->GetCurrentTree(), 3);
  EXPECT_EQ(Text(doc), "三つ目\r\n");
  EXPECT_EQ(Stored(doc, 1), "追記一つ目の本文\r\n") << "the edit stays with the tree it was made in";
}

TEST_F(LinksTest, ATreeLinkToAnotherOutlineOpensItAndSelectsTheTree) {
  const std::string other = WriteOutline("other.kvn", {"root", "root/a", "root/b"}, nullptr);
  CKestavonDoc* doc = OpenTexts();
  // The link to the other outline's "b", written relative to this document.
  CLinkPath link;
  link.SetPath("./other.kvn");
  link.AddTitle("");
  link.AddTitle("b");
  TextOf(doc)->OpenLink(link.MakeTreeLink(TRUE));
  ASSERT_EQ(m_app->m_pDocManager->GetOpenDocumentCount(), 2);
  // Open already: the manager brings it forward and hands it back.
  auto* opened = dynamic_cast<CKestavonDoc*>(m_app->m_pDocManager->OpenDocumentFile(other.c_str()));
  ASSERT_TRUE(opened);
  ASSERT_NE(opened, doc);
  EXPECT_EQ(m_app->m_pDocManager->GetOpenDocumentCount(), 2);
  EXPECT_EQ(opened->GetPathName(), CString(other));
  EXPECT_EQ(opened->GetCurrentTree(), 2);
  EXPECT_EQ(doc->GetCurrentTree(), 0);
}

// A link copied for the same folder names the other outline without its folder: it opens the
// outline beside this document, whatever folder the program was started in. A ':' in the name is
// part of it, never a drive.
TEST_F(LinksTest, ASameFolderTreeLinkOpensTheOutlineBesideTheDocument) {
  ASSERT_NE(std::filesystem::current_path(), std::filesystem::path(m_dir));
  CKestavonDoc* doc = OpenTexts();
  for (const std::string name : {"other.kvn", "meeting 10:30.kvn"}) {
    const std::string other = WriteOutline(name, {"root", "root/a", "root/b"}, nullptr);
    TextOf(doc)->OpenLink(("file:///" + name + "//b").c_str());
    CKestavonDoc* opened = FindOpen(other);
    ASSERT_TRUE(opened) << name;
    EXPECT_EQ(opened->GetCurrentTree(), 2) << name;
  }
}

// A relative plain file link lies beside the document; a never-saved document has nowhere to find
// it: the user is told to save first, nothing is opened, no item is jumped to.
TEST_F(LinksTest, ARelativeFileLinkOpensBesideTheDocumentAndNeedsASavedOne) {
  CKestavonDoc* doc = OpenTexts();
  Down(doc);
  {
    const kesta_test::ProgramArgvLog opener(m_dir);
    ScopedShellOpener logged(opener.Program().c_str());
    TextOf(doc)->OpenLink("file:///./x.txt");
    EXPECT_EQ(opener.Next(), std::vector<std::string>{"file://" + m_dir + "/x.txt"});
  }
  doc->SetPathName("", FALSE);
  for (const char* link : {"file:///./x.txt", "file:///.\\x.txt", "file:///../x.txt"}) {
    ScopedShellOpener none("");
    ScopedMessageBoxHook boxes(IDOK);
    TextOf(doc)->OpenLink(link);
    ASSERT_EQ(boxes.Calls().size(), 1u) << link;
    EXPECT_EQ(boxes.Calls()[0].text, "リンクが相対パスです。ファイルを保存してください") << link;
    EXPECT_EQ(doc->GetCurrentTree(), 1) << link;
  }
}

// ファイルリンクの挿入 asks with the link-file dialog, whose two boxes show the stored form of the
// link; a cancelled dialog inserts nothing.
TEST_F(LinksTest, InsertingAFileLinkAsksWithTheBoxesOfTheLinksForm) {
  AfxWriteProfileInt("System", "FileLinkRelPath", 1);
  CKestavonDoc* doc = OpenTexts();
  Down(doc);
  const std::string before = Text(doc);
  std::vector<std::pair<std::string, bool>> boxes;
  model_test::DialogDriver driver({[&boxes](wxDialog* dialog) {
    auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
    std::vector<wxWindow*> windows;
    if (chooser && chooser->GetExtraControl()) windows.push_back(chooser->GetExtraControl());
    while (!windows.empty()) {
      wxWindow* window = windows.back();
      windows.pop_back();
      if (auto* box = dynamic_cast<wxCheckBox*>(window)) boxes.emplace_back(WxToCP932(box->GetLabel()).str(), box->GetValue());
      for (wxWindow* child : window->GetChildren()) windows.insert(windows.begin(), child);
    }
    dialog->EndModal(wxID_CANCEL);
  }});
  wxCommandEvent command(wxEVT_MENU, ID_EDIT_INSERT_FILE_LINK);
  TextOf(doc)->GetEventHandler()->ProcessEvent(command);
  EXPECT_EQ(boxes, (std::vector<std::pair<std::string, bool>>{{"半角空白のエンコード(&E)", false}, {"相対パス(&P)", true}}));
  EXPECT_EQ(Text(doc), before);
}

}  // namespace

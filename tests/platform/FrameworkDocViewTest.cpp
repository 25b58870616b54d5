// Documents, views and templates: opening through the template, titles, the modified mark, view
// updates and the save-modified prompt.
#include <functional>
#include <new>
#include <stdexcept>

#include "platform/base/CArchive.h"
#include "tests/platform/FrameworkFixture.h"

namespace framework_test {
namespace {

// Each open gets its own child frame and view, and the later open becomes the active child, so the
// main frame's active document and view follow b. The title is the bare file name, while the path
// name keeps the folder.
TEST_F(FrameworkTest, TwoDocumentsOpenInTheirOwnFramesAndTheLastIsActive) {
  TestDoc* a = Open(MakeFile("a.tst", "alpha"));
  TestDoc* b = Open(MakeFile("b.tst", "beta"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->m_text, "alpha");
  EXPECT_EQ(std::string(a->GetTitle()), "a.tst");
  EXPECT_EQ(std::string(b->GetPathName()), m_dir + "/b.tst");
  EXPECT_EQ(m_frame->GetMDIChildren().size(), 2u);
  EXPECT_EQ(m_frame->MDIGetActive(), FrameOf(b));
  EXPECT_EQ(m_frame->GetActiveDocument(), b);
  EXPECT_EQ(m_frame->GetActiveView(), ViewOf(b));
  EXPECT_EQ(ViewOf(a)->GetDocument(), a);
  EXPECT_EQ(ViewOf(a)->m_initialUpdates, 1);
  EXPECT_EQ(m_template->GetDocuments().size(), 2u);

  // Opening a file that is open already brings its window forward instead.
  EXPECT_EQ(Open(m_dir + "/a.tst"), a);
  EXPECT_EQ(m_frame->GetMDIChildren().size(), 2u);
  EXPECT_EQ(m_frame->MDIGetActive(), FrameOf(a));
  // m_initialUpdates staying at 1 shows that the reopen only activated a's frame and did not
  // initialise a second view.
  EXPECT_EQ(ViewOf(a)->m_initialUpdates, 1);
}

// A null path makes an untitled document. The template counts them, so the titles are "Test1" and
// then "Test2". The path name stays empty, and the child frame's caption carries the same title.
TEST_F(FrameworkTest, NewDocumentsAreNumberedAfterTheTemplate) {
  CDocument* first = m_template->OpenDocumentFile(nullptr);
  CDocument* second = m_template->OpenDocumentFile(nullptr);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(std::string(first->GetTitle()), "Test1");
  EXPECT_EQ(std::string(second->GetTitle()), "Test2");
  EXPECT_TRUE(first->GetPathName().IsEmpty());
  CString text;
  FrameOf(second)->GetWindowText(text);
  EXPECT_EQ(std::string(text), "Test2");
}

// TestDoc::OnOpenDocument returns FALSE because the file does not exist. Neither a child frame nor
// a document may stay behind after that refusal.
TEST_F(FrameworkTest, AFileThatFailsToOpenLeavesNoWindowAndNoDocument) {
  EXPECT_EQ(Open(m_dir + "/missing.tst"), nullptr);
  EXPECT_TRUE(m_frame->GetMDIChildren().empty());
  EXPECT_TRUE(m_template->GetDocuments().empty());
}

// An open that throws (memory ran out while the file was read) lets its half-read document and its
// frame go as a refused one does, and the user is told; the documents open before stay as they were.
// An exception the program does not tell of goes on its way after the same clean-up.
TEST_F(FrameworkTest, AnOpenThatThrowsLeavesNoWindowAndNoDocumentAndTellsWhy) {
  // kept is modified before the failing opens, so the checks after each case show that a failed
  // open leaves another document's text and modified flag alone.
  TestDoc* kept = Open(MakeFile("kept.tst", "kept"));
  ASSERT_TRUE(kept);
  kept->m_text = "typed";
  kept->SetModifiedFlag(TRUE);
  const std::string path = MakeFile("big.tst", "big");
  // Each case pairs an exception with the message the user must see.
  const struct {
    std::function<void()> fail;
    const char* told;  // null: thrown on
  } cases[] = {
      {[] { throw std::bad_alloc(); }, "メモリが不足しています"},
      {[] { throw CArchiveException(CArchiveException::badIndex); }, "データの形式が正しくありません"},
      {[] { throw std::runtime_error("other"); }, nullptr},
  };
  for (const auto& c : cases) {
    // A fresh hook for each case answers every box with OK and records only that case's boxes.
    ScopedMessageBoxHook boxes(IDOK);
    const auto open = [&] {
      // The reader given to OpenDocumentWith writes "half" into the new document before it throws.
      // A document left in the template's list would therefore be visible.
      return m_template->OpenDocumentWith(path.c_str(), [&](CDocument& doc, const char*) {
        static_cast<TestDoc&>(doc).m_text = "half";
        c.fail();
        return TRUE;
      });
    };
    // For an exception the program reports, the open yields null and exactly one box shows the
    // expected text.
    if (c.told) {
      EXPECT_EQ(open(), nullptr);
      ASSERT_EQ(boxes.Calls().size(), 1u);
      EXPECT_EQ(boxes.Calls()[0].text, CString(c.told));
    } else {
      // Any other exception leaves OpenDocumentWith with no box shown.
      EXPECT_THROW(open(), std::runtime_error);
      EXPECT_TRUE(boxes.Calls().empty());
    }
    // After every case, the template holds kept alone and one child frame remains.
    EXPECT_EQ(m_template->GetDocuments(), std::vector<CDocument*>{kept});
    EXPECT_EQ(m_frame->GetMDIChildren().size(), 1u);
    EXPECT_EQ(kept->m_text, "typed");
    EXPECT_TRUE(kept->IsModified());
  }
}

// Setting the flag twice must still give a single star. The document title, the child caption and
// the main caption "TestApp - a.tst*" all carry it, and clearing the flag removes it from the
// title.
TEST_F(FrameworkTest, ModifiedTitleCarriesOneStarInDocumentChildAndMainFrame) {
  TestDoc* a = Open(MakeFile("a.tst", "alpha"));
  ASSERT_TRUE(a);
  a->SetModifiedFlag(TRUE);
  a->SetModifiedFlag(TRUE);
  EXPECT_EQ(std::string(a->GetTitle()), "a.tst*");
  CString child;
  FrameOf(a)->GetWindowText(child);
  EXPECT_EQ(std::string(child), "a.tst*");
  CString main;
  m_frame->GetWindowText(main);
  EXPECT_EQ(std::string(main), "TestApp - a.tst*");
  a->SetModifiedFlag(FALSE);
  EXPECT_EQ(std::string(a->GetTitle()), "a.tst");
  EXPECT_FALSE(a->IsModified());
}

// With two frames on one document, the captions are numbered ":1" and ":2".
TEST_F(FrameworkTest, SecondFrameOfADocumentNumbersBothTitles) {
  TestDoc* a = Open(MakeFile("a.tst", "alpha"));
  ASSERT_TRUE(a);
  CFrameWnd* second = OpenSecondFrame(a);
  ASSERT_TRUE(second);
  CString one, two;
  FrameOf(a)->GetWindowText(one);
  second->GetWindowText(two);
  EXPECT_EQ(std::string(one), "a.tst:1");
  EXPECT_EQ(std::string(two), "a.tst:2");
  // Closing one of the two frames keeps the document and asks nothing.
  a->SetModifiedFlag(TRUE);
  // With no scripted answers, any prompt would be answered with Cancel, so an empty Asked() proves
  // no prompt appeared. The remaining caption then drops ":1" and shows the star.
  PromptAnswers answers({});
  second->GetFrameWindow()->Close();
  EXPECT_TRUE(answers.Asked().empty());
  ASSERT_EQ(m_template->GetDocuments().size(), 1u);
  FrameOf(a)->GetWindowText(one);
  EXPECT_EQ(std::string(one), "a.tst*");
}

TEST_F(FrameworkTest, UpdateAllViewsSkipsTheSenderAndPassesTheHint) {
  TestDoc* a = Open(MakeFile("a.tst", "alpha"));
  ASSERT_TRUE(a);
  CFrameWnd* second = OpenSecondFrame(a);
  ASSERT_TRUE(second);
  TestView* first = static_cast<TestView*>(a->GetViews()[0]);
  TestView* other = static_cast<TestView*>(a->GetViews()[1]);
  // Both lists are emptied so that only this UpdateAllViews call's hints are counted.
  first->m_hints.clear();
  other->m_hints.clear();
  CObject hintObject;
  // first is the sender, so its OnUpdate is not called. other receives hint 7 together with the
  // sender and the object.
  a->UpdateAllViews(first, 7, &hintObject);
  EXPECT_TRUE(first->m_hints.empty());
  EXPECT_EQ(other->m_hints, std::vector<LPARAM>{7});
  EXPECT_EQ(other->m_lastSender, first);
  EXPECT_EQ(other->m_lastObject, &hintObject);
}

TEST_F(FrameworkTest, SaveModifiedAsksAndActsOnTheAnswer) {
  const std::string path = MakeFile("a.tst", "old");
  TestDoc* a = Open(path);
  ASSERT_TRUE(a);
  // An unmodified document returns TRUE without a prompt.
  EXPECT_TRUE(a->SaveModified());  // unmodified: nothing to ask

  a->m_text = "new";
  a->SetModifiedFlag(TRUE);
  {
    // The answers are used in order. IDCANCEL makes SaveModified return FALSE, and IDNO returns
    // TRUE without writing. The prompt names the file without the modified star.
    PromptAnswers answers({IDCANCEL, IDNO});
    EXPECT_FALSE(a->SaveModified());
    EXPECT_TRUE(a->SaveModified());
    ASSERT_EQ(answers.Asked().size(), 2u);
    EXPECT_NE(answers.Asked()[0].find("a.tst"), std::string::npos);
    EXPECT_EQ(answers.Asked()[0].find('*'), std::string::npos);
  }
  EXPECT_EQ(kesta_test::ReadBytes(path), "old");
  EXPECT_TRUE(a->IsModified());
  {
    // IDYES saves through TestDoc::OnSaveDocument, so the file holds "new", the flag clears and
    // the star goes.
    PromptAnswers answers({IDYES});
    EXPECT_TRUE(a->SaveModified());
  }
  EXPECT_EQ(kesta_test::ReadBytes(path), "new");
  EXPECT_FALSE(a->IsModified());
  EXPECT_EQ(std::string(a->GetTitle()), "a.tst");
}

TEST_F(FrameworkTest, ClosingAChildFrameAsksForItsModifiedDocument) {
  TestDoc* a = Open(MakeFile("a.tst", "alpha"));
  TestDoc* b = Open(MakeFile("b.tst", "beta"));
  ASSERT_TRUE(a && b);
  b->SetModifiedFlag(TRUE);
  {
    // Cancel keeps both frames and both documents.
    PromptAnswers answers({IDCANCEL});
    FrameOf(b)->Close();
    EXPECT_EQ(answers.Asked().size(), 1u);
  }
  EXPECT_EQ(m_frame->GetMDIChildren().size(), 2u);
  EXPECT_EQ(m_template->GetDocuments().size(), 2u);
  {
    // No closes b without saving, and a becomes the active child.
    PromptAnswers answers({IDNO});
    FrameOf(b)->Close();
  }
  EXPECT_EQ(m_template->GetDocuments(), std::vector<CDocument*>{a});
  ASSERT_EQ(m_frame->GetMDIChildren().size(), 1u);
  EXPECT_EQ(m_frame->MDIGetActive(), FrameOf(a));
  EXPECT_EQ(m_frame->GetActiveDocument(), a);
}

TEST_F(FrameworkTest, CancelledPromptKeepsTheMainFrameAndItsDocuments) {
  TestDoc* a = Open(MakeFile("a.tst", "alpha"));
  ASSERT_TRUE(a);
  a->SetModifiedFlag(TRUE);
  {
    // Cancel makes the main frame's Close return FALSE and keeps it as the application's main
    // window. No then lets it close, and every document goes with it.
    PromptAnswers answers({IDCANCEL});
    EXPECT_FALSE(m_frame->Close());
  }
  EXPECT_EQ(m_template->GetDocuments().size(), 1u);
  EXPECT_EQ(m_app->m_pMainWnd, m_frame);
  {
    PromptAnswers answers({IDNO});
    EXPECT_TRUE(m_frame->Close());
  }
  EXPECT_TRUE(m_template->GetDocuments().empty());
}

TEST_F(FrameworkTest, FileCloseCommandClosesTheActiveDocument) {
  TestDoc* a = Open(MakeFile("a.tst", "alpha"));
  Open(MakeFile("b.tst", "beta"));
  // b was opened last and so is active; ID_FILE_CLOSE closes it and leaves a active.
  Command(ID_FILE_CLOSE);
  EXPECT_EQ(m_template->GetDocuments(), std::vector<CDocument*>{a});
  EXPECT_EQ(m_frame->MDIGetActive(), FrameOf(a));
}

}  // namespace
}  // namespace framework_test

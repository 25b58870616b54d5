/*
 * Tests printing an item's text from the text pane: the text-only command opens a paged preview,
 * footnotes are gathered into the print text, the header and footer bands come from the document's
 * properties and the settings, and plain Print goes on to the outline pane. The fixture opens a
 * pane over one item whose document has a fixed header and footer. It finds the preview frame and
 * its printout among the top-level windows, so any preview a test leaves open is destroyed in
 * TearDown before the next test looks for one.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/print.h>

#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/FrameworkIds.h"
#include "resources/CommandIds.h"
#include "tests/shell/textarea/TextAreaFixture.h"
#include "textarea/CTextPrintout.h"

namespace {

class TextPrintTest : public textarea_test::TextAreaTest {
 protected:
  void TearDown() override {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* preview = dynamic_cast<wxPreviewFrame*>(window)) preview->Destroy();
    TextAreaTest::TearDown();
  }
  // The text pane of an item holding the text, in a document with a header and a footer.
  CIEditView* OpenText(const std::string& text) {
    return OpenPane(text, "top", [](ATREE& tree) {
      tree.EditProperties().m_strHeader = "見出し";
      tree.EditProperties().m_strFooter = "足";
    });
  }
  // Returns the first preview frame among the top-level windows, or null when none is open; the
  // tests rely on at most one existing.
  static wxPreviewFrame* OpenPreview() {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* preview = dynamic_cast<wxPreviewFrame*>(window)) return preview;
    return nullptr;
  }
  // The print preview is reached through the frame's control bar child; null if the frame holds no
  // such bar.
  static wxPrintPreviewBase* PreviewOf(wxPreviewFrame* frame) {
    for (wxWindow* child : frame->GetChildren())
      if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child)) return bar->GetPrintPreview();
    return nullptr;
  }
  // Each line begins with "行 " so a test can check that a page starts at the beginning of a line;
  // for example, Lines(2) gives lines numbered 1 and 2, each ending in CR LF.
  static std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "行 " + std::to_string(i) + " of the text to print\r\n";
    return text;
  }
};

TEST_F(TextPrintTest, TheTextOnlyCommandPreviewsTheTextPageByPage) {
  Setting("Print", "Page", "2");
  CIEditView* pane = OpenText(Lines(130));
  ASSERT_TRUE(pane);
  SendTo(pane, ID_FILE_PRINT_TEXT_ONLY);
  wxPreviewFrame* frame = OpenPreview();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(pane->m_bTextPrint);
  wxPrintPreviewBase* preview = PreviewOf(frame);
  ASSERT_TRUE(preview);
  // The whole second page in view, footer included.
  frame->SetSize(wxSize(900, 1000));
  preview->SetZoom(50);
  ASSERT_TRUE(preview->RenderPage(2));
  preview->SetCurrentPage(2);
  EXPECT_EQ(preview->GetMaxPage(), 3);
  auto* printout = dynamic_cast<CTextPrintout*>(preview->GetPrintout());
  ASSERT_TRUE(printout);
  // Pages follow each other without a gap: page 2 starts at a line of the text.
  ASSERT_EQ(printout->GetPageStarts().size(), 3u);
  const std::string text = pane->GetPrintText().str();
  // The page starts are byte offsets into the print text: the second entry is where page 2 begins,
  // and the byte just before it must be the LF that ends the previous line.
  const size_t second = static_cast<size_t>(printout->GetPageStarts()[1]);
  EXPECT_EQ(text.compare(second, 3, "行 "), 0);
  EXPECT_EQ(text[second - 1], '\n');
  // The preview's own words are the program's Japanese ones, whatever the locale.
  ASSERT_TRUE(frame->GetStatusBar());
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), CP932ToWx("2 / 3 ページ"));
  wxWindow* bar = frame->FindWindow(wxID_PREVIEW_CLOSE)->GetParent();
  EXPECT_EQ(bar->FindWindow(wxID_PREVIEW_CLOSE)->GetLabel(), CP932ToWx("閉じる(&C)"));
  // Every labelled button and every tooltip on the control bar must hold non-ASCII text, so any
  // label left in the toolkit's English wording fails here.
  for (wxWindow* child : bar->GetChildren()) {
    if (auto* button = dynamic_cast<wxButton*>(child); button && !button->GetLabel().empty()) {
      EXPECT_FALSE(button->GetLabel().IsAscii()) << button->GetLabel();
    }
    if (child->GetToolTip()) {
      EXPECT_FALSE(child->GetToolTipText().IsAscii()) << child->GetToolTipText();
    }
  }

  frame->Close(true);
  EXPECT_FALSE(pane->m_bTextPrint) << "the outline prints again once the preview is closed";
}

TEST_F(TextPrintTest, FootnotesAreNumberedInTheTextAndGatheredAfterIt) {
  CIEditView* pane = OpenText("本文<<<注の一>>> 続き<<<二>>> 終わり");
  ASSERT_TRUE(pane);
  // Each <<<note>>> becomes a running number in parentheses, and the blank after the closing
  // marker is dropped: "本文<<<注の一>>> 続き" turns into "本文(1)続き". The notes follow the text after two
  // blank lines, as "(1) 注の一" and "(2) 二".
  EXPECT_EQ(pane->GetPrintText().str(), "本文(1)続き(2)終わり\r\n\r\n\r\n(1) 注の一\r\n(2) 二\r\n\r\n");
}

TEST_F(TextPrintTest, BandsComeFromTheDocumentAndTheSettings) {
  Setting("Print", "Page", "1");
  CIEditView* pane = OpenText("x");
  ASSERT_TRUE(pane);
  // The test calls OnPreparePrinting directly instead of sending a print command, then reads the
  // bands it prepared.
  pane->OnPreparePrinting();
  const TextPrintBands bands = pane->GetPrintBands();
  EXPECT_EQ(bands.header.str(), "見出し");
  EXPECT_EQ(bands.footer.str(), "足");
  // Follows the Print/Page setting of "1" written above.
  EXPECT_EQ(bands.pageStyle, 1);
  EXPECT_TRUE(bands.headerLine);
}

TEST_F(TextPrintTest, PrintGoesToTheOutlineUnlessTheTextWasAskedFor) {
  CIEditView* pane = OpenText("x");
  ASSERT_TRUE(pane);
  auto* tree = dynamic_cast<wxWindow*>(pane->GetDocument()->GetTreePane());
  ASSERT_TRUE(tree);
  // Stands in front of the tree pane and records the commands that reach it.
  struct Recorder : wxEvtHandler {
    std::vector<int> ids;
    // Returning true consumes every event, so the tree pane's own handlers never run; only menu
    // events are recorded.
    bool TryBefore(wxEvent& event) override {
      if (event.GetEventType() == wxEVT_MENU) ids.push_back(event.GetId());
      return true;
    }
  } recorder;
  tree->PushEventHandler(&recorder);
  EXPECT_FALSE(pane->m_bTextPrint);
  SendTo(pane, ID_FILE_PRINT);
  // The recorder lives on the stack, so it is popped before the checks and never stays on the tree
  // pane past its scope.
  tree->PopEventHandler();
  // A single ID_FILE_PRINT reaching the tree pane, with m_bTextPrint false, shows the pane passed
  // the command on instead of printing its text.
  EXPECT_EQ(recorder.ids, std::vector<int>{ID_FILE_PRINT});
}

}  // namespace

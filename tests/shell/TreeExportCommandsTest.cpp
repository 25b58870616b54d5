// The tree pane's export and output commands as the outline window's frame runs them.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/CKestaFrame.h"
#include "shell/TreeExportCommands.h"
#include "convert/CHtmlDlg.h"
#include "convert/CHtmlIFrameDlg.h"
#include "convert/CRtfOutDlg.h"
#include "convert/CTextExporter.h"
#include "convert/TextPages.h"
#include "model/ATREE.h"
#include "model/CTextOutputOptions.h"
#include "platform/framework/CWinApp.h"
#include "platform/desktop/DlgItem.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"
#include "resources/CommandIds.h"
#include "treeview/CTrView.h"
#include "tests/shell/AppFixture.h"
#include "tests/common/SyncedFiles.h"
#include "tests/common/TestSupport.h"
#include "tests/app/DocTreeSupport.h"
#include "tests/model/ModelTestSupport.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

class TreeExportTest : public AppTest {
 protected:
  CKestaFrame* OpenSample() {
    if (!Start({SampleCopy("trip.kvn")})) return nullptr;
    return dynamic_cast<CKestaFrame*>(Frame()->MDIGetActive());
  }
  static bool Enabled(CKestaFrame* frame, int id) {
    wxUpdateUIEvent event(id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    return !event.GetSetEnabled() || event.GetEnabled();
  }
};

TEST(DefaultOutputNameTest, NamesFollowTheDocumentPath) {
  struct Case {
    const char* path;
    const char* extension;
    const char* name;
  } cases[] = {
      {"/home/u/notes.kvn", ".txt", "notes.txt"},
      {"/home/u/notes.v2.kvn", ".html", "notes.v2.html"},
      {"/home/u/README", ".txt", "README.txt"},
      {"net:12;Title", ".txt", "Title.txt"},
      {"", ".html", "*.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultOutputName(c.path, c.extension).str(), c.name) << c.path;
}

TEST_F(TreeExportTest, ExportCommandsAreEnabledInTheOutlineWindow) {
  CKestaFrame* frame = OpenSample();
  ASSERT_NE(frame, nullptr);
  for (int id : {ID_FILE_TEXT_OUTPUT, ID_FILE_HTML_OUTPUT, ID_FILE_EXPORT_HTML_TREES, ID_FILE_EXPORT_HTML_FRAME,
                 ID_FILE_EXPORT_RTF, ID_FILE_EXPORT_XML, ID_FILE_EXPORT_WZ, ID_FILE_EXPORT_MARKDOWN,
                 ID_FILE_EXPORT_TEXT_FILES, ID_FILE_EXPORT_TEXT_FOLDER})
    EXPECT_TRUE(Enabled(frame, id)) << id;
}

// The text and HTML outputs write every tree, folded or not, and leave the document as it was: its
// folds and rows, its modified mark and its undo steps, also while a message of the export is up.
TEST_F(TreeExportTest, OutputsWriteFoldedTreesAndLeaveTheDocumentAsItWas) {
  CKestaFrame* frame = OpenSample();
  ASSERT_NE(frame, nullptr);
  CKestavonDoc* doc = Documents().back();
  app_test::TreeOf(*doc).CollapseAll(0);
  const ATREE& tree = doc->GetTree();
  auto views = [&tree] {
    std::vector<int> flags;
    for (int i = 0; i < tree.GetDirDataCount(); ++i) flags.push_back(tree.GetView(i));
    return flags;
  };
  const std::vector<int> folded = views();
  const int rows = tree.GetRows().GetTreeDataCount();
  ASSERT_EQ(rows, 1);
  const bool modified = doc->IsModified();
  const bool undo = doc->CanUndo();
  const bool redo = doc->CanRedo();

  const struct {
    int command;
    const char* name;
    bool html;
  } cases[] = {{ID_FILE_TEXT_OUTPUT, "out.txt", false}, {ID_FILE_HTML_OUTPUT, "out.html", true}};
  for (const auto& c : cases) {
    // What the output of every tree unfolded by hand gives, the options as the command sets them.
    CTextOutputOptions options;
    options.Load();
    if (c.html) {
      options.m_nHtml = 1;
      options.m_nIndent = 2;
    }
    ATREE unfolded(tree);
    unfolded.ExpandAll(0);
    const std::string reference = m_dir + "/reference";
    {
      ScopedMessageBoxHook quiet(IDOK);
      ASSERT_TRUE(CTextExporter(unfolded, options).OutputTextFile(0, unfolded.GetDirDataCount(), reference.c_str()));
    }

    const std::string path = m_dir + "/" + c.name;
    // The native chooser may take the folder of a path later than its name: the working folder is
    // the test's, so that the file lands there either way.
    const kesta_test::WorkingFolder working(m_dir);
    std::vector<std::vector<int>> viewsAtMessages;
    ScopedMessageBoxHook messages([&](const MessageBoxCall&) {
      viewsAtMessages.push_back(views());
      return IDOK;
    });
    std::vector<model_test::DialogDriver::Action> answers;
    if (c.html) answers.push_back(model_test::PressButton(IDOK));
    answers.push_back([&path](wxDialog* dialog) {
      auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
      ASSERT_NE(chooser, nullptr);
      chooser->SetPath(wxString::FromUTF8(path));
      chooser->EndModal(wxID_OK);
    });
    model_test::DialogDriver driver(answers);
    frame->SendCommand(c.command);
    EXPECT_EQ(driver.Remaining(), 0u) << c.name;
    const std::string written = kesta_test::ReadBytes(path);
    EXPECT_EQ(written, kesta_test::ReadBytes(reference)) << c.name;
    // "京都" lies folded three levels down.
    EXPECT_NE(written.find(c.html ? "\xe4\xba\xac\xe9\x83\xbd" : "\x8b\x9e\x93\x73"), std::string::npos) << c.name;
    // The page's style sheet is missing from the test's program folder: its message comes while
    // the export runs.
    if (c.html) {
      EXPECT_FALSE(viewsAtMessages.empty());
    }
    for (const std::vector<int>& seen : viewsAtMessages) EXPECT_EQ(seen, folded) << c.name;
  }
  EXPECT_EQ(views(), folded);
  EXPECT_EQ(tree.GetRows().GetTreeDataCount(), rows);
  EXPECT_EQ(doc->IsModified(), modified);
  EXPECT_EQ(doc->CanUndo(), undo);
  EXPECT_EQ(doc->CanRedo(), redo);
}

TEST_F(TreeExportTest, PerTreeHtmlCreatesTheMissingFolderAndWritesThePages) {
  CKestaFrame* frame = OpenSample();
  ASSERT_NE(frame, nullptr);
  CKestavonDoc* doc = Documents().back();
  const int items = doc->GetTree().GetDirDataCount();
  // No style sheet: the test's program folder ships none.
  app_test::TreeOf(*doc).EditProperties().m_nCssSet = 0;
  const std::string folder = m_dir + "/site/pages";
  {
    ScopedMessageBoxHook yes(IDOK);
    DialogAnswerer filler([&](wxDialog& dialog) {
      static_cast<wxTextCtrl*>(dialog.FindWindow(CHtmlDlg::IDC_DIR))->ChangeValue(folder);
      static_cast<wxTextCtrl*>(dialog.FindWindow(CHtmlDlg::IDC_INDEX_FILE))->ChangeValue("index.html");
    });
    frame->SendCommand(ID_FILE_EXPORT_HTML_TREES);
    EXPECT_TRUE(filler.m_done);
    ASSERT_EQ(yes.Calls().size(), 1u);
    EXPECT_EQ(yes.Calls()[0].flags & MB_TYPEMASK, MB_OKCANCEL);
  }
  EXPECT_TRUE(fs::exists(folder + "/index.html"));
  EXPECT_TRUE(fs::exists(folder + "/index1.html"));
  EXPECT_EQ(doc->GetTree().GetDirDataCount(), items);
  // The choices are kept in the document's file, outside its undo history.
  EXPECT_EQ(std::string(doc->GetTree().GetProperties().m_strHtmlDir), folder);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(doc->CanUndo());
}

TEST_F(TreeExportTest, FramedHtmlWritesTheMainPageAndTheStartPageUnderTheirOwnNames) {
  CKestaFrame* frame = OpenSample();
  ASSERT_NE(frame, nullptr);
  app_test::TreeOf(*Documents().back()).EditProperties().m_nCssSet = 0;
  const std::string folder = m_dir + "/framed";
  fs::create_directories(folder);
  DialogAnswerer filler([&](wxDialog& dialog) {
    static_cast<wxTextCtrl*>(dialog.FindWindow(CHtmlIFrameDlg::IDC_DIR))->ChangeValue(folder);
    static_cast<wxTextCtrl*>(dialog.FindWindow(CHtmlIFrameDlg::IDC_TREE_FILE))->ChangeValue("main.html");
    static_cast<wxTextCtrl*>(dialog.FindWindow(CHtmlIFrameDlg::IDC_INDEX_FILE))->ChangeValue("start.html");
  });
  frame->SendCommand(ID_FILE_EXPORT_HTML_FRAME);
  EXPECT_TRUE(filler.m_done);
  const std::string main = kesta_test::ReadBytes(folder + "/main.html");
  const std::string start = kesta_test::ReadBytes(folder + "/start.html");
  // The main page frames the start page; the start page is the first tree's own page.
  EXPECT_NE(main.find("name=\"content\""), std::string::npos);
  EXPECT_NE(main.find("src=\"start.html\""), std::string::npos);
  EXPECT_EQ(start.find("name=\"content\""), std::string::npos);
  EXPECT_NE(start.find("<h1>"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder + "/start1.html"));
  EXPECT_FALSE(fs::exists(folder + "/main1.html"));
}

TEST_F(TreeExportTest, PerTreeHtmlStopsWhenTheFolderIsNotWanted) {
  CKestaFrame* frame = OpenSample();
  ASSERT_NE(frame, nullptr);
  const std::string folder = m_dir + "/nowhere";
  ScopedMessageBoxHook no(IDCANCEL);
  DialogAnswerer filler([&](wxDialog& dialog) {
    static_cast<wxTextCtrl*>(dialog.FindWindow(CHtmlDlg::IDC_DIR))->ChangeValue(folder);
    static_cast<wxTextCtrl*>(dialog.FindWindow(CHtmlDlg::IDC_INDEX_FILE))->ChangeValue("index.html");
  });
  frame->SendCommand(ID_FILE_EXPORT_HTML_TREES);
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(TreeExportTest, PerTreeTextFilesWriteFoldedTreesAndKeepTheFolding) {
  CKestaFrame* frame = OpenSample();
  ASSERT_NE(frame, nullptr);
  ATREE& tree = app_test::TreeOf(*Documents().back());
  tree.CollapseAll(0);
  tree.MakeTreeData();
  const int rows = tree.GetRows().GetTreeDataCount();
  const int items = tree.GetDirDataCount();
  ASSERT_LT(rows, items);
  const std::string base = m_dir + "/out/trip.txt";
  fs::create_directories(m_dir + "/out");
  // The top tree current: every tree is written.
  EXPECT_EQ(ExportTreeTextFiles(tree, 0, base.c_str()), items);
  EXPECT_TRUE(fs::exists(base));
  EXPECT_TRUE(fs::exists(m_dir + "/out/trip1.txt"));
  tree.MakeTreeData();
  EXPECT_EQ(tree.GetRows().GetTreeDataCount(), rows);
}

// The RTF export keeps the print fonts it was shown, and the next printout has them at the sizes it
// had before: in the first run's stored state (no fonts yet: screen sizes) and in the old format's
// (sizes used unscaled), where the stored zoom is what says which the sizes are.
TEST_F(TreeExportTest, TheRtfExportKeepsThePrintFontsAtTheSizesThePrinterHad) {
  CKestaFrame* frame = OpenSample();
  ASSERT_NE(frame, nullptr);
  auto printerHeights = [] {
    CFont fonts[kPrintFontCount];
    COLORREF colours[kPrintFontCount];
    CTrView::LoadPrintFonts(fonts, colours, 600, 600);
    std::vector<int> heights;
    for (CFont& font : fonts) {
      LOGFONT lf;
      font.GetLogFont(&lf);
      heights.push_back(lf.lfHeight);
    }
    return heights;
  };
  const struct {
    const char* face;  // of "PrintFont0"
    const char* zoom;  // "FontZoom"
  } cases[] = {{"", ""}, {"IPAGothic", "1"}, {"IPAGothic", "2"}};
  ScopedShellOpener noOpener("");
  for (const auto& c : cases) {
    AfxWriteProfileString("PrintFont0", "FaceName", c.face);
    AfxWriteProfileString("Print", "FontZoom", c.zoom);
    const std::vector<int> before = printerHeights();
    const std::string path = m_dir + "/out.rtf";
    model_test::DialogDriver driver({model_test::Type(CRtfOutDlg::IDC_FILE_NAME, path.c_str()),
                                     model_test::PressButton(IDOK)});
    frame->SendCommand(ID_FILE_EXPORT_RTF);
    EXPECT_EQ(driver.Remaining(), 0u);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(printerHeights(), before) << c.face << " " << c.zoom;
  }
}

// The RTF command stores what its dialog chose and the print fonts in one write of the settings
// file, however many values changed, and the file is there when that write is done.
TEST_F(TreeExportTest, TheRtfCommandWritesTheSettingsFileOnce) {
  CKestaFrame* frame = OpenSample();
  ASSERT_NE(frame, nullptr);
  ScopedShellOpener noOpener("");
  const std::string path = m_dir + "/once.rtf";
  model_test::DialogDriver driver({model_test::Steps({
      model_test::Type(CRtfOutDlg::IDC_FILE_NAME, path.c_str()),
      [](wxDialog* d) {
        DlgCheck(d, CRtfOutDlg::IDC_SELECT_TREE)->SetValue(false);
        DlgCheck(d, CRtfOutDlg::IDC_FONT_LEVEL_REL)->SetValue(true);
        DlgChoice(d, CRtfOutDlg::IDC_PAGE_FEED)->SetSelection(2);
      },
      model_test::PressButton(IDOK),
  })});
  kesta_test::SyncedFiles syncs;
  frame->SendCommand(ID_FILE_EXPORT_RTF);
  EXPECT_EQ(driver.Remaining(), 0u);
  int settingsWrites = 0;
  for (const auto& sync : syncs.Take()) {
    if (sync.name.find("kesta32.conf") == std::string::npos) continue;
    ++settingsWrites;
    EXPECT_NE(sync.bytes.find("PageFeed=2"), std::string::npos);
    EXPECT_NE(sync.bytes.find("FontLevelRel=1"), std::string::npos);
  }
  EXPECT_EQ(settingsWrites, 1);
  EXPECT_TRUE(fs::exists(path));
}

}  // namespace
}  // namespace app_test

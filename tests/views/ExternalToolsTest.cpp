// The outside programs: placeholders, the text-area file, and the list dialog's editing.
#include <gtest/gtest.h>
#include <wx/listbox.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/CKestavonDoc.h"
#include "foundation/PrivateFiles.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/Shell.h"
#include "platform/framework/CWinApp.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"
#include "views/CShellDlg.h"
#include "views/ExternalTools.h"
#include "tests/app/DocTreeSupport.h"

using kesta_test::HasGui;
using kesta_test::MakeTempDir;
using kesta_test::ReadBytes;
using kesta_test::WriteBytes;
using model_test::DialogDriver;
using model_test::MessageRecorder;
using model_test::P;
using model_test::PressButton;

// Each placeholder is replaced once inside the argument it stands in, and that argument stays one
// argument whatever the title or path holds.
TEST(ExternalTools, PlaceholdersAreReplacedOnceEachInsideTheirArgument) {
  struct Case {
    const char* params;
    const char* title;
    std::vector<std::string> args;
  } cases[] = {
      {"%p %p", "t", {"/a b/c.kvn", "/a b/c.kvn"}},
      {"-t %t", "x%p", {"-t", "x%p"}},  // a title holding a placeholder stays as it is
      {"%f|%e|%%|%x|表%t", "題", {"l k|/tmp/e|%%|%x|表題"}},
      {"\"%f\" --title=%t", "a \"b\" c", {"l k", "--title=a \"b\" c"}},
      {"%t", "x\" -c \"!touch y", {"x\" -c \"!touch y"}},
      {"+%t", "!touch y", {"+!touch y"}},
      {"%t", "", {""}},
      // A stray lead byte takes no '%', no quote and no blank; the title after it is still one argument.
      {"\x81%t", "a \x81\" b", {"\x81" "a \x81\" b"}},
  };
  for (const Case& c : cases) {
    const CString line = ExpandToolParameters(c.params, c.title, "l k", "/a b/c.kvn", "/tmp/e");
    std::vector<std::string> args;
    for (const CString& arg : SplitCommandLine(line)) args.push_back(arg.str());
    EXPECT_EQ(args, c.args) << c.params << " / " << c.title;
  }
  EXPECT_EQ(std::string(ExpandToolParameters("-n %p", "t", "", "/a b/c.kvn", "")), "-n \"/a b/c.kvn\"");
}

// A path placeholder whose value would begin its argument with "-" or "+" names the same file
// with "./" in front, so that the program cannot take it for an option; a title is the user's
// text and goes as written.
TEST(ExternalTools, APathThatLooksLikeAnOptionStaysAPath) {
  struct Case {
    const char* params;
    const char* title;
    const char* link;
    const char* path;
    std::vector<std::string> args;
  } cases[] = {
      {"%f", "t", "-rf", "/d.kvn", {"./-rf"}},
      {"%f", "t", "+x.txt", "/d.kvn", {"./+x.txt"}},
      {"%p %e", "t", "", "-d.kvn", {"./-d.kvn", "/tmp/e"}},
      {"%f", "t", "-a b", "/d.kvn", {"./-a b"}},
      {"--in=%f", "t", "-x", "/d.kvn", {"--in=-x"}},  // the value of an option is no option
      {"%f", "t", "/abs/-x", "/d.kvn", {"/abs/-x"}},
      {"%f", "t", "a-b", "/d.kvn", {"a-b"}},
      {"%t", "-rf", "l", "/d.kvn", {"-rf"}},
  };
  for (const Case& c : cases) {
    const CString line = ExpandToolParameters(c.params, c.title, c.link, c.path, "/tmp/e");
    std::vector<std::string> args;
    for (const CString& arg : SplitCommandLine(line)) args.push_back(arg.str());
    EXPECT_EQ(args, c.args) << c.params << " / " << c.link;
  }
}

namespace {

// The kvn files of the program's private folder.
std::set<std::string> PrivateTextFiles() {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(CP932ToUTF8(GetPrivateFolder().GetString())))
    if (entry.path().filename().string().rfind("kvn", 0) == 0) files.insert(entry.path().string());
  return files;
}

void MakeOneItem(CKestavonDoc& doc, const char* text) {
  ATREE& tree = app_test::TreeOf(doc);
  auto data = std::make_unique<CDirData>(P("題"));
  data->SetText(text);
  tree.AddDirData(std::move(data));
  tree.MakeTreeData();
  doc.SetCurrentTree(0);
}

}  // namespace

// Without the reload flag the item's text goes out in a private file, which goes once the tool
// that had it has ended, or at once when no tool could be started.
TEST(ExternalTools, ATemporaryTextFileGoesOnceTheToolHasEnded) {
  const std::string dir = MakeTempDir("tool-exit");
  const std::string tool = dir + "/tool.sh";
  WriteBytes(tool, "#!/bin/sh\ncat \"$1\" > \"" + dir + "/seen\"\nstat -c %a \"$1\" > \"" + dir +
                       "/mode\"\nprintf '%s' \"$1\" > \"" + dir + "/arg.tmp\"\nmv \"" + dir + "/arg.tmp\" \"" + dir +
                       "/arg\"\n");
  ASSERT_EQ(chmod(tool.c_str(), 0755), 0);
  CKestavonDoc doc;
  MakeOneItem(doc, "秘密\r\n");
  CShellItem item;
  item.m_strPath = tool.c_str();
  item.m_strParam = "%e";
  const std::set<std::string> before = PrivateTextFiles();
  ExecuteShellItem(item, &doc, [] { ADD_FAILURE() << "nothing waits without the reload flag"; });

  // The tool runs and ends on its own: wait for that, 30 s at most, and for its file to go.
  std::string handed;
  for (int i = 0; i < 3000 && (handed.empty() || std::filesystem::exists(handed)); ++i) {
    if (handed.empty() && std::filesystem::exists(dir + "/arg")) handed = ReadBytes(dir + "/arg");
    usleep(10000);
  }
  ASSERT_FALSE(handed.empty()) << "the tool did not run";
  EXPECT_FALSE(std::filesystem::exists(handed)) << "the text stays on disk after the tool ended";
  EXPECT_EQ(std::filesystem::path(handed).parent_path(),
            std::filesystem::path(CP932ToUTF8(GetPrivateFolder().GetString())));
  EXPECT_EQ(ReadBytes(dir + "/seen"), "秘密\r\n");
  EXPECT_EQ(ReadBytes(dir + "/mode"), "600\n");
  EXPECT_EQ(PrivateTextFiles(), before);

  // A tool that cannot be started never had the file: it goes at once.
  item.m_strPath = (dir + "/no-such-tool").c_str();
  ExecuteShellItem(item, &doc, [] { ADD_FAILURE() << "nothing waits without the reload flag"; });
  EXPECT_EQ(PrivateTextFiles(), before);
}

// Whatever bytes a title, link or path ends with, the tool gets exactly the arguments of its template.
TEST(ExternalTools, TheToolGetsAsManyArgumentsAsItsTemplateHolds) {
  const char* const values[] = {"my title\x83", "\x83\"", "a\x83 b", "\x83\\", "x\\", "", "x -c !touch /tmp/PWNED"};
  const char* const templates[] = {"%t %f", "%f %t", "-a %t -b %f %p", "%t%f %e"};
  for (const char* templ : templates) {
    const size_t expected = SplitCommandLine(templ).size();
    for (const char* title : values) {
      for (const char* link : values) {
        const CString line = ExpandToolParameters(templ, title, link, title, link);
        EXPECT_EQ(SplitCommandLine(line).size(), expected) << templ << " / " << title << " / " << link;
      }
    }
  }
}

TEST(ExternalTools, WithoutAnOutlineNothingIsReplacedAndWithOneTheTextGoesOut) {
  CShellItem item;
  item.m_strParam = "%t %e";
  ShellItemLaunch launch;
  ASSERT_TRUE(PrepareShellItem(item, nullptr, launch));  // a grep window is active
  EXPECT_EQ(std::string(launch.m_strParam), "%t %e");
  EXPECT_TRUE(launch.m_strTextFile.IsEmpty());

  CKestavonDoc doc;
  ATREE& tree = app_test::TreeOf(doc);
  auto data = std::make_unique<CDirData>(P("題"));
  data->SetText("本文\r\n");
  tree.AddDirData(std::move(data));
  tree.MakeTreeData();
  doc.SetCurrentTree(0);
  ASSERT_TRUE(PrepareShellItem(item, &doc, launch));
  EXPECT_TRUE(launch.m_bTemporary);
  EXPECT_EQ(std::string(launch.m_strParam), std::string("題 ") + std::string(launch.m_strTextFile));
  EXPECT_NE(std::string(launch.m_strTextFile).find("/kvn"), std::string::npos);
  EXPECT_EQ(ReadBytes(std::string(launch.m_strTextFile)), "本文\r\n");
  std::remove(launch.m_strTextFile);

  // A named file is written even when the parameters do not name it.
  item.m_strParam = "plain";
  item.m_strEdit = (MakeTempDir("tools") + "/out.txt").c_str();
  ASSERT_TRUE(PrepareShellItem(item, &doc, launch));
  EXPECT_FALSE(launch.m_bTemporary);
  EXPECT_EQ(ReadBytes(std::string(item.m_strEdit)), "本文\r\n");
}

namespace {

class ScriptedShellDlg : public CShellDlg {
 public:
  using CShellDlg::CShellDlg;
  std::vector<CShellItem> edits;

 protected:
  BOOL EditItem(CShellItem& item) override {
    if (edits.empty()) return FALSE;
    item = edits.front();
    edits.erase(edits.begin());
    return TRUE;
  }
};

CShellItem Named(const char* title) {
  CShellItem item;
  item.m_strTitle = title;
  return item;
}

}  // namespace

TEST(CShellItemDlg, BrowseButtonsShowTheirLabelWhole) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  CShellItemDlg dialog(nullptr, CShellItem());
  dialog.Layout();
  for (int id : {CShellItemDlg::IDC_PATH_BROWSE, CShellItemDlg::IDC_EDIT_BROWSE}) {
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetLabel(), "...");
    EXPECT_GE(button->GetSize().x, button->GetBestSize().x) << id;
  }
}

TEST(CShellDlg, AddsMovesDeletesAndEndsWithTheEntryToRun) {
  if (!HasGui()) GTEST_SKIP() << "needs a display";
  CShellItemArray items;
  items.push_back(Named("一"));
  ScriptedShellDlg dialog(nullptr, items);
  dialog.edits = {Named("二"), Named("三")};
  auto list = [&] { return static_cast<wxListBox*>(dialog.FindWindow(CShellDlg::IDC_LIST)); };
  MessageRecorder messages(IDOK);
  DialogDriver driver({[&](wxDialog* d) {
    PressButton(CShellDlg::IDC_ADD)(d);
    PressButton(CShellDlg::IDC_ADD)(d);
    EXPECT_EQ(list()->GetSelection(), 2);
    PressButton(CShellDlg::IDC_UP)(d);  // 一 三 二
    EXPECT_EQ(list()->GetSelection(), 1);
    list()->SetSelection(0);
    PressButton(CShellDlg::IDC_DELETE)(d);  // 三 二
    PressButton(CShellDlg::IDC_RUN)(d);
  }});
  ASSERT_EQ(dialog.ShowModal(), IDOK);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(std::string(items[0].m_strTitle), "三");
  EXPECT_EQ(std::string(items[1].m_strTitle), "二");
  EXPECT_EQ(dialog.m_nRun, 0);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"一を削除します。よろしいですか？"});
}

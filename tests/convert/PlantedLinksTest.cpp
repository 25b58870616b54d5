// The page exports name their files after titles, inside folders that others may have written to:
// a symbolic link (or a hard link) planted at such a name must not lead the export into another
// file or folder of the user. The planted name counts as a page that could not be written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "convert/PageFiles.h"
#include "convert/TextPages.h"
#include "platform/framework/CWinApp.h"
#include "tests/convert/TreeHtmlFixture.h"
#include "tests/model/ModelTestSupport.h"

using kesta_test::ReadBytes;
using kesta_test::WriteBytes;
using tree_html_test::MakeFlatOutline;
using tree_html_test::TreeHtmlTest;

namespace {

namespace fs = std::filesystem;

const char kIncomplete[] = "\n出力が完了していません。";

TEST_F(TreeHtmlTest, NoPageIsWrittenThroughALinkPlantedAtItsName) {
  const std::string victim = m_dir + "/mine.txt";
  const std::string victimFolder = m_dir + "/myfolder";
  auto outline = export_test::MakeOutline({{"Top", "top"}, {"Top/Item1", "one"}, {"Top/Item2", "two"}});
  auto flat = MakeFlatOutline(3);
  const std::string pages = m_dir + "/pages";
  struct Case {
    const char* name;
    std::string planted;                      // where the link stands
    std::function<void(const std::string&)> plant;  // given the planted path
    std::function<void()> run;
    std::string message;
    std::string written;  // a page written all the same
  };
  auto symlinkTo = [](const std::string& target) {
    return [target](const std::string& at) { fs::create_symlink(target, at); };
  };
  auto textFolders = [&] { ExportTextPages(*outline, 0, pages.c_str(), 1); };
  auto treePages = [&] { Exporter(*flat)->ExportPages(Out("index.html").c_str()); };
  const std::string failed = "ファイル書き込みが出来ません:";
  const std::vector<Case> cases = {
      {"text folders, a file link", pages + "/Top/Item1.txt", symlinkTo(victim), textFolders,
       failed + pages + "/Top/Item1.txt" + kIncomplete, pages + "/Top/Item2.txt"},
      {"text folders, a link that points nowhere yet", pages + "/Top/Item1.txt", symlinkTo(m_dir + "/new.txt"),
       textFolders, failed + pages + "/Top/Item1.txt" + kIncomplete, pages + "/Top/Item2.txt"},
      {"text folders, a hard link", pages + "/Top/Item1.txt",
       [&](const std::string& at) { fs::create_hard_link(victim, at); }, textFolders,
       failed + pages + "/Top/Item1.txt" + kIncomplete, pages + "/Top/Item2.txt"},
      {"text folders, a folder link", pages + "/Top", symlinkTo(victimFolder), textFolders,
       "フォルダが作れません:" + pages + "/Top", pages + "/Top.txt"},
      {"tree pages, a page link", Out("index1.html"), symlinkTo(victim), treePages,
       failed + Out("index1.html") + kIncomplete, Out("index.html")},
      {"tree pages, the style sheet's name", Out("kestahtml.css"), symlinkTo(victim), treePages,
       failed + Out("kestahtml.css") + kIncomplete, Out("index2.html")},
  };
  for (const Case& c : cases) {
    fs::remove_all(pages);
    fs::remove_all(m_site);
    fs::remove_all(victimFolder);
    fs::remove(m_dir + "/new.txt");
    fs::create_directories(pages + "/Top");
    fs::create_directories(m_site);
    fs::create_directories(victimFolder);
    if (c.planted == pages + "/Top") fs::remove(c.planted);
    WriteBytes(victim, "mine");
    c.plant(c.planted);
    model_test::MessageRecorder messages;
    c.run();
    EXPECT_EQ(messages.texts, std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(ReadBytes(victim), "mine") << c.name;
    EXPECT_TRUE(fs::is_empty(victimFolder)) << c.name;
    EXPECT_FALSE(fs::exists(m_dir + "/new.txt")) << c.name;
    EXPECT_TRUE(fs::exists(fs::symlink_status(c.planted))) << c.name;
    EXPECT_TRUE(fs::exists(c.written)) << c.name;
  }
}

// The text files of one tree each, which the tree pane's command names by number or title, are
// pages as well.
TEST_F(TreeHtmlTest, ATextFileOfATreeIsNotWrittenThroughALink) {
  auto outline = export_test::MakeOutline({{"Top", "top"}, {"Top/Item1", "one"}});
  const std::string victim = m_dir + "/mine.txt";
  WriteBytes(victim, "mine");
  fs::create_symlink(victim, m_site + "/Item1.txt");
  model_test::MessageRecorder messages;
  CPageFiles files;
  EXPECT_EQ(WriteTextPage(*outline, 1, m_site.c_str(), nullptr, "txt", files), 0);
  EXPECT_EQ(WriteTextPage(*outline, 0, m_site.c_str(), nullptr, "txt", files), 1);
  EXPECT_FALSE(files.Finish());
  EXPECT_EQ(messages.texts, std::vector<std::string>{"ファイル書き込みが出来ません:" + m_site + "/Item1.txt" + kIncomplete});
  EXPECT_EQ(ReadBytes(victim), "mine");
  EXPECT_EQ(ReadBytes(m_site + "/Top.txt"), "Top\r\n\r\ntop");
}

}  // namespace

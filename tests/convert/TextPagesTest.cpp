// Text pages and text folders: the folder layout of an outline, overwriting, titles that are no
// plain file names, and folders that cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "convert/PageFiles.h"
#include "convert/TextPages.h"
#include "foundation/PathHelpers.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "tests/convert/ExportFixture.h"
#include "tests/model/ModelTestSupport.h"

using export_test::ExportTest;
using export_test::MakeOutline;
using kesta_test::ReadBytes;
using kesta_test::WriteBytes;

namespace {

// Every file below the folder as "relative path=content" (Shift JIS names), folders as "dir/".
std::set<std::string> Layout(const std::string& folder) {
  // A std::set, so the comparison holds whatever order recursive_directory_iterator visits the
  // entries in.
  std::set<std::string> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // The relative path comes from std::filesystem as UTF-8 and is turned into CP932 so it equals
    // the expected names byte for byte.
    const std::string relative = UTF8ToCP932(std::filesystem::relative(entry.path(), folder).string()).str();
    // A folder is only its name and a slash, while a file carries its full bytes, so a missing
    // line end shows up as a different entry.
    out.insert(entry.is_directory() ? relative + "/" : relative + "=" + ReadBytes(entry.path().string()));
  }
  return out;
}

class TextPagesTest : public ExportTest {
 protected:
  std::string Folder(const char* name) {
    const std::string folder = m_dir + "/" + name;
    std::filesystem::create_directories(folder);
    return folder;
  }
};

TEST_F(TextPagesTest, TheFolderLayoutMirrorsTheOutline) {
  // 本/第1章 has text and children, so it gets a file and a folder. 本/第2章 has no text, so it gets
  // only its folder. The leaf 節:b gets a file whose name has a space for the colon, but whose
  // title line keeps the colon.
  auto tree = MakeOutline({{"本", "序文"}, {"本/第1章", "章の話"}, {"本/第1章/節a", "a\r\nb"}, {"本/第1章/節:b", ""},
                           {"本/第2章", ""}, {"本/第2章/c", "c"}, {"本/付録", "z"}});
  const std::string folder = Folder("pages");
  const std::string cwd = GetCurrentDir().str();
  // Each file is the title, an empty line and the text. With 1 as the last argument, the start
  // item also gets its own folder around its children.
  EXPECT_EQ(ExportTextPages(*tree, 0, folder.c_str(), 1), 1);
  const std::set<std::string> expected = {
      "本.txt=本\r\n\r\n序文",
      "本/",
      "本/第1章.txt=第1章\r\n\r\n章の話",
      "本/第1章/",
      "本/第1章/節a.txt=節a\r\n\r\na\r\nb",
      "本/第1章/節 b.txt=節:b\r\n\r\n",
      "本/第2章/",
      "本/第2章/c.txt=c\r\n\r\nc",
      "本/付録.txt=付録\r\n\r\nz",
  };
  EXPECT_EQ(Layout(folder), expected);
  EXPECT_EQ(GetCurrentDir().str(), cwd);

  // Without the top folder, and without texts of parents, in the subtree of 第1章 only.
  AfxWriteProfileInt("TextPage", "ParentText", 0);
  AfxWriteProfileInt("TextPage", "Title", 0);
  AfxWriteProfileString("TextPage", "Ext", "md");
  const std::string sub = Folder("sub");
  // Item 1 is 本/第1章. With 0 last, its children land straight in sub, with no folder or file for
  // that item itself.
  EXPECT_EQ(ExportTextPages(*tree, 1, sub.c_str(), 0), 1);
  EXPECT_EQ(Layout(sub), (std::set<std::string>{"節a.md=a\r\nb", "節 b.md="}));
}

TEST_F(TextPagesTest, OverwriteZeroKeepsAnExistingFile) {
  // Two items share the title a, so both map to a.txt.
  auto tree = MakeOutline({{"t", ""}, {"t/a", "new"}, {"t/a", "second"}});
  const std::string folder = Folder("keep");
  WriteBytes(folder + "/a.txt", "old");
  AfxWriteProfileInt("TextPage", "Overwrite", 0);
  CPageFiles pages;
  // With Overwrite at 0, writing item 1 alone returns 0 and leaves the existing a.txt untouched,
  // yet Finish still reports true.
  EXPECT_EQ(WriteTextPage(*tree, 1, folder.c_str(), nullptr, "txt", pages), 0);
  EXPECT_TRUE(pages.Finish());
  EXPECT_EQ(ReadBytes(folder + "/a.txt"), "old");
  AfxWriteProfileInt("TextPage", "Overwrite", 1);
  // With no t folder, both a items write folder/a.txt in turn, so the second item's text is what
  // remains.
  ExportTextPages(*tree, 0, folder.c_str(), 0);
  EXPECT_EQ(ReadBytes(folder + "/a.txt"), "a\r\n\r\nsecond");
}

TEST_F(TextPagesTest, TitlesNeverLeadOutOfTheFolder) {
  // The title .. is expected to become the folder _.., and a.. keeps its name.
  auto tree = MakeOutline({{"t", ""}, {"t/..", ""}, {"t/../x", "inside"}, {"t/a..", "y"}});
  const std::string top = Folder("outer");
  const std::string folder = Folder("outer/pages");
  ExportTextPages(*tree, 0, folder.c_str(), 0);
  EXPECT_FALSE(std::filesystem::exists(top + "/x.txt"));
  EXPECT_EQ(Layout(top), (std::set<std::string>{"pages/", "pages/_../", "pages/_../x.txt=x\r\n\r\ninside",
                                                "pages/a...txt=a..\r\n\r\ny"}));
}

TEST_F(TextPagesTest, AFolderThatCannotBeMadeStopsTheExport) {
  auto tree = MakeOutline({{"t", ""}, {"t/a", ""}, {"t/a/b", "b"}, {"t/c", "c"}});
  const std::string folder = Folder("blocked");
  // A plain file named a stands where item a, which has a child, needs its folder.
  WriteBytes(folder + "/a", "a file where the folder would go");
  model_test::MessageRecorder messages;
  EXPECT_EQ(ExportTextPages(*tree, 0, folder.c_str(), 0), 0);
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "フォルダが作れません:" + folder + "/a");
  // Neither the child nor the later item c is written, and b does not fall back into the parent
  // folder.
  EXPECT_FALSE(std::filesystem::exists(folder + "/b.txt"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/c.txt"));
}

// The files are written straight at their names: one that cannot be (a read-only file, a folder
// standing there) is named in one message that says the export is incomplete, and the others are
// still written.
TEST_F(TextPagesTest, AFileThatCannotBeWrittenIsNamedAndTheExportIsIncomplete) {
  auto tree = MakeOutline({{"t", ""}, {"t/a", "a"}, {"t/b", "b"}, {"t/c", "c"}, {"t/d", "d"}});
  const std::string folder = Folder("failing");
  WriteBytes(folder + "/b.txt", "old");
  // Replacing the permissions with owner_read alone makes b.txt read-only. c.txt is made a folder,
  // so it cannot be written as a file either.
  std::filesystem::permissions(folder + "/b.txt", std::filesystem::perms::owner_read);
  std::filesystem::create_directories(folder + "/c.txt");
  model_test::MessageRecorder messages;
  EXPECT_EQ(ExportTextPages(*tree, 0, folder.c_str(), 0), 0);
  // The single message names b.txt, which comes before c.txt in the outline, even though c.txt
  // fails too.
  EXPECT_EQ(messages.texts,
            std::vector<std::string>{"ファイル書き込みが出来ません:" + folder + "/b.txt\n出力が完了していません。"});
  EXPECT_EQ(ReadBytes(folder + "/b.txt"), "old");
  EXPECT_EQ(ReadBytes(folder + "/a.txt"), "a\r\n\r\na");
  EXPECT_EQ(ReadBytes(folder + "/d.txt"), "d\r\n\r\nd");
  // Gives back write permission so the folder can be removed afterwards.
  std::filesystem::permissions(folder + "/b.txt", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

}  // namespace

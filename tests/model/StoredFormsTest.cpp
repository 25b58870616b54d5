// The files of the style table and the category list: style files (ini form), category files,
// and the header lines written through the text file class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/CTextFile.h"
#include "model/KvnFile.h"
#include "model/ATREE.h"
#include "platform/framework/CWinApp.h"
#include "model/CDirData.h"
#include "tests/common/TestSupport.h"
#include "tests/model/ModelTestSupport.h"
#include "model/CCategoryArray.h"
#include "model/CShoStrArray.h"

namespace {

using kesta_test::FixturePath;
using kesta_test::MakeTempDir;
using kesta_test::ReadBytes;
using kesta_test::WriteBytes;

// Pads the counters with zeros up to MaxStyles entries, so a short list such as {1, 1, 2} still
// hands FormatNumber a full array. The vector is taken by value, so the caller's list is left as
// written.
std::string Format(const CShoStrArray& table, int level, std::vector<int> counters) {
  counters.resize(CShoStrArray::MaxStyles, 0);
  return table.FormatNumber(level, counters.data()).str();
}

// An outline document of one item, with the given styles stored in it and the given categories.
std::string WriteDocument(const std::string& name, const CShoStrArray* styles, const std::vector<const char*>& categories) {
  const std::string path = MakeTempDir("doc") + "/" + name;
  ATREE model;
  model.AddDirData(std::make_unique<CDirData>("top"));
  // Styles go into the model only when given. SetSaveInDocument(1) matters because without it the
  // table writes no lines, as the header-lines test shows for WriteLines.
  if (styles) {
    model.EditShoStr() = *styles;
    model.EditShoStr().SetSaveInDocument(1);
  }
  for (const char* name : categories) {
    CTreeCategory category;
    category.Name = name;
    model.EditProperties().GetCategories().Add(category);
  }
  // EXPECT rather than ASSERT, so the path is still returned after a failed write and the caller's
  // own checks report what went wrong.
  EXPECT_TRUE(KvnFile::Write(model, path.c_str())) << path;
  return path;
}

TEST(ShoStyleFile, MissingFileGivesTheTenDefaultStyles) {
  // A null path and a path that does not exist both fall back to the ten default styles. Level 10
  // lies past them, so it formats to an empty string.
  for (const char* path : {static_cast<const char*>(nullptr), "/nonexistent/KvnSho.dat"}) {
    CShoStrArray table;
    EXPECT_EQ(table.Load(path), 10);
    EXPECT_EQ(Format(table, 0, {1}), "Ⅰ.");
    EXPECT_EQ(Format(table, 2, {1, 1, 2}), "B.");
    EXPECT_EQ(Format(table, 3, {1, 1, 1, 4}), "(4)");
    EXPECT_EQ(Format(table, 6, {1, 1, 1, 1, 1, 1, 3}), "(③)");
    EXPECT_EQ(Format(table, 9, {1, 1, 1, 1, 1, 1, 1, 1, 1, 2}), "Ⅱ.");
    EXPECT_EQ(Format(table, 10, {}), "");
  }
}

TEST(ShoStyleFile, ReadsAStyleFile) {
  CShoStrArray table;
  ASSERT_EQ(table.Load(FixturePath("treeview/KvnSho.dat").c_str()), 4);
  EXPECT_EQ(Format(table, 0, {3}), " Ⅲ.");  // quotes kept the blank
  EXPECT_EQ(Format(table, 1, {1, 2}), "第二章 ");
  EXPECT_EQ(Format(table, 2, {1, 2, 5}), "い");
  EXPECT_EQ(Format(table, 3, {1, 2, 3, 4}), "(1-2-3-4)");  // after text from the defaults
}

TEST(ShoStyleFile, SaveAndLoadKeepEveryStyle) {
  const std::string path = MakeTempDir("sho") + "/KvnSho.dat";
  CShoStrArray table;
  // Three styles: a blank before-string that needs quotes when saved, a style numbered 12 that
  // carries its own string, and a before-string holding quote marks that must come back unchanged.
  // The string given to the third is never written, as the Custom02 check shows.
  table.Add(" ", 0, " .", "");
  table.Add("", 12, "", "a\x01\x01" "c\x01");
  table.Add("\"q\"", 5, "", "unused\x01");
  ASSERT_TRUE(table.Save(path.c_str()));
  const std::string bytes = ReadBytes(path);
  // MenuNo holds the count. Str100 and Str200 hold style 0's before and after strings, each quoted
  // so the blank survives.
  EXPECT_NE(bytes.find("[ShoStr]\r\nMenuNo=3\r\nStr100=\" \"\r\nStr200=\" .\"\r\nSho00=0\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Custom01=\"a\x01\x01" "c\x01\"\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("Custom02"), std::string::npos);  // only custom styles carry strings

  CShoStrArray read;
  ASSERT_EQ(read.Load(path.c_str()), 3);
  EXPECT_EQ(read.GetMae(0), " ");
  EXPECT_EQ(read.GetAto(0), " .");
  EXPECT_EQ(read.GetCustomText(1), "a\x01\x01" "c\x01");
  EXPECT_EQ(read.GetMae(2), "\"q\"");
  EXPECT_EQ(read.GetNo(2), 5);
}

TEST(ShoStyleFile, CountsOutsideTheTableAreBounded) {
  const std::string dir = MakeTempDir("shocount");
  WriteBytes(dir + "/neg.dat", "[ShoStr]\r\nMenuNo=-4\r\n");
  WriteBytes(dir + "/big.dat", "[ShoStr]\r\nMenuNo=900\r\n");
  CShoStrArray table;
  // A negative MenuNo loads as 0 and 900 as MaxStyles. Level 9 still formats as "Ⅰ.", so the
  // default styles stay in place whatever count is read.
  EXPECT_EQ(table.Load((dir + "/neg.dat").c_str()), 0);
  EXPECT_EQ(table.Load((dir + "/big.dat").c_str()), CShoStrArray::MaxStyles);
  EXPECT_EQ(Format(table, 9, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), "Ⅰ.");
  EXPECT_EQ(Format(table, 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5}), "");  // no style beyond the defaults
}

TEST(ShoStyleFile, ImportsTheStylesOfAnOutlineDocument) {
  CShoStrArray stored;
  stored.Add("<", 6, ">", "");
  stored.Add("", 12, "", "x\x01");
  const std::string path = WriteDocument("styles.KVN", &stored, {});
  CShoStrArray table;
  table.Add("a", 0, "", "");
  table.Add("b", 0, "", "");
  table.Add("c", 0, "", "");
  // Import sets the count to the document's two styles and overwrites only those two entries.
  // Entry 2 keeps "c" from before, so level 2 with counter 1 formats as "c1".
  ASSERT_TRUE(table.Import(path.c_str()));
  ASSERT_EQ(table.GetCount(), 2);
  EXPECT_EQ(Format(table, 0, {3}), "<三>");
  EXPECT_EQ(Format(table, 1, {1, 1}), "x");
  EXPECT_EQ(Format(table, 2, {1, 1, 1}), "c1");  // past the count: the entry kept from before
}

TEST(ShoStyleFile, OutlineDocumentThatCannotBeReadLeavesTheTable) {
  CShoStrArray table;
  table.Add("x", 0, "", "");
  // A document that cannot be opened gives a false FileResult carrying the message text, and the
  // table keeps its one entry unchanged.
  const FileResult refused = table.Import("/nonexistent/doc.kvn");
  EXPECT_FALSE(refused);
  EXPECT_EQ(model_test::Texts(refused), std::vector<std::string>{"ファイルが開けません"});
  EXPECT_EQ(table.GetCount(), 1);
  EXPECT_EQ(table.GetMae(0), "x");
}

// Names a settings file for the application's profile while it lives.
struct SettingsFile {
  // path is declared before app, so it is built first and app receives the full path. The bytes
  // are written only after app exists.
  explicit SettingsFile(const std::string& bytes) : path(MakeTempDir("settings") + "/kesta32.conf"), app(path) {
    WriteBytes(path, bytes);
  }
  std::string path;
  kesta_test::ScopedSettingsFile app;
};

TEST(SettingsFile, StylesAndWrapStringsLiveInTheSettingsFile) {
  {
    // One style numbered 11 with a blank after-string, so counter 7 at level 0 formats as "7 ".
    // The ShowStr "." becomes the separator at level 1, and CategoryStrBefore makes the category
    // display name begin with "<".
    const SettingsFile settings(
        "[Text]\r\nShowStr=.\r\n[System]\r\nCategoryStrBefore=<\r\n"
        "[ShoStr]\r\nMenuNo=1\r\nSho00=11\r\nStr200=\" \"\r\n");
    CShoStrArray table;
    EXPECT_EQ(table.Load(), 1);
    EXPECT_EQ(Format(table, 0, {7}), "7 ");
    table.Add("", 11, "", "");
    EXPECT_EQ(Format(table, 1, {7, 2}), "7.2");  // separator from the settings
    ASSERT_TRUE(table.Save());

    CCategoryArray list;
    CTreeCategory category;
    category.Name = "A";
    list.Add(category);
    EXPECT_EQ(list.GetDisplayName(1), "<A】");
    list.SetAfter(">");
    ASSERT_TRUE(list.SaveWrapStrings());

    // A fresh table and a fresh category list read back the two styles and the ">" written above.
    // This shows Save and SaveWrapStrings reached the settings file.
    CShoStrArray again;
    EXPECT_EQ(again.Load(), 2);
    EXPECT_EQ(again.GetAto(0), " ");
    const CCategoryArray other;
    EXPECT_EQ(other.GetAfter(), ">");
  }
  // Without a settings file: the defaults, and nothing can be written.
  CShoStrArray table;
  // Here the SettingsFile has gone out of scope, so loading falls back to the ten defaults with
  // "-" as separator, and both saves fail.
  EXPECT_EQ(table.Load(), 10);
  EXPECT_EQ(table.GetSeparator(), "-");
  EXPECT_FALSE(table.Save());
  EXPECT_FALSE(CCategoryArray().SaveWrapStrings());
}

TEST(HeaderLinesFile, WrittenInTextModeWithCrLf) {
  const std::string path = MakeTempDir("lines") + "/header.txt";
  CShoStrArray table;
  table.Add("", 0, ".", "");
  CCategoryArray list;
  CTreeCategory category;
  category.Name = "A";
  list.Add(category);
  {
    CTextFile file(path.c_str(), "wt");
    table.WriteLines(file);  // not stored in the document: nothing
    list.WriteLines(file);
    table.SetSaveInDocument(1);
    table.WriteLines(file);
    file.Close();
  }
  // Only one category block and one style block appear, because the first WriteLines ran before
  // SetSaveInDocument(1) and wrote nothing.
  EXPECT_EQ(ReadBytes(path),
            "CategoryName=A\r\nCategoryMemo=\r\n"
            "ShoStrCount=1\r\nShoStrMae0=\r\nShoStrAto0=.\r\nShoStrNo0=0\r\n");
}

TEST(CategoryFile, SaveAndLoadRoundTrip) {
  const std::string path = MakeTempDir("cat") + "/KvnCategory.dat";
  CCategoryArray list;
  CTreeCategory category;
  category.Name = "仕事";
  category.Memo = "memo=1";
  category.Color = 255;
  list.Add(category);
  // The second category reuses the first's memo but has a 5000-byte name and a colour of -1.
  category.Name = std::string(5000, 'n');
  category.Color = -1;
  list.Add(category);
  ASSERT_TRUE(list.Save(path.c_str()));
  const std::string first = "CategoryName=仕事\r\nCategoryMemo=memo=1\r\nCategoryColor=255\r\n";
  EXPECT_EQ(ReadBytes(path).substr(0, first.size()), first);

  CCategoryArray read;
  // The before-string is set ahead of Load and kept through it, so display name 1 opens with "["
  // rather than a default.
  read.SetBefore("[");
  ASSERT_TRUE(read.Load(path.c_str()));
  EXPECT_EQ(read.GetLinesText(), list.GetLinesText());  // the long line stays one category
  EXPECT_EQ(read.GetDisplayName(1), "[仕事】");
}

TEST(CategoryFile, ImportsTheCategoriesOfAnOutlineDocument) {
  const std::string with = WriteDocument("with.kvn", nullptr, {"A", "B"});
  const std::string without = WriteDocument("without.kvn", nullptr, {});
  CCategoryArray list;
  // Load also accepts an outline document and takes its categories. Index 2 names the second of
  // them, "B".
  ASSERT_TRUE(list.Load(with.c_str()));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetName(2), "B");

  // A document with no categories reports that and leaves the two categories already loaded.
  EXPECT_EQ(model_test::Texts(list.Load(without.c_str())), std::vector<std::string>{"ファイルにカテゴリ設定がありません"});
  EXPECT_EQ(list.GetCount(), 2);
}

TEST(CategoryFile, FilesWithoutCategoriesOrUnreadableLeaveTheList) {
  const std::string dir = MakeTempDir("catbad");
  // Lines with no equals sign, an unknown key and a memo with no name before it. None of these
  // makes a category.
  WriteBytes(dir + "/none.dat", "no equals sign\r\nHeader=x\r\nCategoryMemo=orphan\r\n");
  CCategoryArray list;
  CTreeCategory keep;
  keep.Name = "keep";
  list.Add(keep);

  using model_test::Texts;
  EXPECT_EQ(Texts(list.Load((dir + "/none.dat").c_str())), std::vector<std::string>{"ファイルにカテゴリ設定がありません"});
  EXPECT_EQ(Texts(list.Load((dir + "/missing.dat").c_str())),
            std::vector<std::string>{"ファイルのオープンに失敗しました:" + dir + "/missing.dat"});
  EXPECT_EQ(Texts(list.Save((dir + "/no/such/folder.dat").c_str())),
            std::vector<std::string>{"ファイルのオープンに失敗しました:" + dir + "/no/such/folder.dat"});
  // doc.kvn was never written, yet it gets the same message as the refused style import rather
  // than the open-failure message with its path that missing.dat gets.
  EXPECT_EQ(Texts(list.Load((dir + "/doc.kvn").c_str())), std::vector<std::string>{"ファイルが開けません"});
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetName(1), "keep");
}

}  // namespace

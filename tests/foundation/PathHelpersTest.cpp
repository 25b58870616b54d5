#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/PathHelpers.h"
#include "platform/base/PathParts.h"
#include "tests/common/TestSupport.h"

namespace {

TEST(PathHelpers, RelativePathsBetweenFiles) {
  struct Case {
    const char* base;
    const char* target;
    const char* relative;
  } cases[] = {
      {"/a/b/x.kvn", "/a/c/y.txt", "../c/y.txt"},
      {"/a/b/x.kvn", "/a/b/z.txt", "z.txt"},
      // Folders whose names differ in letter case alone are other folders.
      {"/a/b/x.kvn", "/A/B/w.txt", "../../A/B/w.txt"},
      {"/tmp/A/docs/d.kvn", "/tmp/A/Docs/x.txt", "../Docs/x.txt"},
      {"/a/b/x.kvn", "/a/b/c/d/y.txt", "c/d/y.txt"},
      {"/a/b/x.kvn", "/e/y.txt", "../../e/y.txt"},
      // "\" is a byte of a name in a file's path: the document lies in /d, not in /d/memo.
      {"/d/memo\\2026.kvn", "/d/x.png", "x.png"},
      {"/d/memo\\2026.kvn", "/d/memo/x.png", "memo/x.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeRelativePath(c.base, c.target), CString(c.relative)) << c.target;
}

// The two kinds of path, split by the helpers of each kind: a file's path on this machine, where
// "\" is a byte of a name, and a name a document stores, where "\" written on Windows separates.
// A folder and its name make the path again, and a file in the top lies in "/", never in no folder.
TEST(PathHelpers, FilePathsAndStoredNamesSplitEachByItsOwnRule) {
  struct Case {
    const char* path;
    const char* fileFolder;
    const char* folder;
    const char* fileName;
    const char* storedFolder;
    const char* storedName;
  } cases[] = {
      {"/d/memo\\2026.kvn", "/d/", "/d", "memo\\2026.kvn", "/d/memo", "2026.kvn"},
      {"/d/a/b.kvn", "/d/a/", "/d/a", "b.kvn", "/d/a", "b.kvn"},
      {"/memo.kvn", "/", "/", "memo.kvn", "/", "memo.kvn"},
      {"\\memo.kvn", "", "", "\\memo.kvn", "\\", "memo.kvn"},
      {"memo\\x.png", "", "", "memo\\x.png", "memo", "x.png"},
      {"c:\\x\\y.png", "", "", "c:\\x\\y.png", "c:\\x", "y.png"},
      {"/d/a/", "/d/a/", "/d/a", "", "/d/a", ""},
      {"d\\a\\", "", "", "d\\a\\", "d\\a", ""},
      {"/", "/", "/", "", "/", ""},
      {"", "", "", "", "", ""},
      {"doc.kvn", "", "", "doc.kvn", "", "doc.kvn"},
      {"/d/表", "/d/", "/d", "表", "/d", "表"},  // 表 ends in 0x5C: no separator
      {"表\\x.txt", "", "", "表\\x.txt", "表", "x.txt"},
      // A stray lead byte before a byte that cannot be a trail byte stands alone.
      {"d\x81/x.png", "d\x81/", "d\x81", "x.png", "d\x81", "x.png"},
      {"d\x81" "\x81/x.png", "d\x81\x81/", "d\x81\x81", "x.png", "d\x81\x81", "x.png"},
      {"d\x81\\x.png", "", "", "d\x81\\x.png", "", "d\x81\\x.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetFileFolder(c.path), CString(c.fileFolder)) << c.path;
    EXPECT_EQ(GetFolderPart(c.path), CString(c.folder)) << c.path;
    EXPECT_EQ(GetFileNamePart(c.path), CString(c.fileName)) << c.path;
    EXPECT_EQ(GetStoredFolderPart(c.path), CString(c.storedFolder)) << c.path;
    EXPECT_EQ(GetStoredNamePart(c.path), CString(c.storedName)) << c.path;
  }
}

// A name a document holds is found from the document's folder the way every relative path is:
// "../" climbs, a name that climbs above the top or a document without a folder leads nowhere
// rather than somewhere below the program's working folder, and ':' is part of a name, never a
// drive.
TEST(PathHelpers, NamesADocumentHoldsAreFoundFromItsFolder) {
  struct Case {
    const char* document;
    const char* name;
    const char* full;
  } cases[] = {
      {"/home/u/a/b/x.kvn", "../c/y.txt", "/home/u/a/c/y.txt"},
      {"/home/u/a/b/x.kvn", "../../y.txt", "/home/u/y.txt"},
      {"/home/u/a/b/x.kvn", "..\\c\\y.txt", "/home/u/a/c/y.txt"},  // written on Windows
      {"/home/u/a/b/x.kvn", "./c/y.txt", "/home/u/a/b/c/y.txt"},
      {"/home/u/doc.kvn", "x.txt", "/home/u/x.txt"},
      {"/doc.kvn", "x.txt", "/x.txt"},
      {"/a/x.kvn", "../../y.txt", ""},
      {"/a/x.kvn", "..\\..\\y.txt", ""},
      {"", "x.txt", ""},
      {"doc.kvn", "x.txt", ""},
      {"/home/u/doc.kvn", "", ""},
      {"/home/u/doc.kvn", "/etc/x.txt", "/etc/x.txt"},
      {"", "/etc/x.txt", "/etc/x.txt"},
      {"/home/u/notes/doc.kvn", "\\x.txt", "/x.txt"},
      {"/home/u/notes/doc.kvn", "meeting 10:30.kvn", "/home/u/notes/meeting 10:30.kvn"},
      {"/home/u/notes/doc.kvn", "C:\\x.txt", "/home/u/notes/C:/x.txt"},
      {"", "a:b.kvn", ""},
      {"/home/u/notes/doc.kvn", "表\\x.txt", "/home/u/notes/表/x.txt"},  // 表 ends in 0x5C
      {"/home/u/a/b/x.kvn", "./img/p.png", "/home/u/a/b/img/p.png"},
      {"/home/u/a/b/x.kvn", "img/p.png", "/home/u/a/b/img/p.png"},
      {"/home/u/a/b/x.kvn", "x/../y.txt", "/home/u/a/b/x/../y.txt"},
      // The document's own path reads "\" as a byte of its name; the stored name as a separator.
      {"/d/memo\\2026.kvn", "x.png", "/d/x.png"},
      {"/d/memo\\2026.kvn", "memo\\x.png", "/d/memo/x.png"},
      {"/d/memo\\2026.kvn", "..\\x.png", "/x.png"},
      {"/d/memo\\2026.kvn", "..\\..\\x.png", ""},
      {"memo\\2026.kvn", "x.png", ""},
      {"/d/a/", "x.png", "/d/a/x.png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MakeFullPath(c.document, c.name), CString(c.full)) << c.document << " " << c.name;
}

TEST(PathHelpers, FileNamesAndExtensions) {
  EXPECT_EQ(MakeValidFileName("a:b*c/d<e>f?g\\h|i"), CString("a bcdefghi"));
  EXPECT_EQ(MakeValidFileName("表\\ソ|"), CString("表ソ"));  // 表 ends in 0x5C, ソ in 0x5C as well
  EXPECT_EQ(MakeValidFileName("\\表"), CString("表"));
  EXPECT_EQ(ReplaceFileName("/d/a.kvn", "b.txt"), CString("/d/b.txt"));
  EXPECT_EQ(ReplaceFileName("/d/c\\a.kvn", "b.txt"), CString("/d/b.txt"));
  EXPECT_EQ(ReplaceFileName("a.kvn", "b.txt"), CString("b.txt"));
  EXPECT_EQ(IntToString(-42), CString("-42"));
}

// The one cut of a name's extension, whoever asks: the part cuts of a file's path on this machine,
// and the helpers that give them as texts.
TEST(PathHelpers, ExtensionsAreCutFromTheNameAlone) {
  struct Case {
    const char* path;
    const char* extension;  // without its dot
    const char* dotted;     // with it
    const char* without;    // the path without either
    const char* title;      // the name without either
  } cases[] = {
      {"/d/memo.kvn", "kvn", ".kvn", "/d/memo", "memo"},
      {"/d/a.b.txt", "txt", ".txt", "/d/a.b", "a.b"},
      {"memo.kvn", "kvn", ".kvn", "memo", "memo"},
      {"readme", "", "", "readme", "readme"},
      {"/d/readme", "", "", "/d/readme", "readme"},
      // A dot in a folder is the folder's.
      {"/d/v1.2/readme", "", "", "/d/v1.2/readme", "readme"},
      {"/home/u/my.notes/todo", "", "", "/home/u/my.notes/todo", "todo"},
      // A name that begins with its only dot is all extension; one that ends with a dot has an
      // empty one.
      {"/d/.kvn", "kvn", ".kvn", "/d/", ""},
      {"/d/memo.", "", ".", "/d/memo", "memo"},
      {"/d/", "", "", "/d/", ""},
      {"", "", "", "", ""},
      // "\" is a byte of a name on this machine: the file is "c\memo.kvn" in /d.e.
      {"/d.e/c\\memo.kvn", "kvn", ".kvn", "/d.e/c\\memo", "c\\memo"},
      {"/d/a.b\\c", "b\\c", ".b\\c", "/d/a", "a"},
      // 表 and ソ end in the byte 0x5C; a stray lead byte takes no dot.
      {"/d/表.ソ", "ソ", ".ソ", "/d/表", "表"},
      {"/d/\x81.txt", "txt", ".txt", "/d/\x81", "\x81"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathExtensionPart(c.path), c.extension) << c.path;
    EXPECT_EQ(PathDotExtensionPart(c.path), c.dotted) << c.path;
    EXPECT_EQ(PathWithoutExtension(c.path), c.without) << c.path;
    EXPECT_EQ(GetFileExt(c.path), CString(c.extension)) << c.path;
    EXPECT_EQ(GetPathWithoutExt(c.path), CString(c.without)) << c.path;
    EXPECT_EQ(GetFileTitlePart(c.path), CString(c.title)) << c.path;
  }
  // A stored name is cut to its name first, where "\" separates too, but not the trail byte 0x5C.
  struct Stored {
    const char* name;
    const char* dotted;
  } stored[] = {
      {"img\\x.png", ".png"},
      {"img.d\\x", ""},
      {"C:\\notes.d\\表", ""},
      {"C:\\notes\\表.PNG", ".PNG"},
      {"表.d/x", ""},
  };
  for (const Stored& s : stored) EXPECT_EQ(PathDotExtensionPart(GetStoredNamePart(s.name).str()), s.dotted) << s.name;
}

TEST(PathHelpers, CreateDirectoryTreeMakesMissingParents) {
  const std::string root = kesta_test::MakeTempDir("tree");
  const std::string deep = root + "/x/y/z";
  EXPECT_TRUE(CreateDirectoryTree(deep.c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(deep));
  EXPECT_FALSE(CreateDirectoryTree(deep.c_str()));  // already there: reported as not made
  EXPECT_FALSE(CreateDirectoryTree("q/r"));  // too short to climb to a parent
  EXPECT_FALSE(std::filesystem::exists("q"));
}

TEST(PathHelpers, PlacesComeFromThePlatform) {
  const std::string config = std::getenv("XDG_CONFIG_HOME");
  EXPECT_EQ(GetAppDataPath(), CString(config.c_str()));
  EXPECT_EQ(GetAppDataPath("Pelko"), CString((config + "/Pelko").c_str()));
  const CString file = GetAppDataPath("Pelko", "Kestavon", "kesta32.conf");
  EXPECT_EQ(file, CString((config + "/Pelko/Kestavon/kesta32.conf").c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(config + "/Pelko/Kestavon"));
  EXPECT_EQ(GetTempDir().Right(1), CString("/"));
  EXPECT_EQ(GetModuleDirFile("a.txt"), GetModuleDir() + "/a.txt");
  EXPECT_EQ(GetCurrentDir(), CString(std::filesystem::current_path().c_str()));
  PumpWaitingMessages();
}

TEST(PathHelpers, StrBufferGrowsAndKeepsTheText) {
  CStrBuffer buffer;
  EXPECT_STREQ(buffer.GetData(), "");
  std::string expected;
  for (int i = 0; i < 50; ++i) {
    const std::string piece(static_cast<size_t>(i * 7 % 300), static_cast<char>('a' + i % 26));
    buffer.Append(piece.c_str());
    expected += piece;
  }
  EXPECT_EQ(std::string(buffer.GetData()), expected);
  CStrBuffer small(0);
  small.Append("x");
  small.Append("");
  EXPECT_STREQ(small.GetData(), "x");
}

}  // namespace

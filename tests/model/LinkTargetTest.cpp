// What a link that is no tree link opens: an address as it is, any other link one path whole
// against the folder of the file that holds it, never a text a program reads as an option.
#include <gtest/gtest.h>

#include "model/LinkTarget.h"

TEST(LinkTarget, AddressesStayAndEveryOtherLinkIsAWholePathThatReadsAsNoOption) {
  struct Case {
    const char* link;
    const char* base;
    const char* target;
  } cases[] = {
      {"http://a.b/c", "/d/doc.kvn", "http://a.b/c"},
      {"mailto:a@b.c", "/d/doc.kvn", "mailto:a@b.c"},
      {"file:///x/y.txt", "", "file:///x/y.txt"},
      // A relative "file:///" address lies beside the document as a bare name does.
      {"file:///./f.txt", "/d/doc.kvn", "file:///d/f.txt"},
      {"file:///.\\f.txt", "/d/doc.kvn", "file:///d/f.txt"},
      {"file:///../f.txt", "/d/e/doc.kvn", "file:///d/f.txt"},
      {"file:///..\\f.txt", "/d/e/doc.kvn", "file:///d/f.txt"},
      {"/abs/f.txt", "", "/abs/f.txt"},
      {"\\w\\f.txt", "", "/w/f.txt"},
      {"sub/f.txt", "/d/doc.kvn", "/d/sub/f.txt"},
      {"sub\\f.txt", "/d/doc.kvn", "/d/sub/f.txt"},
      {"./f.txt", "/d/doc.kvn", "/d/f.txt"},
      {"../f.txt", "/d/e/doc.kvn", "/d/f.txt"},
      {"f.txt", "/doc.kvn", "/f.txt"},
      // A drive letter names nothing here: the link is a name in the document's folder.
      {"C:\\w\\f.txt", "/d/doc.kvn", "/d/C:/w/f.txt"},
      // Texts an editor would take for a command or an option are files in the folder.
      {"+:!touch PWNED", "/d/doc.kvn", "/d/+:!touch PWNED"},
      {"-c:!touch x", "/d/doc.kvn", "/d/-c:!touch x"},
      {"--eval=(shell-command \"touch x:y\")", "/d/doc.kvn", "/d/--eval=(shell-command \"touch x:y\")"},
      {"+x://y", "/d/doc.kvn", "/d/+x://y"},
      // A folder given relative to the working folder keeps them from the front too.
      {"-x", "-n/hit.kvn", "./-n/-x"},
      // Nothing to resolve against: no path at all.
      {"sub/f.txt", "", ""},
      {"file:///./f.txt", "", ""},
      // Above the top folder: no file.
      {"../../f.txt", "/d/doc.kvn", ""},
      {"..\\..\\f.txt", "/d/doc.kvn", ""},
      {"file:///../../f.txt", "/d/doc.kvn", ""},
      {"+:!touch PWNED", "doc.kvn", ""},
      {"", "/d/doc.kvn", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveLinkTarget(c.link, c.base), CString(c.target)) << c.link;

  // A name with ':' lies beside the document, as the tree links' file parts do.
  EXPECT_EQ(ResolveLinkTarget("meeting 10:30.txt", "/home/u/notes/doc.kvn"), CString("/home/u/notes/meeting 10:30.txt"));

  // Why none came back: the unsaved document is to be saved; a saved one's link climbs too far.
  EXPECT_EQ(CString(UnresolvedLinkMessage("")), CString("リンクが相対パスです。ファイルを保存してください"));
  EXPECT_EQ(CString(UnresolvedLinkMessage("/d/doc.kvn")), CString("相対パスが誤っています"));

  EXPECT_EQ(AsPathArgument("-x"), CString("./-x"));
  EXPECT_EQ(AsPathArgument("+12"), CString("./+12"));
  EXPECT_EQ(AsPathArgument("/d/-x"), CString("/d/-x"));
  EXPECT_EQ(AsPathArgument(""), CString(""));
}

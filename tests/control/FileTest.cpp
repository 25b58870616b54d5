#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "tests/control/TestEdit.h"
#include "tests/common/TestSupport.h"
#include "control/KanjiCodes.h"
#include "platform/base/CodePage.h"

using kesta_test::MakeTempDir;
using kesta_test::ReadBytes;
using kesta_test::WriteBytes;

namespace {

std::string Load(TestEdit& edit, const std::string& bytes, int kanjiRead = 3) {
  const std::string path = MakeTempDir("load") + "/in.txt";
  WriteBytes(path, bytes);
  edit.Settings().KanjiRead = kanjiRead;
  EXPECT_EQ(edit.B().LoadFile(path.c_str()), WRILA_OK);
  return path;
}

}  // namespace

TEST(TextFile, LineEndsLoadAsKindsAndSaveBackIdentically) {
  TestEdit edit;
  const std::string bytes = "a\rb\nc\r\n";
  const std::string path = Load(edit, bytes);
  ASSERT_EQ(edit.B().GetLineCount(), 4);
  EXPECT_EQ(edit.B().GetLine(0)->GetKind(), 1);
  EXPECT_EQ(edit.B().GetLine(1)->GetKind(), 2);
  EXPECT_EQ(edit.B().GetLine(2)->GetKind(), 0);
  EXPECT_EQ(edit.B().GetLineLength(3), 0);
  EXPECT_FALSE(edit.B().IsModified());
  EXPECT_EQ(edit.B().GetLoadedKanjiCode(), 3);  // ASCII only: undecided
  const std::string out = MakeTempDir("save") + "/out.txt";
  edit.Settings().KanjiWrite = 3;
  ASSERT_EQ(edit.B().SaveFile(out.c_str()), WRILA_OK);
  EXPECT_EQ(ReadBytes(out), bytes);

  // SaveCrLf 2 turns every line end into CR, in memory too.
  edit.Settings().SaveCrLf = 2;
  ASSERT_EQ(edit.B().SaveFile(out.c_str()), WRILA_OK);
  EXPECT_EQ(ReadBytes(out), "a\rb\rc\r");
  EXPECT_EQ(edit.Text(), "a\rb\rc\r");
  EXPECT_EQ(std::filesystem::directory_iterator(std::filesystem::path(out).parent_path())->path(), out);
}

TEST(TextFile, OnlySaveCrLfOneToThreeNameALineEnd) {
  // The value is stored as the host put it; any other keeps each line's own end, as 0 does.
  const struct {
    short saveCrLf;
    const char* saved;
  } cases[] = {{0, "a\rb\nc\r\n"}, {1, "a\r\nb\r\nc\r\n"}, {2, "a\rb\rc\r"}, {3, "a\nb\nc\n"},
               {-1, "a\rb\nc\r\n"}, {4, "a\rb\nc\r\n"}, {-32768, "a\rb\nc\r\n"}};
  for (const auto& c : cases) {
    TestEdit edit;
    Load(edit, "a\rb\nc\r\n");
    const std::string out = MakeTempDir("crlf") + "/out.txt";
    edit.Settings().KanjiWrite = 3;
    edit.Settings().SaveCrLf = c.saveCrLf;
    ASSERT_EQ(edit.B().SaveFile(out.c_str()), WRILA_OK);
    EXPECT_EQ(ReadBytes(out), c.saved) << c.saveCrLf;
    EXPECT_EQ(edit.Text(), c.saved) << c.saveCrLf;
  }
}

TEST(TextFile, EucIsDetectedAndRecorded) {
  TestEdit edit;
  const std::string sjis = "漢字かなｶﾅ\r\nabc";
  Load(edit, SJIStoEUC(sjis));
  EXPECT_EQ(edit.Text(), sjis);
  EXPECT_EQ(edit.B().GetLoadedKanjiCode(), 2);

  // Early lines that look like EUC, then Shift JIS: read again as Shift JIS.
  TestEdit mixed;
  const std::string text = std::string("\xE9\xA1\r\n") + "表示";  // E9 A1 is a valid pair either way
  Load(mixed, text);
  EXPECT_EQ(mixed.Text(), text);
  EXPECT_EQ(mixed.B().GetLoadedKanjiCode(), 0);
}

TEST(TextFile, JisLineRoundTripsByteExact) {
  TestEdit edit;
  const std::string jis = "\x1B$B4A;z\x1B(B\r\nx\x1B$B$+\x1B(B\x0E\x31\x0F";
  const std::string path = Load(edit, jis);
  EXPECT_EQ(edit.Text(), "漢字\r\nxかｱ");
  EXPECT_EQ(edit.B().GetLoadedKanjiCode(), 1);
  edit.Settings().KanjiWrite = 1;
  ASSERT_EQ(edit.B().SaveFile(path.c_str()), WRILA_OK);
  EXPECT_EQ(ReadBytes(path), jis);

  TestEdit forced;
  Load(forced, "\x1B$B4A\x1B(B", 1);
  EXPECT_EQ(forced.Text(), "漢");
}

TEST(TextFile, JisOutputIsNeverCut) {
  // Switching on every character makes the output more than twice the input.
  std::string line;
  for (int i = 0; i < 500; ++i) line += "a漢";
  CCustomizeInfo settings;
  settings.Reset();
  const std::string jis = SJIStoJIS(settings, line);
  EXPECT_EQ(jis.size(), 500u * 9);
  EXPECT_EQ(JIStoSJIS(jis), line);
  EXPECT_EQ(EUCtoSJIS(SJIStoEUC(line + "ｱ")), line + "ｱ");
}

// The one writer of EUC and JIS: a byte that is no character goes as it is where eight bits carry
// it, so reading the file gives it back, byte after it included; seven-bit JIS writes '?' for it,
// never the character its low bits would make.
TEST(TextFile, EucAndJisWriteEveryByteOneWay) {
  struct Case {
    std::string sjis, euc, jis8, jis7;
  };
  const Case cases[] = {
      {"a\x81\tb", "a\x81\tb", "a\x81\tb", "a?\tb"},                 // a stray lead byte before a tab
      {"x\xE0\ty", "x\xE0\ty", "x\xE0\ty", "x?\ty"},                 // one EUC would pair with the tab
      {"\xFC", "\xFC", "\xFC", "?"},                                 // not '|'
      {"\x80\xA0\xFD", "\x80\xA0\xFD", "\x80\xA0\xFD", "???"},        // bytes that are no character
      {"漢a", "\xB4\xC1" "a", "\x1B$B4A\x1B(Ba", "\x1B$B4A\x1B(Ba"},  // ordinary text
      {"\xB1", "\x8E\xB1", "\xB1", "\x0E\x31\x0F"},                  // half-width katakana
      {"漢\x81\r\n", "\xB4\xC1\x81\r\n", "\x1B$B4A\x1B(B\x81\r\n", "\x1B$B4A\x1B(B?\r\n"},
  };
  // A character JIS X 0208 lacks is a '?' the reader sees, never left out; so is a byte that the
  // EUC reader would take with the first byte after it as one character, which stays whole.
  const Case noJisForm[] = {
      {"漢\xF0\x40", "\xB4\xC1?", "\x1B$B4A\x1B(B?", "\x1B$B4A\x1B(B?"},  // the user area, after kanji
      {"x\xFD\x88\x9F" "y", "x?\xB0\xA1" "y", "x\xFD\x1B$B0!\x1B(By", "x?\x1B$B0!\x1B(By"},  // before 亜
      {"\xE0\xFD\xFE", "??\xFE", "\xE0\xFD\xFE", "???"},  // each before the next
  };
  CCustomizeInfo settings;
  settings.Reset();
  settings.KanjiInChar = settings.KanjiOutChar = 'B';
  for (const Case& c : cases) {
    EXPECT_EQ(SJIStoEUC(c.sjis), c.euc) << c.sjis;
    EXPECT_EQ(EUCtoSJIS(c.euc), c.sjis) << c.sjis;
    settings.SevenBitKanji = 0;
    EXPECT_EQ(SJIStoJIS(settings, c.sjis), c.jis8) << c.sjis;
    EXPECT_EQ(JIStoSJIS(c.jis8), c.sjis) << c.sjis;
    settings.SevenBitKanji = 1;
    EXPECT_EQ(SJIStoJIS(settings, c.sjis), c.jis7) << c.sjis;
  }
  for (const Case& c : noJisForm) {
    EXPECT_EQ(SJIStoEUC(c.sjis), c.euc) << c.sjis;
    settings.SevenBitKanji = 0;
    EXPECT_EQ(SJIStoJIS(settings, c.sjis), c.jis8) << c.sjis;
    settings.SevenBitKanji = 1;
    EXPECT_EQ(SJIStoJIS(settings, c.sjis), c.jis7) << c.sjis;
  }
  // An IBM extension goes as its twin of JIS X 0208's rows as the code page reads them, and reads
  // back as that twin: ⅰ, ￢, 﨑, 髙.
  const std::array<std::string, 4> ibm[] = {{"\xFA\x40", "\xEE\xEF", "\xFC\xF1", "|q"},
                                             {"\xFA\x54", "\x81\xCA", "\xA2\xCC", "\"L"},
                                             {"\xFA\xB1", "\xED\x95", "\xF9\xF5", "yu"},
                                             {"\xFB\xFC", "\xEE\xE0", "\xFC\xE2", "|b"}};
  for (const auto& [sjis, twin, euc, jis] : ibm) {
    EXPECT_EQ(SJIStoEUC("a" + sjis), "a" + euc) << twin;
    EXPECT_EQ(EUCtoSJIS(euc), twin);
    settings.SevenBitKanji = 0;
    EXPECT_EQ(SJIStoJIS(settings, sjis), "\x1B$B" + jis + "\x1B(B") << twin;
    EXPECT_EQ(SJIStoJIS(settings, twin), "\x1B$B" + jis + "\x1B(B") << twin;
  }
  // A tab inside kanji mode, as another writer may leave it, stays a tab beside its characters.
  EXPECT_EQ(JIStoSJIS("\x1B$B4A\t;z\x1B(B"), "\x8A\xBF\t\x8E\x9A");
  int code = 3;
  std::string out;
  AutoToSJIS(out, "\x1B$B4A\t;z\x1B(B", code);
  EXPECT_EQ(out, "\x8A\xBF\t\x8E\x9A");
}

TEST(TextFile, FailedLoadKeepsTheText) {
  TestEdit edit;
  edit.B().SetText("keep me");
  const std::string folder = MakeTempDir("unreadable");
  EXPECT_EQ(edit.B().LoadFile(folder.c_str()), WRILA_E_OUTOFMEMORY);  // a folder cannot be read
  EXPECT_EQ(edit.Text(), "keep me");
  EXPECT_EQ(edit.B().LoadFile((folder + "/missing.txt").c_str()), WRILA_E_FILENOTFOUND);
  EXPECT_EQ(edit.Text(), "keep me");
  // A FIFO would hold the read for ever: it is refused at once.
  kesta_test::MakeFifo(folder + "/pipe.txt");
  EXPECT_TRUE(kesta_test::EndsAtOnce([&] {
    if (edit.B().LoadFile((folder + "/pipe.txt").c_str()) == WRILA_OK || edit.Text() != "keep me") _exit(1);
  }));
}

TEST(TextFile, NulTabsAndSaveOptions) {
  TestEdit edit;
  const std::string path = Load(edit, std::string("a\0b\tc", 5));
  EXPECT_EQ(edit.Text(), "a b\tc");
  edit.Settings().SaveTabToSpace = 1;
  ASSERT_EQ(edit.B().SaveFile(path.c_str()), WRILA_OK);
  EXPECT_EQ(ReadBytes(path), "a b     c");

  edit.B().SetText("");
  edit.Settings().DeleteEmpty = 1;
  ASSERT_EQ(edit.B().SaveFile(path.c_str()), WRILA_OK);
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(edit.B().SaveFile(path.c_str()), WRILA_OK);
  EXPECT_FALSE(std::filesystem::exists(path));

  // A FIFO is neither written over nor removed for the empty text.
  const std::string pipe = path + ".pipe";
  kesta_test::MakeFifo(pipe);
  EXPECT_EQ(edit.B().SaveFile(pipe.c_str()), WRILA_E_PATHACCESS);
  edit.Settings().DeleteEmpty = 0;
  EXPECT_EQ(edit.B().SaveFile(pipe.c_str()), WRILA_E_PATHACCESS);
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));

  edit.m_readOnly = true;
  EXPECT_EQ(edit.B().SaveFile(path.c_str()), WRILA_E_READONLY);
  edit.m_readOnly = false;
  edit.B().SetText("x");
  EXPECT_EQ(edit.B().SaveFile("/nonexistent-folder/x.txt"), WRILA_E_PATHACCESS);
}

TEST(TextFile, SaveMarksRecordsModified) {
  TestEdit edit;
  const std::string path = Load(edit, "ab");
  edit.B().InsertChar(POINT{2, 0}, 'c', -1);
  ASSERT_EQ(edit.B().SaveFile(path.c_str()), WRILA_OK);
  EXPECT_FALSE(edit.B().IsModified());
  edit.B().InsertChar(POINT{3, 0}, 'd', -1);
  edit.B().UndoRedo(false, POINT{});
  EXPECT_FALSE(edit.B().IsModified());
  edit.B().UndoRedo(false, POINT{});
  EXPECT_TRUE(edit.B().IsModified());
}

// How the exports' text reaches the disk: line ends mended across the pieces a writer is given,
// and pages converted whole.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "convert/ExportWriter.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "tests/common/TestSupport.h"

namespace {

// Line ends mended a byte at a time, as the rule reads: a CR waits for what follows it, and
// vanishes when that is an LF; every LF is written as CR LF.
std::string MendByteByByte(const std::vector<std::string_view>& pieces) {
  std::string out;
  size_t pendingCr = 0;
  for (const std::string_view piece : pieces) {
    for (const char ch : piece) {
      if (ch == '\r') {
        ++pendingCr;
      } else if (ch == '\n') {
        pendingCr = 0;
        out += "\r\n";
      } else {
        out.append(pendingCr, '\r');
        pendingCr = 0;
        out += ch;
      }
    }
  }
  out.append(pendingCr, '\r');
  return out;
}

// Texts with every kind of line end, where cuts fall beside and between their CRs and LFs.
const char* const kLineEndTexts[] = {
    "",           "a",           "\r",         "\n",         "\r\n",
    "\r\r\n",     "a\rb",        "a\r",        "\n\n",       "x\r\r",
    "表\r\nア\r", "\r\ra\r\n\r", "a\r\r\rb\n", "\r\n\r\n\r", "行1\n行2\r\n\r\n行3",
    // Lines longer than the sixteen bytes the mender takes at a time.
    "0123456789abcdefghij\r\n0123456789abcdef\r\r\n01234567890123456789\n\r",
    "\r0123456789abcdefghijklmnop\r0123456789abcdefgh\n本文の行です本文の行です\r\n",
    // Proper line ends for a long way, then one to mend.
    "0123456789abcde\r\n0123456789abcd\r\n0123456789abcdefghijklmnopqrstuvwxyz\r\n0123\n456\r"};

// The limit on the size of files holds for one test only, whatever it ends with.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    oldSignal = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldSignal);
  }
  struct rlimit saved {};
  void (*oldSignal)(int) = nullptr;
};

// Each text of the table cut into three pieces every way, empty pieces included: what join makes of
// the pieces against the rule read a byte at a time.
template <typename Join>
void ExpectEveryCutMendedByTheRule(Join join) {
  for (const std::string_view text : kLineEndTexts) {
    for (size_t i = 0; i <= text.size(); ++i) {
      for (size_t j = i; j <= text.size(); ++j) {
        const std::vector<std::string_view> pieces = {text.substr(0, i), text.substr(i, j - i), text.substr(j)};
        ASSERT_EQ(join(pieces), MendByteByByte(pieces)) << text << " " << i << " " << j;
      }
    }
  }
}

TEST(ExportWriter, LineEndsAreMendedAlikeWhereverTheTextIsCut) {
  ExpectEveryCutMendedByTheRule([](const std::vector<std::string_view>& pieces) {
    std::string out;
    CLineEndMender mender;
    for (const std::string_view piece : pieces) mender.Append(out, piece);
    mender.Finish(out);
    return out;
  });
}

// Pieces made ready apart, each by a mender of its own, and put together in order give what one
// mender gives for the whole text: a CR that ends a piece waits for the next, and vanishes when that
// starts with a line end, also after a piece of CRs alone or an empty one.
TEST(ExportWriter, PiecesMadeApartJoinAsTheWholeTextIsMended) {
  ExpectEveryCutMendedByTheRule([](const std::vector<std::string_view>& parts) {
    std::string out;
    CLineEndMender joined;
    CDiskPiece piece;
    for (const std::string_view part : parts) {
      piece.GetText().assign(part);
      piece.MakeReady(true, false);
      out.append(joined.MeetPiece(piece), '\r');
      out += piece.GetBytes();
    }
    joined.Finish(out);
    return out;
  });
  // Converted after they are mended; pieces left as given are written as they are.
  CDiskPiece piece;
  piece.GetText() = "表\nア\r";
  piece.MakeReady(true, true);
  EXPECT_EQ(piece.GetBytes(), CP932ToUTF8("表\r\nア"));
  piece.MakeReady(false, false);
  EXPECT_EQ(piece.GetBytes(), "表\nア\r");
}

// A piece used again is empty, whatever it was made ready as (mended, converted, a CR waiting at
// its end): it meets the next text as a new piece does, in the rooms it had, unless they pass what
// it may keep.
TEST(ExportWriter, APieceUsedAgainStartsAsANewOne) {
  for (const bool utf8 : {false, true}) {
    CDiskPiece piece;
    piece.GetText() = std::string(10000, 'x') + "表\n\r";
    piece.MakeReady(true, utf8);
    const size_t rooms = piece.GetRoomBytes();
    piece.Reuse();
    EXPECT_TRUE(piece.GetText().empty());
    EXPECT_TRUE(piece.GetBytes().empty());
    EXPECT_EQ(piece.GetRoomBytes(), rooms);
    CLineEndMender mender;
    EXPECT_EQ(mender.MeetPiece(piece), 0u);
    piece.GetText() = "\nア";
    piece.MakeReady(true, false);
    EXPECT_EQ(piece.GetBytes(), "\r\nア");
    piece.Reuse(rooms / 2);
    EXPECT_LT(piece.GetRoomBytes(), 100u);
  }
}

// Pieces go out after the text given before them and before the text given after, written on
// another thread; one the disk does not take fails the export once, on the export's thread, and the
// file that stood at the path stays.
TEST(ExportWriter, PiecesAreWrittenInTurnBetweenTheTextsGivenAroundThem) {
  const std::string path = kesta_test::MakeTempDir("writer") + "/out.txt";
  {
    CExportWriter file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_TRUE(file.Write("head\r"));
    ASSERT_TRUE(file.BeginPieces());
    std::thread([&] {
      CDiskPiece piece;
      for (const char* part : {"\nA\r", "\r", "B\n", "C\r"}) {
        piece.GetText() = part;
        piece.MakeReady(file.MendsLineEnds(), file.IsUtf8());
        EXPECT_TRUE(file.WritePiece(piece));
      }
    }).join();
    EXPECT_TRUE(file.EndPieces());
    EXPECT_TRUE(file.Write("\ntail"));
    EXPECT_TRUE(file.Close());
  }
  EXPECT_EQ(kesta_test::ReadBytes(path), MendByteByByte({"head\r", "\nA\r", "\r", "B\n", "C\r", "\ntail"}));
  // Small pieces written together meet each other as pieces written one by one do.
  {
    CExportWriter file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_TRUE(file.Write("head\r"));
    ASSERT_TRUE(file.BeginPieces());
    std::vector<CDiskPiece> pieces(4);
    const char* parts[] = {"\nA\r", "\r", "B\n", "C\r"};
    for (size_t k = 0; k < pieces.size(); ++k) {
      pieces[k].GetText() = parts[k];
      pieces[k].MakeReady(file.MendsLineEnds(), file.IsUtf8());
    }
    EXPECT_TRUE(file.WritePieces(pieces));
    EXPECT_TRUE(file.EndPieces());
    EXPECT_TRUE(file.Write("\ntail"));
    EXPECT_TRUE(file.Close());
  }
  EXPECT_EQ(kesta_test::ReadBytes(path), MendByteByByte({"head\r", "\nA\r", "\r", "B\n", "C\r", "\ntail"}));

  kesta_test::WriteBytes(path, "old");
  const std::string large(std::size_t{1} << 20, 'x');
  const FileSizeLimit limit(3 * large.size() / 2);
  ScopedMessageBoxHook boxes;
  CExportWriter file;
  ASSERT_TRUE(file.Open(path.c_str()));
  ASSERT_TRUE(file.BeginPieces());
  CDiskPiece piece;
  piece.GetText() = large;
  piece.MakeReady(true, false);
  bool written = true;
  std::thread([&] {
    for (int i = 0; i < 3 && written; ++i) written = file.WritePiece(piece);
  }).join();
  EXPECT_FALSE(written);
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_FALSE(file.EndPieces());
  EXPECT_FALSE(file.Close());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text.Left(CString("ファイルの書込に失敗しました").GetLength()), "ファイルの書込に失敗しました");
  EXPECT_EQ(kesta_test::ReadBytes(path), "old");
}

// A CR that ends one block of the file waits for the next block, and one that ends the file stays;
// a writer that keeps the line ends as given writes every byte as it came, over the blocks too.
TEST(ExportWriter, LineEndsAreMendedAcrossTheBlocksOfTheFile) {
  const std::string large(std::size_t{1} << 20, 'x');
  const std::pair<CExportWriter::LineEnds, std::string> cases[] = {
      {CExportWriter::LineEnds::kMended, large + "\r\ny\r\n" + large + "\r"},
      {CExportWriter::LineEnds::kAsGiven, large + "\r\ny\r\r\n" + large + "\r"}};
  for (const auto& [lineEnds, expected] : cases) {
    const std::string path = kesta_test::MakeTempDir("writer") + "/out.txt";
    CExportWriter file(lineEnds);
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_TRUE(file.Write(large + "\r"));
    EXPECT_TRUE(file.Write("\ny\r"));
    file.GetBuffer() += "\r\n" + large + "\r";
    EXPECT_TRUE(file.WriteGathered());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(kesta_test::ReadBytes(path), expected);
  }
}

// The blocks are written on a thread of their own while the next is made: a block the disk does
// not take (here a file-size limit) is reported once, on the export's thread, later writes do
// nothing, and the file that stood at the path stays as it was.
TEST(ExportWriter, ABlockThatCannotBeWrittenFailsTheExportAndKeepsTheOldFile) {
  const std::string path = kesta_test::MakeTempDir("writer") + "/out.txt";
  kesta_test::WriteBytes(path, "old");
  const std::string large(std::size_t{1} << 20, 'x');
  const FileSizeLimit limit(3 * large.size() / 2);
  bool written = true;
  int writes = 0;
  {
    ScopedMessageBoxHook boxes;
    CExportWriter file;
    ASSERT_TRUE(file.Open(path.c_str()));
    for (int i = 0; i < 4 && written; ++i, ++writes) written = file.Write(large);
    EXPECT_FALSE(file.Write("more"));
    EXPECT_FALSE(file.Close());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text.Left(CString("ファイルの書込に失敗しました").GetLength()), "ファイルの書込に失敗しました");
  }
  EXPECT_FALSE(written);
  EXPECT_LE(writes, 3);
  EXPECT_EQ(kesta_test::ReadBytes(path), "old");
}

// Each block goes out in the form that held when it was handed over, though the writer may get to
// it after the form has changed.
TEST(ExportWriter, TextBeforeAChangeOfFormKeepsItsForm) {
  const std::string path = kesta_test::MakeTempDir("writer") + "/out.txt";
  CExportWriter file;
  ASSERT_TRUE(file.Open(path.c_str()));
  EXPECT_TRUE(file.Write("表\n"));
  file.SetUtf8(true);
  EXPECT_TRUE(file.Write("表\n"));
  file.SetUtf8(false);
  EXPECT_TRUE(file.Write("表"));
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(kesta_test::ReadBytes(path), std::string("表\r\n") + CP932ToUTF8("表\r\n") + "表");
}

TEST(ExportWriter, APageIsMendedThenConverted) {
  EXPECT_EQ(MakeDiskText("表\n\r\r\nx\r", false), "表\r\n\r\nx\r");
  EXPECT_EQ(MakeDiskText("表\n\r\r\nx\r", true), CP932ToUTF8("表\r\n\r\nx\r"));
}

}  // namespace

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "foundation/CFileBackup.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CodePage.h"
#include "tests/common/TestSupport.h"

namespace {

using kesta_test::MakeTempDir;
using kesta_test::ReadBytes;
using kesta_test::WriteBytes;

TEST(FileBackup, BackupNamesTable) {
  struct Case {
    const char* path;
    const char* next;
  } cases[] = {
      {"/d/a.bak", "/d/a.2.bak"},     {"/d/a.2.bak", "/d/a.3.bak"},   {"/d/a.9.bak", "/d/a.10.bak"},
      {"/d/a.1.bak", "/d/a.1.2.bak"}, {"/d/a.txt", "/d/a.bak"},       {"/d/readme", "/d/readme.bak"},
      {"/d/a.BAK", "/d/a.bak"},       {"/d/my.notes.bak", "/d/my.notes.2.bak"},
      {"/d.x/doc", "/d.x/doc.bak"},   {"C:\\w\\doc.kvn", "C:\\w\\doc.bak"},
  };
  CFileBackup backup;
  for (const Case& c : cases) EXPECT_EQ(backup.GetBackupFileName(c.path), CString(c.next)) << c.path;
}

class FileBackupTest : public ::testing::Test {
 protected:
  std::string P(const std::string& name) { return dir + "/" + name; }
  std::set<std::string> Files() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      names.insert(entry.path().filename().string() + "=" + ReadBytes(entry.path().string()));
    }
    return names;
  }
  std::string dir = MakeTempDir("backup");
};

TEST_F(FileBackupTest, DefaultKeepsOneGeneration) {
  WriteBytes(P("doc.kvn"), "v2");
  WriteBytes(P("doc.bak"), "v1");
  CFileBackup backup;
  backup.Backup(P("doc.kvn").c_str());
  EXPECT_EQ(Files(), (std::set<std::string>{"doc.kvn=v2", "doc.bak=v2"}));
  std::filesystem::remove(P("doc.kvn"));
  backup.Backup(P("doc.kvn").c_str());  // gone now: nothing changes
  EXPECT_EQ(Files(), (std::set<std::string>{"doc.bak=v2"}));
}

// A save onto a FIFO backs nothing up, at once: reading the FIFO would wait for ever.
TEST_F(FileBackupTest, AFifoIsNotBackedUp) {
  kesta_test::MakeFifo(P("doc.kvn"));
  WriteBytes(P("doc.bak"), "v1");
  EXPECT_TRUE(kesta_test::EndsAtOnce([&] { CFileBackup().Backup(P("doc.kvn").c_str()); }));
  EXPECT_TRUE(std::filesystem::is_fifo(P("doc.kvn")));
  EXPECT_EQ(ReadBytes(P("doc.bak")), "v1");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2);
}

// The backup's name gives its place as it does to every writer of the program: a link to a
// regular file is written through; a FIFO, a folder or a link to a FIFO stays, the backup is
// refused, and no copy is left beside them.
TEST_F(FileBackupTest, TheBackupsNameGivesItsPlaceAsToEveryWriter) {
  enum class Stands { LinkToFile, Fifo, LinkToFifo, Folder };
  struct Case {
    const char* what;
    Stands stands;
    bool backedUp;
  } cases[] = {
      {"link to a file", Stands::LinkToFile, true},
      {"fifo", Stands::Fifo, false},
      {"link to a fifo", Stands::LinkToFifo, false},
      {"folder", Stands::Folder, false},
  };
  for (const Case& c : cases) {
    const std::string at = P(c.what);
    std::filesystem::create_directory(at);
    WriteBytes(at + "/doc.kvn", "v2");
    switch (c.stands) {
      case Stands::LinkToFile:
        WriteBytes(at + "/real.bak", "v1");
        std::filesystem::create_symlink(at + "/real.bak", at + "/doc.bak");
        break;
      case Stands::Fifo: kesta_test::MakeFifo(at + "/doc.bak"); break;
      case Stands::LinkToFifo:
        kesta_test::MakeFifo(at + "/pipe");
        std::filesystem::create_symlink(at + "/pipe", at + "/doc.bak");
        break;
      case Stands::Folder: std::filesystem::create_directory(at + "/doc.bak"); break;
    }
    const auto before = std::filesystem::symlink_status(at + "/doc.bak").type();
    EXPECT_EQ(CFileBackup().Backup((at + "/doc.kvn").c_str()), c.backedUp) << c.what;
    EXPECT_EQ(std::filesystem::symlink_status(at + "/doc.bak").type(), before) << c.what;
    EXPECT_EQ(ReadBytes(at + "/doc.kvn"), "v2") << c.what;
    if (c.stands == Stands::LinkToFile) {
      EXPECT_EQ(ReadBytes(at + "/real.bak"), "v2");
    }
    const auto entries = std::distance(std::filesystem::directory_iterator(at), std::filesystem::directory_iterator());
    EXPECT_EQ(entries, c.stands == Stands::LinkToFile || c.stands == Stands::LinkToFifo ? 3 : 2) << c.what;
  }
}

TEST_F(FileBackupTest, TheFileStaysWholeAndItsBackupKeepsItsPermissions) {
  WriteBytes(P("doc.kvn"), std::string(300000, 's'));
  std::filesystem::permissions(P("doc.kvn"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  CFileBackup().Backup(P("doc.kvn").c_str());
  EXPECT_EQ(ReadBytes(P("doc.kvn")), std::string(300000, 's'));
  EXPECT_EQ(ReadBytes(P("doc.bak")), std::string(300000, 's'));
  EXPECT_EQ(std::filesystem::status(P("doc.bak")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2);
}

TEST_F(FileBackupTest, ThreeGenerationsRotateAndDropTheOldest) {
  WriteBytes(P("doc.kvn"), "v4");
  WriteBytes(P("doc.bak"), "v3");
  WriteBytes(P("doc.2.bak"), "v2");
  WriteBytes(P("doc.3.bak"), "v1");
  CFileBackup backup;
  backup.m_nGenerations = 3;
  backup.Backup(P("doc.kvn").c_str());
  EXPECT_EQ(Files(), (std::set<std::string>{"doc.kvn=v4", "doc.bak=v4", "doc.2.bak=v3", "doc.3.bak=v2"}));
}

// The file system takes names of at most 255 bytes of UTF-8. A backup's name of a long name gives
// way as every name made beside a user's file does: as much of the name as fits, cut between
// characters, and a hash of the whole that keeps names which start alike apart; the generation's
// number and the extension stay, so the chain goes on.
TEST_F(FileBackupTest, LongNamesGiveWayToTheBackupsNumberAndExtension) {
  const std::string kana = CP932ToUTF8("あ");  // three bytes of UTF-8, two of Shift JIS
  const std::string kanaCut = "(" + kana + "){80}~[0-9a-f]{8}\\.bak";
  std::string kanaRun;
  for (int i = 0; i < 84; ++i) kanaRun += kana;
  const struct {
    std::string name;   // UTF-8, as on the disk
    std::string first;  // the first backup's name, a pattern
  } cases[] = {
      {std::string(253, 'a') + ".k", "a{242}~[0-9a-f]{8}\\.bak"},
      {std::string(255, 'a'), "a{242}~[0-9a-f]{8}\\.bak"},
      {std::string(251, 'a') + ".kvn", "a{251}\\.bak"},  // fits: no hash
      {kanaRun + kana, kanaCut},
      {kanaRun + "a.k", kanaCut},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const CString doc = UTF8ToCP932(P(c.name));
    CFileBackup backup;
    backup.m_nGenerations = 12;
    for (int version = 1; version <= 12; ++version) {
      WriteBytes(P(c.name), "v" + std::to_string(version));
      ASSERT_TRUE(backup.Backup(doc)) << c.name << " " << version;
    }
    // Twelve generations, the newest first in the chain, each within the limit.
    CString generation = doc;
    for (int version = 12; version >= 1; --version) {
      generation = backup.GetBackupFileName(generation);
      const std::string onDisk = CP932ToUTF8(generation.str());
      const std::string name = onDisk.substr(dir.size() + 1);
      EXPECT_LE(name.size(), 255u) << name;
      EXPECT_EQ(ReadBytes(onDisk), "v" + std::to_string(version)) << name;
      if (version == 12) {
        EXPECT_TRUE(std::regex_match(name, std::regex(c.first))) << name;
      }
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 13);
  }

  // Two long names that differ only past the cut keep backups of their own.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const char* end : {"1.k", "2.k"}) {
    WriteBytes(P(std::string(252, 'a') + end), end);
    ASSERT_TRUE(CFileBackup().Backup(UTF8ToCP932(P(std::string(252, 'a') + end))));
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 4);
}

TEST_F(FileBackupTest, AGapEndsTheChain) {
  WriteBytes(P("doc.kvn"), "v4");
  WriteBytes(P("doc.bak"), "v3");
  WriteBytes(P("doc.3.bak"), "v1");
  CFileBackup backup;
  backup.m_nGenerations = 3;
  backup.Backup(P("doc.kvn").c_str());
  EXPECT_EQ(Files(), (std::set<std::string>{"doc.kvn=v4", "doc.bak=v4", "doc.2.bak=v3", "doc.3.bak=v1"}));
}

TEST_F(FileBackupTest, ABackupNamedLikeItsOwnBackupIsLeftAlone) {
  // Through a symbolic link the next name can be the source file itself, as a.BAK is a.bak on a
  // file system that ignores letter case.
  WriteBytes(P("a.bak"), "keep");
  std::filesystem::create_symlink(P("a.bak"), P("a.BAK"));
  CFileBackup backup;
  backup.Backup(P("a.BAK").c_str());
  EXPECT_EQ(ReadBytes(P("a.bak")), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(P("a.BAK")));
}

// The copy into the first generation stops half-way: the write fails (a full disk) or the
// program is killed. Every backup stays as it was, and what a killed copy left is a temporary file
// of the document that the cleanup of its next open removes.
TEST_F(FileBackupTest, ACopyThatStopsHalfWayLeavesTheBackups) {
  const std::string document(300000, 'n');
  for (const bool killed : {false, true}) {
    WriteBytes(P("doc.kvn"), document);
    WriteBytes(P("doc.bak"), "old backup");
    const pid_t child = fork();
    if (child == 0) {
      std::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
      const rlimit small{100000, 100000};
      setrlimit(RLIMIT_FSIZE, &small);
      CFileBackup().Backup(P("doc.kvn").c_str());
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ, killed);
    EXPECT_EQ(ReadBytes(P("doc.bak")), "old backup") << killed;
    EXPECT_EQ(ReadBytes(P("doc.kvn")), document);
    RemoveStaleTempFiles(P("doc.kvn").c_str());
    EXPECT_EQ(Files(), (std::set<std::string>{"doc.kvn=" + document, "doc.bak=old backup"})) << killed;
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "foundation/CFileLock.h"
#include "platform/base/LocalProcess.h"
#include "platform/base/Places.h"
#include "tests/common/TestSupport.h"

namespace {

using kesta_test::MakeTempDir;
using kesta_test::ReadBytes;
using kesta_test::WriteBytes;

class FileLockTest : public ::testing::Test {
 protected:
  std::string dir = MakeTempDir("filelock");
  std::string doc = dir + "/plan.kvn";
  std::string lockFile = doc + ".lock";
};

TEST_F(FileLockTest, EmptyPathLocksNothing) {
  CFileLock lock;
  EXPECT_FALSE(lock.IsLockedByOther());
  EXPECT_TRUE(lock.CreateLockFile());
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  EXPECT_FALSE(lock.RemoveLockFile());  // never owned
  EXPECT_FALSE(lock.IsReadOnlyFile());
}

TEST_F(FileLockTest, LockFileHoldsTimeComputerAndNoteLines) {
  EXPECT_EQ(CFileLock::GetLockFileName("/d/plan.kvn"), CString("/d/plan.kvn.lock"));
  CFileLock lock;
  lock.SetPath(doc.c_str());
  ASSERT_TRUE(lock.CreateLockFile());
  const std::string content = ReadBytes(lockFile);
  const std::string host(GetComputerNameText().GetString());
  EXPECT_LE(host.size(), 15u);
  const std::string machine(GetMachineIdentity().GetString());
  const std::string owner =
      host + " " + std::string(GetOwnProcessMark().GetString()) + (machine.empty() ? "" : " " + machine);
  EXPECT_TRUE(std::regex_match(content, std::regex(R"(\d{4}/\d\d/\d\d \d\d:\d\d\r\n)" + owner + "\r\n\r\n")))
      << content;
  EXPECT_FALSE(lock.IsLockedByOther());
  EXPECT_TRUE(lock.CanWrite(doc.c_str()));
}

TEST_F(FileLockTest, SecondLockOnALockedPathCannotWrite) {
  CFileLock mine;
  mine.SetPath(doc.c_str());
  ASSERT_TRUE(mine.CreateLockFile());
  WriteBytes(lockFile, "someone else\r\n");

  CFileLock other;
  other.SetPath(doc.c_str());
  EXPECT_TRUE(other.IsLockedByOther());
  EXPECT_FALSE(other.CanWrite(doc.c_str()));
  EXPECT_FALSE(other.CreateLockFile());
  EXPECT_FALSE(other.RemoveLockFile());
  EXPECT_EQ(ReadBytes(lockFile), "someone else\r\n");  // untouched

  EXPECT_TRUE(other.CanWrite((dir + "/free.kvn").c_str()));  // no lock file there
}

TEST_F(FileLockTest, OwnLockIsWrittenAnewAndRemovedOnce) {
  CFileLock lock;
  lock.SetPath(doc.c_str());
  ASSERT_TRUE(lock.CreateLockFile());
  const std::string first = ReadBytes(lockFile);
  lock.SetPath(doc.c_str());  // the same path keeps ownership, as after a save under it
  ASSERT_TRUE(lock.CreateLockFile());
  EXPECT_EQ(ReadBytes(lockFile).substr(first.find('\n')), first.substr(first.find('\n')));
  EXPECT_FALSE(lock.IsLost());

  // Handed over, the lock is the other object's alone, and comes back the same way.
  CFileLock taker = std::move(lock);
  EXPECT_FALSE(taker.IsLockedByOther());
  EXPECT_TRUE(taker.CanWrite(doc.c_str()));
  EXPECT_FALSE(lock.RemoveLockFile());
  EXPECT_TRUE(std::filesystem::exists(lockFile));
  lock = std::move(taker);

  EXPECT_TRUE(lock.RemoveLockFile());
  EXPECT_FALSE(std::filesystem::exists(lockFile));
  EXPECT_TRUE(lock.CanWrite(doc.c_str()));  // no lock stands
  EXPECT_FALSE(lock.RemoveLockFile());      // nothing is held any more
  EXPECT_TRUE(lock.CreateLockFile());       // taken anew, as by anyone
  EXPECT_TRUE(std::filesystem::exists(lockFile));
  EXPECT_TRUE(lock.RemoveLockFile());
}

// A lock this run wrote and then lost, removed by a user or a sync tool, or replaced by another
// run's: what the object remembers is not relied on. It may not write the file, does not write
// its lock over what stands, and does not remove another run's lock at its close.
TEST_F(FileLockTest, ALostLockIsNeitherReliedOnNorWrittenOverNorRemoved) {
  const std::string another = "2026/12/13 10:00\r\nother-host 1.2.3 0123456789abcdef\r\n\r\n";
  struct Case {
    const char* how;
    std::function<void()> lose;
    std::string standing;  // what stands at the lock's name afterwards ("" none)
  } cases[] = {
      {"removed", [&] { std::filesystem::remove(lockFile); }, ""},
      {"taken by another run", [&] { std::filesystem::remove(lockFile); WriteBytes(lockFile, another); }, another},
      {"written over in place", [&] { WriteBytes(lockFile, another); }, another},
      {"no lock's form", [&] { WriteBytes(lockFile, "someone"); }, "someone"},
  };
  for (const Case& c : cases) {
    CFileLock lock;
    lock.SetPath(doc.c_str());
    ASSERT_TRUE(lock.CreateLockFile()) << c.how;
    c.lose();
    EXPECT_TRUE(lock.IsLost()) << c.how;
    EXPECT_EQ(lock.IsLockedByOther(), !c.standing.empty()) << c.how;  // what stands there now
    EXPECT_FALSE(lock.CanWrite(doc.c_str())) << c.how;
    EXPECT_FALSE(lock.CreateLockFile()) << c.how;
    EXPECT_FALSE(lock.RemoveLockFile()) << c.how;
    if (c.standing.empty()) {
      EXPECT_FALSE(std::filesystem::exists(lockFile)) << c.how;
    } else {
      EXPECT_EQ(ReadBytes(lockFile), c.standing) << c.how;
    }
    EXPECT_TRUE(lock.IsLost()) << c.how;  // still: a later save is refused as well
    std::filesystem::remove(lockFile);
  }
  // Nothing of the attempts is left beside the lock.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// Anyone who can read the folder can hold the lock file's file lock, for as long as they like: that
// tells nothing of whose the lock is. Its owner may still write the document and keeps the lock,
// and a removal that finds the file lock held leaves the lock to a later one.
TEST_F(FileLockTest, ALockWhoseFileLockSomeoneHoldsIsNotLost) {
  CFileLock lock;
  lock.SetPath(doc.c_str());
  ASSERT_TRUE(lock.CreateLockFile());
  const std::string content = ReadBytes(lockFile);
  const int reader = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(reader, LOCK_EX), 0);
  EXPECT_FALSE(lock.IsLost());
  EXPECT_TRUE(lock.CanWrite(doc.c_str()));
  EXPECT_TRUE(lock.CreateLockFile());  // as after a save: the lock stays as it stands
  EXPECT_EQ(ReadBytes(lockFile), content);
  EXPECT_FALSE(lock.RemoveLockFile());
  EXPECT_EQ(ReadBytes(lockFile), content);
  close(reader);
  EXPECT_TRUE(lock.RemoveLockFile());
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// Only this machine's own lock is taken over, and only when its process is gone: a machine of the
// same name may share the folder, and a running process of another program (another install, or
// this one after an upgrade) may hold it.
TEST_F(FileLockTest, ALockLeftOnThisMachineByAProcessThatIsGoneIsTakenOver) {
  const std::string host(GetComputerNameText().GetString());
  const std::string machine(GetMachineIdentity().GetString());
  const std::string otherMachine = machine == std::string(32, '0') ? std::string(32, '1') : std::string(32, '0');
  kesta_test::OtherProgram sleeper(dir + "/other", [] { return std::string(); });
  const std::string running = std::to_string(sleeper.GetPid());
  const std::string mark(GetLocalProcessMark(sleeper.GetPid()).GetString());
  ASSERT_FALSE(mark.empty());
  // "<number>.<start>.<boot>.<namespace>"
  const size_t bootDot = mark.find('.', running.size() + 1);
  const std::string start = mark.substr(running.size() + 1, bootDot - running.size() - 1);
  const std::string boot = mark.substr(bootDot + 1, mark.rfind('.') - bootDot - 1);
  const std::string space = mark.substr(mark.rfind('.'));
  const std::string otherBoot = boot == "00000000" ? "11111111" : "00000000";
  const std::string gone = std::to_string(kesta_test::GonePid());
  // Without an identity of its own, a machine can tell no lock as its own.
  const bool known = !machine.empty();
  struct Case {
    std::string owner;
    bool stale;
  } cases[] = {
      {host + " " + gone + "." + start + "." + boot + space + " " + machine, known},
      {host + " " + mark + " " + machine, false},                                             // another program that runs
      {host + " " + running + "." + start + "1." + boot + space + " " + machine, known},      // its number, reused
      {host + " " + running + "." + start + "." + otherBoot + space + " " + machine, known},  // of an earlier boot
      {host + " " + gone + "." + start + "." + boot + space + "0 " + machine, false},         // of another namespace
      {host + " " + gone + "." + start + "." + boot + " " + machine, known},  // the form without a namespace
      {host + " " + std::string(GetOwnProcessMark().GetString()) + " " + machine, false},
      // The form with the number alone: gone only when no process has the number.
      {host + " " + gone + " " + machine, known},
      {host + " " + running + " " + machine, false},
      {host + " " + std::to_string(getpid()) + " " + machine, false},
      {host + " " + gone + " " + otherMachine, false},  // a machine of the same name
      {host + " " + gone, false},                       // the form without the machine
      {"elsewhere " + gone + " " + machine, false},
      {host, false},  // written without a process id
      {host + " x1 " + machine, false},
      {host + " " + gone + ".x." + boot + " " + machine, false},
      {host + " " + machine, false},
  };
  for (const Case& c : cases) {
    const std::string content = "2024/01/01 00:00\r\n" + c.owner + "\r\n\r\n";
    WriteBytes(lockFile, content);
    CFileLock lock;
    lock.SetPath(doc.c_str());
    EXPECT_EQ(lock.IsLockedByOther(), !c.stale) << c.owner;
    EXPECT_EQ(lock.CanWrite(doc.c_str()), c.stale) << c.owner;
    EXPECT_EQ(lock.CreateLockFile(), c.stale) << c.owner;
    if (c.stale) {
      EXPECT_NE(
          ReadBytes(lockFile).find(host + " " + std::string(GetOwnProcessMark().GetString()) + " " + machine + "\r\n"),
          std::string::npos);
      EXPECT_TRUE(lock.RemoveLockFile());
    } else {
      EXPECT_EQ(ReadBytes(lockFile), content);
    }
  }
}

// A lock taken by a running copy of the program from another file, or from a file that an upgrade
// replaced since, holds as long as that process runs.
TEST_F(FileLockTest, ALockOfAProgramRunFromAnotherFileHoldsWhileItRuns) {
  kesta_test::OtherProgram holder(dir + "/kesta32", [this] {
    CFileLock lock;
    lock.SetPath(doc.c_str());
    return std::string(lock.CreateLockFile() ? "locked" : "");
  });
  ASSERT_EQ(holder.GetAnswer(), "locked");
  const std::string content = ReadBytes(lockFile);
  const auto expectLocked = [&](const char* when) {
    CFileLock lock;
    lock.SetPath(doc.c_str());
    EXPECT_TRUE(lock.IsLockedByOther()) << when;
    EXPECT_FALSE(lock.CanWrite(doc.c_str())) << when;
    EXPECT_FALSE(lock.CreateLockFile()) << when;
    EXPECT_EQ(ReadBytes(lockFile), content) << when;
  };
  expectLocked("running");
  holder.ReplaceFile();
  expectLocked("after its file was replaced");
  holder.End();
  if (GetMachineIdentity().IsEmpty()) return;  // no lock can be known as this machine's
  CFileLock lock;
  lock.SetPath(doc.c_str());
  EXPECT_TRUE(lock.CreateLockFile()) << "once it has ended";
}

// Two users taking one stale lock at the same moment: every round exactly one of them gets it, and
// the lock names the one that did; also where the file system has no hard links. Both run on
// through every round, as a user who got the lock keeps it.
TEST_F(FileLockTest, OfTwoTakingOneStaleLockAtOnceExactlyOneWins) {
  if (GetMachineIdentity().IsEmpty()) GTEST_SKIP() << "no lock can be known as this machine's";
  constexpr int kRounds = 300;
  const std::string stale = "2024/01/01 00:00\r\n" + std::string(GetComputerNameText().GetString()) + " " +
                            std::to_string(kesta_test::GonePid()) + " " + std::string(GetMachineIdentity().GetString()) +
                            "\r\n\r\n";
  for (const bool links : {true, false}) {
    std::filesystem::remove(lockFile);
    // A round starts for both at once with two bytes on go; each answers on answers "W" (it got the
    // lock) or "L", its process number and a line end. go closed ends them.
    int go[2], answers[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(answers), 0);
    pid_t takers[2];
    for (pid_t& taker : takers) {
      taker = fork();
      if (taker == 0) {
        close(go[1]);
        close(answers[0]);
        if (!links && !kesta_test::RefuseHardLinks()) _exit(1);
        for (char byte; read(go[0], &byte, 1) == 1;) {
          CFileLock lock;
          lock.SetPath(doc.c_str());
          const std::string answer = (lock.CreateLockFile() ? "W" : "L") + std::to_string(getpid()) + "\n";
          if (write(answers[1], answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) _exit(1);
        }
        _exit(0);
      }
    }
    close(go[0]);
    close(answers[1]);
    for (int round = 0; round < kRounds; ++round) {
      // Every other round no lock stands at all: a new one is made by one of them only.
      if (round % 2 == 0) WriteBytes(lockFile, stale);
      else std::filesystem::remove(lockFile);
      ASSERT_EQ(write(go[1], "gg", 2), 2);
      std::string got;
      char byte;
      while (std::count(got.begin(), got.end(), '\n') < 2 && read(answers[0], &byte, 1) == 1) got += byte;
      ASSERT_EQ(std::count(got.begin(), got.end(), 'W'), 1) << links << " round " << round << ": " << got;
      ASSERT_EQ(std::count(got.begin(), got.end(), 'L'), 1) << links << " round " << round << ": " << got;
      const size_t won = got.find('W');
      const std::string winner = got.substr(won + 1, got.find('\n', won) - won - 1);
      ASSERT_NE(ReadBytes(lockFile).find(" " + winner + "."), std::string::npos) << links << " round " << round;
    }
    close(go[1]);
    close(answers[0]);
    for (pid_t taker : takers) waitpid(taker, nullptr, 0);
    // Nothing of the takeovers is left beside the lock.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  }
}

// On a file system without hard links (vfat, exfat, many shared mounts) one crash must not lock
// the outline for good: a stale lock is taken over there as well, while a live run's still holds.
TEST_F(FileLockTest, WithoutHardLinksAStaleLockIsTakenOverAndALiveOneHolds) {
  if (GetMachineIdentity().IsEmpty()) GTEST_SKIP() << "no lock can be known as this machine's";
  ASSERT_TRUE(kesta_test::RunWithoutHardLinks([this] {
    return link(doc.c_str(), (doc + ".x").c_str()) != 0 && errno == EPERM;
  })) << "links are refused in the child";
  const std::string machine(GetMachineIdentity().GetString());
  const std::string host(GetComputerNameText().GetString());
  kesta_test::OtherProgram live(dir + "/other", [] { return std::string(); });
  struct Case {
    std::string owner;  // "" none stands
    bool taken;
  } cases[] = {
      {"", true},
      {host + " " + std::to_string(kesta_test::GonePid()) + " " + machine, true},
      {host + " " + std::string(GetLocalProcessMark(live.GetPid()).GetString()) + " " + machine, false},
  };
  for (const Case& c : cases) {
    const std::string content = "2024/01/01 00:00\r\n" + c.owner + "\r\n\r\n";
    if (c.owner.empty()) std::filesystem::remove(lockFile);
    else WriteBytes(lockFile, content);
    const bool taken = kesta_test::RunWithoutHardLinks([this] {
      CFileLock lock;
      lock.SetPath(doc.c_str());
      return lock.CreateLockFile() &&
             ReadBytes(lockFile).find(" " + std::string(GetOwnProcessMark().GetString()) + " ") != std::string::npos &&
             lock.RemoveLockFile();
    });
    EXPECT_EQ(taken, c.taken) << c.owner;
    if (!c.taken) EXPECT_EQ(ReadBytes(lockFile), content);
    else EXPECT_FALSE(std::filesystem::exists(lockFile)) << c.owner;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              c.taken ? 1 : 2) << c.owner;  // the other program's file, and a lock that holds
  }
}

TEST_F(FileLockTest, AnotherPathClearsOwnership) {
  CFileLock lock;
  lock.SetPath(doc.c_str());
  ASSERT_TRUE(lock.CreateLockFile());
  const std::string other = dir + "/Plan.kvn";  // differs only in letter case
  lock.SetPath(other.c_str());
  EXPECT_FALSE(lock.RemoveLockFile());
  EXPECT_TRUE(std::filesystem::exists(lockFile));  // the old path's lock stays behind
  lock.SetPath(doc.c_str());
  EXPECT_TRUE(lock.IsLockedByOther());
}

TEST_F(FileLockTest, ReadOnlyFollowsTheWritePermission) {
  CFileLock lock;
  lock.SetPath(doc.c_str());
  EXPECT_FALSE(lock.IsReadOnlyFile());  // no file
  WriteBytes(doc, "x");
  chmod(doc.c_str(), 0644);
  EXPECT_FALSE(lock.IsReadOnlyFile());
  chmod(doc.c_str(), 0444);
  EXPECT_TRUE(lock.IsReadOnlyFile());
}

}  // namespace

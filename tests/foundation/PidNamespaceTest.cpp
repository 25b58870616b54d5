// Two runs on one machine in different PID namespaces (a container or a sandbox beside the host,
// with the same computer name, machine id and boot): each numbers its processes apart, so neither
// may judge the other's marks by its own numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/CFileLock.h"
#include "platform/base/AtomicFile.h"
#include "tests/common/TestSupport.h"

namespace {

// What a run makes of a document that the other run has open: whether it finds it locked, whether
// it may write it or take its lock, and whether the other's temporary file beside it outlives a sweep.
std::string LookAt(const std::string& document, const std::string& otherTemp) {
  CFileLock lock;
  lock.SetPath(document.c_str());
  const bool locked = lock.IsLockedByOther();
  const bool writable = lock.CanWrite(document.c_str());
  const bool taken = lock.CreateLockFile();
  RemoveStaleTempFiles(document.c_str());
  const bool tempKept = std::filesystem::exists(otherTemp);
  return std::string(locked ? "locked" : "free") + (writable ? " writable" : "") + (taken ? " taken" : "") +
         (tempKept ? " temp kept" : " temp swept");
}

TEST(PidNamespace, NeitherRunTakesTheOthersLockNorSweepsItsTemporaryFile) {
  const std::string dir = kesta_test::MakeTempDir("pidns");
  const std::string theirs = dir + "/theirs.kvn";
  const std::string ours = dir + "/ours.kvn";
  const std::string ourTemp = CreateTempFileBeside(ours.c_str()).str();
  ASSERT_FALSE(ourTemp.empty());
  CFileLock ourLock;
  ourLock.SetPath(ours.c_str());
  ASSERT_TRUE(ourLock.CreateLockFile());

  CFileLock theirLock;  // the other run's own copy, once it has forked
  kesta_test::OtherPidNamespace other({
      [&] {
        theirLock.SetPath(theirs.c_str());
        return theirLock.CreateLockFile() ? CreateTempFileBeside(theirs.c_str()).str() : std::string();
      },
      [&] { return LookAt(ours, ourTemp); },
  });
  if (!other.GetFailure().empty()) GTEST_SKIP() << other.GetFailure();
  const std::string theirTemp = other.Do(0);
  ASSERT_FALSE(theirTemp.empty());

  EXPECT_EQ(LookAt(theirs, theirTemp), "locked temp kept");
  EXPECT_EQ(other.Do(1), "locked temp kept");
  EXPECT_TRUE(ourLock.RemoveLockFile());
}

}  // namespace

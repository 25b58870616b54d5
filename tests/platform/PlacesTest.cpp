#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "platform/base/AtomicFile.h"
#include "platform/base/CloseBeside.h"
#include "platform/base/Places.h"
#include "platform/base/PrivateProfile.h"
#include "platform/com/CRegKey.h"
#include "tests/common/AllocationFailure.h"
#include "tests/common/TestSupport.h"

namespace {

// Sets an environment variable for the scope of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old, m_had = true;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (m_had) setenv(m_name.c_str(), m_old.c_str(), 1);
    else unsetenv(m_name.c_str());
  }

 private:
  std::string m_name;
  std::string m_old;
  bool m_had = false;
};

}  // namespace

TEST(Places, FoldersFollowTheEnvironment) {
  const std::string config = std::getenv("XDG_CONFIG_HOME");
  EXPECT_EQ(std::string(GetUserDataFolder()), config);
  EXPECT_EQ(std::string(GetProgramDataFolder()), config + "/kesta32");
  EXPECT_EQ(std::string(GetWindowsFolder()), config + "/kesta32/windows");
  {
    ScopedEnv noConfig("XDG_CONFIG_HOME", nullptr);
    ScopedEnv home("HOME", "/home/someone/");
    EXPECT_EQ(std::string(GetUserDataFolder()), "/home/someone/.config");
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/path");
    EXPECT_EQ(std::string(GetUserDataFolder()), "/home/someone/.config");
  }
  const std::string tmp = std::getenv("TMPDIR");
  EXPECT_EQ(std::string(GetTempFolder()), tmp + "/");
  {
    ScopedEnv missing("TMPDIR", "/no/such/folder");
    EXPECT_EQ(std::string(GetTempFolder()), "/tmp/");
  }

  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(std::string(GetProgramPath()), exe);
  EXPECT_EQ(std::string(GetProgramFolder()), std::filesystem::path(exe).parent_path().string());
  {
    ScopedEnv dir("KESTA_PROGRAM_DIR", "/opt/kesta/bin/");
    EXPECT_EQ(std::string(GetProgramFolder()), "/opt/kesta/bin");
    char buffer[MAX_PATH];
    const std::string expected = "/opt/kesta/bin/" + std::filesystem::path(exe).filename().string();
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, MAX_PATH), expected.size());
    EXPECT_EQ(std::string(buffer), expected);
    char small[5];
    EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof(small)), 5u);  // cut: the size comes back
    EXPECT_STREQ(small, "/opt");
  }
}

TEST(Places, WindowsShapedCallsCopyAndReportSizes) {
  const CString windows = GetWindowsFolder();
  char tiny[4];
  EXPECT_EQ(GetWindowsDirectory(tiny, sizeof(tiny)), static_cast<UINT>(windows.GetLength() + 1));
  char buffer[MAX_PATH];
  EXPECT_EQ(GetWindowsDirectory(buffer, MAX_PATH), static_cast<UINT>(windows.GetLength()));
  EXPECT_EQ(CString(buffer), windows);
  EXPECT_EQ(GetTempPath(MAX_PATH, buffer), static_cast<DWORD>(GetTempFolder().GetLength()));
  EXPECT_EQ(CString(buffer), GetTempFolder());

  const std::string dir = kesta_test::MakeTempDir("tempname");
  char first[MAX_PATH];
  char second[MAX_PATH];
  const UINT a = GetTempFileName(dir.c_str(), "kvnXYZ", 0, first);
  const UINT b = GetTempFileName(dir.c_str(), "kvnXYZ", 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_STRNE(first, second);
  EXPECT_TRUE(std::filesystem::exists(first));  // made, so that no one else takes the name
  EXPECT_EQ(std::string(first).rfind(dir + "/kvn", 0), 0u);
  EXPECT_EQ(GetTempFileName(dir.c_str(), "kvn", 0x1A2B, buffer), 0x1A2Bu);
  EXPECT_EQ(std::string(buffer), dir + "/kvn1A2B.tmp");
  EXPECT_FALSE(std::filesystem::exists(buffer));

  char name[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = sizeof(name);
  ASSERT_TRUE(GetComputerName(name, &size));
  EXPECT_EQ(size, std::string(name).size());
  EXPECT_LE(size, static_cast<DWORD>(MAX_COMPUTERNAME_LENGTH));
  EXPECT_EQ(CString(name), GetComputerNameText());
  DWORD none = 0;
  EXPECT_FALSE(GetComputerName(nullptr, &none));
  EXPECT_EQ(none, size + 1);
  EXPECT_FALSE(IsTabletPC());
}

TEST(AtomicFile, ReplacesWholeOrNotAtAll) {
  const std::string dir = kesta_test::MakeTempDir("atomic");
  const std::string target = dir + "/doc.kvn";
  kesta_test::WriteBytes(target, "old");
  ASSERT_EQ(chmod(target.c_str(), 0604), 0);
  ASSERT_TRUE(WriteFileAtomically(target.c_str(), "new content"));
  EXPECT_EQ(kesta_test::ReadBytes(target), "new content");
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);

  // Through a symbolic link the file it points to is replaced and the link stays.
  const std::string link = dir + "/link.kvn";
  std::filesystem::create_symlink(target, link);
  ASSERT_TRUE(WriteFileAtomically(link.c_str(), "via link"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(kesta_test::ReadBytes(target), "via link");

  // A target that cannot be replaced (a folder stands there) keeps its place; no temp file is left.
  std::filesystem::create_directories(dir + "/folder/inside");
  EXPECT_FALSE(WriteFileAtomically((dir + "/folder").c_str(), "x"));
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/folder/inside"));
  EXPECT_FALSE(WriteFileAtomically((dir + "/missing/x").c_str(), "x"));
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) entries += entry.exists() ? 1 : 0;
  EXPECT_EQ(entries, 3);  // doc.kvn, link.kvn, folder

  // A file made read-only stays as it is.
  kesta_test::WriteBytes(dir + "/locked.txt", "keep");
  ASSERT_EQ(chmod((dir + "/locked.txt").c_str(), 0444), 0);
  EXPECT_FALSE(WriteFileAtomically((dir + "/locked.txt").c_str(), "x"));
  EXPECT_EQ(kesta_test::ReadBytes(dir + "/locked.txt"), "keep");
  std::filesystem::remove(dir + "/locked.txt");

  const CString temp = CreateTempFileBeside((dir + "/doc.kvn").c_str());
  ASSERT_FALSE(temp.IsEmpty());
  EXPECT_EQ(std::filesystem::path(temp.GetString()).parent_path(), std::filesystem::path(dir));
  kesta_test::WriteBytes(temp.GetString(), "from temp");
  ASSERT_TRUE(CommitTempFile(temp, (dir + "/doc.kvn").c_str()));
  EXPECT_EQ(kesta_test::ReadBytes(target), "from temp");
  EXPECT_FALSE(std::filesystem::exists(temp.GetString()));
}

// A write that runs out of memory at any of its allocations leaves the folder as it stood or with the
// new file whole in its place, and no temporary file (a settings write at every open would pile them
// up, and every later write would read them all); a failure is never taken for a value read.
TEST(AtomicFile, AWriteThatRunsOutLeavesNoFileBehind) {
  const std::string dir = kesta_test::MakeTempDir("atomic-oom");
  const auto names = [&dir] {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) found.insert(entry.path().filename());
    return found;
  };
  for (const std::string target : {"old.txt", "new.txt"}) {
    kesta_test::WriteBytes(dir + "/old.txt", "old");
    std::filesystem::remove(dir + "/new.txt");
    const std::string path = dir + "/" + target;
    const long completed = kesta_test::AllocationFailure::ForEach(
        [&] { WriteFileAtomically(path.c_str(), "written"); },
        [&](const kesta_test::AllocationFailure::Failure& failure) {
          const std::set<std::string> found = names();
          EXPECT_TRUE(found.contains("old.txt")) << target << " " << failure.nth;
          for (const std::string& name : found) {
            const std::string bytes = kesta_test::ReadBytes(dir + "/" + name);
            EXPECT_TRUE((name == "old.txt" && bytes == "old") || (name == target && bytes == "written"))
                << target << " " << failure.nth << ": " << name;
          }
        });
    EXPECT_GT(completed, 1) << target;
    EXPECT_EQ(kesta_test::ReadBytes(path), "written");
  }
  // The permissions of a new file follow the process's mask, read without an allocation to fail.
  const mode_t oldMask = umask(027);
  ASSERT_TRUE(WriteFileAtomically((dir + "/masked.txt").c_str(), "x"));
  umask(oldMask);
  struct stat st {};
  ASSERT_EQ(stat((dir + "/masked.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A large file that is replaced is freed beside the writer: once the closing thread is done, no
// descriptor of the program still holds it, and the new file stands whole at its name.
TEST(AtomicFile, AReplacedLargeFileIsFreedBesideTheWriter) {
  namespace fs = std::filesystem;
  const std::string dir = kesta_test::MakeTempDir("atomic-large");
  const std::string target = dir + "/export.txt";
  const std::string large(3 << 20, 'x');
  kesta_test::WriteBytes(target, large);
  const auto heldDeleted = [] {
    int held = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      const std::string to = fs::read_symlink(entry.path(), error).string();
      held += to.find("export.txt") != std::string::npos && to.ends_with(" (deleted)") ? 1 : 0;
    }
    return held;
  };
  for (const std::string& bytes : {std::string("small"), large + "y", std::string("again")}) {
    ASSERT_TRUE(WriteFileAtomically(target.c_str(), bytes));
    WaitForClosesBeside();
    EXPECT_EQ(heldDeleted(), 0);
    EXPECT_EQ(kesta_test::ReadBytes(target), bytes);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A writer never puts a file in the place of a FIFO, a device or a folder, nor of a link to one: a
// FIFO's reader would get nothing and the node would be gone. Nothing is written at all.
TEST(AtomicFile, WhatIsNotARegularFileIsNeverReplaced) {
  namespace fs = std::filesystem;
  const std::string dir = kesta_test::MakeTempDir("atomic-nodes");
  kesta_test::MakeFifo(dir + "/pipe");
  fs::create_directory(dir + "/folder");
  fs::create_symlink(dir + "/pipe", dir + "/link-to-pipe");
  const struct {
    const char* name;
    fs::file_type type;
  } targets[] = {
      {"pipe", fs::file_type::fifo}, {"folder", fs::file_type::directory}, {"link-to-pipe", fs::file_type::symlink}};
  for (const auto& t : targets) {
    const std::string target = dir + "/" + t.name;
    EXPECT_FALSE(WriteFileAtomically(target.c_str(), "x")) << t.name;
    EXPECT_TRUE(CreateTempFileBeside(target.c_str()).IsEmpty()) << t.name;
    // A temporary file made while the target was still a file is not committed over what stands there now.
    kesta_test::WriteBytes(dir + "/doc", "x");
    const CString temp = CreateTempFileBeside((dir + "/doc").c_str());
    ASSERT_FALSE(temp.IsEmpty());
    EXPECT_FALSE(CommitTempFile(temp, target.c_str())) << t.name;
    EXPECT_FALSE(fs::exists(temp.GetString())) << t.name;
    fs::remove(dir + "/doc");
    EXPECT_EQ(fs::symlink_status(target).type(), t.type) << t.name;
  }
  EXPECT_EQ(fs::status(dir + "/link-to-pipe").type(), fs::file_type::fifo);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

// The files of an export go into folders that others may write to, many to a folder: each is
// written whole by its name alone, and what killed writes to the names written left there goes,
// though the folder is read once for all of them; what a write still running, or a killed write to
// another name, left stays, and a link or a shared file at a name refuses the write.
TEST(AtomicFile, AnExportsFilesRemoveWhatKilledWritesToThemLeft) {
  namespace fs = std::filesystem;
  const std::string dir = kesta_test::MakeTempDir("atomic-own");
  const auto leftBy = [&dir](const std::string& name) {
    // A process that made its temporary file for the name and ended before its rename.
    const pid_t killed = fork();
    if (killed == 0) _exit(CreateTempFileBeside((dir + "/" + name).c_str()).IsEmpty() ? 1 : 0);
    int status = 0;
    waitpid(killed, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
  };
  // Made first: each write sweeps what was left for its name before it.
  const std::string running = CreateTempFileBeside((dir + "/b.html").c_str()).str();
  ASSERT_FALSE(running.empty());
  for (const char* name : {"a.html", "b.html", "other.html"}) leftBy(name);
  const auto entries = [&dir](const std::string& start) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) count += entry.path().filename().string().starts_with(start);
    return count;
  };
  ASSERT_EQ(entries(".a.html.kesta32-"), 1);
  ASSERT_EQ(entries(".b.html.kesta32-"), 2);
  kesta_test::WriteBytes(dir + "/mine.txt", "mine");
  fs::create_symlink(dir + "/mine.txt", dir + "/link.html");
  fs::create_hard_link(dir + "/mine.txt", dir + "/shared.html");
  kesta_test::WriteBytes(dir + "/b.html", "old");

  const int folder = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  {
    COwnFileWriter writer;
    EXPECT_TRUE(writer.Write(folder, "a.html", "page a"));
    EXPECT_TRUE(writer.Write(folder, "b.html", "page b"));
    EXPECT_FALSE(writer.Write(folder, "link.html", "x"));
    EXPECT_FALSE(writer.Write(folder, "shared.html", "x"));
    EXPECT_FALSE(writer.Write(folder, "../a.html", "x"));
  }
  close(folder);
  EXPECT_EQ(kesta_test::ReadBytes(dir + "/a.html"), "page a");
  EXPECT_EQ(kesta_test::ReadBytes(dir + "/b.html"), "page b");
  EXPECT_EQ(kesta_test::ReadBytes(dir + "/mine.txt"), "mine");
  EXPECT_TRUE(fs::is_symlink(dir + "/link.html"));
  EXPECT_EQ(entries(".a.html.kesta32-"), 0);
  EXPECT_EQ(entries(".b.html.kesta32-"), 1);
  EXPECT_TRUE(fs::exists(running));
  EXPECT_EQ(entries(".other.html.kesta32-"), 1);
}

// The settings file holds a scrambled password: the user's settings, keys and registry are the
// user's alone, in a folder only the user can enter, while other files keep the usual permissions.
TEST(Places, TheUsersSettingsAreOpenToTheUserOnly) {
  const mode_t oldMask = umask(022);
  {
    kesta_test::ScopedPrivateRegistry fresh;  // a settings folder of its own, without kesta32/
    const std::string folder(GetProgramDataFolder().GetString());
    const std::string outside = std::string(std::getenv("XDG_CONFIG_HOME")) + "/format.ini";
    ASSERT_TRUE(MakePrivateFolder(GetProgramDataFolder()));
    ASSERT_TRUE(WritePrivateProfileString("System", "WP", "0A1B", (folder + "/kesta32.conf").c_str()));
    ASSERT_TRUE(WritePrivateProfileString("Print", "Size", "1", outside.c_str()));
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Kestavon"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue("X", 1), ERROR_SUCCESS);
    // A settings file and folder of an older run, open to others, are closed at the next write.
    const std::string keys = folder + "/kestavon.key";
    kesta_test::WriteBytes(keys, "old");
    chmod(keys.c_str(), 0644);
    chmod(folder.c_str(), 0755);
    ASSERT_TRUE(MakePrivateFolder(GetProgramDataFolder()));
    ASSERT_TRUE(WriteFileAtomically(keys.c_str(), "new"));
    struct Case {
      std::string path;
      mode_t mode;
    } cases[] = {
        {folder, 0700},
        {folder + "/kesta32.conf", 0600},
        {folder + "/registry", 0600},
        {keys, 0600},
        {outside, 0644},
    };
    for (const Case& c : cases) {
      struct stat st {};
      ASSERT_EQ(stat(c.path.c_str(), &st), 0) << c.path;
      EXPECT_EQ(st.st_mode & 0777, c.mode) << c.path;
    }
  }
  umask(oldMask);
}

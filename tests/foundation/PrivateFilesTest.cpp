// The program's private folder for files of an item's text: where it lies, who may read it, and
// which of its files and folders the program removes (only what it made, only when the writer is
// gone).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/PrivateFiles.h"
#include "platform/base/CodePage.h"
#include "platform/base/LocalProcess.h"
#include "tests/common/TestSupport.h"

using kesta_test::WriteBytes;

namespace {

namespace fs = std::filesystem;

std::string Utf8(const CString& path) { return CP932ToUTF8(path.GetString()); }

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xFFFFu;
}

}  // namespace

TEST(PrivateFiles, LieInAFolderOfThisProcessThatOnlyThisUserMayEnter) {
  const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder = Utf8(GetPrivateFolder());
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(fs::path(folder).parent_path(), fs::path(runtime));
  EXPECT_EQ(
      fs::path(folder).filename().string().rfind("kesta32-" + std::string(GetOwnProcessMark().GetString()) + "@", 0),
      0u);
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(Utf8(GetPrivateFolder()), folder) << "one folder for the whole run";

  const std::string file = Utf8(CreatePrivateFile());
  EXPECT_EQ(fs::path(file).parent_path(), fs::path(folder));
  EXPECT_EQ(fs::path(file).filename().string().rfind("kvn", 0), 0u);
  EXPECT_EQ(ModeOf(file), 0600u);
  const std::string page = Utf8(CreatePrivateFolder());
  EXPECT_EQ(fs::path(page).parent_path(), fs::path(folder));
  EXPECT_EQ(ModeOf(page), 0700u);
  WriteBytes(page + "/PelkoPreview.html", "<HTML>");

  RemovePrivateFile(file.c_str());
  RemovePrivateFile(page.c_str());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(page));
  RemovePrivateFile(file.c_str());  // already gone: nothing happens

  // A file of the same kind of name elsewhere was not made here and stays.
  const std::string elsewhere = std::string(std::getenv("TMPDIR")) + "/kvnABCDEF";
  WriteBytes(elsewhere, "x");
  RemovePrivateFile(elsewhere.c_str());
  EXPECT_TRUE(fs::exists(elsewhere));
}

TEST(PrivateFiles, AtStartTheFoldersOfKilledRunsGoWithWhatTheyMadeOnly) {
  const fs::path own = Utf8(GetPrivateFolder());
  const fs::path runtime = own.parent_path();
  // The computer as the folder names carry it: between "@" and the random tail.
  const std::string ownName = own.filename().string();
  const size_t at = ownName.find('@');
  const std::string computer = ownName.substr(at + 1, ownName.size() - at - 1 - 7);
  const std::string gone = std::to_string(kesta_test::GonePid());
  const std::string alive(GetOwnProcessMark().GetString());
  // A run of another install of the program, whose file an upgrade has replaced since.
  kesta_test::OtherProgram other(kesta_test::MakeTempDir("other") + "/kesta32", [] { return std::string(); });
  other.ReplaceFile();
  const std::string otherNumber = std::to_string(other.GetPid());
  const std::string otherMark(GetLocalProcessMark(other.GetPid()).GetString());
  const std::string reused = otherNumber + ".1" + otherMark.substr(otherMark.find('.') + 1);  // another start

  struct Case {
    std::string name;
    bool folderGoes;
  } cases[] = {
      {"kesta32-" + gone + "@" + computer + "-aaaaaa", true},
      {"kesta32-" + alive + "@" + computer + "-bbbbbb", false},  // its writer still runs
      {"kesta32-" + otherMark + "@" + computer + "-hhhhhh", false},
      {"kesta32-" + otherNumber + "@" + computer + "-iiiiii", false},  // the form with the number alone
      {"kesta32-" + reused + "@" + computer + "-jjjjjj", true},        // its number now names another process
      {"kesta32-" + gone + "@another-computer-cccccc", false},         // another machine's
      {"kesta32-" + gone + "@" + computer + "-dddddd-x", false},       // not a name the program makes
      {"other-" + gone + "@" + computer + "-eeeeee", false},
  };
  for (const Case& c : cases) {
    const fs::path folder = runtime / c.name;
    fs::create_directory(folder);
    WriteBytes((folder / "kvnAAAAAA").string(), "plaintext");
    fs::create_directory(folder / "pageBBBBBB");
    WriteBytes((folder / "pageBBBBBB" / "PelkoPreview.html").string(), "plaintext");
  }
  // A killed run's folder where something else was put: what the program made goes, the rest stays.
  const fs::path mixed = runtime / ("kesta32-" + gone + "@" + computer + "-ffffff");
  fs::create_directory(mixed);
  WriteBytes((mixed / "kvnCCCCCC").string(), "plaintext");
  WriteBytes((mixed / "notes.txt").string(), "the user's");
  // A file, not a folder, of a killed run's name.
  const fs::path plain = runtime / ("kesta32-" + gone + "@" + computer + "-gggggg");
  WriteBytes(plain.string(), "x");
  const std::string ownFile = Utf8(CreatePrivateFile());

  RemoveStalePrivateFolders();

  for (const Case& c : cases) {
    EXPECT_EQ(!fs::exists(runtime / c.name), c.folderGoes) << c.name;
    if (!c.folderGoes) {
      EXPECT_TRUE(fs::exists(runtime / c.name / "pageBBBBBB" / "PelkoPreview.html")) << c.name;
    }
  }
  EXPECT_FALSE(fs::exists(mixed / "kvnCCCCCC"));
  EXPECT_TRUE(fs::exists(mixed / "notes.txt"));
  EXPECT_TRUE(fs::exists(plain));
  EXPECT_TRUE(fs::exists(ownFile)) << "this run's own folder stays";
  RemovePrivateFile(ownFile.c_str());
}

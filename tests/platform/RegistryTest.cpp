/*
 * Exercises the registry emulation through CRegKey and the raw Reg* calls. The values live in a
 * tree in memory backed by a text file at XDG_CONFIG_HOME/kesta32/registry, which opens with a
 * "KESTA32 REGISTRY 1" line and holds one bracketed section per key. Tests write through the API,
 * then call RegistryDiscardCache to make the next call read the file again, or write the file
 * directly as another process would. RegistryBatch holds file writes back until Commit or the end
 * of its scope, while FileReplacements and SyncedFiles count how often the file is replaced and
 * which temporary files were synced first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/AtomicFile.h"
#include "platform/base/LocalProcess.h"
#include "platform/com/CRegKey.h"
#include "platform/com/Registry.h"
#include "tests/common/SyncedFiles.h"
#include "tests/common/TestSupport.h"

namespace {

// Rebuilt from XDG_CONFIG_HOME at each call, so it follows the setenv in
// AStoreThatCannotBeWrittenReportsIt.
std::string RegistryFile() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/kesta32/registry"; }

// The "<no key>" and "<no value>" markers let one string compare tell a missing key from a missing
// value. chars counts bytes including the NUL, so chars - 1 drops it: "漢字表" is six bytes and chars
// comes back as 7.
std::string QueryString(HKEY root, const char* path, const char* name) {
  CRegKey key;
  if (key.Open(root, path, KEY_READ) != ERROR_SUCCESS) return "<no key>";
  char buffer[256];
  ULONG chars = sizeof(buffer);
  if (key.QueryStringValue(name, buffer, &chars) != ERROR_SUCCESS) return "<no value>";
  return std::string(buffer, chars - 1);
}

}  // namespace

TEST(Registry, TypedValuesKeepTheirTypeAndBytes) {
  CRegKey key;
  DWORD disposition = 0;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Torvik\\Wrila", nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_READ | KEY_WRITE, nullptr, &disposition),
            ERROR_SUCCESS);
  // REG_CREATED_NEW_KEY shows that the key did not exist before this Create.
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  ASSERT_EQ(key.SetDWORDValue("XRegVersion", 1), ERROR_SUCCESS);
  const unsigned char four[4] = {1, 0, 0, 0};
  ASSERT_EQ(key.SetBinaryValue("FindFlag4", four, 4), ERROR_SUCCESS);
  ASSERT_EQ(key.SetStringValue("Name", "漢字表"), ERROR_SUCCESS);

  DWORD number = 0;
  EXPECT_EQ(key.QueryDWORDValue("XRegVersion", number), ERROR_SUCCESS);
  EXPECT_EQ(number, 1u);
  number = 77;
  // A four-byte BINARY value is still refused as a DWORD, and the out value keeps its 77.
  EXPECT_EQ(key.QueryDWORDValue("FindFlag4", number), ERROR_INVALID_DATA);  // BINARY is never a DWORD
  EXPECT_EQ(number, 77u);
  EXPECT_EQ(key.QueryDWORDValue("Name", number), ERROR_INVALID_DATA);
  EXPECT_EQ(key.QueryDWORDValue("Missing", number), ERROR_FILE_NOT_FOUND);
  unsigned char bytes[8] = {};
  ULONG size = sizeof(bytes);
  EXPECT_EQ(key.QueryBinaryValue("XRegVersion", bytes, &size), ERROR_INVALID_DATA);
  size = sizeof(bytes);
  EXPECT_EQ(key.QueryBinaryValue("FindFlag4", bytes, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);

  // The raw query: size first, then too small a buffer, then the bytes with the NUL kept.
  DWORD type = 0;
  DWORD needed = 0;
  // Value names match regardless of case. The size without a buffer is six bytes plus the NUL, 7.
  EXPECT_EQ(RegQueryValueEx(key, "name", nullptr, &type, nullptr, &needed), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(needed, 7u);
  char text[8];
  DWORD small = 3;
  // A 3-byte buffer gives ERROR_MORE_DATA and sets the size to the 7 bytes needed;
  // QueryStringValue reports the same count.
  EXPECT_EQ(RegQueryValueEx(key, "NAME", nullptr, &type, reinterpret_cast<BYTE*>(text), &small), ERROR_MORE_DATA);
  EXPECT_EQ(small, 7u);
  ULONG chars = 3;
  EXPECT_EQ(key.QueryStringValue("Name", text, &chars), ERROR_MORE_DATA);
  EXPECT_EQ(chars, 7u);
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "SOFTWARE\\torvik\\WRILA", "Name"), "漢字表");
  EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, &type, nullptr, &needed), ERROR_FILE_NOT_FOUND);
  // A handle value no open has returned is refused with ERROR_INVALID_HANDLE.
  EXPECT_EQ(RegQueryValueEx(reinterpret_cast<HKEY>(0x1234), "Name", nullptr, &type, nullptr, &needed),
            ERROR_INVALID_HANDLE);

  CRegKey missing;
  EXPECT_EQ(missing.Open(HKEY_CURRENT_USER, "Software\\NoSuchKey"), ERROR_FILE_NOT_FOUND);
  // A failed Open leaves m_hKey null.
  EXPECT_EQ(missing.m_hKey, nullptr);
}

TEST(Registry, ValuesSurviveARestartOfTheStore) {
  std::string allBytes;
  // Every byte value from 0 to 255, so the round trip through the text file is checked for each
  // one.
  for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
  {
    CRegKey key;
    // 表 ends in the byte 0x5C: part of the name, not a separator.
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\表\\Sub"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetBinaryValue("XCust", allBytes.data(), 256), ERROR_SUCCESS);
    ASSERT_EQ(key.SetBinaryValue("Empty", nullptr, 0), ERROR_SUCCESS);
    // A value name with quotes, brackets and a percent sign must survive the file's quoting.
    ASSERT_EQ(key.SetDWORDValue("表\"quoted\" [x] 100%", 0xDEADBEEF), ERROR_SUCCESS);
    // A null name sets the key's default value; its backslash, quotes and CR LF must come back
    // unchanged.
    ASSERT_EQ(key.SetStringValue(nullptr, "default \\ \"text\"\r\n"), ERROR_SUCCESS);
    // An explicit size of 6 stores the REG_SZ without a NUL, and it is read back as exactly those
    // six bytes.
    ASSERT_EQ(key.SetValue("Raw", REG_SZ, "no nul", 6), ERROR_SUCCESS);
    ASSERT_EQ(key.SetValue("Multi", REG_MULTI_SZ, "a\0b\0\0", 5), ERROR_SUCCESS);
    // A key with no values must still be kept in the file and open after the reread.
    CRegKey emptyKey;
    ASSERT_EQ(emptyKey.Create(HKEY_CURRENT_USER, "Software\\EmptyKey"), ERROR_SUCCESS);
  }
  ASSERT_TRUE(std::filesystem::exists(RegistryFile()));
  // Dropping the tree in memory makes every read below come from the file just written.
  RegistryDiscardCache();

  CRegKey key;
  ASSERT_EQ(key.Open(HKEY_CURRENT_USER, "software\\表\\sub"), ERROR_SUCCESS);
  char bytes[300];
  ULONG size = sizeof(bytes);
  ASSERT_EQ(key.QueryBinaryValue("xcust", bytes, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(bytes, size), allBytes);
  size = sizeof(bytes);
  EXPECT_EQ(key.QueryBinaryValue("Empty", bytes, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 0u);
  DWORD number = 0;
  EXPECT_EQ(key.QueryDWORDValue("表\"QUOTED\" [X] 100%", number), ERROR_SUCCESS);
  EXPECT_EQ(number, 0xDEADBEEFu);
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\表\\Sub", nullptr), "default \\ \"text\"\r\n");
  DWORD type = 0;
  size = sizeof(bytes);
  EXPECT_EQ(key.QueryValue("Raw", &type, bytes, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(std::string(bytes, size), "no nul");
  size = sizeof(bytes);
  EXPECT_EQ(key.QueryValue("Multi", &type, bytes, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));
  EXPECT_EQ(std::string(bytes, size), std::string("a\0b\0\0", 5));
  CRegKey emptyKey;
  EXPECT_EQ(emptyKey.Open(HKEY_CURRENT_USER, "Software\\EmptyKey"), ERROR_SUCCESS);
}

TEST(Registry, ClassesRootIsTheUsersClasses) {
  CRegKey progId;
  // Keys made under HKEY_CLASSES_ROOT land in HKEY_CURRENT_USER\Software\Classes, where they can
  // be read either way.
  ASSERT_EQ(progId.Create(HKEY_CLASSES_ROOT, "Wrila.Edit\\CLSID"), ERROR_SUCCESS);
  ASSERT_EQ(progId.SetStringValue(nullptr, "{0000-1111}"), ERROR_SUCCESS);
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\Classes\\wrila.edit\\clsid", nullptr), "{0000-1111}");
  EXPECT_EQ(QueryString(HKEY_CLASSES_ROOT, "Wrila.Edit\\CLSID", nullptr), "{0000-1111}");
  HKEY machine = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\ReliefOffice", 0, KEY_READ, &machine), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, EnumeratesKeysByName) {
  CRegKey parent;
  ASSERT_EQ(parent.Create(HKEY_CURRENT_USER, "Software\\Enum"), ERROR_SUCCESS);
  // Created as beta, Alpha, gamma; enumeration returns them ordered by name.
  for (const char* name : {"beta", "Alpha", "gamma"}) {
    CRegKey child;
    ASSERT_EQ(child.Create(parent, name), ERROR_SUCCESS);
  }
  ASSERT_EQ(parent.SetDWORDValue("z", 1), ERROR_SUCCESS);
  // "Z" names the same value as "z", so this overwrites it and z reads 3.
  ASSERT_EQ(parent.SetDWORDValue("Z", 3), ERROR_SUCCESS);  // the same value as "z"
  DWORD value = 0;
  ASSERT_EQ(parent.QueryDWORDValue("z", value), ERROR_SUCCESS);
  EXPECT_EQ(value, 3u);

  std::string names;
  char name[16];
  DWORD length = sizeof(name);
  // length is in and out: it becomes the name's length, so it is reset to the buffer size before
  // each next call.
  for (DWORD i = 0; parent.EnumKey(i, name, &length) == ERROR_SUCCESS; ++i, length = sizeof(name)) {
    names += std::string(name, length) + ",";
  }
  EXPECT_EQ(names, "Alpha,beta,gamma,");
  length = 3;
  // Three bytes cannot hold "Alpha", so the call gives ERROR_MORE_DATA.
  EXPECT_EQ(parent.EnumKey(0, name, &length), ERROR_MORE_DATA);
  length = sizeof(name);
  // Index 3 is one past the three subkeys.
  EXPECT_EQ(parent.EnumKey(3, name, &length), ERROR_NO_MORE_ITEMS);
}

TEST(Registry, DeletingKeysAndValues) {
  CRegKey root;
  ASSERT_EQ(root.Create(HKEY_CURRENT_USER, "Software\\Del"), ERROR_SUCCESS);
  CRegKey deep;
  ASSERT_EQ(deep.Create(root, "a\\b\\c"), ERROR_SUCCESS);
  ASSERT_EQ(deep.SetDWORDValue("v", 1), ERROR_SUCCESS);
  EXPECT_EQ(deep.DeleteValue("V"), ERROR_SUCCESS);
  EXPECT_EQ(deep.DeleteValue("v"), ERROR_FILE_NOT_FOUND);

  // DeleteSubKey refuses a key that still has subkeys; RecurseDeleteKey takes "A" regardless of
  // case and removes a, b and c together.
  EXPECT_EQ(root.DeleteSubKey("a"), ERROR_ACCESS_DENIED);  // it still has subkeys
  EXPECT_EQ(root.DeleteSubKey("missing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(root.RecurseDeleteKey("A"), ERROR_SUCCESS);
  // deep is still open on the deleted c; both setting and querying through it give
  // ERROR_KEY_DELETED.
  EXPECT_EQ(deep.SetDWORDValue("v", 2), ERROR_KEY_DELETED);  // a handle outlives its key
  DWORD number = 0;
  EXPECT_EQ(deep.QueryDWORDValue("v", number), ERROR_KEY_DELETED);
  CRegKey gone;
  EXPECT_EQ(gone.Open(root, "a\\b"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, nullptr), ERROR_ACCESS_DENIED);  // a root stays

  ASSERT_EQ(deep.Create(root, "leaf"), ERROR_SUCCESS);
  // Create above replaced deep's handle with one on leaf; an empty subkey name deletes the key the
  // handle names.
  EXPECT_EQ(RegDeleteKey(deep, ""), ERROR_SUCCESS);  // an empty name deletes the key itself
  EXPECT_EQ(gone.Open(root, "leaf"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(deep.Close(), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(0x4444)), ERROR_INVALID_HANDLE);
}

TEST(Registry, FileChangedByAnotherProcessIsReadAgain) {
  CRegKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Shared"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetStringValue("Mine", "1"), ERROR_SUCCESS);
  // Written directly, as another process would; the next query finds the file changed and reads it
  // again, so "Mine", which the new file lacks, is gone. "hex:01,00" is a two-byte binary value.
  kesta_test::WriteBytes(RegistryFile(),
                         "KESTA32 REGISTRY 1\n"
                         "[HKEY_CURRENT_USER\\Software\\Shared]\n"
                         "\"Theirs\"=\"2\"\n"
                         "\"Flag\"=hex:01,00\n"
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\App Paths\\PDICW32.EXE]\n"
                         "@=\"/usr/bin/pdic\"\n");
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\Shared", "Theirs"), "2");
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\Shared", "Mine"), "<no value>");
  EXPECT_EQ(QueryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\App Paths\\PDICW32.EXE", nullptr), "/usr/bin/pdic");
  // The open handle still names the key, which now holds the other process's values.
  unsigned char flag[2] = {};
  ULONG size = sizeof(flag);
  EXPECT_EQ(key.QueryBinaryValue("Flag", flag, &size), ERROR_SUCCESS);
  EXPECT_EQ(flag[0], 1);
}

// A write killed half-way left its temporary file beside the registry: the next start's first
// look at the file removes it.
TEST(Registry, WhatAKilledWriteLeftIsRemovedAtTheNextStart) {
  // Skipped when GetMachineIdentity is empty; EndsAtOnce leaves the temporary file of a writer
  // that died before its rename.
  if (GetMachineIdentity().IsEmpty()) GTEST_SKIP() << "no file can be known as this machine's";
  kesta_test::ScopedPrivateRegistry fresh;
  std::filesystem::create_directories(std::filesystem::path(RegistryFile()).parent_path());
  kesta_test::WriteBytes(RegistryFile(), "KESTA32 REGISTRY 1\n");
  EXPECT_TRUE(kesta_test::EndsAtOnce([] { CreateTempFileBeside(RegistryFile().c_str()); }));
  // This query is the first look at the file and removes that leftover, so only "registry" stays
  // in the folder.
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\None", "V"), "<no key>");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RegistryFile()).parent_path())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"registry"});
}

// Another run writes the registry while a batch of this one is open (two runs started or ended
// together): the batch's end keeps what that run wrote and makes only its own changes on it.
TEST(Registry, ABatchKeepsWhatAnotherRunWroteMeanwhile) {
  kesta_test::ScopedPrivateRegistry fresh;
  std::filesystem::create_directories(std::filesystem::path(RegistryFile()).parent_path());
  kesta_test::WriteBytes(RegistryFile(),
                         "KESTA32 REGISTRY 1\n"
                         "[HKEY_CURRENT_USER\\Software\\A]\n\"x\"=\"1\"\n\"y\"=\"1\"\n"
                         "[HKEY_CURRENT_USER\\Software\\B\\Sub]\n\"z\"=\"1\"\n");
  {
    RegistryBatch batch;
    CRegKey a;
    ASSERT_EQ(a.Open(HKEY_CURRENT_USER, "Software\\A"), ERROR_SUCCESS);
    // The batch now holds x=2; the file written below plays another run that changes y, adds w and
    // C, and changes B\Sub.
    ASSERT_EQ(a.SetStringValue("x", "2"), ERROR_SUCCESS);
    kesta_test::WriteBytes(RegistryFile(),
                           "KESTA32 REGISTRY 1\n"
                           "[HKEY_CURRENT_USER\\Software\\A]\n\"x\"=\"1\"\n\"y\"=\"9\"\n\"w\"=\"9\"\n"
                           "[HKEY_CURRENT_USER\\Software\\B\\Sub]\n\"z\"=\"9\"\n"
                           "[HKEY_CURRENT_USER\\Software\\C]\n\"v\"=\"9\"\n");
    ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\B"), ERROR_SUCCESS);
    // The batch's view was read before the other run wrote, so it has no w to delete.
    ASSERT_EQ(a.DeleteValue("w"), ERROR_FILE_NOT_FOUND);  // the batch's own view holds no w yet
    CRegKey d;
    ASSERT_EQ(d.Create(HKEY_CURRENT_USER, "Software\\D"), ERROR_SUCCESS);
    ASSERT_EQ(d.SetDWORDValue("n", 3), ERROR_SUCCESS);
    ASSERT_EQ(a.DeleteValue("y"), ERROR_SUCCESS);
  }
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\A", "x"), "2");
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\A", "y"), "<no value>");
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\A", "w"), "9");
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\B\\Sub", "z"), "<no key>");
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\C", "v"), "9");
  // After the cache is dropped, D and n read back from the file, so the batch's created key
  // reached the disk.
  RegistryDiscardCache();
  CRegKey d;
  DWORD n = 0;
  ASSERT_EQ(d.Open(HKEY_CURRENT_USER, "Software\\D"), ERROR_SUCCESS);
  EXPECT_EQ(d.QueryDWORDValue("n", n), ERROR_SUCCESS);
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\C", "v"), "9");
}

TEST(Registry, KeysNestedDeeperThanTheStackAreReadWrittenAndFreed) {
  std::string deep = "Software";
  // 200000 levels of nesting; reading, writing and freeing the tree must all get through it.
  for (int i = 0; i < 200000; ++i) deep += "\\k";
  kesta_test::WriteBytes(RegistryFile(), "KESTA32 REGISTRY 1\n[HKEY_CURRENT_USER\\" + deep + "]\n\"v\"=\"bottom\"\n");
  RegistryDiscardCache();
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, deep.c_str(), "v"), "bottom");
  CRegKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Other"), ERROR_SUCCESS);  // writes the whole tree
  key.Close();
  // A file below twice the path's length shows the value-less ancestors do not each get a section
  // line with their full path.
  EXPECT_LT(kesta_test::ReadBytes(RegistryFile()).size(), deep.size() * 2);
  RegistryDiscardCache();
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, deep.c_str(), "v"), "bottom");
  EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software"), ERROR_SUCCESS);
}

TEST(Registry, ADamagedFileIsKeptAsideBeforeTheNextWrite) {
  // A damaged file: a value line that cannot be read and an unknown root. The readable "a"=1 is
  // still served.
  const std::string damaged = "KESTA32 REGISTRY 1\n[HKEY_CURRENT_USER\\Software\\Kept]\n\"a\"=\"1\"\n"
                              "\"b\"=what is this\n[HKEY_NOWHERE\\x]\n\"c\"=\"2\"\n";
  kesta_test::WriteBytes(RegistryFile(), damaged);
  // Removes any earlier copy, so the check below sees only what this test's write kept aside.
  std::filesystem::remove(RegistryFile() + ".damaged");
  RegistryDiscardCache();
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\Kept", "a"), "1");
  CRegKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Kept"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetStringValue("new", "3"), ERROR_SUCCESS);
  // The first write copies the damaged bytes unchanged to registry.damaged before replacing the
  // file.
  EXPECT_EQ(kesta_test::ReadBytes(RegistryFile() + ".damaged"), damaged);
  RegistryDiscardCache();
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\Kept", "a"), "1");
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\Kept", "new"), "3");
  // A sound file is written over as before.
  key.Close();
  ASSERT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\Kept"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetStringValue("new", "4"), ERROR_SUCCESS);
  // Writing over a sound file leaves registry.damaged as it was.
  EXPECT_EQ(kesta_test::ReadBytes(RegistryFile() + ".damaged"), damaged);
  EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Kept"), ERROR_SUCCESS);
}

TEST(Registry, AStoreThatCannotBeWrittenReportsIt) {
  const std::string blocked = kesta_test::MakeTempDir("blocked");
  // A plain file named kesta32 where the folder should be makes the store impossible to write.
  kesta_test::WriteBytes(blocked + "/kesta32", "a file where the folder should be");
  const std::string saved = std::getenv("XDG_CONFIG_HOME");
  setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
  RegistryDiscardCache();
  CRegKey key;
  EXPECT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Blocked"), ERROR_CANTWRITE);
  // Both creating a key and setting a value fail with ERROR_CANTWRITE when no batch is open.
  EXPECT_EQ(RegSetValueEx(HKEY_CURRENT_USER, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_CANTWRITE);
  {
    // A batch holds the write back, and tells the failure when it writes; what it held is gone.
    RegistryBatch batch;
    // In a batch the Create succeeds because the write is held back; the failing Commit then
    // discards the held key, so Open finds nothing.
    EXPECT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Blocked"), ERROR_SUCCESS);
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\Blocked"), ERROR_FILE_NOT_FOUND);
  }
  // Restores the old folder and drops the cache so later tests read their own file again.
  setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  RegistryDiscardCache();
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\Blocked"), ERROR_FILE_NOT_FOUND);
}

// The registry file holds the control's settings: once it holds anything it is replaced only by
// bytes already on the disk (a power loss after an unsynced rename may leave it empty). The file
// made anew is left to the system.
TEST(Registry, AFileThatHeldAnythingIsSyncedBeforeItIsReplaced) {
  kesta_test::ScopedPrivateRegistry fresh;
  kesta_test::SyncedFiles syncs;
  CRegKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Synced"), ERROR_SUCCESS);
  // Creating the first key makes the file anew, which is left unsynced.
  EXPECT_TRUE(syncs.Take().empty());
  // Now the file holds something, so its replacement syncs exactly one temporary
  // ".registry.kesta32-" file whose bytes equal the file afterwards.
  ASSERT_EQ(key.SetStringValue("a", "1"), ERROR_SUCCESS);
  const std::vector<kesta_test::SyncedFiles::Sync> synced = syncs.Take();
  ASSERT_EQ(synced.size(), 1u);
  EXPECT_TRUE(synced[0].name.starts_with(".registry.kesta32-")) << synced[0].name;
  EXPECT_EQ(synced[0].bytes, kesta_test::ReadBytes(RegistryFile()));
}

TEST(Registry, ABatchWritesTheFileOnceWhenItEnds) {
  const std::string folder = std::filesystem::path(RegistryFile()).parent_path();
  std::filesystem::create_directories(folder);
  kesta_test::FileReplacements replaced(folder, "registry");
  std::string written;
  {
    RegistryBatch batch;
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Batch\\Deep"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetStringValue("a", "1"), ERROR_SUCCESS);
    {
      RegistryBatch inner;
      // The inner Commit writes nothing; the file is replaced only once, by the outer batch.
      ASSERT_EQ(key.SetDWORDValue("b", 2), ERROR_SUCCESS);
      EXPECT_TRUE(inner.Commit());
    }
    ASSERT_EQ(key.SetStringValue("a", "3"), ERROR_SUCCESS);
    // Every call sees the changes at once; the file waits for the batch.
    EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\Batch\\Deep", "a"), "3");
    EXPECT_EQ(replaced.Take(), 0);
    // Until the outer Commit the file on disk has no trace of the Batch key.
    EXPECT_EQ(kesta_test::ReadBytes(RegistryFile()).find("Batch"), std::string::npos);
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(replaced.Take(), 1);
    written = kesta_test::ReadBytes(RegistryFile());
  }
  EXPECT_EQ(replaced.Take(), 0);  // a committed batch writes nothing more when it goes
  RegistryDiscardCache();
  EXPECT_EQ(QueryString(HKEY_CURRENT_USER, "Software\\Batch\\Deep", "a"), "3");

  // What the file holds already is not written again, in a batch or alone.
  {
    RegistryBatch batch;
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Batch\\Deep"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetStringValue("a", "3"), ERROR_SUCCESS);
    // The batch deletes the tree and builds the same content again, so at its end the file would
    // be identical and is not replaced.
    ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Batch"), ERROR_SUCCESS);
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Batch\\Deep"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetStringValue("a", "3"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue("b", 2), ERROR_SUCCESS);
  }
  CRegKey key;
  ASSERT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\Batch\\Deep"), ERROR_SUCCESS);
  // Setting b to the 2 it already holds writes nothing; 4 below replaces the file once.
  ASSERT_EQ(key.SetDWORDValue("b", 2), ERROR_SUCCESS);
  EXPECT_EQ(replaced.Take(), 0);
  EXPECT_EQ(kesta_test::ReadBytes(RegistryFile()), written);
  ASSERT_EQ(key.SetDWORDValue("b", 4), ERROR_SUCCESS);
  EXPECT_EQ(replaced.Take(), 1);
  EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Batch"), ERROR_SUCCESS);
}

/*
 * Finds the program's places (its executable, the user's configuration, temporary and runtime
 * folders, the host name) from /proc, the environment and the system, converting each to code page
 * 932. Functions with Windows names wrap these values in that API's buffer rules, three of them
 * through CopyOut. Folders from HOME, XDG_CONFIG_HOME, TMPDIR and KESTA_PROGRAM_DIR lose trailing
 * slashes; GetTempFolder then adds one back, and GetRuntimeFolder appends to it directly.
 */
#include "platform/base/Places.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/base/PathParts.h"

namespace {

bool IsFolder(const char* utf8Path) {
  struct stat st;
  return utf8Path && *utf8Path && stat(utf8Path, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithoutFinalSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  // readlink writes no NUL, so its returned length bounds the string; failure gives an empty path.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// Copies text into a Windows-style buffer: the length when it fits, else the size needed.
DWORD CopyOut(const CString& text, char* buffer, DWORD size) {
  const auto length = static_cast<DWORD>(text.GetLength());
  // Example: "abc" into size 3 returns 4, the size needed with the NUL; into size 4 it is copied
  // and 3 returned.
  if (buffer == nullptr || size <= length) return length + 1;
  std::memcpy(buffer, text.GetString(), length + 1);
  return length;
}

}  // namespace

CString GetProgramPath() {
  const std::string exe = ExecutablePath();
  // The override replaces only the folder: set to "/opt/k/" with the executable at "/usr/bin/app",
  // the path is "/opt/k/app".
  const char* dir = std::getenv("KESTA_PROGRAM_DIR");
  if (dir != nullptr && *dir != '\0') {
    return UTF8ToCP932(WithoutFinalSlash(dir) + "/" + std::string(PathFileNamePart(exe)));
  }
  return UTF8ToCP932(exe);
}

CString GetProgramFolder() {
  return CString(PathFolderPart(GetProgramPath().str()));
}

CString GetUserDataFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid by the XDG rules and must be ignored.
  if (config != nullptr && config[0] == '/') return UTF8ToCP932(WithoutFinalSlash(config));
  const char* home = std::getenv("HOME");
  return UTF8ToCP932(WithoutFinalSlash(home && *home ? home : "/tmp") + "/.config");
}

CString GetProgramDataFolder() { return GetUserDataFolder() + "/kesta32"; }

CString GetWindowsFolder() { return GetProgramDataFolder() + "/windows"; }

bool MakePrivateFolder(const CString& folder) {
  constexpr mode_t kPrivate = 0700;
  const std::string os = WithoutFinalSlash(CP932ToUTF8(folder.str()));
  if (os.empty()) return false;
  // The missing folders from the top down; those that stand are left as they are.
  for (size_t slash = os.find('/', 1); slash != std::string::npos; slash = os.find('/', slash + 1)) {
    // Errors here are ignored: a parent that could not be made makes the final mkdir fail below.
    mkdir(os.substr(0, slash).c_str(), kPrivate);
  }
  if (mkdir(os.c_str(), kPrivate) != 0 && errno != EEXIST) return false;
  struct stat st;
  if (stat(os.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // Only a folder this user owns is narrowed to 0700; another user's is still reported usable.
  if (st.st_uid == getuid() && (st.st_mode & 077) != 0) chmod(os.c_str(), kPrivate);
  return true;
}

bool IsInProgramDataFolder(const CString& path) {
  const CString folder = GetProgramDataFolder() + "/";
  return path.GetLength() > folder.GetLength() && std::strncmp(path, folder, folder.GetLength()) == 0;
}

CString GetTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = IsFolder(tmp) ? WithoutFinalSlash(tmp) : std::string("/tmp");
  return UTF8ToCP932(folder == "/" ? folder : folder + "/");
}

CString GetRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return UTF8ToCP932(runtime);
  constexpr int kTries = 100;
  for (int i = 0; i < kTries; ++i) {
    CString folder;
    folder.Format("%skesta32-%u", GetTempFolder().GetString(), static_cast<unsigned>(getuid()));
    if (i > 0) folder.AppendFormat("-%d", i);
    const std::string os = CP932ToUTF8(folder.str());
    mkdir(os.c_str(), 0700);
    struct stat st {};
    // A name counts only as a real folder, not a link, owned by this user with mode exactly 0700;
    // else suffixes "-1" to "-99" follow, then empty.
    if (lstat(os.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0777) == 0700) {
      return folder;
    }
  }
  return CString();
}

CString GetComputerNameText() {
  char name[256] = {};
  if (gethostname(name, sizeof(name) - 1) != 0) return CString();
  // A network name has no domain part.
  if (char* dot = std::strchr(name, '.')) *dot = '\0';
  return UTF8ToCP932(name).Left(MAX_COMPUTERNAME_LENGTH);
}

DWORD GetModuleFileName(void* module, char* buffer, DWORD size) {
  if (module != nullptr || buffer == nullptr || size == 0) return 0;
  const CString path = GetProgramPath();
  const auto length = static_cast<DWORD>(path.GetLength());
  if (length == 0) return 0;
  if (length < size) {
    std::memcpy(buffer, path.GetString(), length + 1);
    return length;
  }
  // A short buffer gets size - 1 bytes and a NUL, and size itself is returned, one more than any
  // length that fits.
  std::memcpy(buffer, path.GetString(), size - 1);
  buffer[size - 1] = '\0';
  return size;
}

UINT GetWindowsDirectory(char* buffer, UINT size) { return CopyOut(GetWindowsFolder(), buffer, size); }

DWORD GetTempPath(DWORD size, char* buffer) { return CopyOut(GetTempFolder(), buffer, size); }

UINT GetTempFileName(const char* folder, const char* prefix, UINT unique, char* buffer) {
  if (folder == nullptr || buffer == nullptr) return 0;
  CString base(folder);
  if (!base.IsEmpty() && base[base.GetLength() - 1] != '/') base += '/';
  // Prefix "tmpfile" and number 0xA3F give "tmpA3F.tmp": three prefix bytes and the low 16 bits in
  // hex.
  base += CString(prefix ? prefix : "").Left(3);
  auto build = [&](UINT number) {
    CString name;
    name.Format("%s%X.tmp", base.GetString(), number & 0xFFFF);
    return name;
  };
  if (unique != 0) {
    const CString name = build(unique);
    if (name.GetLength() >= MAX_PATH) return 0;
    std::memcpy(buffer, name.GetString(), static_cast<size_t>(name.GetLength()) + 1);
    return unique & 0xFFFF;
  }
  // Start from a number that differs between processes, and take the first free one.
  const UINT start = static_cast<UINT>(getpid()) & 0xFFFF;
  // Each of the 65536 numbers is tried once, wrapping past 0xFFFF; 0 is skipped because returning
  // it means failure.
  for (UINT step = 0; step < 0x10000; ++step) {
    UINT number = (start + step) & 0xFFFF;
    if (number == 0) continue;
    const CString name = build(number);
    if (name.GetLength() >= MAX_PATH) return 0;
    // O_EXCL creates the file only if the name is free, so of two racing processes only one gets
    // it; the empty file keeps the name taken.
    const int fd = open(CP932ToUTF8(name.str()).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      std::memcpy(buffer, name.GetString(), static_cast<size_t>(name.GetLength()) + 1);
      return number;
    }
    if (errno != EEXIST) return 0;
  }
  return 0;
}

BOOL GetComputerName(char* buffer, DWORD* size) {
  if (size == nullptr) return FALSE;
  const CString name = GetComputerNameText();
  if (name.IsEmpty()) return FALSE;
  const DWORD result = CopyOut(name, buffer, *size);
  // As with the Windows call, a short or null buffer gives FALSE with *size the length plus its
  // NUL; success leaves *size the length.
  if (buffer == nullptr || *size <= static_cast<DWORD>(name.GetLength())) {
    *size = result;
    return FALSE;
  }
  *size = result;
  return TRUE;
}

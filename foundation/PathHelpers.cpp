/*
 * Cuts, resolves and makes Shift JIS paths with "/" separators, handing them to POSIX calls
 * converted to UTF-8 and reading results back to CP932. Paths of this machine are cut with
 * PathParts, where "\" is an ordinary byte. Names a document stores are cut at "/" or "\" by
 * LastStoredSeparator, and MakeFullPath turns their "\" into "/" before resolving them against the
 * document's folder. CStrBuffer is a NUL-terminated buffer that grows by doubling.
 */
#include "foundation/PathHelpers.h"

#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/LeadByte.h"
#include "platform/base/PathParts.h"

namespace {

// "\" as written on Windows becomes "/"; a trail byte 0x5C stays.
CString WithSlashes(const char* path) {
  CString text(path ? path : "");
  text.Replace('\\', '/');
  return text;
}

// PathFileFolder keeps the folder's final "/", so its length less one is that slash: "/d/memo.kvn"
// gives "/d/", so 2. The result is -1 when there is no folder.
int LastSeparator(const CString& path) { return static_cast<int>(PathFileFolder(path.str()).size()) - 1; }

// The last "/" or "\" that is a character of its own: a lead byte takes the byte after it only when
// that can be a trail byte, so that "\" may end a double-byte character and "/" never does.
int LastStoredSeparator(const CString& name) {
  const std::string_view bytes = name.str();
  int last = -1;
  // The scan steps whole characters, so a 0x5C that is a trail byte is never taken for a
  // separator.
  for (size_t i = 0; i < bytes.size(); i += SjisStrictCharLength(bytes, i)) {
    if (bytes[i] == '/' || bytes[i] == '\\') last = static_cast<int>(i);
  }
  return last;
}

// What stands before the separator at cut: the top keeps its separator, so that a file in it is
// not taken for one without a folder.
CString FolderBefore(const CString& path, int cut) { return cut < 0 ? CString() : path.Left(cut == 0 ? 1 : cut); }

std::vector<CString> SplitFolders(const CString& folder) {
  std::vector<CString> parts;
  int start = 0;
  // Empty parts are kept: "/a/b" gives "", "a", "b", and "" gives one empty part.
  for (int slash = folder.Find('/'); slash >= 0; slash = folder.Find('/', start)) {
    parts.push_back(folder.Mid(start, slash - start));
    start = slash + 1;
  }
  parts.push_back(folder.Mid(start));
  return parts;
}

// The path a relative reference ("./x", "../x", "x/y", with "/" only) names from a folder given
// with its final "/"; "" for one that climbs above the folder's top.
CString ResolveInFolder(CString folder, const CString& reference) {
  // Only one leading "./" or a leading run of "../" is read, and the rest is appended as written.
  if (reference.Left(2) == "./") return folder + reference.Mid(2);
  int rest = 0;
  for (; reference.Mid(rest, 3) == "../"; rest += 3) {
    // Each "../" drops the folder's final "/" and takes the folder of what is left. For example,
    // "/d/e/" with "../x" climbs to "/d/" and gives "/d/x".
    folder = CString(PathFileFolder(std::string_view(folder.str()).substr(0, folder.str().size() - 1)));
    if (folder.IsEmpty()) return CString();
  }
  return folder + reference.Mid(rest);
}

// mkdir also fails when the folder already exists, so false does not mean the folder is missing.
bool MakeFolder(const CString& path) { return mkdir(CP932ToUTF8(path.GetString()).c_str(), 0777) == 0; }

}  // namespace

bool IsFolder(const CString& path) {
  struct stat st {};
  return stat(CP932ToUTF8(path.GetString()).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectoryTree(const char* path) {
  const CString folder(path);
  // When the folder cannot be made at once, its parent is made by recursion and the folder tried
  // again. That second result is not checked, so true means the parents were made. With "/a"
  // existing, "/a/b/c" first fails, then "/a/b" is made, then "/a/b/c".
  if (MakeFolder(folder)) return true;
  const int slash = LastSeparator(folder);
  // The length check stops the climb at short paths such as "/a".
  if (folder.GetLength() < 4 || slash < 0) return false;
  if (!CreateDirectoryTree(folder.Left(slash))) return false;
  MakeFolder(folder);
  return true;
}

CString MakeRelativePath(const char* basePath, const char* targetPath) {
  const CString base(basePath ? basePath : "");
  const CString target(targetPath ? targetPath : "");
  const int baseSlash = LastSeparator(base);
  const int targetSlash = LastSeparator(target);
  const CString baseFolder = base.Left(std::max(baseSlash, 0));
  const CString targetFolder = target.Left(std::max(targetSlash, 0));
  const CString targetName = target.Mid(targetSlash + 1);
  // In the same folder the bare name is returned, with no "./".
  if (baseFolder == targetFolder) return targetName;

  const std::vector<CString> from = SplitFolders(baseFolder);
  const std::vector<CString> to = SplitFolders(targetFolder);
  size_t common = 0;
  // File names are case-sensitive here: "Docs" and "docs" are two folders.
  while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  CString relative;
  // For example, "/a/b/x.txt" to "/a/c/y.txt" splits into "", "a", "b" and "", "a", "c". These
  // share two parts, giving "../" + "c/" + "y.txt".
  for (size_t i = common; i < from.size(); ++i) relative += "../";
  for (size_t i = common; i < to.size(); ++i) relative += to[i] + "/";
  return relative + targetName;
}

CString GetCurrentDir() {
  std::vector<char> buffer(4096);
  // getcwd fails with ERANGE when the buffer is too small, so the buffer doubles from 4096 until
  // the path fits. Any other failure gives "".
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return CString();
    buffer.resize(buffer.size() * 2);
  }
  return UTF8ToCP932(buffer.data());
}

void PumpWaitingMessages() {
  wxAppConsole* app = wxAppConsole::GetInstance();
  // Without an application object, or in a console one, nothing runs. Passing true to Yield lets
  // it return when a yield is already under way.
  if (app != nullptr && app->IsGUI()) app->Yield(true);
}

CString GetModuleDirFile(const char* fileName) { return GetProgramFolder() + "/" + fileName; }

CString GetModuleDir() { return GetProgramFolder(); }

CString GetFileFolder(const char* path) { return CString(PathFileFolder(path ? path : "")); }

CString GetFolderPart(const char* path) { return CString(PathFolderPart(path ? path : "")); }

CString GetFileNamePart(const char* path) { return CString(PathFileNamePart(path ? path : "")); }

CString GetStoredNamePart(const char* name) {
  const CString stored(name ? name : "");
  return stored.Mid(LastStoredSeparator(stored) + 1);
}

CString GetStoredFolderPart(const char* name) {
  const CString stored(name ? name : "");
  return FolderBefore(stored, LastStoredSeparator(stored));
}

CString ReplaceFileName(const char* path, const char* fileName) { return GetFileFolder(path) + fileName; }

CString MakeFullPath(const char* documentPath, const char* name) {
  const CString file = WithSlashes(name);
  // A name from the top is returned as written once its "\" are "/", and an empty name comes back
  // empty.
  if (file.IsEmpty() || file[0] == '/') return file;
  const CString folder = GetFileFolder(documentPath);
  // An unsaved document has no folder, so every relative name gives "".
  return folder.IsEmpty() ? CString() : ResolveInFolder(folder, file);
}

CString MakeValidFileName(const char* text) {
  CString out;
  // text must not be null, since it is read with no check.
  for (const char* p = text; *p;) {
    const int length = SjisCharLength(p);
    // A double-byte character is copied whole, so a trail byte equal to '\' or '|' is kept.
    if (length == 2) {
      out.Append(p, 2);
    } else if (*p == ':') {
      out += ' ';
    } else if (std::strchr("*/<>?\\|", *p) == nullptr) {
      out += *p;
    }
    p += length;
  }
  return out;
}

CString GetFileExt(const char* path) { return CString(PathExtensionPart(path ? path : "")); }

CString GetLowerFileExt(const char* path) {
  CString ext = GetFileExt(path);
  ext.MakeLower();
  return ext;
}

CString GetLowerDotExt(const char* path) {
  CString ext(PathDotExtensionPart(path ? path : ""));
  ext.MakeLower();
  return ext;
}

CString GetFileTitlePart(const char* path) {
  return CString(PathWithoutExtension(PathFileNamePart(path ? path : "")));
}

CString GetPathWithoutExt(const char* path) { return CString(PathWithoutExtension(path ? path : "")); }

CString GetTempDir() { return GetTempFolder(); }

CString GetAppDataPath(const char* subFolder1, const char* subFolder2, const char* fileName) {
  CString folder = GetUserDataFolder();
  if (subFolder1 != nullptr) {
    // "/" is added only when missing, so a folder already ending in "/" does not get two.
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '/') folder += "/";
    folder += subFolder1;
    // subFolder2 is used only together with subFolder1.
    if (subFolder2 != nullptr) folder += CString("/") + subFolder2;
  }
  if (fileName == nullptr) return folder;
  // Only a call with a file name creates the folder; without one the folder is returned whether it
  // exists or not.
  if (!IsFolder(folder)) CreateDirectoryTree(folder);
  return folder + "/" + fileName;
}

CString IntToString(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

// A negative capacity counts as 0, and one byte more holds the NUL. make_unique<char[]>
// zero-fills, so GetData() gives "" before any Append.
CStrBuffer::CStrBuffer(int capacity)
    : m_pBuffer(std::make_unique<char[]>(static_cast<size_t>(std::max(capacity, 0)) + 1)),
      m_nCapacity(std::max(capacity, 0)) {}

void CStrBuffer::Append(const char* text) {
  const int added = static_cast<int>(std::strlen(text));
  const int needed = m_nLength + added;
  if (needed > m_nCapacity) {
    // The new capacity is twice the larger of the need and the old capacity. For example, a
    // 254-byte buffer holding 250 plus 10 more needs 260 and grows to max(520, 508) = 520.
    const int capacity = std::max(needed * 2, m_nCapacity * 2);
    auto grown = std::make_unique<char[]>(static_cast<size_t>(capacity) + 1);
    std::memcpy(grown.get(), m_pBuffer.get(), static_cast<size_t>(m_nLength) + 1);
    m_pBuffer = std::move(grown);
    m_nCapacity = capacity;
  }
  // Copying added + 1 bytes brings text's own NUL, so the buffer stays terminated after every
  // Append.
  std::memcpy(m_pBuffer.get() + m_nLength, text, static_cast<size_t>(added) + 1);
  m_nLength = needed;
}

// Building an outline from a folder tree: sub-folders become items, files with the chosen
// extensions become items holding their content, other files optionally link items, and outline
// documents found on the way are taken over whole.
//
// The walk never changes the current directory, so a relative top folder works as well as an
// absolute one. It reaches entries by name from the descriptor of their open folder: a path would
// make the system walk down from the top for every entry, which grows with the depth of the folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "convert/FolderImport.h"

#include "convert/ImportedItems.h"
#include "foundation/CTextFile.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/ATREE.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/base/RegularFile.h"

namespace {

// A walk deeper than this gives back the descriptors of the folders it passes, as a process may
// hold only so many; it opens them again by path when it comes back to their entries.
constexpr int kOpenFolders = 64;

struct FolderEntry {
  std::string name;  // as the file system holds it
  bool folder = false;
};

// The visible entries of the open folder in name order, letter case ignored (the listing order of
// the file system is arbitrary here; users expect the names sorted). Empty when it cannot be listed.
std::vector<FolderEntry> ListFolder(int folder) {
  std::vector<FolderEntry> entries;
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return entries;
  DIR* dir = fdopendir(listing);
  if (dir == nullptr) {
    close(listing);
    return entries;
  }
  while (const dirent* d = readdir(dir)) {
    if (d->d_name[0] == '.') continue;  // ".", ".." and hidden entries
    struct stat st {};
    if (fstatat(folder, d->d_name, &st, 0) != 0) continue;
    entries.push_back({d->d_name, S_ISDIR(st.st_mode)});
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    const int c = strcasecmp(a.name.c_str(), b.name.c_str());
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return entries;
}

// The extension list of the settings: lower case, split at ';' (a run counts as one); a list that
// holds nothing but one empty entry is empty, and an empty list takes every file.
std::vector<CString> ExtensionList(CString text) {
  text.MakeLower();
  std::vector<CString> list;
  int start = 0;
  while (start <= text.GetLength()) {
    const int end = text.Find(';', start);
    const int stop = end < 0 ? text.GetLength() : end;
    if (stop > start || list.empty()) list.push_back(text.Mid(start, stop - start));
    if (end < 0) break;
    start = end + 1;
  }
  if (list.size() == 1 && list[0].IsEmpty()) list.clear();
  return list;
}

// The bytes of the file named in the open folder as they are, up to a zero byte, as the program's
// whole-file reads give them; on failure the text file's message for the step that failed, else null.
const char* ReadWholeFile(int folder, const std::string& osName, CString& text) {
  std::FILE* file = OpenRegularOsFileStreamAt(folder, osName.c_str());
  if (file == nullptr) return "ファイルのオープンに失敗しました";
  std::string bytes;
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  if (!ok) return "ファイルの読込に失敗しました";
  text = CString(bytes.c_str());
  return nullptr;
}

struct ImportOptions {
  std::vector<CString> extensions;
  bool extensionInTitle = false;
  bool linkOthers = false;
};

// A name added to the end of a path for as long as the object lives.
class PathStep {
 public:
  PathStep(CString& path, const char* name) : m_path(path), m_length(path.str().size()) {
    if (m_path != "/") m_path += '/';
    m_path += name;
  }
  ~PathStep() { m_path.str().resize(m_length); }
  PathStep(const PathStep&) = delete;
  PathStep& operator=(const PathStep&) = delete;

 private:
  CString& m_path;
  size_t m_length;
};

class FolderWalk {
 public:
  // folder is the top folder's path as the outline shows it; the file system gets it converted.
  FolderWalk(ATREE& tree, ImportOptions options, const char* folder)
      : m_tree(tree), m_options(std::move(options)), m_path(folder), m_osPath(CP932ToUTF8(folder).c_str()) {}

  // The entries of the folder open as fd (which the walk takes) go below the item at parent, which
  // ends the model, so that appending keeps them inside its subtree.
  void Walk(int fd, int parent) {
    struct stat self {};
    if (fstat(fd, &self) != 0) {
      close(fd);
      return;
    }
    // A folder that links back to one it lies in would be walked for ever.
    const std::pair<dev_t, ino_t> identity(self.st_dev, self.st_ino);
    if (!m_walking.insert(identity).second) {
      close(fd);
      return;
    }
    ++m_depth;
    const std::vector<FolderEntry> entries = ListFolder(fd);
    for (const FolderEntry& entry : entries) {
      if (fd < 0 && (fd = open(m_osPath.GetString(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0) break;
      // The outline's code page may not hold every name: the file system's own is used to reach it.
      const CString name = UTF8ToCP932(entry.name);
      const int dot = name.ReverseFind('.');
      const CString shortTitle = dot >= 0 ? name.Left(dot) : name;
      if (entry.folder) {
        const int item = Append(parent, shortTitle, "", "");
        const int inner = openat(fd, entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_depth > kOpenFolders) {
          close(fd);
          fd = -1;
        }
        if (inner >= 0) {
          PathStep path(m_path, name);
          PathStep osPath(m_osPath, entry.name.c_str());
          Walk(inner, item);
        }
        continue;
      }
      CString extension = dot >= 0 ? name.Mid(dot + 1) : CString();
      extension.MakeLower();
      const bool target = m_options.extensions.empty() ||
                          std::find(m_options.extensions.begin(), m_options.extensions.end(), extension) !=
                              m_options.extensions.end();
      const CString title = m_options.extensionInTitle ? name : shortTitle;
      if (target && extension == "kvn") {
        TakeOverOutline(EntryPath(name), parent);
      } else if (target) {
        CString text;
        if (const char* failure = ReadWholeFile(fd, entry.name, text)) {
          AfxMessageBox(CPelkoFileException(failure, EntryPath(name)).GetMessage());
          break;  // this folder's walk ends here; the enclosing one goes on
        }
        Append(parent, title, text, "");
      } else if (m_options.linkOthers) {
        Append(parent, title, "", EntryPath(name));
      }
    }
    --m_depth;
    m_walking.erase(identity);
    if (fd >= 0) close(fd);
  }

 private:
  CString EntryPath(const CString& name) const { return m_path == "/" ? m_path + name : m_path + "/" + name; }

  // A new item below parent, without times, at the end of the model; returns its index.
  int Append(int parent, CString title, const char* text, const char* link) {
    CleanImportedText(title);
    auto item = NewChildItem(m_tree.GetDirData(parent)->m_strPath.str(), title.str());
    item->SetText(text);
    item->m_strLink = link;
    ATREE::StripRecordBytes(*item);
    m_tree.AddDirData(std::move(item));
    return m_tree.GetDirDataCount() - 1;
  }

  // The items of an outline document, its top item first, as the last children of the folder's
  // item: the file is an entry of that folder like any other.
  void TakeOverOutline(const CString& path, int parent) {
    CString records;
    {
      ATREE other;
      // Only read: a lock taken here would never be given back.
      if (other.OpenFile(path, 0, 0) < 0 || other.GetDirDataCount() == 0) return;
      records = other.GetSubtreeRecords(0, TRUE);
    }
    m_tree.PasteTreeRecords(parent, records, FALSE);
  }

  ATREE& m_tree;
  ImportOptions m_options;
  CString m_path;    // the folder being walked as the outline shows it
  CString m_osPath;  // the same as the file system names it
  int m_depth = 0;
  std::set<std::pair<dev_t, ino_t>> m_walking;  // the folders being walked
};

}  // namespace

void ImportFolder(ATREE& tree, const char* folder, int parent) {
  ImportOptions options;
  options.extensions = ExtensionList(ReadSetting(Settings::FolderImport::Ext));
  options.extensionInTitle = ReadSetting(Settings::FolderImport::ExtName) != 0;
  options.linkOthers = ReadSetting(Settings::FolderImport::OtherLink) != 0;
  FolderWalk walk(tree, std::move(options), folder);
  const int fd = open(CP932ToUTF8(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) walk.Walk(fd, parent);
}

int OpenFolder(ATREE& tree, const char* folder) {
  CString path(folder);
  // "/notes/" names the folder "notes", as "/notes" does.
  while (path.GetLength() > 1 && path[path.GetLength() - 1] == '/') path = path.Left(path.GetLength() - 1);
  const int slash = path.ReverseFind('/');
  CString title = slash >= 0 && path.GetLength() > 1 ? path.Mid(slash + 1) : path;
  ATREE::StripLevelSeparators(title);
  auto root = std::make_unique<CDirData>(title);
  ATREE::StripRecordBytes(root->m_strPath);
  tree.AddDirData(std::move(root));
  ImportFolder(tree, path, tree.GetDirDataCount() - 1);
  return 1;
}

// Building an outline from a folder tree: sub-folders become items, files with the chosen
// extensions become items holding their content, other files optionally link items, and outline
// documents found on the way are taken over whole.
//
// The walk never changes the current directory, so a relative top folder works as well as an
// absolute one. It reaches entries by name from the descriptor of their open folder: a path would
// make the system walk down from the top for every entry, which grows with the depth of the folder,
// and deep folders have paths longer than the system takes at all.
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
#include "model/KvnFile.h"
#include "model/dialogs/FileMessages.h"

namespace {

// A walk deeper than this gives back the descriptors of the folders it passed, as a process may
// hold only so many; it opens each again from the folder it comes back from.
constexpr size_t kOpenFolders = 64;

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

using FolderIdentity = std::pair<dev_t, ino_t>;

bool IdentityOf(int fd, FolderIdentity& identity) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return false;
  identity = {st.st_dev, st.st_ino};
  return true;
}

// The walk keeps the folders it is inside on a stack of its own: a chain of folders is as deep as
// the user made it, far deeper than the program's stack would go a call per level.
class FolderWalk {
 public:
  // folder is the top folder's path as the outline shows it; the file system gets it converted.
  FolderWalk(ATREE& tree, ImportOptions options, const char* folder)
      : m_tree(tree), m_options(std::move(options)), m_path(folder) {}

  // The entries of the folder open as fd (which the walk takes) and of the folders below it go
  // below the item at parent, which ends the model, so that appending keeps them inside its subtree.
  void Run(int fd, int parent) {
    Enter(fd, parent, "", "");
    while (!m_frames.empty()) {
      Frame& frame = m_frames.back();
      if (frame.next == frame.entries.size()) {
        Leave();
        continue;
      }
      const FolderEntry entry = frame.entries[frame.next++];
      Take(entry);
    }
  }

 private:
  struct Frame {
    int fd = -1;  // -1 while given back
    FolderIdentity identity;
    std::vector<FolderEntry> entries;
    size_t next = 0;
    int parent = 0;         // the item the entries go below
    std::string osName;     // the name the folder was entered by, in the file system's code page
    size_t pathLength = 0;  // of m_path before the folder's name was added to it
  };

  // Makes the folder open as fd (which it takes) the one being walked; a folder already being
  // walked, which a link back to one it lies in would make, is left out: it would be walked for ever.
  void Enter(int fd, int parent, const std::string& osName, const CString& name) {
    FolderIdentity identity;
    if (!IdentityOf(fd, identity) || !m_walking.insert(identity).second) {
      close(fd);
      return;
    }
    Frame frame;
    frame.fd = fd;
    frame.identity = identity;
    frame.entries = ListFolder(fd);
    frame.parent = parent;
    frame.osName = osName;
    frame.pathLength = m_path.str().size();
    if (!m_frames.empty()) {
      if (m_path != "/") m_path += '/';
      m_path += name;
    }
    m_frames.push_back(std::move(frame));
    if (m_frames.size() > kOpenFolders + 1) {
      // The top folder stays open: every folder can be found again from it.
      Frame& oldest = m_frames[m_frames.size() - kOpenFolders - 1];
      if (oldest.fd >= 0) close(oldest.fd);
      oldest.fd = -1;
    }
  }

  // Done with the folder being walked; the one it lies in is walked on from its next entry. That
  // one is opened again even when it has no entry left: the folder it lies in is found from it.
  void Leave() {
    Frame done = std::move(m_frames.back());
    m_frames.pop_back();
    m_walking.erase(done.identity);
    m_path.str().resize(done.pathLength);
    if (!m_frames.empty()) {
      Frame& frame = m_frames.back();
      if (frame.fd < 0) frame.fd = Reopen(done.fd);
      if (frame.fd < 0 && frame.next < frame.entries.size()) {
        // Its other entries cannot be reached: what they would have added is missing, and says so.
        AfxMessageBox(CPelkoFileException("ファイルのオープンに失敗しました", m_path).GetMessage());
        frame.next = frame.entries.size();
      }
    }
    if (done.fd >= 0) close(done.fd);
  }

  // The folder being walked again, given back while the walk was below it, from the folder it
  // just left (a link took the walk there: from the nearest folder still open, by name), and only
  // when it is still the same folder; -1 otherwise.
  int Reopen(int left) {
    Frame& frame = m_frames.back();
    FolderIdentity identity;
    int fd = left >= 0 ? openat(left, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (fd >= 0 && IdentityOf(fd, identity) && identity == frame.identity) return fd;
    if (fd >= 0) close(fd);
    size_t open = m_frames.size() - 1;
    while (m_frames[open].fd < 0) --open;
    fd = m_frames[open].fd;
    for (size_t k = open + 1; k < m_frames.size() && fd >= 0; ++k) {
      const int inner = openat(fd, m_frames[k].osName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (k > open + 1) close(fd);
      fd = inner;
    }
    if (fd >= 0 && IdentityOf(fd, identity) && identity == frame.identity) return fd;
    if (fd >= 0) close(fd);
    return -1;
  }

  // Adds what one entry of the folder being walked gives. A file that cannot be read ends the
  // folder's walk; the enclosing folder's goes on.
  void Take(const FolderEntry& entry) {
    Frame& frame = m_frames.back();
    // The outline's code page may not hold every name: the file system's own is used to reach it.
    const CString name = UTF8ToCP932(entry.name);
    const int dot = name.ReverseFind('.');
    const CString shortTitle = dot >= 0 ? name.Left(dot) : name;
    if (entry.folder) {
      const int item = Append(frame.parent, shortTitle, "", "");
      const int inner = openat(frame.fd, entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (inner >= 0) Enter(inner, item, entry.name, name);
      return;
    }
    CString extension = dot >= 0 ? name.Mid(dot + 1) : CString();
    extension.MakeLower();
    const bool target =
        m_options.extensions.empty() ||
        std::find(m_options.extensions.begin(), m_options.extensions.end(), extension) != m_options.extensions.end();
    const CString title = m_options.extensionInTitle ? name : shortTitle;
    if (target && extension == "kvn") {
      TakeOverOutline(EntryPath(name), frame.parent);
    } else if (target) {
      CString text;
      if (const char* failure = ReadWholeFile(frame.fd, entry.name, text)) {
        AfxMessageBox(CPelkoFileException(failure, EntryPath(name)).GetMessage());
        frame.next = frame.entries.size();
        return;
      }
      Append(frame.parent, title, text, "");
    } else if (m_options.linkOthers) {
      Append(frame.parent, title, "", EntryPath(name));
    }
  }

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
      // Only read, not opened as a document: a lock taken here would never be given back, and
      // neither its rows nor a look for what a save beside it left over are needed (that look
      // lists the whole folder, for each outline of it).
      const FileResult read = KvnFile::Read(other, path);
      if (!ShowResult(read)) {
        // The reader has mostly said why; an outline left out without a word would look imported.
        if (!read.IsExplained())
          AfxMessageBox(CPelkoFileException("ファイルのオープンに失敗しました", path).GetMessage());
        return;
      }
      if (other.GetDirDataCount() == 0) return;
      records = other.GetSubtreeRecords(0, TRUE);
    }
    m_tree.AppendTreeRecords(parent, records, FALSE);
  }

  ATREE& m_tree;
  ImportOptions m_options;
  CString m_path;               // the folder being walked as the outline shows it
  std::vector<Frame> m_frames;  // the top folder first, the one being walked last
  std::set<FolderIdentity> m_walking;
};

}  // namespace

void ImportFolder(ATREE& tree, const char* folder, int parent) {
  ImportOptions options;
  options.extensions = ExtensionList(ReadSetting(Settings::FolderImport::Ext));
  options.extensionInTitle = ReadSetting(Settings::FolderImport::ExtName) != 0;
  options.linkOthers = ReadSetting(Settings::FolderImport::OtherLink) != 0;
  FolderWalk walk(tree, std::move(options), folder);
  const int fd = open(CP932ToUTF8(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) walk.Run(fd, parent);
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

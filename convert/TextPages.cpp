#include "convert/TextPages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "convert/CTreeHtmlExporter.h"
#include "convert/PageFiles.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/ATREE.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"

namespace {

CString JoinPath(const CString& folder, const CString& name) {
  if (!folder.IsEmpty() && folder.Right(1) != "/") return folder + "/" + name;
  return folder + name;
}

// A title as one name inside its folder: no separators, and never "." or "..", which would name
// the folder itself or its parent.
CString NameInFolder(const CString& title) {
  const CString name = MakeValidFileName(title);
  if (name.IsEmpty() || name == "." || name == "..") return "_" + name;
  return name;
}

// Whatever stands at the name in the folder, a link too.
bool IsExistingIn(int folder, const CString& name) {
  struct stat st {};
  return fstatat(folder, CP932ToUTF8(name.str()).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The subfolder of that name, made when missing and opened without following a link planted at
// its name; -1 when it cannot be.
int EnterFolder(int parent, const CString& name) {
  const std::string osName = CP932ToUTF8(name.str());
  mkdirat(parent, osName.c_str(), 0777);
  return openat(parent, osName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// One tree's file in the open folder under name; path names it in messages.
int WriteTreeFileIn(const ATREE& tree, int item, int folder, const CString& name, const CString& path,
                    CPageFiles& pages) {
  if (ReadSetting(Settings::TextPage::Overwrite) == 0 && IsExistingIn(folder, name)) return 0;
  std::string bytes;
  if (ReadSetting(Settings::TextPage::Title) == 1) bytes = tree.GetName(item).str() + "\r\n\r\n";
  bytes += tree.GetText(item).str();
  return pages.WriteIn(folder, name, path, bytes) ? 1 : 0;
}

CString PageFileName(const ATREE& tree, int item, const char* name, const char* ext) {
  if (name != nullptr && *name != '\0') return name;
  CString extension = ext != nullptr && *ext != '\0' ? CString(ext) : CString(".txt");
  if (extension.Left(1) != ".") extension = "." + extension;
  return NameInFolder(tree.GetName(item) + extension);
}

// The folders from the export folder down to the one being written, each held open, so that a
// name is always looked up in the folder the export made and never through a link.
class FolderChain {
 public:
  FolderChain() = default;
  FolderChain(const FolderChain&) = delete;
  FolderChain& operator=(const FolderChain&) = delete;
  ~FolderChain() {
    for (const auto& folder : m_folders) close(folder.first);
  }
  // False, holding nothing new, for a folder that could not be opened (fd -1).
  bool Push(int fd, const CString& path) {
    if (fd < 0) return false;
    m_folders.emplace_back(fd, path);
    return true;
  }
  void Pop() {
    close(m_folders.back().first);
    m_folders.pop_back();
  }
  size_t Depth() const { return m_folders.size(); }
  int Fd() const { return m_folders.back().first; }
  const CString& Path() const { return m_folders.back().second; }

 private:
  std::vector<std::pair<int, CString>> m_folders;
};

}  // namespace

int WriteTreeTextFile(const ATREE& tree, int item, const char* path, CPageFiles& pages) {
  CString name;
  const int folder = pages.FolderOf(path, name);
  if (folder < 0) {
    pages.Fail(path);
    return 0;
  }
  return WriteTreeFileIn(tree, item, folder, name, path, pages);
}

int WriteTextPage(const ATREE& tree, int item, const char* folder, const char* name, const char* ext,
                  CPageFiles& pages) {
  return WriteTreeTextFile(tree, item, JoinPath(folder, PageFileName(tree, item, name, ext)), pages);
}

int ExportTreeTextFiles(const ATREE& tree, int current, const char* basePath) {
  const int count = tree.GetDirDataCount();
  int first = 0;
  int end = count;
  if (current >= 1 && current < end && ReadSetting(Settings::TextPage::SelectTree)) {
    first = current;
    end = tree.GetNextSibling(current, TRUE);
  }
  const bool byTitle = ReadSetting(Settings::TextPage::Naming) == 1;
  const CString base(basePath);
  int written = 0;
  CPageFiles pages;
  for (int i = first; i < end; ++i) {
    // Numbered as the per-tree HTML export numbers its pages.
    const int ok =
        byTitle ? WriteTextPage(tree, i, GetFileFolder(base), nullptr, nullptr, pages)
                : WriteTreeTextFile(tree, i, CTreeHtmlExporter::MakePageFileName(base, i - first, count, TRUE), pages);
    if (!ok) break;
    ++written;
  }
  pages.Finish();
  return written;
}

int ExportTextPages(const ATREE& tree, int item, const char* folder, int topOut) {
  const int count = tree.GetDirDataCount();
  if (count == 0) return 1;
  int first = 0;
  int end = count;
  if (ReadSetting(Settings::TextPage::SelectTree) == 1) {
    first = item;
    end = tree.GetNextSibling(item, TRUE);
  }
  const CString ext = ReadSetting(Settings::TextPage::Ext);
  const bool parentText = ReadSetting(Settings::TextPage::ParentText) == 1;
  CPageFiles pages;
  FolderChain folders;
  // The export folder is the user's choice, a link or not; the process's current directory is
  // never changed.
  if (!folders.Push(open(CP932ToUTF8(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), folder)) {
    pages.Fail(folder);
    pages.Finish();
    return 0;
  }
  auto enter = [&](int i) {
    const CString name = NameInFolder(tree.GetName(i));
    const CString path = JoinPath(folders.Path(), name);
    if (!folders.Push(EnterFolder(folders.Fd(), name), path)) {
      pages.Finish();
      AfxMessageBox("フォルダが作れません:" + path);
      return false;
    }
    return true;
  };
  auto writePage = [&](int i) {
    const CString name = PageFileName(tree, i, nullptr, ext);
    WriteTreeFileIn(tree, i, folders.Fd(), name, JoinPath(folders.Path(), name), pages);
  };
  auto writeParentText = [&](int i) {
    if (parentText && !ext.IsEmpty() && !tree.GetText(i).IsEmpty()) writePage(i);
  };

  int i = first;
  int previous = tree.GetLevel(first);
  if (tree.HasChildren(first)) {
    if (topOut) {
      writeParentText(first);
      if (!enter(first)) return 0;
    }
    ++i;
    if (i < end) previous = tree.GetLevel(i);
  }
  for (; i < end; ++i) {
    const int depth = tree.GetLevel(i);
    for (int up = previous - depth; up > 0 && folders.Depth() > 1; --up) folders.Pop();
    previous = depth;
    if (!tree.HasChildren(i)) {
      writePage(i);
    } else {
      writeParentText(i);
      if (!enter(i)) return 0;
    }
  }
  return pages.Finish() ? 1 : 0;
}

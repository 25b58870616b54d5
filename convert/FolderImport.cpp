// Building an outline from a folder tree: sub-folders become items, files with the chosen
// extensions become items holding their content, other files optionally link items, and outline
// documents found on the way are taken over whole.
//
// The walk never changes the current directory, so a relative top folder works as well as an
// absolute one, and it reaches each entry from its open folder, so deep folders are walked whole.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "convert/FolderImport.h"

#include "convert/ImportedItems.h"
#include "foundation/CTextFile.h"
#include "foundation/FolderWalk.h"
#include "foundation/PathHelpers.h"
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

// The items of the folders and files of a folder tree, each below its folder's item.
class FolderWalk : public CFolderWalk {
 public:
  // folder is the top folder's path as the outline shows it; the file system gets it converted.
  // The entries of the top folder go below the item at parent, which ends the model, so that
  // appending keeps them inside its subtree.
  FolderWalk(ATREE& tree, ImportOptions options, const char* folder, int parent)
      : m_tree(tree), m_options(std::move(options)), m_path(folder) {
    m_levels.push_back({parent, 0});
  }

 private:
  struct Level {
    int parent = 0;         // the item the entries of the folder go below
    size_t pathLength = 0;  // of m_path before the folder's name was added to it
  };

  bool Visit(const FolderEntry& entry) override {
    Take(entry);
    return entry.folder;
  }

  void Enter(const FolderEntry& entry) override {
    m_levels.push_back({m_folderItem, m_path.str().size()});
    if (m_path != "/") m_path += '/';
    m_path += UTF8ToCP932(entry.name);
  }

  void Leave() override {
    m_path.str().resize(m_levels.back().pathLength);
    m_levels.pop_back();
  }

  // Its other entries cannot be reached: what they would have added is missing, and says so.
  void CannotReturn() override {
    AfxMessageBox(CPelkoFileException("ファイルのオープンに失敗しました", m_path).GetMessage());
  }

  // Adds what one entry of the folder being walked gives. A file that cannot be read ends the
  // folder's walk; the enclosing folder's goes on.
  void Take(const FolderEntry& entry) {
    const int parent = m_levels.back().parent;
    // The outline's code page may not hold every name: the file system's own is used to reach it.
    const CString name = UTF8ToCP932(entry.name);
    const CString shortTitle = GetPathWithoutExt(name);
    if (entry.folder) {
      m_folderItem = Append(parent, shortTitle, "", "");
      return;
    }
    CString extension = GetFileExt(name);
    extension.MakeLower();
    const bool target =
        m_options.extensions.empty() ||
        std::find(m_options.extensions.begin(), m_options.extensions.end(), extension) != m_options.extensions.end();
    const CString title = m_options.extensionInTitle ? name : shortTitle;
    if (target && extension == "kvn") {
      TakeOverOutline(EntryPath(name), parent);
    } else if (target) {
      CString text;
      if (const char* failure = ReadWholeFile(GetFolder(), entry.name, text)) {
        AfxMessageBox(CPelkoFileException(failure, EntryPath(name)).GetMessage());
        EndFolder();
        return;
      }
      Append(parent, title, text, "");
    } else if (m_options.linkOthers) {
      Append(parent, title, "", EntryPath(name));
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
  std::vector<Level> m_levels;  // the top folder first, the one being walked last
  int m_folderItem = 0;         // the item of the folder entry visited last
};

}  // namespace

void ImportFolder(ATREE& tree, const char* folder, int parent) {
  ImportOptions options;
  options.extensions = ExtensionList(ReadSetting(Settings::FolderImport::Ext));
  options.extensionInTitle = ReadSetting(Settings::FolderImport::ExtName) != 0;
  options.linkOthers = ReadSetting(Settings::FolderImport::OtherLink) != 0;
  FolderWalk walk(tree, std::move(options), folder, parent);
  walk.Run(open(CP932ToUTF8(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

int OpenFolder(ATREE& tree, const char* folder) {
  CString path(folder);
  // "/notes/" names the folder "notes", as "/notes" does.
  while (path.GetLength() > 1 && path[path.GetLength() - 1] == '/') path = path.Left(path.GetLength() - 1);
  CString title = path.GetLength() > 1 ? GetFileNamePart(path) : path;
  ATREE::StripLevelSeparators(title);
  auto root = std::make_unique<CDirData>(title);
  ATREE::StripRecordBytes(root->m_strPath);
  tree.AddDirData(std::move(root));
  ImportFolder(tree, path, tree.GetDirDataCount() - 1);
  return 1;
}

/*
 * Reads and writes an outline as text in which a line starting with periods is a heading, its
 * count of periods giving the depth, and any other line is body text for the heading above it.
 * ReadWzFile builds the tree item by item in file order, keeping the path of the current parent
 * and the last item made at each level. ImportWzFile only supplies the top-tree setting.
 * ExportWzFile writes the same form back and can put a blank before a body line's leading period
 * so it is not read back as a heading.
 */
#include "convert/WzOutline.h"

#include <memory>
#include <string>
#include <vector>

#include "convert/ImportedItems.h"
#include "foundation/CTextFile.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/ATREE.h"
#include "platform/framework/CWinApp.h"
#include "platform/desktop/MessageBox.h"

namespace {

constexpr int kLineBuffer = 32767;

}  // namespace

int ImportWzFile(ATREE& tree, const char* path) {
  return ReadWzFile(tree, path, ReadSetting(Settings::System::WzImportTopTree) != 0);
}

int ReadWzFile(ATREE& tree, const char* path, bool topTree) {
  // With topTree the file's title names a top item and every heading sits below it; otherwise the
  // top item stays untitled until a single-period heading names it.
  CString rootTitle = topTree ? GetFileTitlePart(path) : CString();
  CleanImportedTitle(rootTitle);
  tree.AddDirData(std::make_unique<CDirData>(rootTitle));

  int previousDepth = -1;
  // The parent of the last heading; unset until the first heading goes below the top. (An empty
  // parent path is a top item without a title, not the lack of a parent.)
  std::string parentPath;
  bool hasParent = false;
  std::string lastTitle = rootTitle.str();
  bool rootOpen = !topTree;
  // The last item made at each level, the top item at level 0: a heading that goes back up takes
  // the one a level above its own as its parent, without a search back over the items before.
  std::vector<int> lastAtLevel{0};
  std::vector<char> buffer(kLineBuffer);
  try {
    CTextFile file(path, "rt");
    while (file.ReadLineBuf(buffer.data(), kLineBuffer)) {
      const char* line = buffer.data();
      // Once the top item has been named without topTree, a line with one leading period is body
      // text; only two or more periods make a heading.
      const bool heading = line[0] == '.' && (topTree || rootOpen || line[1] == '.');
      if (!heading) {
        CString text(line);
        CleanImportedText(text);
        text += "\r\n";
        // Body text goes to the last item added, which is the top item before any heading.
        tree.EditDirData(tree.GetDirDataCount() - 1)->AppendText(text.GetString(), static_cast<size_t>(text.GetLength()));
        continue;
      }
      int periods = 0;
      while (line[periods] == '.') ++periods;
      const int depth = periods - 1;
      CString cleaned(line + periods);
      CleanImportedTitle(cleaned);
      const std::string& title = cleaned.str();
      if (!topTree && depth == 0 && rootOpen) {
        tree.EditDirData(0)->m_strPath = cleaned;
        rootOpen = false;
        lastTitle = title;
        continue;
      }
      // Deeper: the last heading becomes the parent, its title joined to the path with '\x01'. At
      // the same depth parentPath is kept, so the item becomes a sibling.
      if (depth > previousDepth) {
        if (hasParent) parentPath += '\x01';
        parentPath += lastTitle;
        hasParent = true;
      } else if (depth < previousDepth) {
        // Without topTree, for ".R", "..A", "...B", "..C": C has depth 1 and parentLevel 0, so the
        // top item is its parent; with topTree, parentLevel is 1 and C takes the last level-1
        // item.
        const int parentLevel = (topTree ? depth + 1 : depth) - 1;
        const int parent = parentLevel >= 0 && static_cast<size_t>(parentLevel) < lastAtLevel.size()
                               ? lastAtLevel[static_cast<size_t>(parentLevel)]
                               : 0;
        parentPath = tree.GetTitle(parent).str();
        hasParent = true;
      }
      auto item = NewChildItem(parentPath, title);
      const size_t level = static_cast<size_t>(ATREE::LevelOf(item->m_strPath));
      tree.AddDirData(std::move(item));
      if (lastAtLevel.size() <= level) lastAtLevel.resize(level + 1, 0);
      lastAtLevel[level] = tree.GetDirDataCount() - 1;
      lastTitle = title;
      previousDepth = depth;
    }
    file.Close();
  } catch (const CPelkoFileException& e) {
    AfxMessageBox(e.GetMessage());
    // Items added before the failure stay in the tree.
    return 0;
  }
  return 1;
}

int ExportWzFile(const ATREE& tree, const char* path, int noTop) {
  const bool periodChange = ReadSetting(Settings::System::WzExportPeriodChange) != 0;
  const bool autoTitle = tree.GetProperties().m_bAutoTitle != 0;
  const int first = noTop ? 1 : 0;
  try {
    CTextFile file(path, "wb");
    for (int i = first; i < tree.GetDirDataCount(); ++i) {
      // With noTop the top item is skipped and each heading loses one period: a level-1 item gets
      // ".".
      std::string heading(static_cast<size_t>(tree.GetLevel(i) + 1 - first), '.');
      heading += tree.GetName(i).str();
      heading += "\r\n";
      file.WriteString(heading.c_str());
      std::string text = tree.GetText(i).str();
      if (autoTitle) {
        const size_t lf = text.find('\n');
        // The first line, through its LF, is dropped; a text without LF becomes empty.
        text = lf == std::string::npos ? std::string() : text.substr(lf + 1);
      }
      if (text.empty()) continue;
      if (periodChange) {
        std::string changed;
        changed.reserve(text.size());
        for (size_t k = 0; k < text.size(); ++k) {
          if (text[k] == '.' && (k == 0 || text[k - 1] == '\n')) changed += ' ';
          changed += text[k];
        }
        text.swap(changed);
      }
      // A missing final CR LF is added so the next heading starts its own line.
      if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
      file.WriteString(text.c_str());
    }
    file.Close();
  } catch (const CPelkoFileException& e) {
    AfxMessageBox(e.GetMessage());
    return 0;
  }
  return 1;
}

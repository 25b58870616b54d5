// A style of mark keeps the level of its first appearance for the whole file; a style never seen
// before always goes one level below the item before it, so a text never jumps several levels.
#include "convert/TextImport.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "convert/ImportedItems.h"
#include "foundation/CTextFile.h"
#include "model/ATREE.h"
#include "model/HeadingMark.h"
#include "platform/desktop/MessageBox.h"

namespace {

constexpr int kLineBuffer = 32767;

// Cuts the path just before its (count)-th 0x01; false, leaving it whole, when it has fewer.
bool CutBeforeSeparator(std::string& path, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '\x01' && ++seen == count) {
      path.resize(i);
      return true;
    }
  }
  return false;
}

}  // namespace

int ImportTextFile(ATREE& tree, const char* path) {
  CTextFile file;
  try {
    file.Open(path, "rt");
  } catch (const CPelkoFileException&) {
    AfxMessageBox("ファイルが見つかりません", MB_OK);
    return 0;
  }
  std::vector<std::unique_ptr<CDirData>> items;
  // Each kind's position in the order of first appearance, which is its level less one.
  std::unordered_map<unsigned, size_t> kinds;
  std::string parentPath;
  long long previousKind = -1;
  std::vector<char> buffer(kLineBuffer);
  try {
    while (file.ReadLineBuf(buffer.data(), kLineBuffer)) {
      const char* line = buffer.data();
      const char* content = line;
      while (*content == ' ') ++content;
      if (items.empty()) {
        if (*content == '\0') continue;
        CString title(line);
        CleanImportedTitle(title);
        items.push_back(std::make_unique<CDirData>(title));
        continue;
      }
      unsigned kind = 0;
      const int mark = GetHeadingMark(content, kind);
      if (mark == 0) {
        CString text(content);
        CleanImportedText(text);
        text += "\r\n";
        items.back()->AppendText(text.GetString(), static_cast<size_t>(text.GetLength()));
        continue;
      }
      const char* rest = content + mark;
      while (*rest == ' ') ++rest;
      CString title(rest);
      CleanImportedTitle(title);
      // The path of the last item made, which the parent path always begins.
      const std::string_view lastPath = items.back()->m_strPath.str();
      const auto known = kinds.find(kind);
      if (static_cast<long long>(kind) == previousKind) {
        // A sibling of the last heading: the parent stays.
      } else if (known == kinds.end()) {
        kinds.emplace(kind, kinds.size());
        parentPath = lastPath;
      } else if (!CutBeforeSeparator(parentPath, known->second + 1)) {
        parentPath = lastPath;
      }
      items.push_back(NewChildItem(parentPath, title.str()));
      previousKind = kind;
    }
    file.Close();
  } catch (const CPelkoFileException& e) {
    AfxMessageBox(e.GetMessage());
    return 0;
  }
  for (auto& item : items) {
    CString body = item->TakeText();
    std::string& text = body.str();
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    if (!text.empty()) text += "\r\n";
    item->SetText(std::move(body));
    item->m_nView = 1;
    tree.AddDirData(std::move(item));
  }
  return tree.GetDirDataCount() > 0 ? 1 : 0;
}

#include "convert/HtmlBookmarks.h"

#include <memory>
#include <string>
#include <vector>

#include "convert/ImportedItems.h"
#include "foundation/CHtmlElement.h"
#include "foundation/CTextFile.h"
#include "foundation/PathHelpers.h"
#include "foundation/WebText.h"
#include "model/ATREE.h"
#include "platform/desktop/MessageBox.h"

namespace {

constexpr int kLineBuffer = 32767;
// Folders nest no deeper than the model's levels can be numbered.
constexpr int kMaxFolderDepth = 200;

void AppendItem(ATREE& tree, const std::string& path, const char* link) {
  auto item = std::make_unique<CDirData>(path.c_str());
  item->m_nView = 1;
  if (link != nullptr) item->m_strLink = link;
  tree.AddDirData(std::move(item));
}

CString CleanTitle(CString title) {
  CleanImportedTitle(title);
  return title;
}

// A title or address of the page as a browser shows it: the page escapes what it holds.
CString ShownText(const char* html) { return CleanTitle(UnescapeHtml(html)); }

// The first item must be the top item: a file whose folders or links come before any title, or
// that has none, gets one named after the file.
void AddFileRoot(ATREE& tree, const char* path) {
  if (tree.GetDirDataCount() == 0) AppendItem(tree, CleanTitle(GetFileTitlePart(path)).str(), nullptr);
}

// The path prefix of an item in the folder: before any list opened, the top item is the folder.
std::string Below(const ATREE& tree, const std::string& folderPath) {
  return (folderPath.empty() ? std::string(tree.GetTitle(0).str()) : folderPath) + '\x01';
}

}  // namespace

CString GetElementText(const char* tag, const char* line) {
  const std::string text(line);
  const size_t open = text.find(std::string("<") + tag);
  if (open == std::string::npos) return CString();
  const size_t close = text.find('>', open);
  if (close == std::string::npos) return CString();
  const size_t end = text.find(std::string("</") + tag + ">", close + 1);
  if (end == std::string::npos) return CString();
  return CString(text.substr(close + 1, end - close - 1));
}

CString GetAttributeValue(const char* line, const char* name) {
  // Tag by tag, as the HTML element class reads each: a name is found only where an attribute
  // begins, never inside another's value. A tag the line leaves open ends with the line.
  const std::string text(line);
  for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
    const size_t close = text.find('>', open);
    const std::string tag = close == std::string::npos ? text.substr(open) + '>' : text.substr(open, close - open + 1);
    const CString value = CHtmlElement(CString(tag)).GetAttribute(name);
    if (!value.IsEmpty()) return value;
  }
  return CString();
}

int ImportHtmlBookmarks(ATREE& tree, const char* path) {
  CTextFile file;
  try {
    file.Open(path, "rb");
  } catch (const CPelkoFileException&) {
    AfxMessageBox("ファイルが見つかりません", MB_OK);
    return 0;
  }
  std::string title;
  std::string folderPath;
  int depth = 0;
  std::vector<char> buffer(kLineBuffer);
  try {
    while (file.ReadLineBuf(buffer.data(), kLineBuffer)) {
      const char* line = buffer.data();
      const std::string_view view(line);
      if (view.substr(0, 4) == "<H1>") {
        if (tree.GetDirDataCount() > 0) {
          AfxMessageBox("解析エラー：タイトルが複数あります");
          return 0;
        }
        title = ShownText(GetElementText("H1", line)).str();
        AppendItem(tree, title, nullptr);
      } else if (view.find("<DL><p>") != std::string_view::npos) {
        if (++depth > kMaxFolderDepth) {
          AfxMessageBox("解析エラー：フォルダの階層が深すぎます");
          return 0;
        }
        folderPath = folderPath.empty() ? title : folderPath + '\x01' + title;
      } else if (view.find("</DL><p>") != std::string_view::npos) {
        if (depth > 0) --depth;
        const size_t cut = folderPath.rfind('\x01');
        if (cut != std::string::npos) folderPath.erase(cut);
      } else if (view.find("<DT><H3 ") != std::string_view::npos) {
        AddFileRoot(tree, path);
        title = ShownText(GetElementText("H3", line)).str();
        AppendItem(tree, Below(tree, folderPath) + title, nullptr);
      } else if (view.find("<DT><A HREF=") != std::string_view::npos) {
        AddFileRoot(tree, path);
        title = ShownText(GetElementText("A", line)).str();
        CString link = ShownText(GetAttributeValue(line, "HREF"));
        AppendItem(tree, Below(tree, folderPath) + title, link);
      }
    }
    file.Close();
  } catch (const CPelkoFileException& e) {
    AfxMessageBox(e.GetMessage());
    return 0;
  }
  AddFileRoot(tree, path);
  return 1;
}

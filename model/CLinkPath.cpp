#include "model/CLinkPath.h"
#include "model/DocumentTreeLink.h"

#include <sys/stat.h>

#include <string_view>

#include "foundation/PathHelpers.h"
#include "foundation/TextSearch.h"
#include "platform/base/CodePage.h"

namespace {

constexpr char kScheme[] = "file:///";
constexpr int kSchemeLength = 8;
// This outline: an empty title stands for its top item (".//A/a1").
constexpr char kSameFile[] = ".//";
// Links copied for a while named this outline by "./" and the top item by its own title
// ("./Top/A/a1"); files saved then still hold them.
constexpr char kTitledSameFile[] = "./";

bool StartsWith(const CString& text, const char* prefix) { return text.str().rfind(prefix, 0) == 0; }

int FindKvnSeparator(const CString& text) { return FindTextOpt(text, ".kvn/", 0, FIND_IGNORE_CASE, nullptr); }

bool FileExists(const CString& path) {
  struct stat st;
  return !path.IsEmpty() && ::stat(CP932ToUTF8(path.str()).c_str(), &st) == 0;
}

// Pieces between '/' bytes; a leading '/' gives an empty first piece; an empty text none.
std::vector<CString> SplitTitles(const CString& text) {
  std::vector<CString> out;
  const std::string_view s = text.str();
  if (s.empty()) return out;
  size_t begin = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '/') {
      out.emplace_back(s.substr(begin, i - begin));
      begin = i + 1;
    }
  }
  return out;
}

// The link text after its scheme.
std::string_view WithoutScheme(const char* link) {
  std::string_view all(link != nullptr ? link : "");
  if (all.starts_with(kScheme)) all.remove_prefix(kSchemeLength);
  return all;
}

// The titles of the older same-file form ("Top/A/a1") begin with the outline's top title.
bool StartsWithTopTitle(std::string_view titles, const char* topTitle) {
  const std::string_view top(topTitle != nullptr ? topTitle : "");
  return titles.starts_with(top) && (titles.size() == top.size() || titles[top.size()] == '/');
}

}  // namespace

void CLinkPath::Parse(const char* link) {
  m_strPath.Empty();
  m_titles.clear();
  const std::string_view all = WithoutScheme(link);
  const CString text(all);
  // This outline's prefix decides before any ".kvn/" in a title is looked for.
  const int at = all.starts_with(kSameFile) ? -1 : FindKvnSeparator(text);
  if (at < 0 && all.starts_with(kTitledSameFile)) {
    m_strPath = CString('.', 1);
    m_titles = SplitTitles(CString(all.substr(2)));
    return;
  }
  if (at < 0) {
    m_strPath = text;
    return;
  }
  m_strPath = text.Left(at + 4);
  m_titles = SplitTitles(text.Mid(at + 5));
}

CString CLinkPath::GetTitle(int i) const {
  return i >= 0 && i < GetTitleCount() ? m_titles[static_cast<size_t>(i)] : CString();
}

CString CLinkPath::JoinTitles() const {
  CString out;
  for (size_t i = 0; i < m_titles.size(); ++i) {
    if (i > 0) out += '/';
    out += m_titles[i];
  }
  return out;
}

CString CLinkPath::MakeTreeLink(BOOL withScheme) const {
  CString link = m_strPath + "/" + JoinTitles();
  // The top item alone is the empty title: its link too ends in "//", as ".//" marks this outline.
  if (m_titles.size() == 1 && m_titles.front().IsEmpty()) link += '/';
  return withScheme ? kScheme + link : link;
}

BOOL CLinkPath::IsSameFile(const char* documentPath) const {
  return m_strPath == "." || CompareTextOpt(m_strPath, documentPath, FIND_IGNORE_CASE) == 0;
}

BOOL CLinkPath::IsTreeLink(const char* link, const char* documentPath) {
  const CString text(link);
  if (text.Find(kScheme) < 0) return FALSE;
  if (StartsWith(text, CString(kScheme) + kSameFile)) return TRUE;
  // A file named without its folder ("one.kvn//A", as copied for the same folder) lies beside the
  // document, wherever the program was started. A file part that names no file from here (the
  // document is unsaved, or the name climbs above the top folder) is not tested: the link is taken
  // as written, and opening it says why it leads nowhere.
  const CString rest = text.Mid(kSchemeLength);
  if (FileExists(MakeFullPath(documentPath, rest))) return FALSE;
  const int at = FindKvnSeparator(rest);
  if (at < 0) return FALSE;
  const CString file = rest.Left(at + 4);
  const CString full = MakeFullPath(documentPath, file);
  // A file part that starts with '.' is relative to the document and is not tested.
  if (file.Find('.') != 0 && !full.IsEmpty() && !FileExists(full)) return FALSE;
  return TRUE;
}

BOOL IsTreeLinkOfDocument(const char* link, const char* documentPath, const char* topTitle) {
  if (CLinkPath::IsTreeLink(link, documentPath)) return TRUE;
  const CString text(link);
  if (!StartsWith(text, CString(kScheme) + kTitledSameFile)) return FALSE;
  // "./Top/..." names an item here when Top is this outline's top title and no file of its name
  // stands beside the document; "./x.txt" is a file, whether the document was saved or not.
  if (!StartsWithTopTitle(WithoutScheme(link).substr(2), topTitle)) return FALSE;
  return !FileExists(MakeFullPath(documentPath, text.Mid(kSchemeLength)));
}

CLinkPath ReadDocumentTreeLink(const char* link, const char* documentPath, const char* topTitle) {
  CLinkPath parsed(link);
  const std::string_view all = WithoutScheme(link);
  if (parsed.GetPath() == "." || !all.starts_with(kTitledSameFile)) return parsed;
  // "./Top/x.kvn/y" looks like the file "./Top/x.kvn"; it is the item y of this outline when its
  // first title is this outline's top title and no such file stands beside the document.
  const std::string_view titles = all.substr(2);
  if (!StartsWithTopTitle(titles, topTitle)) return parsed;
  if (FileExists(MakeFullPath(documentPath, parsed.GetPath()))) return parsed;
  CLinkPath same;
  same.SetPath(".");
  for (const CString& title : SplitTitles(CString(titles))) same.AddTitle(title);
  return same;
}

CString CLinkPath::MakeAbsolute(const char* link, const char* documentPath) {
  const CString text(link);
  static const char* const relative[] = {"file:///.//", "file:///./", "file:///.\\", "file:///../", "file:///..\\"};
  bool isRelative = false;
  for (const char* r : relative) isRelative = isRelative || StartsWith(text, r);
  if (!isRelative) return text;
  // The name after the scheme is found from the document as a bare name is: never from "/" for a
  // document without a folder, nor above the top folder.
  const CString full = MakeFullPath(documentPath, text.Mid(kSchemeLength));
  if (full.IsEmpty()) return full;
  return (full[0] == '/' ? CString("file://") : CString(kScheme)) + full;
}

#include "views/GrepSearch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "app/SearchSupport.h"
#include "foundation/FolderWalk.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "foundation/TextFinder.h"
#include "foundation/TextSearch.h"
#include "model/ATREE.h"
#include "model/CDirData.h"
#include "model/OutlineSearch.h"
#include "platform/base/CodePage.h"
#include "platform/base/RegularFile.h"
#include "platform/com/RegExpLineMatcher.h"
#include "views/OutlineFileScan.h"
#include "model/KvnFile.h"
#include "model/dialogs/FileMessages.h"

const char* const kGrepTextFileTree = "(テキストファイル)";

CString CGrepData::GetTreeTitle() const {
  const int slash = m_strTreePath.ReverseFind('\x01');
  CString title = slash < 0 ? m_strTreePath : m_strTreePath.Mid(slash + 1);
  const int mark = title.ReverseFind('\x02');
  if (mark >= 0) title = title.Left(mark);
  return title;
}

void CGrepOptions::LoadSettings() {
  m_bCase = ReadSetting(Settings::System::ISearch);
  m_bWidth = ReadSetting(Settings::System::ZSearch);
  m_bTitle = ReadTitleSearch();
  m_bText = ReadSetting(Settings::System::TextAreaSearch);
  m_bLink = ReadSetting(Settings::System::LinkNameSearch);
  m_bSubFolder = ReadSetting(Settings::Grep::SubFolder);
  m_nFileType = ReadSetting(Settings::Grep::FileType);
  m_bRegExp = ReadSetting(Settings::Grep::RegExp);
}

namespace {

// A text line is read in pieces of at most this many bytes, each tested on its own.
constexpr size_t kPieceBytes = 2047;

CString JoinPath(const CString& folder, const CString& name) {
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '/') return folder + name;
  return folder + "/" + name;
}

// The whole file named in the open folder into bytes, whose room is kept from file to file; false
// when it cannot be opened.
bool ReadFile(int folder, const std::string& osName, std::string& bytes) {
  std::FILE* file = OpenRegularOsFileStreamAt(folder, osName.c_str());
  if (file == nullptr) return false;
  struct stat st {};
  bytes.resize(fstat(fileno(file), &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0);
  bytes.resize(bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file));
  // A file that grew since it was measured is read to its end.
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  std::fclose(file);
  return true;
}

// The end of the piece that starts at `start`: through the line end, at most kPieceBytes bytes.
size_t PieceEnd(const std::string& bytes, size_t start) {
  const size_t limit = std::min(bytes.size(), start + kPieceBytes);
  const void* lf = std::memchr(bytes.data() + start, '\n', limit - start);
  return lf ? static_cast<const char*>(lf) - bytes.data() + 1 : limit;
}

// The start of the piece holding `pos`.
size_t PieceStart(const std::string& bytes, size_t pos) {
  size_t lineStart = pos;
  while (lineStart > 0 && bytes[lineStart - 1] != '\n') --lineStart;
  return lineStart + (pos - lineStart) / kPieceBytes * kPieceBytes;
}

// A folder held open while it lives: a bad pattern raises its error from inside the search.
struct OpenFolder {
  explicit OpenFolder(const std::string& path) : fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~OpenFolder() {
    if (fd >= 0) close(fd);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  const int fd;
};

// The path by which the outline reader opens a file of the open folder: the file's own, unless it
// is longer than the system takes; then one through the open folder.
CString ReaderPath(int folder, const std::string& osName, const CString& path) {
  if (CP932ToUTF8(path.str()).size() < PATH_MAX) return path;
  CString through;
  through.Format("/proc/self/fd/%d/", folder);
  return through + UTF8ToCP932(osName);
}

}  // namespace

// The walk below the top folder. A folder that links lead to again is not searched twice: its hits
// would come twice.
class CGrepSearch::FolderSearch : public CFolderWalk {
 public:
  FolderSearch(CGrepSearch& search, std::vector<std::unique_ptr<CGrepData>>& hits)
      : CFolderWalk(true), m_search(search), m_hits(hits), m_path(search.m_options.m_strFolder) {
    Show();
  }

 private:
  bool Visit(const FolderEntry& entry) override {
    if (m_search.Cancelled()) {
      Stop();
      return false;
    }
    CString name;
    if (!m_search.NameOf(entry.name, name)) return false;
    if (entry.folder) return true;
    m_search.SearchFile(GetFolder(), entry.name, JoinPath(m_path, name), m_hits);
    return false;
  }

  void Enter(const FolderEntry& entry) override {
    m_lengths.push_back(m_path.GetLength());
    m_path = JoinPath(m_path, UTF8ToCP932(entry.name));
    Show();
  }

  void Leave() override {
    m_path = m_path.Left(m_lengths.back());
    m_lengths.pop_back();
  }

  void CannotOpen(const FolderEntry& entry) override {
    m_search.NoteUnsearched(JoinPath(m_path, UTF8ToCP932(entry.name)));
  }
  void CannotReturn() override { m_search.NoteUnsearched(m_path); }

  void Show() {
    if (!m_search.m_pProgress) return;
    m_search.m_pProgress->ShowFolder(m_path);
    m_search.m_pProgress->ShowFile("");
  }

  CGrepSearch& m_search;
  std::vector<std::unique_ptr<CGrepData>>& m_hits;
  CString m_path;              // the folder being walked
  std::vector<int> m_lengths;  // of m_path before each folder's name was added to it
};

// The search of the outline files, made ready once for the whole walk: what is searched on its own
// (the word, or in the per-file modes each of its parts) and the outline's own word mode for it;
// for a plain search, the words whose matches make an item worth reading for each part, and the
// outline search's matcher that tells the hits among those items.
struct CGrepSearch::OutlineWords {
  std::vector<CString> parts;
  int treeMode = 0;
  std::vector<std::vector<TextFinder>> finders;
  std::vector<std::vector<const TextFinder*>> scanned;
  OutlineSearch match;
};

CGrepSearch::CGrepSearch(const CGrepOptions& options, CGrepProgress* progress)
    : m_options(options), m_pProgress(progress) {}

CGrepSearch::~CGrepSearch() = default;

BOOL CGrepSearch::Cancelled() {
  if (!m_bCancelled && m_pProgress) m_bCancelled = m_pProgress->IsCancelled();
  return m_bCancelled;
}

BOOL CGrepSearch::Run(std::vector<std::unique_ptr<CGrepData>>& hits) {
  // Without a word every tree would be a hit, and without a folder the walk would start at "/".
  if (m_options.m_strWord.IsEmpty() || m_options.m_strFolder.IsEmpty()) return FALSE;
  const std::string top = CP932ToUTF8(m_options.m_strFolder.str());
  // A top folder that cannot be opened is told of as a sub-folder is: a search that looked at
  // nothing must not read as one that found nothing.
  if (m_options.m_bSubFolder) {
    if (!FolderSearch(*this, hits).Run(open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)))
      NoteUnsearched(m_options.m_strFolder);
    return TRUE;
  }
  if (m_pProgress) m_pProgress->ShowFolder(m_options.m_strFolder);
  const OpenFolder folder(top);
  std::vector<FolderEntry> entries;
  if (folder.fd < 0 || !ListFolder(folder.fd, entries)) NoteUnsearched(m_options.m_strFolder);
  std::vector<CString> names(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!NameOf(entries[i].name, names[i]) || entries[i].folder) names[i].Empty();
  }
  // Outline files first, then text files, as the two patterns are listed one after the other.
  static const char* const patterns[] = {".kvn", ".txt"};
  for (int i = 0; i <= std::min(m_options.m_nFileType, 1) && !Cancelled(); ++i) {
    for (size_t k = 0; k < entries.size() && !Cancelled(); ++k) {
      if (!names[k].IsEmpty() && GetLowerDotExt(names[k]) == patterns[i])
        SearchFile(folder.fd, entries[k].name, JoinPath(m_options.m_strFolder, names[k]), hits);
    }
  }
  return TRUE;
}

bool CGrepSearch::NameOf(const std::string& osName, CString& name) {
  // A name that does not survive the trip to Shift JIS and back could not be shown or opened again
  // from the program's own string.
  name = UTF8ToCP932(osName);
  if (CP932ToUTF8(name.str()) == osName) return true;
  ++m_nSkippedNames;
  return false;
}

void CGrepSearch::NoteUnsearched(const CString& folder) {
  if (m_nUnsearchedFolders++ == 0) m_strFirstUnsearched = folder;
}

void CGrepSearch::SearchFile(int folder, const std::string& osName, const CString& path,
                             std::vector<std::unique_ptr<CGrepData>>& hits) {
  const CString name = GetFileNamePart(path);
  const CString ext = GetLowerDotExt(name);
  const bool outline = ext == ".kvn";
  if (!outline && !(ext == ".txt" && m_options.m_nFileType == 1)) return;
  if (m_pProgress) m_pProgress->ShowFile(name);
  if (outline)
    SearchOutlineFile(folder, osName, path, hits);
  else
    SearchTextFile(folder, osName, path, hits);
}

int CGrepSearch::PlainFlags() const {
  return (m_options.m_bCase ? 0 : FIND_IGNORE_CASE) | (m_options.m_bWidth ? 0 : FIND_IGNORE_WIDTH);
}

CGrepSearch::OutlineWords& CGrepSearch::Words() {
  if (m_pWords) return *m_pWords;
  m_pWords = std::make_unique<OutlineWords>();
  OutlineWords& words = *m_pWords;
  const int mode = m_options.m_nWordMode;
  words.treeMode = mode >= 0 && mode <= 2 ? mode : 0;
  if (mode == 3 || mode == 4) {
    CString word = m_options.m_strWord;
    word.Replace("　", " ");
    CStringArray parts;
    SplitToStringArray(word, " ", parts);
    for (int i = 0; i < parts.GetSize(); ++i) {
      if (!parts[i].IsEmpty()) words.parts.push_back(parts[i]);  // a leading blank leaves an empty first part
    }
  } else {
    words.parts.push_back(m_options.m_strWord);
  }
  if (!m_options.m_bRegExp) {
    for (const CString& part : words.parts) {
      if (words.treeMode == 0)
        words.finders.push_back({TextFinder(part.str(), PlainFlags())});
      else
        words.finders.push_back(WordsFinder(part.str(), PlainFlags(), words.treeMode == 2).GetWords());
      words.scanned.emplace_back();
      for (const TextFinder& finder : words.finders.back()) words.scanned.back().push_back(&finder);
    }
  }
  words.match.SetSearchOptions(m_options.m_bCase, m_options.m_bWidth, words.treeMode);
  return words;
}

int CGrepSearch::MatchItems(const std::vector<std::unique_ptr<CDirData>>& items, const CString& word,
                            std::vector<const CDirData*>& found) {
  const OutlineSearch& match = Words().match;
  int added = 0;
  for (const std::unique_ptr<CDirData>& item : items) {
    const std::string_view path = item->m_strPath.str();
    const CString title(std::string_view(path).substr(path.rfind('\x01') + 1));
    if ((m_options.m_bTitle && match.MatchTextDefault(title, word) != -1) ||
        (m_options.m_bLink && match.MatchTextDefault(item->m_strLink, word) != -1) ||
        (m_options.m_bText && match.MatchTextDefault(item->GetText(), word) != -1)) {
      found.push_back(item.get());
      ++added;
    }
  }
  return added;
}

int CGrepSearch::SearchOutlineFile(int folder, const std::string& osName, const CString& path,
                                   std::vector<std::unique_ptr<CGrepData>>& hits) {
  OutlineWords& words = Words();
  // A plain search reads the file's bytes, and of them only the items around its matches; what the
  // bytes cannot tell is left to opening the file as an outline.
  std::vector<std::vector<std::unique_ptr<CDirData>>> scanned(words.parts.size());
  bool read = !m_options.m_bRegExp && ReadFile(folder, osName, m_bytes);
  for (size_t i = 0; read && i < words.parts.size(); ++i)
    read = ScanOutlineFile(m_bytes, words.scanned[i], scanned[i]) == OutlineFileScan::kRead;
  std::unique_ptr<ATREE> tree;
  if (!read) {
    tree = std::make_unique<ATREE>();
    if (!ShowResult(KvnFile::Open(*tree, ReaderPath(folder, osName, path), 0, false))) return 0;
    tree->GetSearch().SetRegExpSearch(m_options.m_bRegExp);
    tree->GetSearch().SetSearchTargets(m_options.m_bTitle, m_options.m_bText, m_options.m_bLink);
    tree->GetSearch().SetSearchOptions(m_options.m_bCase, m_options.m_bWidth, words.treeMode);
  }
  std::vector<const CDirData*> found;
  int count = 0;
  for (size_t i = 0; i < words.parts.size(); ++i) {
    int partHits = 0;
    if (read) {
      partHits = MatchItems(scanned[i], words.parts[i], found);
    } else {
      tree->GetSearch().SetSearchText(words.parts[i]);
      SearchCursor cursor;
      // Every top-level tree, so an outline with several roots is searched whole.
      for (int start = 0; start < tree->GetDirDataCount(); start = tree->GetNextSibling(start, TRUE))
        partHits += tree->GetSearch().FindAllText(*tree, start, found);
    }
    count += partHits;
    if (m_options.m_nWordMode == 4 && partHits == 0) {
      count = 0;
      break;
    }
  }
  if (m_pProgress) m_pProgress->AddHitFile(count);
  for (int i = 0; i < count; ++i)
    hits.push_back(std::make_unique<CGrepData>(path, found[i]->m_strPath, found[i]->GetText(), found[i]->m_strLink));
  return count;
}

int CGrepSearch::SearchTextFile(int folder, const std::string& osName, const CString& path,
                                std::vector<std::unique_ptr<CGrepData>>& hits) {
  if (!ReadFile(folder, osName, m_bytes)) return 0;
  const std::string& bytes = m_bytes;
  int count = 0;
  auto addHit = [&](size_t start, size_t end) {
    hits.push_back(std::make_unique<CGrepData>(path, kGrepTextFileTree, "", ""));
    hits.back()->m_strText = CString(bytes.substr(start, end - start));
    ++count;
  };
  if (m_options.m_bRegExp) {
    if (!m_pLineMatcher) m_pLineMatcher = std::make_unique<RegExpLineMatcher>(m_options.m_strWord, !m_options.m_bCase);
    // A file without a unit every match needs is passed over whole; a bad pattern still raises its
    // error at the first piece.
    if (m_pLineMatcher->MayMatch(bytes)) {
      const std::string_view all(bytes);
      for (size_t start = 0; start < bytes.size();) {
        const size_t end = PieceEnd(bytes, start);
        // A piece is one line, or a part of one: only its own line end is left out.
        size_t lineEnd = end;
        if (bytes[end - 1] == '\n') lineEnd -= end - 1 > start && bytes[end - 2] == '\r' ? 2 : 1;
        if (m_pLineMatcher->TestLine(all.substr(start, lineEnd - start))) addHit(start, end);
        start = end;
      }
    }
  } else {
    if (!m_pTextWord) m_pTextWord = std::make_unique<TextFinder>(m_options.m_strWord.str(), PlainFlags());
    // One search over the whole text; a match counts only where it lies inside one piece, as a
    // piece is all the line reader would have tested at once.
    for (size_t from = 0; from < bytes.size();) {
      int length = 0;
      const int pos = m_pTextWord->Find(bytes, static_cast<int>(from), &length);
      if (pos < 0) break;
      const size_t start = std::max(from, PieceStart(bytes, pos));
      const size_t end = PieceEnd(bytes, start);
      if (static_cast<size_t>(pos) + length <= end) addHit(start, end);
      from = end;
    }
  }
  if (m_pProgress) m_pProgress->AddHitFile(count);
  return count;
}

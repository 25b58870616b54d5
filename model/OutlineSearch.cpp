// Find and replace over the trees: titles, link names and texts, plain or by regular expression.
#include "model/OutlineSearch.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "foundation/TextSearch.h"
#include "model/ATREE.h"
#include "platform/base/LeadByte.h"
#include "platform/framework/CWinApp.h"

namespace {

// The first whole-character occurrence of f at or after pos (a character start), or npos.
size_t FindFrom(const std::string& t, const std::string& f, size_t pos) {
  for (size_t i = pos; i + f.size() <= t.size();) {
    if (t[i] == f[0] && t.compare(i, f.size(), f) == 0) return i;
    i += SjisCharLength(t, i);
  }
  return std::string::npos;
}

// The item's own title: the path after its last separator, read in place.
std::string_view TitleOf(const CSharedString& path) {
  const std::string_view whole = path.str();
  const size_t separator = whole.rfind('\x01');
  return separator == std::string_view::npos ? whole : whole.substr(separator + 1);
}

// Every whole-character occurrence of search in t replaced, into out, which is written only when
// there is one; returns how many.
int ReplacedAll(const std::string& t, const std::string& f, const char* replacement, std::string& out) {
  if (f.empty()) return 0;  // an empty pattern would match forever
  int count = 0;
  size_t pos = 0;
  for (size_t hit = FindFrom(t, f, 0); hit != std::string::npos; hit = FindFrom(t, f, pos)) {
    if (count == 0) out.reserve(t.size());
    out.append(t, pos, hit - pos);
    out += replacement;
    pos = hit + f.size();
    ++count;
  }
  if (count > 0) out.append(t, pos, std::string::npos);
  return count;
}

}  // namespace

OutlineSearch::OutlineSearch() {
  m_bCase = ReadSetting(Settings::System::ISearch);
  m_bWidth = ReadSetting(Settings::System::ZSearch);
  m_nWordMode = ReadSetting(Settings::System::MSearch);
  m_bSearchTitles = ReadTitleSearch();
  m_bSearchTexts = ReadSetting(Settings::System::TextAreaSearch);
  m_bSearchLinks = ReadSetting(Settings::System::LinkNameSearch);
}

IRegExp& OutlineSearch::GetRegExp() {
  IRegExp& regExp = m_compiled.regExp;
  // The class is the program's own: only memory keeps its object from being made, and a search
  // without it would find nothing and a replace put nothing in.
  if (regExp.m_lpDispatch == nullptr && !regExp.CreateDispatch("VBScript.RegExp")) throw std::bad_alloc();
  return regExp;
}

int OutlineSearch::MatchText(const char* text, const char* pattern, int* matchLength, int start) const {
  const int options = (m_bWidth == 0 ? FIND_IGNORE_WIDTH : 0) | (m_bCase == 0 ? FIND_IGNORE_CASE : 0);
  if (m_nWordMode == 0) return FindTextOptPtr(text, pattern, start, options, matchLength);
  return FindWords(text, pattern, start, options, matchLength, m_nWordMode == 2);
}

int OutlineSearch::MatchTextDefault(const char* text, const char* pattern) const {
  int length = 0;
  return MatchText(text, pattern, &length, 0);
}

void OutlineSearch::UseLineMatcher(const CString& pattern, bool ignoreCase) {
  std::unique_ptr<RegExpLineMatcher>& matcher = m_compiled.lineMatcher;
  if (!matcher || !matcher->IsFor(pattern, ignoreCase))
    matcher = std::make_unique<RegExpLineMatcher>(pattern, ignoreCase);
}

bool OutlineSearch::MatchesSearch(std::string_view text) {
  if (m_bRegExp) return m_compiled.lineMatcher->TestLines(text);
  const int options = (m_bWidth == 0 ? FIND_IGNORE_WIDTH : 0) | (m_bCase == 0 ? FIND_IGNORE_CASE : 0);
  if (m_nWordMode == 0) return FindTextOptStr(text, m_strSearch.str(), 0, options, nullptr) != -1;
  return FindWordsStr(text, m_strSearch.str(), 0, options, nullptr, m_nWordMode == 2) != -1;
}

bool OutlineSearch::InUpdateRange(const CDirData* d) const {
  if (!m_rangeFrom.IsSet() && !m_rangeTo.IsSet()) return true;
  const COleDateTime& updated = d->GetUpdateTime();
  if (updated.GetStatus() != COleDateTime::valid) return false;
  return !(m_rangeFrom.IsSet() && updated < m_rangeFrom.GetDate()) && !(m_rangeTo.IsSet() && updated > m_rangeTo.GetDate());
}

bool OutlineSearch::MatchesNode(const CDirData* d, bool head) {
  if (head) {
    if (m_nCategoryFilter != -1) {
      if (d->GetCategory() != m_nCategoryFilter) return false;
      if (m_strSearch.IsEmpty()) return true;
    }
    if (!InUpdateRange(d)) return false;
    if (m_strSearch.IsEmpty()) return true;
    if (m_bSearchTitles && MatchesSearch(TitleOf(d->m_strPath))) return true;
    if (m_bSearchLinks && MatchesSearch(d->m_strLink.str())) return true;
  }
  if (m_bSearchTexts && !m_strSearch.IsEmpty() && MatchesSearch(d->GetText().str())) {
    m_bFoundInText = 1;
    return true;
  }
  return false;
}

void OutlineSearch::PrepareFind() {
  if (!m_bRegExp) return;
  // The object keeps the pattern for a later backward find and for replace, as before; the texts
  // themselves are tested without it.
  IRegExp& re = GetRegExp();
  re.SetPattern(m_strSearch);
  re.SetGlobal(TRUE);
  re.SetIgnoreCase(m_bCase == 0);
  UseLineMatcher(m_strSearch, m_bCase == 0);
}

int OutlineSearch::FindText(const ATREE& tree, int start, BOOL includeStart) {
  PrepareFind();
  m_bFoundInText = 0;
  for (int i = std::max(start, 0); i < tree.GetDirDataCount(); ++i) {
    if (MatchesNode(tree.GetDirData(i), i > start || includeStart)) return i;
  }
  return -1;
}

int OutlineSearch::FindTextBackward(const ATREE& tree, int start) {
  // The pattern last given to the object, by a forward find or a replace.
  if (m_bRegExp) UseLineMatcher(GetRegExp().GetPattern(), GetRegExp().GetIgnoreCase() != FALSE);
  m_bFoundInText = 0;
  for (int i = std::min(start, tree.GetDirDataCount() - 1); i >= 0; --i) {
    const CDirData* d = tree.GetDirData(i);
    if (m_nCategoryFilter != -1) {
      if (d->GetCategory() != m_nCategoryFilter) continue;
      if (m_strSearch.IsEmpty()) return i;
    }
    if (!InUpdateRange(d)) continue;
    if (m_bSearchTexts && MatchesSearch(d->GetText().str())) {
      m_bFoundInText = 1;
      return i;
    }
    if (m_bSearchTitles && MatchesSearch(TitleOf(d->m_strPath))) return i;
    if (m_bSearchLinks && MatchesSearch(d->m_strLink.str())) return i;
  }
  return -1;
}

int OutlineSearch::FindAllText(const ATREE& tree, int start, std::vector<const CDirData*>& found) {
  // Each item of the subtree once, as finding forward hit by hit would meet them.
  const int end = tree.GetNextSibling(start, TRUE);
  PrepareFind();
  m_bFoundInText = 0;
  int added = 0;
  for (int i = std::max(start, 0); i < std::min(end, tree.GetDirDataCount()); ++i) {
    const CDirData* d = tree.GetDirData(i);
    if (!MatchesNode(d, true)) continue;
    found.push_back(d);
    ++added;
  }
  return added;
}

int OutlineSearch::ReplaceAll(CString& text, const char* search, const char* replacement) {
  std::string out;
  const int count = ReplacedAll(text.str(), search, replacement, out);
  if (count > 0) text = CString(std::move(out));
  return count;
}

std::optional<CString> OutlineSearch::ReplaceInTitle(std::string_view title, const char* search,
                                                     const char* replacement, BOOL regExp, int* hits) {
  CString out(title);
  if (!regExp) {
    *hits = ReplaceAll(out, search, replacement);
  } else if (m_compiled.lineMatcher->TestLines(title)) {
    out = m_compiled.regExp.ReplaceLines(title, replacement, m_compiled.lineMatcher.get());
    *hits = 1;
  } else {
    *hits = 0;
  }
  if (*hits == 0) return std::nullopt;
  // What the replacement brings must not end the title's line, start a level or a record field.
  ATREE::DeleteLineBreaks(out);
  ATREE::StripLevelSeparators(out);
  ATREE::StripRecordBytes(out);
  return out;
}

std::optional<CString> OutlineSearch::ReplaceInText(const CString& text, const char* search, const char* replacement,
                                                    BOOL regExp, bool anchored, int* hits) {
  // The text is read where it lies: only a text that the replace changes is made anew.
  *hits = 0;
  CString out;
  if (!regExp) {
    std::string replaced;
    *hits = ReplacedAll(text.str(), search, replacement, replaced);
    if (*hits == 0) return std::nullopt;
    out = CString(std::move(replaced));
  } else {
    RegExpLineMatcher& matcher = *m_compiled.lineMatcher;
    if (anchored) {
      // "^" and "$" stand at every line's ends: line by line, each line keeping its own line end.
      if (!matcher.TestLines(text.str())) return std::nullopt;
      *hits = 1;
      out = m_compiled.regExp.ReplaceLines(text.str(), replacement, &matcher);
    } else {
      // The text whole, so that a pattern may join lines ("\r\n") or split them.
      if (!matcher.TestWhole(text.str())) return std::nullopt;
      *hits = 1;
      out = m_compiled.regExp.ReplaceWhole(text, replacement);
    }
    if (out == text) return std::nullopt;
  }
  ATREE::StripRecordBytes(out);  // a record field's mark never enters a text
  return out;
}

int OutlineSearch::ReplaceInTrees(ATREE& tree, int item, const char* search, const char* replacement, BOOL texts,
                                  BOOL regExp) {
  const int end = tree.GetNextSibling(item, TRUE);
  if (regExp) {
    IRegExp& re = GetRegExp();
    re.SetPattern(search);
    re.SetGlobal(TRUE);
    UseLineMatcher(CString(search), re.GetIgnoreCase() != FALSE);
  }
  const bool anchored = regExp && std::string_view(search).find_first_of("^$") != std::string_view::npos;

  // Each item's own title is replaced, never its ancestors' in its path: its new path is its
  // parent's new path and its new title. What changes is gathered first, so that a search that fails
  // midway (a resource limit, memory) leaves the outline as it was.
  struct Change {
    int item;
    std::optional<CSharedString> path;
    std::optional<CString> text;
  };
  std::vector<Change> changes;
  // By depth below the item, the last item there: the hits in its title and its ancestors' from the
  // item down, and its new path when that changed.
  struct Level {
    int hits = 0;
    bool renamed = false;
    std::string path;
  };
  std::vector<Level> levels;
  const int top = ATREE::LevelOf(tree.GetDirData(item)->m_strPath);
  int count = 0;
  for (int i = item; i < end; ++i) {
    const CDirData* d = tree.GetDirData(i);
    const std::string_view path = d->m_strPath.str();
    const size_t separator = path.rfind('\x01');
    const size_t titleAt = separator == std::string_view::npos ? 0 : separator + 1;
    const size_t depth = static_cast<size_t>(std::max(ATREE::LevelOf(path) - top, 0));
    const Level* parent = depth > 0 && depth <= levels.size() ? &levels[depth - 1] : nullptr;
    int hits = 0;
    const std::optional<CString> title = ReplaceInTitle(path.substr(titleAt), search, replacement, regExp, &hits);
    // Every item below carries its ancestors' titles: a hit in a title counts once for its item and
    // once for each item below it.
    Level level{(parent ? parent->hits : 0) + hits, (parent && parent->renamed) || title.has_value(), {}};
    count += regExp ? (level.hits > 0 ? 1 : 0) : level.hits;
    Change change{i, std::nullopt, std::nullopt};
    if (level.renamed) {
      level.path = parent && parent->renamed ? parent->path + '\x01' : std::string(path.substr(0, titleAt));
      level.path += title ? std::string_view(title->str()) : path.substr(titleAt);
      if (level.path != path) change.path = CSharedString(level.path);
    }
    levels.resize(depth + 1);
    levels[depth] = std::move(level);
    if (texts) {
      int textHits = 0;
      change.text = ReplaceInText(d->GetText(), search, replacement, regExp, anchored, &textHits);
      count += textHits;
    }
    if (change.path || change.text) changes.push_back(std::move(change));
  }
  if (changes.empty()) return count;

  // The items as they were, shared: a failure while the changes go in puts them back whole, which
  // takes no memory of its own.
  CDirDataArray before = tree.GetItems();
  try {
    for (Change& change : changes) {
      CDirData* d = tree.EditDirData(change.item);
      if (change.path) d->m_strPath = std::move(*change.path);
      if (change.text) d->SetText(std::move(*change.text));
    }
    tree.MakeTreeData();
  } catch (...) {
    tree.PutBackItems(std::move(before));
    tree.MakeTreeData();
    throw;
  }
  return count;
}

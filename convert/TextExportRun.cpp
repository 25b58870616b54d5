#include "convert/TextExportRun.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "foundation/ParallelRuns.h"
#include "model/ATREE.h"
#include "model/Footnotes.h"

namespace {

// What a page's article writes beside its text, about, and beside each line.
constexpr size_t kHtmlArticleBytes = 160;
constexpr size_t kHtmlLineBytes = 4;

// About how many bytes a text's lines hold, for a guess at how many lines it makes.
constexpr size_t kBytesPerLine = 32;

}  // namespace

void CTextExporter::ComposedSlice::Reuse(size_t mostBytes) {
  ComposedSlice fresh;
  fresh.beforeGap = std::move(beforeGap);
  fresh.afterGap = std::move(afterGap);
  fresh.parts = std::move(parts);
  fresh.parts.clear();
  fresh.richParts = std::move(richParts);
  fresh.richParts.clear();
  fresh.beforeGap.Reuse(mostBytes / 2);
  fresh.afterGap.Reuse(mostBytes / 2);
  *this = std::move(fresh);
}

CTextExporter::FileRun::FileRun(CTextExporter& exporter, int first, int end, bool richText)
    : owner(exporter),
      rangeFirst(first),
      rangeEnd(end),
      rich(richText),
      levelLimit(richText ? 0 : exporter.m_options.m_nLevel) {
  items.Take(exporter.m_tree);
  owner.m_pRun = this;
}

int CTextExporter::LevelOf(int item) const {
  if (m_pRun == nullptr) return m_tree.GetLevel(item);
  const size_t at = static_cast<size_t>(item - m_pRun->levelsFirst);
  if (item < m_pRun->levelsFirst || at >= m_pRun->levels.size()) return m_tree.GetLevel(item);
  return m_pRun->levels[at];
}

const CDirData& CTextExporter::ItemAt(int item) const {
  return m_pRun != nullptr && m_pRun->items.Holds(item) ? m_pRun->items.Get(item) : *m_tree.GetDirData(item);
}

bool CTextExporter::EndsRichListBefore(int item) const {
  return m_pRun != nullptr && m_pRun->rich && m_options.m_nFootnotePosition == 1 && item != m_pRun->rangeFirst &&
         LevelOf(item) == 1;
}

bool CTextExporter::Writes(int item, const CDirData& data, int level) const {
  const int limit = m_pRun != nullptr ? m_pRun->levelLimit : 0;
  return (limit == 0 || level <= limit) && m_rows.HasRow(item) && (m_options.m_nDellineOut != 0 || !data.IsStrike());
}

bool CTextExporter::ShowsHeading(const CDirData& data) { return (data.m_nStatus & 8) == 0; }

bool CTextExporter::IsWritten(int item) const {
  if (m_pRun != nullptr) {
    const size_t at = static_cast<size_t>(item - m_pRun->levelsFirst);
    if (item >= m_pRun->levelsFirst && at < m_pRun->written.size()) return m_pRun->written[at] != 0;
  }
  return Writes(item, ItemAt(item), LevelOf(item));
}

int CTextExporter::NextWritten(int item) const {
  const int end = m_pRun != nullptr ? m_pRun->rangeEnd : m_tree.GetDirDataCount();
  for (int i = item + 1; i < end; ++i) {
    if (IsWritten(i)) return i;
  }
  return -1;
}

CKeptRooms<CTextExporter::ComposedSlice>& CTextExporter::KeptSlices() {
  // Never destroyed, as an export may run while the program ends.
  static auto* const kept = new CKeptRooms<ComposedSlice>;
  return *kept;
}

size_t CTextExporter::ArticleBytes(size_t textLength, int depth) const {
  // Each line of a deep article carries its indentation and, beside the text, a blank as wide as
  // the heading number: a chain of deep items writes many times its text, which a slice must count
  // so that it holds no more than its share.
  const CTextOutputOptions& o = m_options;
  const size_t levels = static_cast<size_t>(std::max(depth, 1));
  const size_t step = static_cast<size_t>(std::max(o.m_nIndent == 0 ? o.m_nSpaceNo : 1, 0));
  const size_t indent = o.m_nIndent == 0 || o.m_nIndent == 1 ? (levels - 1) * step : 0;
  const size_t number = o.m_nForm == 0 || o.m_nForm == 1 ? 2 * levels : 0;
  const size_t lines = 3 + textLength / kBytesPerLine;
  // A page's article adds its heading's element, the article's and the text's, and a line break
  // to each line.
  const size_t markup = o.m_nHtml != 0 ? kHtmlArticleBytes + lines * kHtmlLineBytes : 0;
  return kItemBytes + textLength + markup + lines * (indent + number);
}

std::vector<CTextExporter::FileSlice> CTextExporter::CutIntoSlices(FileRun& run, int first) {
  m_rows.Prepare();
  const CTextOutputOptions& o = m_options;
  const int end = run.rangeEnd;
  const bool countFootnotes = FootnotesRunOn(o);
  // Heading numbers that the rows do not show are counted in a walk; each slice's walk starts
  // where a count of the items before it stands, from the top.
  const bool walks = o.m_nForm == 0 && end > first && !m_rows.ShowsAllUpTo(end - 1);
  const int from = walks ? 0 : first;
  // An article looks at the item after it too. What the slices are cut by is read on every core:
  // each item is a cache miss or more.
  run.levelsFirst = from;
  const size_t known = static_cast<size_t>(std::max(std::min(end + 1, m_tree.GetDirDataCount()) - from, 0));
  run.levels.assign(known, 0);
  run.written.assign(known, 0);
  run.headed.assign(run.rich ? known : 0, 0);
  std::vector<size_t> lengths(known);
  std::vector<int> footnotes(countFootnotes ? known : 0);
  std::vector<int> statuses(walks ? known : 0);
  ParallelRuns(from, from + static_cast<int>(known), kItemsPerReader, [&](int begin, int stop) {
    for (int i = begin; i < stop; ++i) {
      run.items.PrefetchAhead(i, stop);
      const CDirData& data = ItemAt(i);
      const size_t at = static_cast<size_t>(i - from);
      const int level = ATREE::LevelOf(data.m_strPath);
      run.levels[at] = level;
      run.written[at] = Writes(i, data, level);
      if (run.rich) run.headed[at] = ShowsHeading(data);
      if (walks) statuses[at] = data.m_nStatus;
      if (i < first || i >= end) continue;
      lengths[at] = static_cast<size_t>(data.GetText().GetLength());
      if (countFootnotes) footnotes[at] = CountFootnotes(o, data.GetText().GetString());
    }
  });
  // The articles' state carried from item to item by their own steps.
  FileSlice carried;
  std::copy(std::begin(m_article.counters), std::end(m_article.counters), carried.counters);
  for (int i = from; i < first; ++i) {
    if (m_rows.HasRow(i)) carried.walk.Count(m_tree, LevelOf(i), statuses[static_cast<size_t>(i - from)]);
  }
  carried.walks = walks;
  // Each slice carries the articles' state, a kilobyte or more: grown by doubling, the first
  // export of a large outline would copy them into fresh memory again and again.
  std::vector<size_t> bytes(lengths.size());
  size_t total = 0;
  for (int i = first; i < end; ++i) {
    const size_t at = static_cast<size_t>(i - from);
    total += bytes[at] = ArticleBytes(lengths[at], run.levels[at]);
  }
  std::vector<FileSlice> slices;
  slices.reserve(total / kSliceBytes + 1);
  for (int i = first; i < end; ++i) {
    const size_t at = static_cast<size_t>(i - from);
    AddToSlices(slices, i, bytes[at], carried);
    if (walks && m_rows.HasRow(i)) carried.walk.Count(m_tree, run.levels[at], statuses[at]);
    if (EndsRichListBefore(i)) EndFootnoteList(carried, nullptr, true);
    if (!IsWritten(i)) continue;
    const int depth = run.levels[at];
    BeginArticle(carried, depth, !run.rich, true, nullptr);
    EndArticle(carried, i, depth, o.m_nHtml != 0, countFootnotes ? footnotes[at] : 0, nullptr);
  }
  return slices;
}

CTextExporter::SlicedRun::SlicedRun(CTextExporter& exporter, int first, int end, bool rich)
    : run(exporter, first, end, rich),
      slices(exporter.CutIntoSlices(run, first)),
      states(static_cast<size_t>(composers), ArticleState(exporter.m_rows)),
      composed(KeptSlices(), static_cast<size_t>(ahead)) {}

CTextExporter::ArticleState& CTextExporter::SlicedRun::Start(int index, int composer) {
  const FileSlice& slice = slices[static_cast<size_t>(index)];
  ArticleState& state = states[static_cast<size_t>(composer)];
  ComposedSlice& out = Composed(index);
  static_cast<ArticleCarry&>(state) = slice;
  if (slice.walks) state.rows.StartWalkAt(slice.first, slice.walk);
  state.footnotes.RemoveAll();
  state.badIndentMode = false;
  state.slice = &out;
  out.Reuse();
  return state;
}

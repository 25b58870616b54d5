#include "convert/XmlExport.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "convert/ExportItems.h"
#include "convert/ExportSlices.h"
#include "convert/ExportWriter.h"
#include "model/ATREE.h"
#include "model/Footnotes.h"
#include "platform/base/Utf8Append.h"

namespace {

// Characters XML does not allow (controls other than TAB, CR, LF) become blanks. UTF-8 has no byte
// below 0x80 inside a longer character, so the bytes of the converted text can be tested alone.
constexpr bool IsBadControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\r' && c != '\n'; }

// Texts hardly ever hold such a control: sixteen bytes that hold none are only read, not written.
void BlankBadControls(char* begin, char* end) {
  char* p = begin;
#if defined(__SSE2__)
  const __m128i lastControl = _mm_set1_epi8(0x1F);
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes);
    const __m128i allowed =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    if (_mm_movemask_epi8(_mm_andnot_si128(allowed, controls)) == 0) continue;
    for (char* q = p; q != p + 16; ++q) {
      if (IsBadControl(static_cast<unsigned char>(*q))) *q = ' ';
    }
  }
#endif
  for (; p != end; ++p) {
    if (IsBadControl(static_cast<unsigned char>(*p))) *p = ' ';
  }
}

// An attribute value in double quotes, as UTF-8: the characters that would end or break it are
// written as references, so every title and link reads back as it stands.
void AppendAttributeValue(std::string& out, std::string_view text) {
  const size_t start = out.size();
  AppendCP932ToUTF8(text, out);
  auto plain = [](char ch) {
    return static_cast<unsigned char>(ch) >= 0x20 && ch != '&' && ch != '<' && ch != '>' && ch != '"';
  };
  size_t special = start;
  while (special < out.size() && plain(out[special])) ++special;
  if (special == out.size()) return;
  const std::string rest = out.substr(special);
  out.resize(special);
  for (const char ch : rest) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out += IsBadControl(static_cast<unsigned char>(ch)) ? ' ' : ch; break;
    }
  }
}

// A text as UTF-8 inside a CDATA section: one that holds "]]>" is split there into two sections,
// so the section never ends early.
void AppendCData(std::string& out, std::string_view text) {
  const size_t start = out.size();
  AppendCP932ToUTF8(text, out);
  BlankBadControls(out.data() + start, out.data() + out.size());
  const size_t first = out.find("]]>", start);
  if (first == std::string::npos) return;
  const std::string section = out.substr(first);
  out.resize(first);
  size_t pos = 0;
  for (size_t hit = 0; hit != std::string::npos; hit = section.find("]]>", pos)) {
    out.append(section, pos, hit + 2 - pos);
    out += "]]><![CDATA[";
    pos = hit + 2;
  }
  out.append(section, pos, std::string::npos);
}

// The root of the outline is the document element; every other item is a "tree".
const char* TagOf(int item) { return item == 0 ? "kestavon" : "tree"; }

// The start tag of an item's element with its text; spans is the buffer its footnotes are made in.
void AppendStartTag(std::string& out, std::string& spans, const ATREE& tree, const CTextOutputOptions& options,
                    int item, const CDirData& data) {
  out += '<';
  out += TagOf(item);
  out += " title=\"";
  AppendAttributeValue(out, tree.GetName(item).str());
  out += "\" id=\"";
  out += std::to_string(item);
  out += '"';
  if (!data.m_strLink.IsEmpty()) {
    out += " linkfile=\"";
    AppendAttributeValue(out, data.m_strLink.str());
    out += '"';
  }
  if (data.m_nStatus & 1) out += " check=\"on\"";
  if (data.m_nStatus & 2) out += " strike=\"on\"";
  if (data.m_nBookmark != 0 && item != 0) out += " bookmark=\"on\"";
  out += ">\r\n";
  const CString& text = data.GetText();
  if (!text.IsEmpty()) {
    out += "<text><![CDATA[ \n";
    spans.clear();
    AppendPopupSpans(spans, options, text);
    AppendCData(out, spans);
    out += "\n]]> </text>";
  }
}

void AppendEndTag(std::string& out, int item) {
  out += "</";
  out += TagOf(item);
  out += ">\r\n";
}

// The elements still open, innermost last, with their levels. An element holds every deeper item
// that follows it, also one that skips a level, and ends before the next item that is not deeper.
using OpenElements = std::vector<std::pair<int, int>>;

// The elements an item at the level ends taken off, their end tags written where out is given.
void EndElementsBefore(OpenElements& open, int level, std::string* out) {
  for (; !open.empty() && open.back().second >= level; open.pop_back()) {
    if (out != nullptr) AppendEndTag(*out, open.back().first);
  }
}

}  // namespace

bool ExportXml(const ATREE& tree, const CTextOutputOptions& options, int item, const char* path) {
  CExportWriter file(CExportWriter::LineEnds::kAsGiven);
  if (!file.Open(path, nullptr)) return false;
  file.Write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
  const CExportItems items(tree);
  // The item's subtree: it ends before the next item that is not deeper than it (the top item
  // holds every other).
  const int count = items.GetCount();
  int end = item == 0 ? count : item + 1;
  if (end < count) {
    const int top = items.GetLevel(item);
    for (; end < count && items.GetLevel(end) > top; ++end) items.PrefetchAhead(end, count);
  }
  std::vector<int> levels;
  const std::vector<ItemSlice> slices = CutItemsIntoSlices(items, item, end, levels);
  // Each slice starts with the elements the items before it left open.
  std::vector<OpenElements> openAtStart;
  OpenElements open;
  for (const ItemSlice& slice : slices) {
    openAtStart.push_back(open);
    for (int i = slice.first; i < slice.end; ++i) {
      const int level = levels[static_cast<size_t>(i - item)];
      EndElementsBefore(open, level, nullptr);
      open.emplace_back(i, level);
    }
  }
  std::vector<std::string> spans(static_cast<size_t>(SliceComposers()));
  const int sliceCount = static_cast<int>(slices.size());
  const bool written = WriteSlices(file, sliceCount, [&](int index, int composer, std::string& out) {
    const ItemSlice& slice = slices[static_cast<size_t>(index)];
    OpenElements elements = openAtStart[static_cast<size_t>(index)];
    out.reserve(slice.bytes + slice.bytes / 2);
    for (int i = slice.first; i < slice.end; ++i) {
      items.PrefetchAhead(i, slice.end);
      const int level = levels[static_cast<size_t>(i - item)];
      EndElementsBefore(elements, level, &out);
      AppendStartTag(out, spans[static_cast<size_t>(composer)], tree, options, i, items.Get(i));
      elements.emplace_back(i, level);
    }
  });
  if (!written) {
    file.Close();
    return false;
  }
  // Every level is 0 or more: all that is still open ends.
  EndElementsBefore(open, -1, &file.GetBuffer());
  return file.Close();
}

#include "model/Footnotes.h"

#include <charconv>
#include <string>
#include <string_view>

#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/CTextOutputOptions.h"
#include "foundation/WebText.h"
#include "model/ATREE.h"

namespace {

// Appends the text to out with each footnote replaced by what note appends for it; plain appends
// every stretch outside the footnotes.
template <typename Note, typename Plain>
void ScanFootnotes(const CTextOutputOptions& options, std::string_view source, std::string& out, Note note,
                   Plain plain) {
  const std::string& start = options.m_strStartMark.str();
  const std::string& end = options.m_strEndMark.str();
  // Most texts hold no footnote: they go through whole.
  size_t s = start.empty() && end.empty() ? std::string_view::npos : source.find(start);
  size_t pos = 0;
  for (; s != std::string_view::npos; s = source.find(start, pos)) {
    const size_t e = source.find(end, s + start.size());
    if (e == std::string_view::npos) break;
    plain(out, source.substr(pos, s - pos));
    note(out, source.substr(s + start.size(), e - s - start.size()));
    pos = e + end.size();
  }
  plain(out, source.substr(pos));
}

void AppendPlain(std::string& out, std::string_view text) { out.append(text); }

// The reference to footnote number: the marks around it, as the options give them.
void AppendReference(std::string& out, const CTextOutputOptions& options, int number) {
  out += options.m_strRefOpen.str();
  char digits[16];
  out.append(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, number).ptr - digits));
  out += options.m_strRefClose.str();
}

}  // namespace

void AppendExtractedFootnotes(std::string& out, const CTextOutputOptions& options, CStringArray& list,
                              const char* text) {
  ScanFootnotes(
      options, text ? text : "", out,
      [&](std::string& to, std::string_view footnote) {
        list.Add(CString(footnote));
        AppendReference(to, options, list.GetSize());
      },
      AppendPlain);
}

CString ExtractFootnotes(const CTextOutputOptions& options, CStringArray& list, const char* text) {
  std::string out;
  AppendExtractedFootnotes(out, options, list, text);
  return CString(std::move(out));
}

CString GetFootnoteText(const CTextOutputOptions& options, CStringArray& list) {
  if (list.GetSize() == 0) return CString();
  // Room for the whole block is made once: the list may hold a note from every item of an outline.
  size_t room = options.m_strFootnoteTitle.str().size() + 8;
  const size_t marks = options.m_strNumberOpen.str().size() + options.m_strNumberClose.str().size() + 12;
  for (int k = 0; k < list.GetSize(); ++k) room += list[k].str().size() + marks;
  std::string out;
  out.reserve(room);
  out += options.m_strFootnoteTitle.IsEmpty() ? "\r\n\r\n" : "\r\n" + options.m_strFootnoteTitle.str() + "\r\n\r\n";
  char digits[16];
  for (int k = 0; k < list.GetSize(); ++k) {
    out += options.m_strNumberOpen.str();
    out.append(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, k + 1).ptr - digits));
    out += options.m_strNumberClose.str();
    out += list[k].str();
    out += "\r\n";
  }
  out += "\r\n";
  list.RemoveAll();
  return CString(std::move(out));
}

void AppendPopupSpans(std::string& out, const CTextOutputOptions& options, const char* text, bool escape) {
  int counter = 0;
  std::string number;
  ScanFootnotes(
      options, text ? text : "", out,
      [&](std::string& to, std::string_view footnote) {
        number.clear();
        AppendReference(number, options, ++counter);
        // The attribute drops the quotes at the note's ends before the rest is escaped; it is
        // escaped also where the text is not, so that a note never ends it.
        CString title{std::string(footnote)};
        title.Trim('"');
        to += "<span class=\"kestapopup\" title";
        if (!title.IsEmpty()) {
          to += "=\"";
          AppendEscapedHtml(to, title.str());
          to += '"';
        }
        to += '>';
        if (escape) {
          AppendEscapedHtml(to, number);
        } else {
          to += number;
        }
        to += "</span>";
      },
      escape ? AppendEscapedHtml : AppendPlain);
}

CString MakePopupSpan(const CTextOutputOptions& options, const char* text, bool escape) {
  std::string out;
  AppendPopupSpans(out, options, text, escape);
  return CString(std::move(out));
}

void ConvertFootnotes(ATREE& tree, const CTextOutputOptions& options) {
  const int position = ReadSetting(Settings::Footnote::Position);
  CStringArray& list = tree.GetFootnotes();
  list.RemoveAll();
  const int count = tree.GetDirDataCount();
  for (int i = 0; i < count; ++i) {
    CString text = ExtractFootnotes(options, list, tree.GetText(i));
    const bool last = i == count - 1;
    if ((position == 0 && last) || (position == 1 && (last || tree.GetLevel(i + 1) == 1)) || position == 2) {
      text += GetFootnoteText(options, list);
    }
    if (text != tree.GetText(i)) tree.SetText(i, text);
  }
  list.RemoveAll();
}

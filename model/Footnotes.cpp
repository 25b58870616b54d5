#include "model/Footnotes.h"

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
template <class Note, class Plain>
void ScanFootnotes(std::string& out, const CTextOutputOptions& options, const char* text, Note note, Plain plain) {
  const std::string& start = options.m_strStartMark.str();
  const std::string& end = options.m_strEndMark.str();
  const std::string_view source(text ? text : "");
  out.reserve(out.size() + source.size());
  size_t pos = 0;
  while (!start.empty() || !end.empty()) {
    const size_t s = source.find(start, pos);
    if (s == std::string::npos) break;
    const size_t e = source.find(end, s + start.size());
    if (e == std::string::npos) break;
    plain(out, source.substr(pos, s - pos));
    note(out, source.substr(s + start.size(), e - s - start.size()));
    pos = e + end.size();
  }
  plain(out, source.substr(pos));
}

void Unchanged(std::string& to, std::string_view text) { to += text; }

// The reference that stands for footnote number in the text.
CString Reference(const CTextOutputOptions& options, int number) {
  std::string reference = options.m_strRefOpen.GetString();
  reference += std::to_string(number);
  reference += options.m_strRefClose.GetString();
  return CString(std::move(reference));
}

}  // namespace

CString ExtractFootnotes(const CTextOutputOptions& options, CStringArray& list, const char* text) {
  std::string out;
  ScanFootnotes(
      out, options, text,
      [&](std::string& to, std::string_view footnote) {
        list.Add(CString(footnote));
        to += Reference(options, static_cast<int>(list.GetSize())).str();
      },
      Unchanged);
  return CString(std::move(out));
}

CString GetFootnoteText(const CTextOutputOptions& options, CStringArray& list) {
  if (list.GetSize() == 0) return CString();
  std::string out = options.m_strFootnoteTitle.IsEmpty() ? "\r\n\r\n" : "\r\n" + options.m_strFootnoteTitle.str() + "\r\n\r\n";
  for (int k = 0; k < list.GetSize(); ++k) {
    out += options.m_strNumberOpen.str() + std::to_string(k + 1) + options.m_strNumberClose.str() + list[k].str() + "\r\n";
  }
  out += "\r\n";
  list.RemoveAll();
  return CString(std::move(out));
}

void AppendPopupSpans(std::string& out, const CTextOutputOptions& options, const char* text, bool escape) {
  int counter = 0;
  const auto note = [&](std::string& to, std::string_view footnote) {
    // The title drops the quotes at the note's ends before the rest is escaped; it is escaped also
    // where the text is not, so that a note never ends it. An empty title is the bare name.
    CString title(footnote);
    title.Trim('"');
    const CString value = EscapeHtml(title);
    const CString number = Reference(options, ++counter);
    to += "<span class=\"kestapopup\" title";
    if (!value.IsEmpty()) {
      to += "=\"";
      to += value.str();
      to += '"';
    }
    to += '>';
    to += escape ? EscapeHtml(number).str() : number.str();
    to += "</span>";
  };
  if (escape) {
    ScanFootnotes(out, options, text, note, [](std::string& to, std::string_view piece) {
      to += EscapeHtml(CString(piece)).str();
    });
  } else {
    ScanFootnotes(out, options, text, note, Unchanged);
  }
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

#include "model/Footnotes.h"

#include <charconv>
#include <string>
#include <string_view>

#include "foundation/FindBytes.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "foundation/TextRoom.h"
#include "model/CTextOutputOptions.h"
#include "foundation/PagePieces.h"
#include "model/ATREE.h"

namespace {

// Hands the text to plain and note in order: plain every stretch outside the footnotes, note each
// footnote's own text, its marks left out.
template <typename Note, typename Plain>
void ScanFootnotes(const CTextOutputOptions& options, std::string_view source, Note note, Plain plain) {
  const std::string& start = options.m_strStartMark.str();
  const std::string& end = options.m_strEndMark.str();
  // Most texts hold no footnote: they go through whole.
  size_t s = start.empty() && end.empty() ? std::string_view::npos : FindBytes(source, start, 0);
  size_t pos = 0;
  for (; s != std::string_view::npos; s = FindBytes(source, start, pos)) {
    const size_t e = FindBytes(source, end, s + start.size());
    if (e == std::string_view::npos) break;
    plain(source.substr(pos, s - pos));
    note(source.substr(s + start.size(), e - s - start.size()));
    pos = e + end.size();
  }
  plain(source.substr(pos));
}

// The digits of a footnote number at most.
constexpr size_t kNumberDigits = 10;

// The reference to footnote number at to, the marks around it as the options give them, and the
// end of it; to has room for ReferenceRoom(options).
char* PutReference(char* to, const CTextOutputOptions& options, int number) {
  to = CTextRoom::Copy(to, options.m_strRefOpen.str());
  to = std::to_chars(to, to + kNumberDigits, number).ptr;
  return CTextRoom::Copy(to, options.m_strRefClose.str());
}

size_t ReferenceRoom(const CTextOutputOptions& options) {
  return options.m_strRefOpen.str().size() + kNumberDigits + options.m_strRefClose.str().size();
}

}  // namespace

void AppendExtractedFootnotes(std::string& out, const CTextOutputOptions& options, CStringArray& list,
                              const char* text, int numberedBefore) {
  const std::string_view source = text ? text : "";
  // Room for the text as it stands, which a reference longer than its note and marks grows.
  CTextRoom room(out, source.size());
  const size_t referenceRoom = ReferenceRoom(options);
  ScanFootnotes(
      options, source,
      [&](std::string_view footnote) {
        list.Add(CString(footnote));
        room.Advance(PutReference(room.Make(referenceRoom), options, numberedBefore + list.GetSize()));
      },
      [&](std::string_view plain) { room.Put(plain); });
}

int CountFootnotes(const CTextOutputOptions& options, const char* text) {
  int count = 0;
  ScanFootnotes(options, text ? text : "", [&](std::string_view) { ++count; }, [](std::string_view) {});
  return count;
}

CString ExtractFootnotes(const CTextOutputOptions& options, CStringArray& list, const char* text) {
  std::string out;
  AppendExtractedFootnotes(out, options, list, text);
  return CString(std::move(out));
}

namespace {

void AppendBlockPart(CTextRoom& out, const CTextOutputOptions& options, const CStringArray& list, int from, int to,
                     bool first, bool last, int numberedBefore = 0) {
  const std::string& title = options.m_strFootnoteTitle.str();
  const std::string& open = options.m_strNumberOpen.str();
  const std::string& close = options.m_strNumberClose.str();
  // Room for the whole part is made once: the list may hold a note from every item of an outline.
  const size_t marks = open.size() + kNumberDigits + close.size() + 2;
  size_t room = title.size() + 8;
  for (int k = from; k < to; ++k) room += list[k].str().size() + marks;
  char* at = out.Make(room);
  if (first) {
    at = CTextRoom::Copy(at, "\r\n");
    if (!title.empty()) at = CTextRoom::Copy(CTextRoom::Copy(at, title), "\r\n");
    at = CTextRoom::Copy(at, "\r\n");
  }
  for (int k = from; k < to; ++k) {
    at = CTextRoom::Copy(at, open);
    at = std::to_chars(at, at + kNumberDigits, numberedBefore + k + 1).ptr;
    at = CTextRoom::Copy(at, close);
    at = CTextRoom::Copy(CTextRoom::Copy(at, list[k].str()), "\r\n");
  }
  if (last) at = CTextRoom::Copy(at, "\r\n");
  out.Advance(at);
}

}  // namespace

void AppendFootnoteText(CTextRoom& out, const CTextOutputOptions& options, CStringArray& list) {
  if (list.GetSize() == 0) return;
  AppendBlockPart(out, options, list, 0, list.GetSize(), true, true);
  list.RemoveAll();
}

void AppendFootnoteBlockPart(std::string& out, const CTextOutputOptions& options, const CStringArray& list, int from,
                             int to, bool first, bool last, int numberedBefore) {
  CTextRoom room(out, 0);
  AppendBlockPart(room, options, list, from, to, first, last, numberedBefore);
}

void AppendFootnoteText(std::string& out, const CTextOutputOptions& options, CStringArray& list) {
  CTextRoom room(out, 0);
  AppendFootnoteText(room, options, list);
}

CString GetFootnoteText(const CTextOutputOptions& options, CStringArray& list) {
  std::string out;
  AppendFootnoteText(out, options, list);
  return CString(std::move(out));
}

void AppendPopupPieces(PagePieces& out, const CTextOutputOptions& options, const char* text, bool escape) {
  int counter = 0;
  std::string reference;
  ScanFootnotes(
      options, text ? text : "",
      [&](std::string_view footnote) {
        reference.resize(ReferenceRoom(options));
        reference.resize(static_cast<size_t>(PutReference(reference.data(), options, ++counter) - reference.data()));
        // The attribute drops the quotes at the note's ends; a note of several lines is one value.
        CString title{std::string(footnote)};
        title.Trim('"');
        Markup span("<span class=\"kestapopup\" title");
        if (!title.IsEmpty()) span += Markup("=\"") + EscapeAttribute(title.str()) + "\"";
        out.AddMarkup(span + ">");
        // The reference is made of the settings' brackets, never of the text: text, read by no pass.
        out.AddText(reference, true);
        out.AddMarkup(Markup("</span>"));
      },
      [&](std::string_view plain) {
        if (escape) {
          out.AddText(plain);
        } else {
          out.AddAuthored(plain);
        }
      });
}

void AppendPopupSpans(std::string& out, const CTextOutputOptions& options, const char* text, bool escape) {
  PagePieces pieces;
  AppendPopupPieces(pieces, options, text, escape);
  pieces.WriteTo(out);
}

void ConvertFootnotes(ATREE& tree, const CTextOutputOptions& options) {
  const int position = ReadSetting(Settings::Footnote::Position);
  CStringArray list;
  const int count = tree.GetDirDataCount();
  for (int i = 0; i < count; ++i) {
    CString text = ExtractFootnotes(options, list, tree.GetText(i));
    const bool last = i == count - 1;
    if ((position == 0 && last) || (position == 1 && (last || tree.GetLevel(i + 1) == 1)) || position == 2) {
      text += GetFootnoteText(options, list);
    }
    if (text != tree.GetText(i)) tree.SetText(i, text);
  }
}

// The line shaping and the footnote cutting of the text export write straight into room made for
// a whole block. They must give the very bytes of the plain string appends they took over from,
// which are kept here, as they stood, to compare with over a table of texts and settings.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "app/CKinsokuSettings.h"
#include "convert/TextWrap.h"
#include "foundation/FindBytes.h"
#include "foundation/WebText.h"
#include "model/CTextOutputOptions.h"
#include "model/Footnotes.h"
#include "platform/base/CStringArray.h"

namespace {

namespace reference {

// The size check comes first, since substr with a start past the end throws.
bool EndsWithCrLf(std::string_view piece) { return piece.size() >= 2 && piece.substr(piece.size() - 2) == "\r\n"; }

// Appends text as lines of at most room bytes. Indent n times plus prefix start the first line,
// and a copy of them with every non-tab byte blanked starts each later line.
void Wrap(std::string& out, int room, char indent, int n, std::string_view prefix, std::string_view text,
          std::string_view eol, bool eolAfterEveryCut) {
  // Empty text, or text that is only the line end, gives the line end alone, with no indent or
  // prefix.
  if (text.empty() || text == eol) {
    out.append(eol);
    return;
  }
  // A room below 1 becomes 2. With width 2, n 1 and prefix xyz, mode 0 gets room 2 - 1 - 3 = -2,
  // so two bytes go on each line.
  if (room < 1) room = 2;
  // out may already hold earlier text, so the start of this block is kept to copy the first line's
  // indent and prefix from.
  const size_t lineStart = out.size();
  out.append(static_cast<size_t>(std::max(n, 0)), indent);
  out.append(prefix);
  std::string next;
  bool nextMade = false;
  bool first = true;
  size_t at = text.find(eol);
  while (!text.empty()) {
    size_t length;
    bool cut = false;
    // A line end within room ends the piece just after it. Otherwise CutLinePiece moves the cut at
    // room to a place its rules allow.
    if (at != std::string_view::npos && at < static_cast<size_t>(room)) {
      length = at + eol.size();
    } else {
      int pos = room;
      CutLinePiece(text, pos, nullptr);
      length = static_cast<size_t>(pos);
      cut = true;
    }
    const std::string_view piece = text.substr(0, length);
    if (!first && piece != eol) {
      if (!nextMade) {
        // Built once from the first line: a prefix of \t- becomes a tab followed by a space.
        next.assign(out, lineStart, static_cast<size_t>(std::max(n, 0)) + prefix.size());
        for (char& ch : next) {
          if (ch != '\t') ch = ' ';
        }
        nextMade = true;
      }
      out.append(next);
    }
    out.append(piece);
    text.remove_prefix(length);
    // The known line end is shifted back by the bytes taken while it is still ahead; otherwise the
    // next one is searched for.
    at = at != std::string_view::npos && at >= length ? at - length : text.find(eol);
    // Trace abcd\r\nef with room 4 and eol \n. abcd is cut, and the rest starts with CR LF, so no
    // line end is added here unless eolAfterEveryCut is set.
    if (cut && (eolAfterEveryCut || !(EndsWithCrLf(piece) || text.substr(0, 2) == "\r\n"))) out.append(eol);
    first = false;
  }
}

// Mode 0 indents with spaces and takes indent and prefix off the width. Mode 1 indents with tabs,
// takes n * tabNo off and ends every cut. Mode 2 writes prefix, text and line end unshaped, and
// other modes do the same without the line end.
std::string IndentedText(int mode, int width, int tabNo, int n, std::string_view prefix, std::string_view text,
                         std::string_view eol) {
  std::string out;
  switch (mode) {
    case 0: Wrap(out, width - n - static_cast<int>(prefix.size()), ' ', n, prefix, text, eol, false); break;
    case 1: Wrap(out, width - n * tabNo, '\t', n, prefix, text, eol, true); break;
    default:
      out.append(prefix);
      out.append(text);
      if (mode == 2) out.append(eol);
      break;
  }
  return out;
}

template <typename Note, typename Plain>
void ScanFootnotes(const CTextOutputOptions& options, std::string_view source, std::string& out, Note note,
                   Plain plain) {
  const std::string& start = options.m_strStartMark.str();
  const std::string& end = options.m_strEndMark.str();
  // With both marks empty, the whole source is one plain run.
  size_t s = start.empty() && end.empty() ? std::string_view::npos : source.find(start);
  size_t pos = 0;
  for (; s != std::string_view::npos; s = source.find(start, pos)) {
    // The end is sought only after the start mark. A start with no end stops the scan, and
    // everything from the last end on stays plain, as with <<<unclosed.
    const size_t e = source.find(end, s + start.size());
    if (e == std::string_view::npos) break;
    plain(out, source.substr(pos, s - pos));
    note(out, source.substr(s + start.size(), e - s - start.size()));
    pos = e + end.size();
  }
  plain(out, source.substr(pos));
}

void AppendPlain(std::string& out, std::string_view text) { out.append(text); }

void AppendReference(std::string& out, const CTextOutputOptions& options, int number) {
  out += options.m_strRefOpen.str();
  char digits[16];
  // to_chars returns where the digits stopped; 16 bytes hold any int.
  out.append(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, number).ptr - digits));
  out += options.m_strRefClose.str();
}

std::string ExtractedFootnotes(const CTextOutputOptions& options, CStringArray& list, const char* text) {
  std::string out;
  ScanFootnotes(
      options, text, out,
      [&](std::string& to, std::string_view footnote) {
        list.Add(CString(footnote));
        // The reference number is the list's size after the add, so numbering goes on across texts
        // that share the list.
        AppendReference(to, options, list.GetSize());
      },
      AppendPlain);
  return out;
}

std::string FootnoteText(const CTextOutputOptions& options, const CStringArray& list) {
  if (list.GetSize() == 0) return std::string();
  // Without a title the block opens with an empty line; with one, the title stands between line
  // ends. Each note follows on its own line numbered from 1, then a last empty line.
  std::string out =
      options.m_strFootnoteTitle.IsEmpty() ? "\r\n\r\n" : "\r\n" + options.m_strFootnoteTitle.str() + "\r\n\r\n";
  char digits[16];
  for (int k = 0; k < list.GetSize(); ++k) {
    out += options.m_strNumberOpen.str();
    out.append(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, k + 1).ptr - digits));
    out += options.m_strNumberClose.str();
    out += list[k].str();
    out += "\r\n";
  }
  return out + "\r\n";
}

std::string PopupSpans(const CTextOutputOptions& options, const char* text, bool escape) {
  std::string out;
  // Unlike the list numbering, this counter starts again at 1 for every text.
  int counter = 0;
  std::string number;
  ScanFootnotes(
      options, text, out,
      [&](std::string& to, std::string_view footnote) {
        number.clear();
        AppendReference(number, options, ++counter);
        CString title{std::string(footnote)};
        // Double quotes around the note are dropped, and an empty result leaves a bare title
        // attribute.
        title.Trim('"');
        to += "<span class=\"kestapopup\" title";
        if (!title.IsEmpty()) {
          to += "=\"";
          std::string value;
          AppendEscapedHtml(value, title.str());
          // CR and LF become numeric references so the note's line breaks survive inside the
          // attribute value.
          for (const char ch : value) to += ch == '\r' ? "&#13;" : ch == '\n' ? "&#10;" : std::string(1, ch);
          to += '"';
        }
        to += '>';
        AppendEscapedHtml(to, number);  // the settings' brackets, never markup
        to += "</span>";
      },
      escape ? AppendEscapedHtml : AppendPlain);
  return out;
}

}  // namespace reference

// Makes CR, LF and tab visible so a failed comparison shows which line end differs.
std::string Shown(std::string_view bytes) {
  std::string shown;
  for (const char ch : bytes) {
    if (ch == '\r') {
      shown += "\\r";
    } else if (ch == '\n') {
      shown += "\\n";
    } else if (ch == '\t') {
      shown += "\\t";
    } else {
      shown += ch;
    }
  }
  return shown;
}

class TextShapingTest : public ::testing::Test {
 protected:
  // The wrap rules are one global object that the tests change, so it is saved before each test
  // and put back after.
  void SetUp() override { m_saved = GetKinsokuSettings(); }
  void TearDown() override { GetKinsokuSettings() = m_saved; }
  CKinsokuSettings m_saved;
};

TEST_F(TextShapingTest, LinesAreShapedAsTheAppendsShapedThem) {
  const char* const texts[] = {
      "",
      "\n",
      "\r\n",
      "abc",
      "abcdefghijklmnopqrstuvwxyz",
      "あいうえおかきくけこさしすせそ",  // double-byte characters over every wrap edge
      "aあいうえおかきくけこ",           // and shifted by one byte
      "ab\r\ncd\r\n\r\nef\r\n",          // CR LF, an empty line, a line end last
      "ab\ncd\n\nef",                    // LF alone
      "\r\n\r\nabc",
      "x\r\ny\nz\r",
      "abcd\r\nefgh\r\nijkl",
      "\tab\tcd\tefgh\tijklmnop",  // tabs
      "hello world, this is a wrapped text of words",
      "あいう。えお、（かき）「くけこ」さしすせ。。。",  // line-start and line-end rules
      "<span class=\"x\">abcdef</span>ghijkl<br>mnop",
      "ab\x82",
      "ab\x82\ncd",  // a lead byte with no trail byte
      "日本語の本文です。xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n日本語の本文です。xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx(1)",
  };
  const int widths[] = {0, 1, 2, 3, 5, 8, 13, 80, 1000};
  const char* const prefixes[] = {"", "1. ", "\t-", "見出し"};
  const char* const eols[] = {"\n", "\r\n"};
  CKinsokuSettings& rules = GetKinsokuSettings();
  rules.SetDefaultStrings();
  struct Rules {
    int wordWrap, tags, first, last;
  };
  for (const Rules r :
       {Rules{0, 0, 0, 0}, Rules{1, 0, 0, 0}, Rules{0, 1, 0, 0}, Rules{0, 0, 1, 1}, Rules{1, 1, 1, 1}}) {
    rules.m_nWordWrap = r.wordWrap;
    rules.m_nTagKinsoku = r.tags;
    rules.m_bKinFirst = r.first;
    rules.m_bKinLast = r.last;
    for (const char* text : texts) {
      // Mode 5 stands for any mode past 2: prefix and text with no line end.
      for (const int mode : {0, 1, 2, 5}) {
        for (const int width : widths) {
          for (const int n : {0, 1, 3}) {
            for (const char* prefix : prefixes) {
              for (const char* eol : eols) {
                const std::string expected = reference::IndentedText(mode, width, 4, n, prefix, text, eol);
                // Written after other text, as an article's pieces are.
                std::string out = "before";
                // Starting from existing bytes checks that the block is written at the end of out
                // and leaves what was there.
                AppendIndentedText(out, mode, width, 4, n, prefix, text, eol);
                // ASSERT stops at the first differing combination instead of reporting every later
                // one.
                ASSERT_EQ(Shown(out), Shown("before" + expected))
                    << "text " << Shown(text) << " mode " << mode << " width " << width << " n " << n << " prefix "
                    << Shown(prefix) << " eol " << Shown(eol) << " rules " << r.wordWrap << r.tags << r.first << r.last;
              }
            }
          }
        }
      }
    }
  }
}

TEST_F(TextShapingTest, FootnotesAreCutOutAsTheAppendsCutThem) {
  const char* const texts[] = {
      "",
      "no marks at all",
      "<<<a>>> ",
      "x<<<a>>> y",
      "<<<a>>> <<<b>>> ",  // at the start, inside, adjacent
      "text<<<end>>> ",
      "<<<unclosed",
      "end<<<",
      ">>> only",
      "<<<<a>>> ",
      "<<<a>>>>>> ",
      "<<<>>> ",
      "あ<<<注>>> い<<<二>>> う",
      "<<<\"quoted & <b>\">>> rest",
      "a<<<b\r\nc>>> d\r\n",
  };
  struct Marks {
    const char *start, *end, *refOpen, *refClose;
  };
  // The marks include an empty start, an empty end, both empty, multibyte marks, and reference
  // brackets longer than a note.
  const Marks marks[] = {
      {"<<<", ">>> ", "(", ")"},
      {"<", ">", "[", "]"},
      {"", ">>> ", "(", ")"},
      {"<<<", "", "(", ")"},
      {"", "", "(", ")"},
      {"注（", "）", "*", ""},
      {"<<<", ">>> ", "<<a long reference mark ", " end>>"},
  };
  for (const Marks& m : marks) {
    CTextOutputOptions options;
    options.m_strStartMark = m.start;
    options.m_strEndMark = m.end;
    options.m_strRefOpen = m.refOpen;
    options.m_strRefClose = m.refClose;
    for (const char* title : {"", "脚注"}) {
      options.m_strFootnoteTitle = title;
      // Both lists start empty for each title and gather notes across all the texts.
      CStringArray list;
      CStringArray expectedList;
      // The references number on across texts while the list gathers their notes.
      for (const char* text : texts) {
        const std::string where = std::string("text ") + Shown(text) + " marks " + m.start + " " + m.end;
        const std::string expected = reference::ExtractedFootnotes(options, expectedList, text);
        std::string out = "before";
        AppendExtractedFootnotes(out, options, list, text);
        EXPECT_EQ(out, "before" + expected) << where;
        for (const bool escape : {false, true}) {
          std::string spans;
          // Spans are compared for both the escaped and the plain form of the text between notes.
          AppendPopupSpans(spans, options, text, escape);
          EXPECT_EQ(spans, reference::PopupSpans(options, text, escape))
              << where << " escape " << escape;
        }
      }
      ASSERT_EQ(list.GetSize(), expectedList.GetSize());
      for (int k = 0; k < list.GetSize(); ++k) EXPECT_EQ(list[k], expectedList[k]);
      const std::string expectedBlock = reference::FootnoteText(options, expectedList);
      std::string block = "before";
      AppendFootnoteText(block, options, list);
      EXPECT_EQ(block, "before" + expectedBlock) << "title " << title;
      // AppendFootnoteText must also empty the list, which the reference, taking the list as
      // const, never does.
      EXPECT_EQ(list.GetSize(), 0);
    }
  }
}

TEST_F(TextShapingTest, BytesAreFoundWhereTheStringViewFindsThem) {
  const std::string_view texts[] = {"", "a", "<<<", "<<<<a>>>>", "x<<y<<<z", "abcabcabd", "あ<<<い"};
  const std::string_view needles[] = {"", "<", "<<<", ">>> ", "abd", "\r\n", "い"};
  for (const std::string_view text : texts) {
    for (const std::string_view needle : needles) {
      // from runs two past the end, where find gives npos even for an empty needle, while an empty
      // needle exactly at the end is found there.
      for (size_t from = 0; from <= text.size() + 2; ++from) {
        EXPECT_EQ(FindBytes(text, needle, from), text.find(needle, from))
            << Shown(text) << " / " << Shown(needle) << " from " << from;
      }
    }
  }
}

}  // namespace

#pragma once
// The text and one-page HTML export of an outline: a run of trees written to one file as
// indented plain text or as one HTML page, and the per-tree builder that the preview and the RTF
// export use as well. Folded trees are written too: the outline is read as if every item were
// unfolded (UnfoldedRows), and left as it is. The footnotes it cuts out are gathered in the
// exporter's own list, so their numbers run on from article to article of one exporter.
// A file's articles are composed a slice at a time on every core (ExportSlices.h): what an article
// carries on to the next (level counters, footnote numbers, a page's open blocks, the walk that
// counts hidden items' numbers) is counted ahead over the items' levels, so that each slice starts
// as the articles before it would leave it.
#include <string>
#include <string_view>
#include <vector>

#include "convert/ExportItems.h"
#include "model/UnfoldedRows.h"
#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "platform/base/WinTypes.h"

class ATREE;
class CDirData;
class CTextRoom;
class CTextOutputOptions;

class CTextExporter {
 public:
  static constexpr int kLevelCounters = 200;

  // Both are borrowed for the exporter's life; the options as the caller loaded them.
  CTextExporter(const ATREE& tree, const CTextOutputOptions& options);

  // Writes items first .. end - 1 to path. FALSE when the file could not be written (the message
  // shown; an existing file at the path is left as it was).
  BOOL OutputTextFile(int first, int end, const char* path);

  // The text of one item: crlf chooses CR LF or LF line ends, footnoteBefore lets the footnote
  // list come before a tree of depth 1, html the form; bodyStart, when given, receives the length
  // of the heading part.
  CString MakeHtmlArticle(int item, int crlf, int footnoteBefore, int html, int* bodyStart);
  // The footnote block of the list gathered so far, which it empties.
  CString GetFootnoteText();
  bool HasFootnotes() const { return m_article.footnotes.GetSize() > 0; }
  // "Shift_JIS" when the document's HTML option asks for it, else "utf-8".
  CString GetHtmlCharset() const;
  // Level numbering starts again for a range beginning at first.
  void ResetLevelCounters(int first);

 private:
  struct FileSlice;
  struct ComposedSlice;
  // What an article carries on to the next, and the room it is composed in: one for the articles
  // the exporter makes one at a time, and one for each thread that composes a file's slices.
  struct ArticleState {
    explicit ArticleState(const UnfoldedRows& unfolded) : rows(unfolded) {}
    UnfoldedRows rows;  // counts heading numbers in a walk of its own
    CStringArray footnotes;
    // Footnotes gathered before this state took over and still waiting in an earlier slice of
    // the file: they number before the list's, and the first footnote block that would show them
    // is left to the writer (the slice's gap).
    int footnotesBefore = 0;
    ComposedSlice* slice = nullptr;  // the slice composed, while a file's slice is
    int counters[kLevelCounters] = {};
    // Depths of the trees whose block of children is open in the page, innermost last.
    std::vector<int> openBlocks;
    bool badIndentMode = false;  // an article met an indent mode that writes no text
    // The parts of one article, kept from item to item so that their room is made once.
    std::string prefix;
    std::string title;
    std::string heading;
    std::string blockPrefix;
    std::string text;
    std::string block;  // a page's text block where it is indented or wrapped
  };

  CString MakeHtmlHead(int first);
  // MakeHtmlArticle's text written into out.
  void AppendArticle(ArticleState& state, CTextRoom& out, int item, int crlf, int footnoteBefore, int html,
                     int* bodyStart);
  void AppendNumberPrefix(ArticleState& state, std::string& out, int item, int d);
  // The footnote block of the list written (print) or the list dropped.
  void EndFootnoteList(ArticleState& state, CTextRoom& out, bool print);
  // The item's text as its article writes it, in the state's room: footnotes cut out to the list
  // or made popups, the auto title and the line breaks at the end left out; empty when it shows none.
  std::string_view ShapeText(ArticleState& state, const CDirData& data, bool html);
  // Whether the item is written at all, and the next item after it that is.
  bool IsWritten(int item) const;
  int NextWritten(int item) const;
  // The level of the item, from m_levels while an export holds them.
  int LevelOf(int item) const;
  // The item, from m_items while an export holds them.
  const CDirData& ItemAt(int item) const;
  // The items of the file cut into slices, each with the state its first article meets; the levels
  // read into m_levels on the way.
  std::vector<FileSlice> CutIntoSlices(int first, int end);
  // About how many bytes the article of an item at the depth with a text of that length writes.
  size_t ArticleBytes(size_t textLength, int depth) const;

  const ATREE& m_tree;
  const CTextOutputOptions& m_options;
  UnfoldedRows m_rows;
  ArticleState m_article;  // the articles made one at a time
  int m_nRangeEnd = -1;      // end of the range being exported; -1: the whole outline
  bool m_bLevelLimit = false;  // the depth limit of the options applies (a range export)
  bool m_bWriterMendsLineEnds = false;  // the articles go to a file writer, which writes every line end as CR LF
  // The levels of the items from m_nLevelsFirst on while a file is written, and whether each is written.
  std::vector<int> m_levels;
  std::vector<char> m_written;
  int m_nLevelsFirst = 0;
  CExportItems m_items;  // the outline's items while a file is written
};

// The text or one-page HTML export as the output commands and a save as text run it: the write
// password asked for as a save asks it (a password given here ends with the export), then items
// first .. end - 1 of the outline written to path, folded ones too. FALSE when the password was
// refused or the file could not be written (the message shown).
BOOL OutputUnfoldedTextFile(const ATREE& outline, const CTextOutputOptions& options, int first, int end,
                            const char* path);

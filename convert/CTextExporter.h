#pragma once
// The text and one-page HTML export of an outline: a run of trees written to one file as
// indented plain text or as one HTML page, the articles of the RTF export, and the per-tree
// builder that the preview uses as well. Folded trees are written too: the outline is read as if
// every item were unfolded (UnfoldedRows), and left as it is. The footnotes it cuts out are
// gathered in the exporter's own list, so their numbers run on from article to article of one
// exporter. A file's articles, and the RTF export's, are composed a slice at a time on every core
// (ExportSlices.h): what an article carries on to the next (level counters, footnote numbers, a
// page's open blocks, the walk that counts hidden items' numbers) is counted ahead over the items'
// levels, so that each slice starts as the articles before it would leave it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/ExportItems.h"
#include "convert/TextWrap.h"
#include "foundation/PagePieces.h"
#include "model/UnfoldedRows.h"
#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "platform/base/WinTypes.h"

class ATREE;
class CDirData;
class CTextRoom;
class CTextOutputOptions;
template <typename Room>
class CKeptRooms;

class CTextExporter {
 public:
  static constexpr int kLevelCounters = 200;

  // Both are borrowed for the exporter's life; the options as the caller loaded them.
  CTextExporter(const ATREE& tree, const CTextOutputOptions& options);

  // Writes items first .. end - 1 to path. FALSE when the file could not be written (the message
  // shown; an existing file at the path is left as it was).
  BOOL OutputTextFile(int first, int end, const char* path);

  // A part of the rich-text export's articles as a slice holds them: an article that writes text,
  // as MakeHtmlArticle(item, 1, 0, 0) writes it, cut at its body's start; a footnote block, which
  // footnote position 1 ends before every tree of depth 1 but the first, written or not; or the
  // gap where the block goes that lists footnotes of earlier slices too, which is made as the
  // slices are taken in order.
  struct RichPart {
    enum class Kind { kArticle, kFootnotes, kGap };
    Kind kind;
    int level = 0;                 // an article's
    std::string_view heading;      // an article's
    std::string_view text;         // an article's body, or a footnote block
  };
  // Where the rich-text articles go, a slice at a time.
  class RichSlices {
   public:
    // Before the first slice: the levels of the trees written with their heading shown, each once,
    // in the order their first such tree comes (in an indent mode that writes text a heading
    // shown is never empty), and how many slices may be made and not yet taken at once.
    virtual void Begin(std::span<const int> headingLevels, int ahead) = 0;
    // A slice's parts on the thread that composed them, before it is taken.
    virtual void Made(int slice, std::span<const RichPart> parts) = 0;
    // The slices in order, one at a time, the gap's block given (empty where it lists nothing);
    // false stops the export.
    virtual bool Take(int slice, std::span<const RichPart> parts, std::string_view gapBlock) = 0;

   protected:
    ~RichSlices() = default;
  };
  // The articles of items first .. end - 1 as the rich-text export writes them, composed on every
  // core a slice at a time: every slice is taken on the calling thread where takenHere, else on
  // the composing threads in turn. Returns the footnote block after the last article (the rest
  // of the list). An indent mode that writes no text is told once.
  std::string ComposeRichSlices(int first, int end, RichSlices& slices, bool takenHere);

  // The text of one item: crlf chooses CR LF or LF line ends, footnoteBefore lets the footnote
  // list come before a tree of depth 1, html the form; bodyStart, when given, receives the length
  // of the heading part. An indent mode that writes no text is told once for the exporter.
  CString MakeHtmlArticle(int item, int crlf, int footnoteBefore, int html, int* bodyStart);
  // The same as a page's markup (html, footnotes allowed before a tree of depth 1).
  Markup MakePageArticle(int item, int crlf);
  // The footnote block of the list gathered so far, which it empties.
  CString GetFootnoteText();
  // "Shift_JIS" when the document's HTML option asks for it, else "utf-8".
  Markup GetHtmlCharset() const;
  // Level numbering starts again for a range beginning at first.
  void ResetLevelCounters(int first);

 private:
  struct FileSlice;
  struct ComposedSlice;
  struct FileRun;
  struct SlicedRun;
  // What an article passes on to the next.
  struct ArticleCarry {
    int counters[kLevelCounters] = {};
    // Depths of the trees whose block of children is open in the page, innermost last.
    std::vector<int> openBlocks;
    // Footnotes gathered and not yet listed in a block: those of a list that an article's state
    // holds, and before them those that an earlier slice of the file holds, where the first
    // footnote block that would show them is left to the writer (the slice's gap).
    int footnotesWaiting = 0;
  };
  // What an article is composed with besides what it passes on, and the room it is composed in: one
  // for the articles the exporter makes one at a time, and one for each thread that composes a
  // file's slices.
  struct ArticleState : ArticleCarry {
    explicit ArticleState(const UnfoldedRows& unfolded) : rows(unfolded) {}
    UnfoldedRows rows;               // counts heading numbers in a walk of its own
    CStringArray footnotes;          // the last of the footnotes waiting
    ComposedSlice* slice = nullptr;  // the slice composed, while a file's slice is
    bool badIndentMode = false;  // an article met an indent mode that writes no text
    // The parts of one article, kept from item to item so that their room is made once.
    std::string prefix;
    std::string title;
    std::string blockPrefix;
    std::string text;
    PageLine page;  // a page's heading, text block or link block on its way into the wrapper
  };
  // Where the steps of an article that write write, as an article is composed.
  struct ArticleOut {
    ArticleState& state;
    CTextRoom& room;
    std::string_view eol;
    int n;  // the columns the article is indented by
  };

  Markup MakeHtmlHead(int first);
  // MakeHtmlArticle's text written into out.
  void AppendArticle(ArticleState& state, CTextRoom& out, int item, int crlf, int footnoteBefore, int html,
                     int* bodyStart);
  // The steps of a written article on what it passes on, at its start and at its end, the one rule
  // for the articles composed and for the slices cut ahead of them (out null: counted only). At the
  // start the footnote list ends before a chapter (its block written when printList) and the levels
  // are counted; at the end the footnotes its text gathered count in, the list ends after the tree
  // and a page's blocks open or close.
  void BeginArticle(ArticleCarry& carry, int depth, bool footnoteBefore, bool printList, ArticleOut* out);
  void EndArticle(ArticleCarry& carry, int item, int depth, bool html, int gathered, ArticleOut* out);
  // The heading number of the item, escaped for a page when html.
  void AppendNumberPrefix(ArticleState& state, std::string& out, int item, int d, bool html);
  // The footnote list ended: its block written (print) or the list dropped.
  void EndFootnoteList(ArticleCarry& carry, ArticleOut* out, bool print);
  // The item's text as its article writes it, in the state's room: footnotes cut out to the list,
  // the auto title and the line breaks at the end left out; empty when it shows none.
  std::string_view ShapeText(ArticleState& state, const CDirData& data);
  // The same as a page's text block in the state's page line: footnotes made popups, its line
  // breaks made, in its element.
  void ShapePage(ArticleState& state, const CDirData& data);
  // Whether the footnote list ends before the item as the rich-text export ends it.
  bool EndsRichListBefore(int item) const;
  // Whether the item is written at all, the one rule for the articles composed and for the
  // slices cut ahead of them, and the next item after it that is.
  bool IsWritten(int item) const;
  // The rule itself, for an item of that level whose data is read.
  bool Writes(int item, const CDirData& data, int level) const;
  // Whether a written item's article has its heading: the one rule for the articles composed and
  // for the fonts the rich-text export foresees.
  static bool ShowsHeading(const CDirData& data);
  int NextWritten(int item) const;
  // The level of the item, from the file's run while one holds them.
  int LevelOf(int item) const;
  // The item, from the file's run while one holds them.
  const CDirData& ItemAt(int item) const;
  // The items of the file cut into slices, each with the state its first article meets; the levels
  // read into the run on the way, the rows made ready first.
  std::vector<FileSlice> CutIntoSlices(FileRun& run, int first);
  // The composed slices kept from one export to the next.
  static CKeptRooms<ComposedSlice>& KeptSlices();
  // About how many bytes the article of an item at the depth with a text of that length writes.
  size_t ArticleBytes(size_t textLength, int depth) const;

  const ATREE& m_tree;
  const CTextOutputOptions& m_options;
  UnfoldedRows m_rows;
  ArticleState m_article;  // the articles made one at a time
  bool m_bBadIndentModeTold = false;
  // The file being written, while one is (TextExportRun.h): its range's end and depth limit
  // apply, and its writer writes every line end as CR LF.
  FileRun* m_pRun = nullptr;
};

// The text or one-page HTML export as the output commands and a save as text run it: the write
// password asked for as a save asks it (a password given here ends with the export), then items
// first .. end - 1 of the outline written to path, folded ones too. FALSE when the password was
// refused or the file could not be written (the message shown).
BOOL OutputUnfoldedTextFile(const ATREE& outline, const CTextOutputOptions& options, int first, int end,
                            const char* path);

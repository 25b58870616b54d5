#pragma once
// How the text exporter cuts a file's items into slices and composes them on every core: the run
// of one file's export, through which the exporter reads the items, their levels and whether each
// is written; the slices with the state their first article meets, counted ahead over the items by
// the articles' own steps; and the rooms the slices are composed in, kept from one export to the
// next. The text file and the rich-text document's articles are both composed through it.
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "convert/CTextExporter.h"
#include "convert/ExportItems.h"
#include "convert/ExportSlices.h"
#include "convert/ExportWriter.h"
#include "foundation/KeptRooms.h"
#include "model/CTextOutputOptions.h"
#include "model/OutlineRows.h"
#include "platform/base/CStringArray.h"

// Whether a file's footnote numbers run on from article to article, and so are counted ahead for
// each slice.
inline bool FootnotesRunOn(const CTextOutputOptions& o) { return o.m_nHtml == 0 && o.m_nEditOut == 1; }

// A run of a file's items with the state its first article meets, as the articles before it leave it.
struct CTextExporter::FileSlice : ItemSlice, ArticleCarry {
  bool walks = false;  // heading numbers are counted in a walk, which starts as walk stands
  OutlineRows::HeadingCounters walk;
};

// A slice as a thread composed it: its text, and where the first footnote block that shows
// footnotes of earlier slices goes (the gap), which the writer fills as it writes the slices in
// order; the text before the gap and after it made ready for the disk.
struct CTextExporter::ComposedSlice {
  size_t gapAt = std::string::npos;  // in beforeGap's text while it is composed
  bool gapPrints = false;            // the gap's block is written, else its list dropped
  CStringArray footnotesBeforeGap;   // this slice's footnotes that the gap's block lists
  CStringArray footnotes;            // footnotes still waiting at the slice's end
  bool badIndentMode = false;
  CDiskPiece beforeGap;
  CDiskPiece afterGap;
  // A rich-text document's slice, which stays whole in beforeGap: what it holds, in order, where
  // it stands in the text, and the same as views of the text once the slice is composed.
  struct Part {
    RichPart::Kind kind;
    size_t start;
    size_t body;  // where an article's body starts
    size_t end;
    int level;
  };
  std::vector<Part> parts;
  std::vector<RichPart> richParts;

  // Emptied as a new slice is, for the next slice or the next export: a new slice takes over the
  // rooms of the text alone, up to mostBytes, so that nothing else of this one carries on.
  void Reuse(size_t mostBytes = std::numeric_limits<size_t>::max());
};

// One file's export while it runs, made at its start and gone at its end however it ends: the
// exporter reads the outline's items and their levels through it.
struct CTextExporter::FileRun {
  FileRun(CTextExporter& exporter, int first, int end, bool rich);
  ~FileRun() { owner.m_pRun = nullptr; }
  FileRun(const FileRun&) = delete;
  FileRun& operator=(const FileRun&) = delete;

  CTextExporter& owner;
  const int rangeFirst;
  const int rangeEnd;
  // The rich-text export's articles: the footnote list ends as that export ends it, and not before
  // a written tree.
  const bool rich;
  // Trees deeper than this are left out; 0 for none. The depth limit is the text file's own: the
  // rich-text export writes every level.
  const int levelLimit;
  CExportItems items;
  // The levels of the items from levelsFirst on, whether each is written, and for the rich-text
  // export whether with its heading.
  std::vector<int> levels;
  std::vector<char> written;
  std::vector<char> headed;
  int levelsFirst = 0;
};

// A file's items cut into slices, with the state of each thread that composes them and the rooms
// the slices are composed in, kept from one export to the next.
struct CTextExporter::SlicedRun {
  SlicedRun(CTextExporter& exporter, int first, int end, bool rich);

  int Count() const { return static_cast<int>(slices.size()); }
  ComposedSlice& Composed(int index) { return composed[static_cast<size_t>(index % ahead)]; }
  // The composer's state as the slice's first article meets it, composing into the slice's room,
  // which is emptied.
  ArticleState& Start(int index, int composer);

  FileRun run;
  const std::vector<FileSlice> slices;
  const int composers = SliceComposers();
  const int ahead = SlicesAhead(composers);
  std::vector<ArticleState> states;
  CKeptRooms<ComposedSlice>::Lease composed;
};

#pragma once
// The wiki-style markup of a tree's text made an HTML fragment for the multi-file HTML export:
// block lines (quotes, preformatted and escaped blocks, tab tables), lists, headings, comma and
// bar tables, bold, italic and strike-through, and footnotes gathered into a block at the end.
// The text comes as pieces (its popups made already) and goes out as pieces, so that the marks
// are read in the text alone and never in markup, and the text is escaped when the page is written.
#include <string>
#include <vector>

#include "foundation/IRegExp.h"
#include "foundation/PagePieces.h"

class CWikiHtmlConverter {
 public:
  // Without the regular-expression object (its message shown) the inline markup is left as it is.
  CWikiHtmlConverter();
  CWikiHtmlConverter(const CWikiHtmlConverter&) = delete;
  CWikiHtmlConverter& operator=(const CWikiHtmlConverter&) = delete;

  // Keeps the text split into lines at CR LF.
  void SetPieces(const PagePieces& text);
  PagePieces Convert();

 private:
  enum RowForm { ROW_COMMA, ROW_BAR, ROW_TAB };
  PagePieces MakeTableRow(const PagePieces& line, RowForm form);
  // The line with each pair of the pattern's marks (marks bytes each) made the element open .. close.
  PagePieces MakeInlineMarkup(const PagePieces& line, const char* pattern, size_t marks, const Markup& open,
                              const Markup& close);
  PagePieces MakeFootnotes(const PagePieces& line);
  static PagePieces MakeListItem(const PagePieces& line, bool ordered, int& depth);

  std::vector<PagePieces> m_lines;
  std::vector<PagePieces> m_footnotes;
  IRegExp m_regExp;
  bool m_bTableOpen = false;
  size_t m_nTableColumns = 0;
};

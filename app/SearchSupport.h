#pragma once
// What the find commands of both panes share: guarding a search against a pattern that does not
// compile, and showing the word in the main window's find box.
#include <wx/string.h>

#include <functional>
#include <vector>

#include "platform/base/CString.h"

// The wait cursor while a search runs, when there is a GUI to show it.
class SearchCursor {
 public:
  SearchCursor();
  ~SearchCursor();
  SearchCursor(const SearchCursor&) = delete;
  SearchCursor& operator=(const SearchCursor&) = delete;
};

// Runs search under the wait cursor; a regular expression that does not compile, or a search that
// ran out of memory, is reported with its message and the search counts as no hit (FALSE). TRUE when
// search ran to its end.
bool RunGuardedSearch(const std::function<void()>& search);

// Shows the word in the main window's find box and puts it at the top of the box's list (an equal
// entry moves there).
void ShowInFindBox(const CString& word);

// The window positions of byte offsets of a text whose CR LF line ends a text window shows as one
// character, counted once for the text: the marks of one text share them.
class TextWindowPositions {
 public:
  explicit TextWindowPositions(const CString& text);
  long At(int offset) const;

 private:
  std::vector<int> m_starts;  // the byte offset of each character the window shows
};
// The text itself as such a window takes it.
wxString TextWindowValue(const CString& text);

// Where a search goes on after a hit: past its end, or one character on from a zero-length hit,
// so that a search that matches nothing never stands still.
int StepPastHit(const CString& text, int hit, int length);

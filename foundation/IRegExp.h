#pragma once
// The program's side of the "VBScript.RegExp" object: every regular-expression search goes through
// it. Texts are the program's Shift JIS strings; the object counts positions in characters.
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/IMatchCollection.h"
#include "platform/com/COleDispatchDriver.h"
#include "platform/com/RegExpLineMatcher.h"
#include "platform/base/CString.h"

class IRegExp : public COleDispatchDriver {
 public:
  IRegExp() = default;
  explicit IRegExp(LPDISPATCH dispatch) : COleDispatchDriver(dispatch) {}

  CString GetPattern();
  void SetPattern(LPCTSTR pattern);
  BOOL GetIgnoreCase();
  void SetIgnoreCase(BOOL ignoreCase);
  BOOL GetGlobal();
  void SetGlobal(BOOL global);
  // The matches in text, which place themselves in its bytes; an empty collection without an object.
  IMatchCollection Execute(LPCTSTR text);
  BOOL Test(LPCTSTR text);
  // The source with its matches (every one with Global, else the first) replaced, "$" references
  // expanded; the bytes between the matches stay as they are. Without an object, the source.
  CString Replace(LPCTSTR source, LPCTSTR replacement);

  // The searches that find, list or mark go by lines (RegExpLineMatcher.h), and so does a replace
  // but in texts with a pattern that holds neither "^" nor "$": a match never runs over a line end,
  // and "^" and "$" stand at every line's ends.
  // TRUE when Test matches one of the text's lines.
  BOOL TestLines(LPCTSTR text);
  // Appends every match in the line of text, as its byte offset in text and its byte length.
  void AddLineMatches(std::string_view text, const TextLine& line, std::vector<std::pair<int, int>>& matches);
  // Every match in the text's lines, in order, as AddLineMatches gives them.
  std::vector<std::pair<int, int>> LineMatches(std::string_view text);
  // The text with each line that lines lets through (every line without it) replaced as Replace
  // does; every line end stays as it was.
  CString ReplaceLines(std::string_view text, LPCTSTR replacement, RegExpLineMatcher* lines);
  // The text replaced as Replace does, taken whole: a match may run over line ends, so that a
  // replace joins lines or splits them. The object reads a text up to a zero byte: the runs between
  // zero bytes are replaced each as a text of its own, and the zero bytes stay.
  CString ReplaceWhole(const CString& text, LPCTSTR replacement);
};

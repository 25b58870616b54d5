#pragma once
// The program's side of the "VBScript.RegExp" object: every regular-expression search goes through
// it. Texts are the program's Shift JIS strings; the object counts positions in characters.
#include "foundation/IMatchCollection.h"
#include "platform/com/COleDispatchDriver.h"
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
  // TRUE when Test matches one of the text's lines (CR LF or LF ends a line, a lone CR does not),
  // so "^" and "$" match at every line's ends.
  BOOL TestLines(LPCTSTR text);
};

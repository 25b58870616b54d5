#pragma once
// One match of an IRegExp search, got from its collection. Its position and length count
// characters of the searched text; the byte helpers turn them into offsets of the program's
// Shift JIS text, through that text as the collection kept it when the search ran.
#include <memory>

#include "platform/base/CString.h"
#include "foundation/SearchedText.h"
#include "platform/com/COleDispatchDriver.h"

class IMatchCollection;

class IMatch : public COleDispatchDriver {
 public:
  CString GetValue();
  LONG GetFirstIndex();
  LONG GetLength();
  // The match position as a byte offset in the text that was searched. Its characters are counted
  // as the text was converted for the search: a lead byte pairs with a trail byte only, and each
  // character, a byte that is none included, is one.
  LONG GetByteIndex();
  // The bytes of the match in that text, from its byte index over as many characters as it has: the
  // text's own bytes, where the value converted back would count one '?' for an unassigned pair.
  LONG GetValueByteLength();
  // The pattern's groups in this match (SubMatches): how many there are, and where one (from 0) lies
  // in the searched text's bytes, as the match's own bytes are found; false for a group that took no
  // part.
  LONG GetSubMatchCount();
  bool GetSubMatchBytes(LONG index, LONG* byteIndex, LONG* byteLength);

 private:
  friend class IMatchCollection;
  // Takes over the reference it is given.
  IMatch(LPDISPATCH dispatch, std::shared_ptr<SearchedText> text)
      : COleDispatchDriver(dispatch), m_text(std::move(text)) {}

  std::shared_ptr<SearchedText> m_text;  // the searched text, held by the collection
};

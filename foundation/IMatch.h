#pragma once
// One match of an IRegExp search. Its position and length count characters of the searched text;
// the byte helpers turn them into offsets of the program's Shift JIS text.
#include <memory>

#include "platform/base/CString.h"
#include "platform/base/CodePage.h"
#include "platform/com/COleDispatchDriver.h"

class IMatch : public COleDispatchDriver {
 public:
  IMatch() = default;
  // Takes over the reference it is given.
  explicit IMatch(LPDISPATCH dispatch) : COleDispatchDriver(dispatch) {}

  CString GetValue();
  LONG GetFirstIndex();
  LONG GetLength();
  // The match position as a byte offset in the text that was searched. Its characters are counted
  // as the text was converted for the search: a lead byte pairs with a trail byte only, and each
  // character, a byte that is none included, is one. The matches of one text share one map of it.
  LONG GetByteIndex(LPCTSTR text);
  // The bytes of the match in that text, from its byte index over as many characters as it has: the
  // text's own bytes, where the value converted back would count one '?' for an unassigned pair.
  // Before GetByteIndex has named the text, the text that the last Execute searched on this thread.
  LONG GetValueByteLength();
  // The pattern's groups in this match (SubMatches): how many there are, and the text of one, from
  // 0 (empty for a group that took no part).
  LONG GetSubMatchCount();
  CString GetSubMatch(LONG index);

 private:
  std::shared_ptr<const CharIndexMap> m_text;  // the searched text, once named
  LONG m_firstIndex = 0;
};

#pragma once
// One display row of an outline, derived from the items by the model's row rebuild and never stored.
// A large outline holds one per shown item in one array, so a row keeps what it must and small:
// its heading number is formed from its counter when asked for, in every style but the one that
// shows the counters of every level, which the row keeps written.
#include "model/CSharedString.h"
#include "model/RowTitle.h"
#include "platform/base/CString.h"

class CShoStrArray;

class CTreeData {
 public:
  void SetFlag1(int value) { m_nFlags = static_cast<unsigned char>((m_nFlags & ~1) | (value ? 1 : 0)); }
  void SetFlag2(int value) { m_nFlags = static_cast<unsigned char>((m_nFlags & ~2) | (value ? 2 : 0)); }
  int GetCategory() const { return (m_nStatus >> 16) & 0xFF; }
  // The title: line art, then the item's title.
  CString GetTitle() const { return m_title.Get(); }

  // The heading number in the heading styles the rows were made with (the tree's); empty unless
  // numbering is on.
  CString GetNumber(const CShoStrArray& styles) const;
  // The row as a pass over the rows counts it at its level (m_nLevel), with the pass's counters
  // after it: numbered or not, and its level's counter. True when its number changed.
  bool SetNumber(bool numbered, const CShoStrArray& styles, const int* counters);

  RowTitle m_title;
  CSharedString m_strLink;  // the item's own link, shared
  int m_nStatus = 0;
  int m_nItem = 0;
  int m_nLevel = 0;
  int m_nCounter = 0;  // its level's heading counter after this row, numbered or not
  int m_nIdDigit = 0;
  int m_nIdHigh = 0;
  int m_nIdLow = 0;
  unsigned char m_nFlags = 0;  // bit 0: bookmark; bit 1: the item's text is not empty
  unsigned char m_nFold = 0;   // 0 no children, 1 children hidden, 2 children shown

 private:
  bool m_bNumbered = false;
  CSharedString m_strEveryLevel;  // the number, in the style that shows every level's counter
};
static_assert(sizeof(CTreeData) <= 64);

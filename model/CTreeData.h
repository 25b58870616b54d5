#pragma once
// One display row of an outline, derived from the items by the model's row rebuild and never stored.
// A large outline holds one per shown item in one array, so a row keeps what it must and small:
// its heading number is formed from its counter when asked for, in every style but the one that
// shows the counters of every level, which the row keeps written.
#include "model/CSharedString.h"
#include "model/RowTitle.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CShoStrArray;

class CTreeData {
 public:
  void SetFlag1(int value) { SetBit(kBookmark, value != 0); }
  void SetFlag2(int value) { SetBit(kText, value != 0); }
  // Whether the item has a link, as the row shows it.
  bool HasLink() const { return (m_nFlags & kLink) != 0; }
  void SetHasLink(bool link) { SetBit(kLink, link); }
  // The item's tree colour, when it has one, and its colour mark's colour: colours of 24 bits.
  bool HasTreeColor() const { return (m_nFlags & kTreeColor) != 0; }
  COLORREF GetTreeColor() const { return ColorOf(m_treeColor); }
  COLORREF GetMarkColor() const { return ColorOf(m_markColor); }
  void SetTreeColor(bool own, int color) {
    SetBit(kTreeColor, own);
    PutColor(m_treeColor, color);
  }
  void SetMarkColor(int color) { PutColor(m_markColor, color); }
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
  int m_nStatus = 0;
  int m_nItem = 0;
  int m_nLevel = 0;
  int m_nCounter = 0;  // its level's heading counter after this row, numbered or not

 private:
  // The link and the colours are kept as what a row shows of them: whether there is a link (the
  // item has it), and the colours' three bytes, so that a row takes forty-eight bytes.
  enum Bit : unsigned char { kBookmark = 1, kText = 2, kLink = 4, kTreeColor = 8, kNumbered = 16 };
  void SetBit(Bit bit, bool on) { m_nFlags = static_cast<unsigned char>(on ? (m_nFlags | bit) : (m_nFlags & ~bit)); }
  static COLORREF ColorOf(const unsigned char (&bytes)[3]) {
    return static_cast<COLORREF>(bytes[0] | bytes[1] << 8 | bytes[2] << 16);
  }
  static void PutColor(unsigned char (&bytes)[3], int color) {
    for (int k = 0; k < 3; ++k) bytes[k] = static_cast<unsigned char>(color >> (8 * k));
  }

  CSharedString m_strEveryLevel;  // the number, in the style that shows every level's counter
  unsigned char m_treeColor[3] = {};
  unsigned char m_markColor[3] = {};

 public:
  unsigned char m_nFlags = 0;  // bit 0: bookmark; bit 1: the item's text is not empty; the Bits above
  unsigned char m_nFold = 0;   // 0 no children, 1 children hidden, 2 children shown
};
static_assert(sizeof(CTreeData) <= 48);

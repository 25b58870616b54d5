#pragma once
// The layout of a frame's bars as the settings file keeps it between runs: per bar its window id,
// whether it is shown, whether it floats, and its place. A section name S is stored as
// "S-Summary" (the bar count) and "S-Bar0", "S-Bar1", ... (one bar each).
//
// A place is the dock manager's own text, "key=value" fields separated by ";" (a "\" escapes the
// next character): name and caption, then the numbers state, dir, layer, row, pos, prop, bestw,
// besth, minw, minh, maxw, maxh, floatx, floaty, floatw, floath.
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

struct CControlBarInfo {
  UINT m_nBarID = 0;
  BOOL m_bVisible = TRUE;
  BOOL m_bFloating = FALSE;
  BOOL m_bDockContext = FALSE;  // the bar can be dragged to another place
  CString m_strPlace;           // the place in the frame's layout
};

class CDockState {
 public:
  // The most bars a stored layout names: far more than a frame has. A count in the file beyond
  // it (a hand or another program put it there) is read as this, so that neither loading nor the
  // clean-up of a save walks billions of entries.
  static constexpr int kMaxBars = 64;
  // The farthest a window coordinate or size goes on any screen.
  static constexpr int kMaxPixels = 32767;
  // The share of its row the layout gives a pane of its own; only panes between sashes, which the
  // bars are not, get more.
  static constexpr int kMaxProportion = 100000;

  // The place as the layout can take it: each number brought within what a screen can hold (no
  // more rows or layers than bars, no coordinate beyond a screen), a field the layout does not
  // know left out. A stored place is read through this, since the layout walks every row and
  // layer up to the highest one named.
  static CString SafePlace(const CString& place);

  // Through the application's profile functions; a missing or empty section gives no entries.
  void LoadState(const char* section);
  void SaveState(const char* section) const;
  void Clear() { m_arrBarInfo.clear(); }

  std::vector<CControlBarInfo> m_arrBarInfo;
};

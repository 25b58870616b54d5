#pragma once
// The window messages the control dispatches, with their Windows numbers, and (from the headers
// below) the command identifiers it carries out: hosts and stored key tables use these numbers.
#include "platform/base/WinTypes.h"
#include "platform/com/WrilaControlIds.h"
#include "platform/desktop/EditCommandIds.h"

enum : UINT {
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_SIZE = 0x0005,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_PAINT = 0x000F,
  WM_ERASEBKGND = 0x0014,
  WM_SETCURSOR = 0x0020,
  WM_CONTEXTMENU = 0x007B,
  WM_CHAR = 0x0102,
  WM_COMMAND = 0x0111,
  WM_TIMER = 0x0113,
  WM_HSCROLL = 0x0114,
  WM_VSCROLL = 0x0115,
  WM_INITMENUPOPUP = 0x0117,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_CUT = 0x0300,
  WM_COPY = 0x0301,
  WM_PASTE = 0x0302,
  WM_CLEAR = 0x0303,
  WM_UNDO = 0x0304,
  WM_USER = 0x0400,
  // The control's own messages.
  WM_WRILA_INSERTGLOBAL = 0x0414,
  WM_WRILA_TYPETEXT = 0x0820,
  WM_WRILA_FIND = 0x0822,
  WM_WRILA_REPLACE = 0x0823,
  WM_WRILA_EXTRA = 0x0900,
  WM_WRILA_GETMARK = 0x0902,
  WM_WRILA_SETMARK = 0x0903,
};

// Scroll-bar request codes of WM_HSCROLL and WM_VSCROLL (low word of wParam). With SB_THUMBTRACK
// the whole 32-bit tracking position travels in lParam.
enum : UINT {
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8,
};

// Selectors of the extra-settings message.
enum : UINT {
  EXTRA_GETHILITECOMMENT = 100,
  EXTRA_SETHILITECOMMENT = 101,
  EXTRA_GETCOMMENTBEGIN = 102,
  EXTRA_SETCOMMENTBEGIN = 103,
  EXTRA_GETCOMMENTEND = 104,
  EXTRA_SETCOMMENTEND = 105,
  EXTRA_GETMARKCOLUMN = 106,
  EXTRA_SETMARKCOLUMN = 107,
  EXTRA_GETURLCHARS = 108,
  EXTRA_SETURLCHARS = 109,
  EXTRA_GETDBCHARURL = 110,
  EXTRA_SETDBCHARURL = 111,
  EXTRA_GETKANAURL = 112,
  EXTRA_SETKANAURL = 113,
};

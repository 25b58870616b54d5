#pragma once
// A row of tabs drawn by the control itself: each tab a text, an optional picture from the
// image list and a value of the caller's. A click selects the tab under the mouse and tells the
// control (OnSelChange); the tabs hang from the top edge, or from the bottom one with TCS_BOTTOM,
// or look like push buttons with TCS_BUTTONS. With close boxes each tab carries one at its right
// end; a click there tells the control (OnCloseBox) and selects nothing. The tabs stay in one row
// at their full width: when they do not fit, two arrows at the row's right end scroll it by a tab,
// and selecting a tab scrolls it into view.
#include <wx/imaglist.h>
#include <wx/window.h>

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#define TCS_BOTTOM 0x0002
#define TCS_FORCEICONLEFT 0x0010
#define TCS_BUTTONS 0x0100
#define TCS_FOCUSNEVER 0x8000

class CTabCtrl : public wxWindow {
 public:
  CTabCtrl() = default;
  ~CTabCtrl() override;

  BOOL Create(DWORD style, wxWindow* parent, UINT nID);
  DWORD GetTabStyle() const { return m_style; }
  // Removes, then adds style bits; the tabs are drawn again.
  void ModifyStyle(DWORD remove, DWORD add);

  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // Inserts before index (appends past the end); returns the new tab's index.
  int InsertItem(int index, const char* text, int image = -1, LPARAM data = 0);
  BOOL DeleteItem(int index);
  void DeleteAllItems();
  CString GetItemText(int index) const;
  void SetItemText(int index, const char* text);
  LPARAM GetItemData(int index) const;
  int GetCurSel() const { return m_selected; }
  // Selects without telling (as the program's own choice) and scrolls the tab into view; -1
  // selects none.
  int SetCurSel(int index);
  // The tab's rectangle in client coordinates; a tab scrolled out of view lies left of the row or
  // reaches past the arrows.
  BOOL GetItemRect(int index, RECT* rect) const;
  // The tab under a client point, -1 beside all tabs, on the arrows or where tabs are scrolled away.
  int HitTest(const wxPoint& point) const;
  // The arrow that scrolls the row back (to the first tab) or forward; empty while the tabs fit.
  wxRect GetScrollArrowRect(bool forward) const;
  // The first tab in view.
  int GetFirstVisible() const;
  void SetCloseBoxes(bool closeBoxes);
  // The tab whose close box is under a client point, -1 when none is.
  int HitTestCloseBox(const wxPoint& point) const;
  void SetImageList(wxImageList* images) { m_images = images; }

 protected:
  // The user picked another tab by a click.
  virtual void OnSelChange() {}
  // The user clicked the close box of a tab.
  virtual void OnCloseBox(int /*index*/) {}
  // Draws the tabs and the arrows; a subclass may draw around them.
  void DrawTabs(wxDC& dc) const;
  // Room at the right end of the row that the tabs and arrows leave to the subclass.
  virtual int GetReservedRight() const { return 0; }
  bool AcceptsFocus() const override { return (m_style & TCS_FOCUSNEVER) == 0; }

 private:
  struct Item {
    CString text;
    int image = -1;
    LPARAM data = 0;
  };
  std::vector<int> TabWidths() const;
  int TabGap() const { return (m_style & TCS_BUTTONS) ? 3 : 0; }
  // The right edge of the room the tabs may take, and whether they need more than that.
  int RowRight() const;
  bool Overflows(const std::vector<int>& widths) const;
  // The right edge up to which tabs show: the arrows' left edge while they are there.
  int TabsRight(const std::vector<int>& widths) const;
  // The first tab in view, never leaving empty room at the end that earlier tabs could fill: at
  // most the last one that can come first with every tab after it in view.
  int FirstVisible(const std::vector<int>& widths) const;
  int LastFirstVisible(const std::vector<int>& widths) const;
  bool IsInView(const std::vector<wxRect>& rects, int index, const wxPoint& point) const;
  void ScrollIntoView(int index);
  void DrawScrollArrows(wxDC& dc, const std::vector<int>& widths) const;
  std::vector<wxRect> Layout() const;
  wxRect CloseBoxOf(const wxRect& tab) const;
  int CloseBoxSide() const { return FromDIP(12); }
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);

  std::vector<Item> m_items;
  int m_selected = -1;
  int m_firstVisible = 0;
  DWORD m_style = 0;
  wxImageList* m_images = nullptr;
  bool m_closeBoxes = false;
};

// Links in the text (URLs, mail addresses, tags) and the control's context menu.
#include <wx/menu.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "control/CTextBuffer.h"
#include "control/ControlRoutines.h"
#include "control/EditMessages.h"
#include "control/window/WrilaEdit.h"
#include "control/window/WrilaEditWindow.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"

namespace {

// Any fixed address stands for the maker's home page.
constexpr const char* kHomePage = "https://kesta32.example.org/";

// Converts CP932 text for wxWidgets labels.
wxString MenuText(const char* cp932) { return CP932ToWx(cp932); }

}  // namespace

// Returns the role of the link under the cell (URL, mail or tag) and optionally its text, or 0. It
// returns 0 when both link options are off, when the row is missing, or when the cell lies past
// the row's text.
int WrilaEdit::LinkAt(POINT cell, bool select, CRefString* text) {
  if (text) *text = CRefString();
  if (!m_cust.LinkURL && !m_cust.LinkMailTo) return 0;
  CTextBuffer& buffer = GetBuffer();
  CRowSpan span;
  if (cell.y < 0 || !buffer.GetRowSpan(cell.y, 0, 0x7FFF, &span)) return 0;
  // The byte of the cell: columns count bytes in a row, TABs aside.
  const POINT logical = buffer.ViewToLogical(cell.x, cell.y, -1);
  // A cell that maps to another line, or to the row's end or beyond, is not on a link.
  if (logical.y != span.line || logical.x >= span.rowEnd) return 0;
  CColorRunInput input;
  input.cust = &m_cust;
  input.hilite = &m_hiliteIndex;
  const CRefString line = buffer.GetLine(span.line)->GetText();
  // Links may run over row boundaries: the whole logical line is scanned.
  CColorRuns runs;
  const std::vector<CColorRun>& list = runs.Build(input, line, 0, span.lineLength, span.commentState != 0);
  // Runs store only their end, so start carries the previous run's end. With runs ending at 4, 20
  // and 30 and byte 10, the second run wins and the link is bytes 4 to 19.
  int start = 0;
  for (const CColorRun& run : list) {
    if (logical.x < run.end) {
      // Only the first run reaching past the byte is checked; a non-link role there gives 0.
      if (run.role != ROLE_URL && run.role != ROLE_MAIL && run.role != ROLE_TAG) return 0;
      const CRefString link(line.GetString() + start, run.end - start);
      if (text) *text = link;
      if (select) {
        const POINT from = buffer.LogicalToView(start, span.line), to = buffer.LogicalToView(run.end, span.line);
        // A click inside an existing selection keeps it. Otherwise the link is selected, with the
        // caret at its end and the selection extended from its start.
        if (!IsInSelection(cell)) {
          CancelSelection(true);
          MoveCaret(POINT{run.end, span.line});
          StartSelection(from, SEL_STREAM);
          ExtendSelection(to);
          FireSelChangedIfAsked();
        }
      }
      return run.role;
    }
    start = run.end;
  }
  return 0;
}

void WrilaEdit::OpenLink(const CRefString& text, int kind) {
  if (text.IsEmpty()) return;
  // URLs are opened only with LinkURL on, and mail only with LinkMailTo on. Tags are not opened
  // here. When the host asked for the matching event, it gets the text instead of the shell.
  if (kind == ROLE_URL && m_cust.LinkURL) {
    if (m_needEvents & EVENT_ONLINKURL) {
      FireLinkURL(text);
    } else {
      ShellOpen(text.GetString());
    }
  } else if (kind == ROLE_MAIL && m_cust.LinkMailTo) {
    if (m_needEvents & EVENT_ONLINKMAILTO) {
      FireLinkMailTo(text);
    } else {
      ShellOpen((CRefString("mailto:") + text).GetString());
    }
  }
}

void WrilaEdit::ShellOpen(const char* target) {
  // A result above 32 counts as opened; anything else shows a box saying the file could not be
  // opened.
  if (OpenLinkTarget(m_window, target) > 32) return;
  const std::unique_ptr<char[]> caption = FromHost(m_appName.c_str());
  MessageBox(m_window, "このファイルは開けませんでした", caption.get(), MB_OK | MB_ICONEXCLAMATION);
}

// Builds the menu label for the link at the menu point. It returns false when there is none, so
// the default label stays.
bool WrilaEdit::LinkCommandText(UINT id, CRefString* text) {
  const POINT cell = CellAt(m_menuPoint.x, m_menuPoint.y);
  CRefString link;
  const int kind = LinkAt(cell, false, &link);
  if (!kind) return false;
  const CRefString shown = ShortenText(link);
  // The labels read "copy %s", "show %s" for a URL, "send mail to %s" for a mail address, and
  // "jump to %s" for any other link.
  const char* format = id == ID_WRILA_COPYLINK ? "%s をコピー"
                       : kind == ROLE_URL      ? "%s を表示"
                       : kind == ROLE_MAIL     ? "%s へメール送信"
                                               : "%s へジャンプ";
  // The shortened text is used for both the size and the output, so the buffer fits.
  std::vector<char> result(std::strlen(format) + static_cast<size_t>(shown.GetLength()) + 1);
  std::snprintf(result.data(), result.size(), format, shown.GetString());
  *text = CRefString(result.data());
  if (id == ID_WRILA_OPENLINK) m_menuLinkKind = kind;
  return true;
}

// The home page command opens a fixed address. Copy link and open link: from a key or an automation call the link at the caret counts, from
// the menu the one at the menu's point.
void WrilaEdit::LinkCommand(UINT id, bool fromMenu) {
  if (id == ID_WRILA_HOMEPAGE) {
    // The home page command ignores any link and opens the fixed address.
    ShellOpen(kHomePage);
    return;
  }
  if (!fromMenu) {
    m_menuLinkKind = LinkAt(m_caretView, false, &m_menuLink);
  } else {
    m_menuLinkKind = LinkAt(CellAt(m_menuPoint.x, m_menuPoint.y), false, &m_menuLink);
  }
  if (!m_menuLinkKind) return;
  if (id == ID_WRILA_COPYLINK) {
    CopyTextToClipboard(m_menuLink);
  } else {
    OpenLink(m_menuLink, m_menuLinkKind);
  }
  // Cleared after use, so a later menu starts with no link.
  m_menuLink = CRefString();
  m_menuLinkKind = 0;
}

void WrilaEdit::OnContextMenu(int screenX, int screenY) {
  if (!m_window) return;
  wxPoint client;
  // Screen point (-1, -1) marks a menu opened from the keyboard.
  if (screenX == -1 && screenY == -1) {
    // The menu key: the bottom-left corner of the caret's cell.
    client = wxPoint(ColumnToX(m_caretView.x), RowToY(m_caretView.y) + m_rowHeight);
  } else {
    client = m_window->ScreenToClient(wxPoint(screenX, screenY));
  }
  m_menuPoint = POINT{client.x, client.y};
  m_menuLink = CRefString();
  m_menuLinkKind = 0;
  const POINT cell = (screenX == -1 && screenY == -1) ? m_caretView : CellAt(client.x, client.y);
  // When the host handles the context menu, it gets the event with the link, selected first if
  // SelLinkContextMenu is on, and no menu is shown.
  if (m_needEvents & EVENT_ONCONTEXTMENU) {
    CRefString link;
    const int kind = LinkAt(cell, m_cust.SelLinkContextMenu != 0, &link);
    FireContextMenu(screenX, screenY, kind ? &link : nullptr);
    return;
  }
  // A mouse selection still in progress is ended before the menu opens.
  if (m_mouseSelecting) OnLButtonUp(client.x, client.y);
  if (m_cust.SelLinkContextMenu) LinkAt(cell, true, nullptr);
  wxMenu menu;
  // Each item gets its label, a TAB and its key names. Link items take the text from
  // LinkCommandText instead. Bit value 2 of the command status decides whether the item is
  // enabled.
  const auto add = [this](wxMenu& to, UINT id, const char* label) {
    wxString text = MenuText(label);
    const CRefString keys = GetBuffer().GetCommandKeys(id);
    if (!keys.IsEmpty()) text += "\t" + CP932ToWx(keys.GetString());
    CRefString linkText;
    if ((id == ID_WRILA_COPYLINK || id == ID_WRILA_OPENLINK) && LinkCommandText(id, &linkText)) {
      text = CP932ToWx(linkText.GetString());
    }
    wxMenuItem* item = to.Append(static_cast<int>(id), text);
    const WORD status = QueryCommandStatus(id);
    item->Enable((status & 2) != 0);
  };
  add(menu, ID_EDIT_UNDO, "元に戻す(&U)");
  add(menu, ID_EDIT_REDO, "やり直し(&R)");
  menu.AppendSeparator();
  add(menu, ID_EDIT_CUT, "切り取り(&T)");
  add(menu, ID_EDIT_COPY, "コピー(&C)");
  add(menu, ID_EDIT_PASTE, "貼り付け(&P)");
  add(menu, ID_WRILA_QUOTECOPY, "引用付きコピー(&Q)");
  add(menu, ID_WRILA_DELETE, "削除(&L)");
  menu.AppendSeparator();
  add(menu, ID_EDIT_SELECT_ALL, "すべて選択(&A)");
  add(menu, ID_WRILA_TIMEDATE, "日付と時刻(&D)");
  menu.AppendSeparator();
  add(menu, ID_WRILA_COPYLINK, "リンクをコピー");
  add(menu, ID_WRILA_OPENLINK, "リンクを開く");
  menu.AppendSeparator();
  add(menu, ID_WRILA_JUMP, "ジャンプ(&J)...");
  add(menu, ID_WRILA_CONVERT, "半角/全角変換(&S)...");
  menu.AppendSeparator();
  // AppendSubMenu takes ownership of the submenu, so it is not deleted here.
  auto* advanced = new wxMenu;
  add(*advanced, ID_WRILA_INSERTWRAPBREAKS, "改行を挿入(&I)");
  add(*advanced, ID_WRILA_REMOVEWRAPBREAKS, "改行を削除(&D)");
  advanced->AppendSeparator();
  add(*advanced, ID_WRILA_UPPERCASE, "大文字に変換(&U)");
  add(*advanced, ID_WRILA_LOWERCASE, "小文字に変換(&W)");
  add(*advanced, ID_WRILA_TOHALFWIDTH, "半角に変換(&S)");
  add(*advanced, ID_WRILA_TOFULLWIDTH, "全角に変換(&B)");
  advanced->AppendSeparator();
  add(*advanced, ID_WRILA_IMETOGGLE, "漢字入力(&M)");
  add(*advanced, ID_WRILA_RECONVERT, "再変換(&R)");
  menu.AppendSubMenu(advanced, MenuText("高度な操作(&V)"));
  // The chosen item comes back as a command from the menu.
  const int chosen = m_window->GetPopupMenuSelectionFromUser(menu, client);
  // Dismissing the menu yields wxID_NONE. Any other choice runs through WindowProc like any
  // WM_COMMAND.
  if (chosen != wxID_NONE && m_window) WindowProc(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}

wxStockCursor WrilaEdit::CursorAt(int x, int y) {
  const POINT cell = CellAt(x, y);
  // The margin covers the first m_leftMargin columns: with 2 columns of 8 pixels, x below 16 is in
  // it.
  const bool inMargin = x < m_leftMargin * m_columnWidth;
  // A stream selection shows the arrow, inside the margin only when the view is scrolled sideways.
  // Otherwise a link outside the margin shows the hand, the margin shows the right arrow, and the
  // text shows the I-beam.
  if (m_selKind != SEL_BOX && (!inMargin || m_firstColumn > 0) && IsInSelection(cell)) return wxCURSOR_ARROW;
  if (!inMargin && LinkAt(cell, false, nullptr)) return wxCURSOR_HAND;
  if (inMargin) return wxCURSOR_RIGHT_ARROW;
  return wxCURSOR_IBEAM;
}

void WrilaEdit::FireSelChangedIfAsked() {
  // The event goes out only when the host asked for it.
  if (m_needEvents & EVENT_ONSELCHANGED) FireSelChanged();
}

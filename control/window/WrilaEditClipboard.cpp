// Text in and out of the control: the clipboard (plain text beside the box format, which carries
// the Shift JIS bytes of a box copy) and drag and drop of the selection.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "control/CTextBuffer.h"
#include "control/window/ClipboardText.h"
#include "control/window/ShiftJisTextData.h"
#include "control/window/WrilaEdit.h"
#include "control/window/WrilaEditWindow.h"
#include "control/ControlRoutines.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/UnkeptCharacters.h"

// Moves text between the control and the outside world. Copying puts the selection on the
// clipboard as Shift JIS text, and a box selection adds a second part in a custom format holding
// the same bytes. Pasting prefers text this process copied itself, then a foreign box part, then
// plain desktop text converted to Shift JIS. Drag and drop goes through DragHover (caret follows
// the pointer, drop-scroll timer starts), DragLeave (timer stops) and DropText (inserts or moves,
// then selects what landed), with m_dragSource deciding the default effect and whether the
// selection's own text moves. The format object is built once, on first use.
const wxDataFormat& BoxClipboardFormat() {
  static const wxDataFormat format("MSDevColumnSelect");
  return format;
}

void WrilaEdit::CopySelection(bool quote) {
  if (!HasSelection()) return;
  // A box whose anchor and end share a column is zero columns wide and holds no text, so nothing
  // is copied.
  if (m_selKind == SEL_BOX && m_selAnchor.x == m_selEnd.x) return;
  const CRefString text = SelectedText(quote);
  // Copying ends sticky mode, so the next motion cancels the selection instead of extending it.
  m_sticky = false;
  wxClipboardLocker lock;
  if (!lock) return;
  auto* data = new wxDataObjectComposite;
  // The text part is the preferred format; the box part repeats the bytes only so that a paste can
  // tell a column block.
  data->Add(new ShiftJisTextData(text), true);
  if (m_selKind == SEL_BOX) {
    auto* box = new wxCustomDataObject(BoxClipboardFormat());
    box->SetData(static_cast<size_t>(text.GetLength()), text.GetString());
    data->Add(box);
  }
  if (wxTheClipboard->SetData(data)) NoteTextCopied();
}

void WrilaEdit::CopyTextToClipboard(const CRefString& text) {
  wxClipboardLocker lock;
  if (!lock) return;
  if (wxTheClipboard->SetData(new ShiftJisTextData(text))) NoteTextCopied();
}

void WrilaEdit::PasteClipboard() {
  // A read-only control ignores paste before the clipboard is even opened.
  if (m_readOnly) return;
  CRefString text;
  wxString plainText;
  bool column = false;
  bool own = false;
  {
    // The clipboard is read only inside this block, in order of preference: own copy, a foreign
    // box part, then plain text.
    wxClipboardLocker lock;
    if (!lock) return;
    if (TakeOwnClipboardText(text, column)) {
      own = true;
    } else if (!(wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT))) {
      return;
    } else if (wxCustomDataObject box(BoxClipboardFormat());
               wxTheClipboard->IsSupported(BoxClipboardFormat()) && wxTheClipboard->GetData(box)) {
      column = true;
      // A foreign box part is taken as raw Shift JIS bytes, with no conversion.
      text = CRefString(static_cast<const char*>(box.GetData()), static_cast<int>(box.GetSize()));
    } else {
      wxTextDataObject plain;
      if (!wxTheClipboard->GetData(plain)) return;
      plainText = plain.GetText();
    }
  }
  // Told, if need be, once the clipboard is free again.
  if (!own && !column) text = TextToKeep(plainText);
  // Empty text, from an empty clipboard or conversion, leaves the selection and caret untouched.
  if (text.IsEmpty()) return;
  CTextBuffer& buffer = GetBuffer();
  POINT caret;
  if (!column && HasSelection() && m_selKind != SEL_BOX) {
    // Over the selection as one edit: never the selection gone and the paste missing.
    CTextBuffer::BlankNuls(text);
    caret = ReplaceSelectionText(text, text.GetLength());
  } else if (m_selKind == SEL_BOX) {
    // Any paste over a box selection replaces the box: a column block goes in column-wise, other
    // text as a stream.
    caret = buffer.ReplaceBox(m_selAnchor, m_selEnd, text, text.GetLength(),
                              column ? CTextBuffer::BoxInsert::Column : CTextBuffer::BoxInsert::Stream);
  } else {
    // A column block over a stream selection: the selection is deleted first and the caret moved
    // there, and grouping is turned on only in that case so the insert joins the deletion.
    const bool grouped = HasSelection();
    if (grouped) MoveCaret(DeleteSelectionText());
    const auto grouping = buffer.KeepGrouping();
    if (grouped) buffer.SetGrouping(true);
    caret = buffer.InsertGlobal(m_caretView, text, text.GetLength(), column);
  }
  // Every branch ends the same way: the selection is cancelled and the caret goes where the edit
  // left it.
  CancelSelection(true);
  MoveCaret(caret);
  if (m_window) m_window->Refresh(false);
}

bool WrilaEdit::TakeOwnClipboardText(CRefString& text, bool& column) {
  const ShiftJisClipboardText* own = OwnClipboardText();
  // Null when the clipboard content did not come from this process.
  if (!own) return false;
  // A box copy carries the same bytes in its own format, which says they are a column block.
  column = OwnClipboardPart(BoxClipboardFormat()) != nullptr;
  const std::string_view bytes = own->Bytes();
  text = CRefString(bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

int WrilaEdit::DragHover(bool shift, bool control, int x, int y) {
  // The drop-scroll timer starts only at the first hover of a drag; DragLeave stops it.
  if (!m_dragHovering) {
    m_dragHovering = true;
    if (m_window) m_window->StartTimer(TIMER_DROPSCROLL);
  }
  const POINT cell = CellAt(x, y);
  // The caret follows the pointer as the drop point; CellAt keeps it on a valid cell.
  m_caretView = cell;
  m_caretLogical = GetBuffer().ViewToLogical(cell.x, cell.y, -1);
  PlaceCaret();
  if (m_readOnly) return 0;
  // Ctrl wins over Shift; with neither, a drag from this control's own selection moves and any
  // other drag copies.
  if (control) return 1;
  if (shift) return 2;
  return m_dragSource ? 2 : 1;
}

void WrilaEdit::DragLeave() {
  m_dragHovering = false;
  if (m_window) m_window->StopTimer(TIMER_DROPSCROLL);
  PlaceCaret();
}

CRefString WrilaEdit::TextToKeep(const wxString& text) {
  std::string lost;
  // Characters with no Shift JIS form are collected in lost and reported under the program's name
  // as caption.
  const CString bytes = WxToCP932(text, &lost);
  const std::unique_ptr<char[]> caption = FromHost(m_appName.c_str());
  TellUnkeptCharacters(m_window, lost, caption.get());
  return CRefString(bytes.GetString(), bytes.GetLength());
}

bool WrilaEdit::DropDesktopText(const wxString& text, bool move, int x, int y) {
  // A refused drop still ends the hover, and nothing is converted or reported.
  if (m_readOnly) {
    DragLeave();
    return false;
  }
  return DropText(TextToKeep(text), move, x, y);
}

bool WrilaEdit::DropText(const CRefString& text, bool move, int x, int y) {
  // The hover ends before anything else, so even a refused drop stops the timer.
  DragLeave();
  CTextBuffer& buffer = GetBuffer();
  const POINT cell = CellAt(x, y);
  if (m_readOnly || text.IsEmpty()) return false;
  // Only a non-box selection dragged from this control is moved in place; anything else is
  // inserted anew.
  const bool ownMove = move && m_dragSource && HasSelection() && m_selKind != SEL_BOX;
  if (m_dragSource && HasSelection()) {
    // A drop onto the dragged selection itself changes nothing.
    const POINT start = SelectionStart(), end = SelectionEnd();
    // Both ends count as on the selection: for a selection from (4,2) to (9,2), dropping at (4,2)
    // or (9,2) is refused.
    const bool after = cell.y > start.y || (cell.y == start.y && cell.x >= start.x);
    const bool before = cell.y < end.y || (cell.y == end.y && cell.x <= end.x);
    if (after && before) {
      CancelSelection(true);
      m_dragSource = false;
      return false;
    }
  }
  const POINT drop = buffer.ViewToLogical(cell.x, cell.y, -1);
  POINT from = drop, to = drop;
  if (ownMove) {
    const POINT start = SelectionStart(), end = SelectionEnd();
    // MoveText takes logical positions and returns where the moved text now begins and ends.
    std::tie(from, to) = buffer.MoveText(drop, buffer.ViewToLogical(start.x, start.y, -1),
                                         buffer.ViewToLogical(end.x, end.y, -1));
    m_dragSource = false;  // the source has nothing left to delete
  } else {
    // A copy inserts at the view cell; from stays at the drop point, and to is where the inserted
    // text ends.
    to = buffer.InsertGlobal(cell, text, text.GetLength(), false);
  }
  CancelSelection(true);
  // The dropped text becomes a stream selection; its end is set after MoveCaret so it matches the
  // caret's view position.
  StartSelection(buffer.LogicalToView(from.x, from.y), SEL_STREAM);
  MoveCaret(to);
  m_selEnd = m_caretView;
  // Inserted text can add rows, so the scroll ranges are recomputed.
  RecalcScrollBars();
  if (m_window) m_window->Refresh(false);
  return true;
}

#pragma once
// Plain text that this process offers the clipboard or a drop, kept as the program and the control
// keep it, in Shift JIS. The desktop reads UTF-8, made only when a paste asks for it: a copy of a
// long text costs no conversion until it is pasted. One request converts once (its size and its
// bytes come from the same conversion), and the UTF-8 goes as soon as it is handed over, so the
// owner holds no second copy of the text between pastes.
//
// A request comes from the toolkit's selection handler, outside the main loop's guard, where an
// exception would end the program. A conversion that fails refuses that request, so the pasting
// program gets nothing rather than part of the text, and the failure goes to the main loop, which
// tells the user; the next request is served anew.
//
// A paste inside this process takes the Shift JIS bytes straight from the object it put there
// (OwnClipboardPart): asking the toolkit would convert the text to UTF-8 and back and carry it
// through the display server, only to wait on this very process's own answer.
#include <wx/dataobj.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/base/CString.h"

class ShiftJisClipboardText : public wxDataObjectSimple {
 public:
  ShiftJisClipboardText();

  // The text as it was copied.
  virtual std::string_view Bytes() const = 0;

  size_t GetDataSize() const override;
  bool GetDataHere(void* buffer) const override;

 private:
  // The current request's UTF-8 in m_utf8; false when the conversion failed (already reported).
  bool Render() const;
  void Release() const;

  mutable std::string m_utf8;
  mutable bool m_rendered = false;
};

// A text of the program's own strings; a whole outline copied as text is tens of megabytes, which as
// wide characters would take four times that.
class CStringClipboardText : public ShiftJisClipboardText {
 public:
  explicit CStringClipboardText(CString text) : m_text(std::move(text)) {}
  std::string_view Bytes() const override { return m_text.str(); }

 private:
  CString m_text;
};

// The part in `format` of what this process has put on the clipboard, while the clipboard is still
// its own; null when another program owns it or the format is not there.
wxDataObjectSimple* OwnClipboardPart(const wxDataFormat& format);

// The Shift JIS text of this process's own clipboard text, when the clipboard holds one; null
// otherwise (another owner, or text that this process put there in another form).
const ShiftJisClipboardText* OwnClipboardText();

#include "platform/desktop/ShiftJisClipboardText.h"

#include <wx/app.h>
#include <wx/clipbrd.h>

#include <cstring>
#include <exception>
#include <new>
#include <utility>

#include "platform/base/Utf8Append.h"
#include "platform/desktop/MainLoopExceptions.h"

namespace {

// A pasting program may ask again at once after a refusal (for another target, or the user tries
// again): one failure is told, not one for each refused request that follows it.
bool g_failureQueued = false;

void HandToMainLoop(std::exception_ptr failure) {
  if (g_failureQueued || !wxTheApp) return;
  try {
    wxTheApp->CallAfter([failure] {
      g_failureQueued = false;
      RunAsEventHandler([&failure] { std::rethrow_exception(failure); });
    });
    g_failureQueued = true;
  } catch (...) {
    // No room even to queue the report: the request is refused all the same.
  }
}

}  // namespace

ShiftJisClipboardText::ShiftJisClipboardText() : wxDataObjectSimple(wxDF_UNICODETEXT) {}

bool ShiftJisClipboardText::Render() const {
  if (m_rendered) return true;
  try {
    std::string utf8;
    AppendCP932ToUTF8(Bytes(), utf8);
    m_utf8 = std::move(utf8);
    m_rendered = true;
    return true;
  } catch (...) {
    HandToMainLoop(std::current_exception());
    return false;
  }
}

size_t ShiftJisClipboardText::GetDataSize() const {
  // The toolkit takes a size of 0 as a refusal; an empty text has nothing to refuse.
  return Render() ? m_utf8.size() : 0;
}

bool ShiftJisClipboardText::GetDataHere(void* buffer) const {
  if (!buffer) {
    // The toolkit found no room for the text it asked the size of.
    Release();
    HandToMainLoop(std::make_exception_ptr(std::bad_alloc()));
    return false;
  }
  if (!Render()) return false;
  std::memcpy(buffer, m_utf8.data(), m_utf8.size());
  // Handed over: the toolkit's copy of it is made next, in the room this one leaves.
  Release();
  return true;
}

void ShiftJisClipboardText::Release() const {
  std::string().swap(m_utf8);
  m_rendered = false;
}

wxDataObjectSimple* OwnClipboardPart(const wxDataFormat& format) {
  if (!wxTheClipboard) return nullptr;
  wxDataObject* own = wxTheClipboard->GTKGetDataObject(wxTheClipboard->GTKGetClipboardAtom());
  if (!own) return nullptr;
  if (auto* composite = dynamic_cast<wxDataObjectComposite*>(own)) return composite->GetObject(format);
  auto* simple = dynamic_cast<wxDataObjectSimple*>(own);
  return simple && simple->GetFormat() == format ? simple : nullptr;
}

const ShiftJisClipboardText* OwnClipboardText() {
  return dynamic_cast<const ShiftJisClipboardText*>(OwnClipboardPart(wxDF_UNICODETEXT));
}

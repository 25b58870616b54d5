#pragma once
// A character typed into a window as the toolkit hands it over: the character event alone, as a
// plain key or an input method's commit gives it.
#include <wx/event.h>
#include <wx/window.h>

namespace bench {

inline void TypeChar(wxWindow* window, wchar_t character = 'a') {
  wxKeyEvent event(wxEVT_CHAR);
  event.m_keyCode = character;
  event.m_uniChar = character;
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

}  // namespace bench

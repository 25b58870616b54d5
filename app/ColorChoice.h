#pragma once
// The colour chooser of the program's dialogs, starting at the given colour and keeping the user's
// custom colours with the application.
#include "platform/base/WinTypes.h"

class wxWindow;

// The chooser's sixteen custom colours, kept for the whole run: white until read from the settings
// at start-up, written back at the end.
class CustomColours {
 public:
  static constexpr int kCount = 16;
  CustomColours();
  void Load();
  void Save() const;
  COLORREF Get(int index) const { return m_colors[index]; }
  void Set(int index, COLORREF color) { m_colors[index] = color; }

 private:
  COLORREF m_colors[kCount];
};

// On OK the chosen colour replaces color; TRUE then.
BOOL ChooseColorRef(wxWindow* parent, COLORREF& color);

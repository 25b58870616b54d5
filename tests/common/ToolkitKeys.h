#pragma once
// A key pressed as the desktop delivers it: through the toolkit to the window with the focus, so
// that every hook on its way (an input method, a char hook, the window's key-down, a field's
// activation, a dialog's default button) sees it as it would a user's key.
class wxWindow;

namespace kesta_test {

// Gives focus the focus (unless it has it) and presses and lets go of the key (a GDK key value; modifiers a GDK
// mask). A window under test must be shown.
void PressKey(wxWindow* focus, unsigned keyval, unsigned modifiers = 0);

}  // namespace kesta_test

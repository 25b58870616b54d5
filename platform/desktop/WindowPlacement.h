#pragma once
// How the program's windows stand on the desktop, settled for every window wx makes as it is first
// shown, so that no dialog has to see to it itself (message boxes see to it in their own run):
// - a dialog comes up in the middle of the window that owns it (its top-level window, whichever
//   child window of it the dialog was made for), or of the screen when it has no owner on show;
//   inside the screen's work area either way, not wherever the mouse or a narrow pane would put it;
// - a window without an owner (the text viewer) is an ordinary window of the desktop, as on the
//   system the program comes from. Window managers keep a dialog without an owner above every
//   window of its program, so a modal dialog the program opens would come up beneath it, and the
//   viewer's close box, disabled by the modal dialog, would seem to do nothing.
// A dialog shown again stays where the user left it. This is the one rule: no dialog centres
// itself, and one whose size depends on what it is given to show is laid out for it before it is
// shown (wx initialises a dialog only once it is on show). Installed by the application as it
// starts; later calls do nothing.
void PlaceWindowsOnTheirOwners();

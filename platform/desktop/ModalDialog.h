#pragma once
// How a dialog of the program opens: sized to what it holds, shown modally (where it comes up is
// WindowPlacement's rule).
class wxDialog;

// IDOK when the dialog ended with OK; IDCANCEL for any other way out (Cancel, Escape, the close box).
int RunModalDialog(wxDialog& dialog);

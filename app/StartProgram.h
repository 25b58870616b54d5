#pragma once
// Starting a program, or opening a file or address with the desktop's handler, for the panes and
// windows that open links and run the text editor.
#include <functional>

#include "platform/base/CString.h"

class wxWindow;

// A program text (the user's own setting, such as the text editor) made of a quoted path and its
// own options: the program is the path, and the options come before the caller's parameter,
// which stays one argument whatever it holds.
void SplitProgramText(const char* text, const char* parameter, CString& program, CString& arguments);

// Starts the program of the user's program text (or opens the file) with the parameter (a path
// from a document, one argument, or null): 0 started; 1 not started and nothing said (a program
// named without '.' that was not found, or no handler), so the caller may try the text editor; 3
// not started, the reason shown to the user.
int StartProgram(wxWindow* owner, const char* program, const char* parameter);
// Opens a link of a document: one path or URL, never a program text; an executable file starts
// only after the user agreed (OpenLinkTarget). Results as StartProgram's; a start the user
// declined counts as 0. Where no program takes the link, untaken is called: at once when the
// result is 1, or on the GUI thread after the call when the desktop's opener gives up (it finds
// out only while it runs, and a wait for it could be as long as the program it starts runs).
int OpenLink(wxWindow* owner, const char* target, const std::function<void()>& untaken = nullptr);
// Edits the file in the text editor of the program text editor, whose failure is shown; with no
// editor chosen (an empty text, or the desktop's opener, which does not edit), in the desktop's
// text editor, and when none starts the user is told.
void EditInTextEditor(const char* editor, const char* file);
// Opens a link of a document as OpenLink does; a file that no program takes goes to the text
// editor of the program text editor, whose failure is shown: with no editor chosen (an empty text,
// or the desktop's opener itself), the desktop's text editor. An address never goes to an editor,
// which would read it as a file name.
void OpenLinkOrEdit(wxWindow* owner, const char* target, const char* editor);

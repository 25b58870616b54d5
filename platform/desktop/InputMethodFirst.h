#pragma once
// Keys reach a composing input method before anything of the program sees them: the control's key
// handling, a frame's or a dialog's key hook, an accelerator, a dialog's Escape. wx hands a key to
// the hooks and to the window before it asks the input method, so an input method that does not
// grab keys itself (GTK's own, IBus without its key snooper, fcitx) would get Backspace, Left or
// Enter only after the program had acted on them. One filter, installed with wx for every window
// of the program and of the control, decides here for every key before any hook runs: while a
// composition is pending the key is the input method's, and only what it leaves goes on.
//
// A composition is known from the input method's own signals: GTK's text fields report theirs,
// and a window that runs its own input context (the editing control) reports its own.

typedef struct _GtkIMContext GtkIMContext;

// The context shows a composition (composing) or no longer does.
void NoteComposition(GtkIMContext* context, bool composing);
// Whether a composition is pending; only the window with the focus composes.
bool IsComposing();

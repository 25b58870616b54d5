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
//
// A window that runs its own context is a client: every key for it, composing or not, is offered
// to its context first, as a GTK text view offers its keys (GTK's own context composes from a
// key sequence that starts with no composition pending). Keys go to a context only while its
// window has the keyboard: a menu or a pop-up that holds it keeps them, and its opening commits
// what a client composes. A key an input method refused is not offered to it again (wx and a text
// field each offer it).

class wxWindow;

typedef struct _GtkIMContext GtkIMContext;

class InputMethodClient {
 public:
  // The context keys are offered to; null while the window takes no input.
  virtual GtkIMContext* ClientContext() const = 0;
  // What the context composes goes in as committed, once, by the rule of the focus leaving.
  virtual void CommitComposition() = 0;

 protected:
  ~InputMethodClient() = default;
};

// The window's keys go to the client's context first, from now until it is removed (before the
// window goes).
void AddInputMethodClient(wxWindow* window, InputMethodClient* client);
void RemoveInputMethodClient(wxWindow* window);

// The context shows a composition (composing) or no longer does.
void NoteComposition(GtkIMContext* context, bool composing);
// Whether a composition is pending; only the window with the focus composes.
bool IsComposing();
// A client composing in the window or in a window inside it commits its composition: what the
// window holds is about to be read or to be replaced.
void CommitCompositionIn(wxWindow* window);

#pragma once
// Commands that must wait until the program is quiet. While a modal dialog is shown or a transfer
// runs, the code that opened the dialog or started the transfer sits below the nested event loop
// and goes on using its frame and its document when the loop returns; a command that arrives
// meanwhile (posted earlier, or sent from outside the program) and destroys either would leave
// that code on freed memory. Such a command is kept and carried out at the first idle time once
// the program is quiet again; a running transfer is cancelled first, so that the user's command
// does not wait on the network.
#include <functional>

// Whether a modal dialog (a message box or a file chooser included), a job window or a transfer
// runs now, or events are being yielded to from inside a handler.
bool AfxIsBusy();

// Carries the action out at the first idle time at which the program is not busy, after the
// actions kept before it. The owner (null: none) takes back what it kept with AfxForgetDeferred
// before it goes.
void AfxRunWhenQuiet(const void* owner, std::function<void()> action);
void AfxForgetDeferred(const void* owner);

// For a command that would destroy a frame or a document: while the program is busy, cancels the
// running transfers, keeps the action for the first quiet idle time and returns true; else false,
// and the caller carries the command out at once.
bool AfxDeferDestroyingCommand(std::function<void()> action);

// While it lives, a transfer runs; its cancel (called on the GUI thread) makes the transfer end soon.
class ScopedTransfer {
 public:
  explicit ScopedTransfer(std::function<void()> cancel);
  ~ScopedTransfer();
  ScopedTransfer(const ScopedTransfer&) = delete;
  ScopedTransfer& operator=(const ScopedTransfer&) = delete;

 private:
  unsigned m_token;
};

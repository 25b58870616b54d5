#pragma once
// wx takes in what a handler throws only around the events it hands to windows (a key, a click, a
// menu item, a timer), giving it to the application's OnExceptionInMainLoop. What runs at idle time
// (a call made after, a queued event, an idle handler of the application) and the toolkit's
// signals that the program connects itself get no such catch: an exception from a command run
// that way went out through GTK's C frames and ended the program. The application here takes
// those in too, and each signal of the toolkit the program connects runs its work through
// RunAsEventHandler, so whatever a command throws meets the one handler the program puts in,
// wherever the key, click, timer or idle call that ran it came from.
#include <wx/app.h>

// Called inside a catch: tells the user of the exception and gives true when the program outlives
// it; false lets it go on.
using MainLoopExceptionHandler = bool (*)();
// The program's handler (null: none, every exception goes on); gives back the one before.
MainLoopExceptionHandler SetMainLoopExceptionHandler(MainLoopExceptionHandler handler);
// Called inside a catch: the handler's answer, false without one.
bool HandleMainLoopException();

// Runs work as wx runs an event handler.
template <typename Work>
void RunAsEventHandler(Work&& work) {
  try {
    work();
  } catch (...) {
    if (!HandleMainLoopException()) throw;
  }
}

// The application of every program with windows: what the handler lets go on ends the program.
class GuardedApp : public wxApp {
 public:
  bool OnExceptionInMainLoop() override;
  // One call's exception leaves the calls queued after it for the next turn.
  void ProcessPendingEvents() override;
  bool ProcessIdle() override;
};

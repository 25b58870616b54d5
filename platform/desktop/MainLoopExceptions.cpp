#include "platform/desktop/MainLoopExceptions.h"

namespace {

MainLoopExceptionHandler g_handler = nullptr;

}  // namespace

MainLoopExceptionHandler SetMainLoopExceptionHandler(MainLoopExceptionHandler handler) {
  const MainLoopExceptionHandler before = g_handler;
  g_handler = handler;
  return before;
}

bool HandleMainLoopException() { return g_handler && g_handler(); }

bool GuardedApp::OnExceptionInMainLoop() {
  if (HandleMainLoopException()) return true;
  throw;
}

void GuardedApp::ProcessPendingEvents() {
  // wx takes each event off its queue before it handles it, so every turn gets further.
  for (;;) {
    try {
      wxApp::ProcessPendingEvents();
      return;
    } catch (...) {
      if (!HandleMainLoopException()) throw;
    }
  }
}

bool GuardedApp::ProcessIdle() {
  try {
    return wxApp::ProcessIdle();
  } catch (...) {
    if (!HandleMainLoopException()) throw;
    return true;  // the idle handlers after the failed one run at the next turn
  }
}

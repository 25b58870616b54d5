#include "control/window/ClipboardText.h"

#include <gtk/gtk.h>
#include <wx/app.h>

namespace {

struct Watch {
  GtkClipboard* clipboard = nullptr;
  bool offersText = false;
  unsigned lastRequest = 0;  // an answer to an older request comes too late to count
};

Watch& TheWatch() {
  static Watch watch;
  return watch;
}

void OnTargets(GtkClipboard*, GdkAtom* targets, gint count, gpointer request) {
  Watch& watch = TheWatch();
  if (GPOINTER_TO_UINT(request) != watch.lastRequest) return;
  const bool offersText = targets && gtk_targets_include_text(targets, count);
  if (offersText == watch.offersText) return;
  watch.offersText = offersText;
  wxWakeUpIdle();  // menus and bars take the new status on idle
}

// The answer comes later, from the event loop; an owner in this process may give it at once.
void AskForTargets(GtkClipboard* clipboard) {
  const unsigned request = ++TheWatch().lastRequest;
  gtk_clipboard_request_targets(clipboard, OnTargets, GUINT_TO_POINTER(request));
}

void OnOwnerChange(GtkClipboard* clipboard, GdkEvent*, gpointer) { AskForTargets(clipboard); }

}  // namespace

bool ClipboardOffersText() {
  Watch& watch = TheWatch();
  if (!watch.clipboard) {
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return false;
    watch.clipboard = gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD);
    g_signal_connect(watch.clipboard, "owner-change", G_CALLBACK(OnOwnerChange), nullptr);
    AskForTargets(watch.clipboard);
  }
  return watch.offersText;
}

void NoteTextCopied() {
  Watch& watch = TheWatch();
  ++watch.lastRequest;  // what was asked before the copy is out of date
  watch.offersText = true;
}

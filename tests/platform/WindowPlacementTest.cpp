// Where windows come up: a dialog in the middle of the window that owns it, whichever of its child
// windows it was made for, and inside the screen; a window without an owner as an ordinary window,
// which the program's dialogs can come above; a modal dialog above every window it disables.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "platform/desktop/WindowPlacement.h"
#include "tests/common/TestSupport.h"

// Last: Xlib's macros would rename what the headers above declare.
#include <gdk/gdkx.h>

namespace {

GdkRectangle Extents(wxWindow* window) {
  gdk_display_sync(gdk_display_get_default());
  GdkRectangle rect{};
  gdk_window_get_frame_extents(gtk_widget_get_window(static_cast<GtkWidget*>(window->GetHandle())), &rect);
  return rect;
}

GdkWindowTypeHint KindOf(wxWindow* window) { return gtk_window_get_type_hint(GTK_WINDOW(window->GetHandle())); }

GdkWindow* DisplayWindowOf(wxWindow* window) { return gtk_widget_get_window(static_cast<GtkWidget*>(window->GetHandle())); }

Window XidOf(wxWindow* window) { return gdk_x11_window_get_xid(DisplayWindowOf(window)); }

// The owner the window manager is told of (WM_TRANSIENT_FOR); 0 for none.
Window OwnerTold(wxWindow* window) {
  GdkAtom type = nullptr;
  gint format = 0;
  gint length = 0;
  guchar* data = nullptr;
  Window owner = 0;
  if (gdk_property_get(DisplayWindowOf(window), gdk_atom_intern_static_string("WM_TRANSIENT_FOR"),
                       gdk_atom_intern_static_string("WINDOW"), 0, 1, FALSE, &type, &format, &length, &data) &&
      data && length > 0)
    owner = *reinterpret_cast<const unsigned long*>(data);
  g_free(data);
  return owner;
}

}  // namespace

TEST(WindowPlacement, ADialogComesUpOverItsOwnerAndAWindowWithoutOneIsAnOrdinaryWindow) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  auto* frame = new wxFrame(nullptr, wxID_ANY, "frame", wxPoint(300, 200), wxSize(700, 500));
  // A narrow pane at the frame's left edge: a wide dialog centred on it would stick out of the screen.
  auto* pane = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(120, 500));
  frame->Show();
  const GdkRectangle over = Extents(frame);

  auto* owned = new wxDialog(frame, wxID_ANY, "owned", wxDefaultPosition, wxSize(240, 120));
  owned->Show();
  auto* forPane = new wxDialog(pane, wxID_ANY, "for the pane", wxDefaultPosition, wxSize(400, 300));
  forPane->Show();
  for (wxDialog* dialog : {owned, forPane}) {
    const GdkRectangle box = Extents(dialog);
    EXPECT_NEAR(box.x + box.width / 2, over.x + over.width / 2, 2) << dialog->GetTitle();
    EXPECT_NEAR(box.y + box.height / 2, over.y + over.height / 2, 2) << dialog->GetTitle();
    EXPECT_EQ(KindOf(dialog), GDK_WINDOW_TYPE_HINT_DIALOG) << dialog->GetTitle();
  }

  // Near the screen's corner, a dialog larger than its owner stays inside the screen.
  frame->Move(0, 0);
  auto* large = new wxDialog(frame, wxID_ANY, "large", wxDefaultPosition, wxSize(900, 700));
  large->Show();
  const GdkRectangle inside = Extents(large);
  EXPECT_GE(inside.x, 0);
  EXPECT_GE(inside.y, 0);

  auto* free = new wxDialog(nullptr, wxID_ANY, "viewer", wxDefaultPosition, wxSize(240, 120));
  free->Show();
  EXPECT_EQ(KindOf(free), GDK_WINDOW_TYPE_HINT_NORMAL);

  for (wxWindow* window : std::initializer_list<wxWindow*>{owned, forPane, large, free, frame}) window->Destroy();
}

// A modal dialog disables every window of the program, so the window manager is to keep it above
// them all, not only above its owner: clicked, the main window would otherwise come above a dialog
// of the text viewer and look hung. One over a modal dialog stays its owner's; shown again without
// being modal, a dialog has its own owner again.
TEST(WindowPlacement, AModalDialogStaysAboveEveryWindowItDisables) {
  if (!kesta_test::HasGui() || !GDK_IS_X11_DISPLAY(gdk_display_get_default())) GTEST_SKIP() << "needs an X display";
  const Window root = gdk_x11_window_get_xid(gdk_get_default_root_window());
  auto* mainFrame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(100, 100), wxSize(500, 400));
  mainFrame->Show();
  auto* viewer = new wxDialog(nullptr, wxID_ANY, "viewer", wxPoint(200, 200), wxSize(300, 200));
  viewer->Show();
  auto* modal = new wxDialog(viewer, wxID_ANY, "find", wxDefaultPosition, wxSize(200, 100));
  Window modalOwner = 0;
  Window nestedOwner = 0;
  modal->CallAfter([&] {
    modalOwner = OwnerTold(modal);
    wxDialog nested(modal, wxID_ANY, "message", wxDefaultPosition, wxSize(150, 80));
    nested.CallAfter([&] {
      nestedOwner = OwnerTold(&nested);
      nested.EndModal(wxID_OK);
    });
    nested.ShowModal();
    modal->EndModal(wxID_OK);
  });
  modal->ShowModal();
  EXPECT_EQ(modalOwner, root);
  EXPECT_EQ(nestedOwner, XidOf(modal));

  modal->Show();
  EXPECT_EQ(OwnerTold(modal), XidOf(viewer));
  for (wxWindow* window : std::initializer_list<wxWindow*>{modal, viewer, mainFrame}) window->Destroy();
}

#pragma once
// A window's own scroll bars stand beside its content, as on Windows, not over it. GTK shows bars
// laid over the content in small windows of their own above it; where an input method has made the
// content a window of the display (GTK's XIM module does so for the windows it serves), the display
// cuts those strips out of the content and paints them in the window beneath it, so at its right and
// bottom edges the content keeps whatever a menu or a dialog left there.
class wxWindow;

void PlaceScrollBarsBesideContent(wxWindow* window);

#pragma once
// GTK realizes a top-level window as it shows it, and gives one that it has never sized its
// requested size for that moment; wx's client area requests next to nothing, so what the window
// holds was laid out in a few pixels as it came up (GTK's warnings and criticals of negative
// sizes, pixman's "Invalid rectangle"). wx lets that moment reach the contents once it knows the
// desktop's frame sizes from an earlier window of the kind, so from the second window on.
// Realized while still hidden, the window takes that moment unseen and unlaid out, and is shown
// at the size it was given.
class wxTopLevelWindow;

// For a window about to be shown; one on show already is left as it is.
void RealizeHidden(wxTopLevelWindow& window);

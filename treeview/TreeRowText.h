#pragma once
// Text of the outline rows as the list box draws it and the tree pane measures it: Shift JIS
// strings drawn from the top left of a rectangle, one line or wrapped at its width.
#include <cstddef>
#include <string_view>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class wxDC;

// The most bytes of a title that a row draws, measures or puts in the status bar: more than a
// screen's width of characters, however long the title (a damaged or generated file may hold one
// of megabytes), so that no row costs more than a short one.
constexpr int kShownTitleBytes = 2048;

// The text from byte from on, cut to kShownTitleBytes at most at a character boundary.
CString ShownTitle(const CString& text, int from = 0);
// The bytes from from on that ShownTitle may keep of any text they begin: a copy of no more than
// can be shown, with one byte beyond, so that ShownTitle still cuts where the whole text is cut.
CString ShownBytes(std::string_view text, size_t from);

// The width of the text in the context's font.
int RowTextWidth(wxDC& dc, const CString& text);

// Draws the text at (r.left, r.top) without clipping. With wrap it breaks lines at the width
// r.right - r.left, after a blank where one falls on the line, else between characters; a line
// holds at least one character. Without wrap, the line is drawn only as far as the context's
// clipping box reaches. Returns the height the text takes; with draw false it only measures.
int DrawRowText(wxDC& dc, const CString& text, const RECT& r, bool wrap, bool draw = true);

/*
 * Measures and draws Shift JIS text one whole character at a time: a TAB moves x to the next tab
 * stop, and any other character adds the canvas's width. The three walks step x the same way, so a
 * fitted prefix, a measured width and a drawn line agree.
 */
#include "foundation/TabbedText.h"

#include "platform/base/LeadByte.h"

// For example, x 35 and tabWidth 16 give (2 + 1) * 16 = 48, and x 32 also gives 48, so a TAB
// already on a stop still moves a full stop.
int NextTabStop(int x, int tabWidth) { return tabWidth > 0 ? (x / tabWidth + 1) * tabWidth : x; }

int FittingPrefix(TabbedTextCanvas& canvas, const char* text, int length, int width, int tabWidth) {
  int x = 0;
  int i = 0;
  while (i < length) {
    const int bytes = SjisCharLength(text, i, length);
    const int next = text[i] == '\t' ? NextTabStop(x, tabWidth) : x + canvas.CharWidth(text + i, bytes);
    // Tested before advancing, so the character that would cross width is left out, and 0 is
    // returned when even the first character does not fit.
    if (next > width) break;
    x = next;
    i += bytes;
  }
  return i;
}

int TabbedTextWidth(TabbedTextCanvas& canvas, const char* text, int length, int tabWidth) {
  int x = 0;
  for (int i = 0; i < length;) {
    const int bytes = SjisCharLength(text, i, length);
    x = text[i] == '\t' ? NextTabStop(x, tabWidth) : x + canvas.CharWidth(text + i, bytes);
    i += bytes;
  }
  return x;
}

void DrawTabbed(TabbedTextCanvas& canvas, const char* text, int length, int left, int y, int tabWidth) {
  int x = 0;
  int run = 0;
  int runX = 0;
  for (int i = 0; i < length;) {
    if (text[i] == '\t') {
      // DrawChars takes no TABs, so the text goes out in runs between TABs, each run drawn at the
      // stop its TAB reached.
      if (i > run) canvas.DrawChars(text + run, i - run, left + runX, y);
      x = NextTabStop(x, tabWidth);
      run = ++i;
      runX = x;
      continue;
    }
    const int bytes = SjisCharLength(text, i, length);
    x += canvas.CharWidth(text + i, bytes);
    i += bytes;
  }
  // The run after the last TAB, or the whole text when there is no TAB.
  if (length > run) canvas.DrawChars(text + run, length - run, left + runX, y);
}

/*
 * Splits a text into marked and unmarked byte runs that cover it in order; Append joins a run to
 * the previous one when both touch and share the mark.
 */
#include "app/WordMarks.h"

#include "platform/base/LeadByte.h"

namespace {

void Append(std::vector<WordRun>& runs, int offset, int length, bool marked) {
  if (length <= 0) return;
  if (!runs.empty() && runs.back().marked == marked && runs.back().offset + runs.back().length == offset) {
    runs.back().length += length;
    return;
  }
  runs.push_back(WordRun{offset, length, marked});
}

}  // namespace

std::vector<WordRun> MarkWordRuns(const char* text, int length, const WordFinder& find) {
  std::vector<WordRun> runs;
  int pos = 0;
  while (pos < length) {
    int matched = 0;
    const int found = find(pos, &matched);
    // A match before pos or past the text ends the search, and the rest becomes one unmarked run.
    if (found < pos || found >= length) break;
    Append(runs, pos, found - pos, false);
    // An empty match is stepped over by one Shift JIS character, unmarked, so pos moves past it.
    if (matched <= 0) {
      const int bytes = SjisCharLength(text, found, length);
      Append(runs, found, bytes, false);
      pos = found + bytes;
      continue;
    }
    const int end = found + matched < length ? found + matched : length;
    Append(runs, found, end - found, true);
    pos = end;
  }
  Append(runs, pos, length - pos, false);
  return runs;
}

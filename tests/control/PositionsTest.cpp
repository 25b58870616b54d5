/*
 * Checks how a CTextBuffer turns positions from one form to another: serial byte offsets, logical
 * (column, line) pairs and view (column, row) pairs. It also checks tab cells, double-byte
 * characters, positions past the text, the codes read at line ends, word and caret steps, and what
 * ranges, rows, line colours and marks read back. Each test makes its own TestEdit, except
 * SerialOffsetsFollowEveryEdit, which runs its edits in order on one buffer. Each of those edits
 * acts on the text the one before left, so the undo and the redo act on the replace-all just
 * before them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/common/TestSupport.h"
#include "tests/control/TestEdit.h"

using kesta_test::MakeTempDir;

TEST(TextPositions, SerialOffsetsCountEachLineEnd) {
  TestEdit edit;
  edit.B().SetText("ab\r\nc");
  EXPECT_EQ(edit.B().LogicalToSerial(0, 1), 4);
  EXPECT_EQ(edit.B().SerialToLogical(4), (POINT{0, 1}));
  EXPECT_EQ(edit.B().SerialToLogical(3), (POINT{2, 0}));  // inside the line end: clamped
  // An offset past the text lands at the end of the last line.
  EXPECT_EQ(edit.B().SerialToLogical(99), (POINT{1, 1}));

  edit.B().SetText("ab\rc");
  EXPECT_EQ(edit.B().LogicalToSerial(0, 1), 3);
  EXPECT_EQ(edit.B().GetLineSize(0), 3);
  EXPECT_EQ(edit.B().GetLineSize(1), 1);  // the last line has no line end
}

// The line starts that positions are answered from are kept between queries: after each kind of
// edit, asked when every start was known before it, they agree with the lines' sizes counted anew.
TEST(TextPositions, SerialOffsetsFollowEveryEdit) {
  TestEdit edit;
  CTextBuffer& b = edit.B();
  // Sums the line sizes as it walks the lines. At each line it checks that the line's start maps
  // both ways and that its end, one length past the start, maps to that line. A line one past the
  // last must map to the total.
  const auto agree = [&b] {
    int serial = 0;
    for (int line = 0; line < b.GetLineCount(); ++line) {
      EXPECT_EQ(b.LogicalToSerial(0, line), serial) << line;
      EXPECT_EQ(b.SerialToLogical(serial), (POINT{0, line})) << line;
      const int length = b.GetLineLength(line);
      EXPECT_EQ(b.SerialToLogical(serial + length), (POINT{length, line})) << line;
      serial += b.GetLineSize(line);
    }
    EXPECT_EQ(b.LogicalToSerial(0, b.GetLineCount()), serial);
  };
  const std::string out = MakeTempDir("serials") + "/out.txt";
  const struct {
    const char* name;
    std::function<void()> edit;
  } edits[] = {
      {"a new text", [&] { b.SetText("one\r\ntwo\rthree\nfour\r\nfive"); }},
      {"a character", [&] { b.InsertChar(POINT{1, 0}, 'x', LINEEND_CRLF); }},
      {"a line end typed", [&] { b.InsertChar(POINT{2, 1}, 10, LINEEND_LF); }},
      {"lines inserted", [&] { b.InsertText(POINT{1, 2}, "p\r\nq\r\nr"); }},
      {"a line end deleted", [&] {
         bool keep = false;
         b.DeleteChar(POINT{b.GetLineLength(0), 0}, &keep);
       }},
      {"a range over lines", [&] { b.DeleteRange(POINT{1, 1}, POINT{2, 3}); }},
      {"a range replaced", [&] { b.ReplaceRange(POINT{0, 1}, POINT{1, 2}, "s\nt\r\nu", 7); }},
      {"lines indented", [&] { b.Indent(POINT{0, 0}, POINT{0, 3}); }},
      {"lines unindented", [&] { b.Unindent(POINT{0, 0}, POINT{0, 3}); }},
      {"a replace of all", [&] { b.ReplaceAllLines("o", "\r\n", true); }},
      {"an undo", [&] { b.UndoRedo(false, POINT{}); }},
      {"a redo", [&] { b.UndoRedo(true, POINT{}); }},
      {"a text moved", [&] { b.MoveText(POINT{0, 0}, POINT{0, 2}, POINT{1, 3}); }},
      {"line ends made CR on save", [&] {
         // A save that writes other line ends may change the lines' sizes, so the starts are
         // checked after it as after any edit.
         edit.Settings().SaveCrLf = 2;
         b.SaveFile(out.c_str());
       }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.name);
    b.SerialToLogical(1 << 30);  // every start known
    e.edit();
    agree();
  }
}

TEST(TextPositions, TabCellsMapByMode) {
  TestEdit edit;
  // Columns count bytes, and a double-byte character takes two.
  edit.B().SetText("abcdef\tx");  // the TAB at column 6 fills columns 6 and 7
  EXPECT_EQ(edit.B().LogicalToView(7, 0), (POINT{8, 0}));
  // View column 7 is the TAB's second cell. -1 snaps back to the TAB at 6, and 1 moves on to the x
  // at 7.
  EXPECT_EQ(edit.B().ViewToLogical(7, 0, -1), (POINT{6, 0}));
  EXPECT_EQ(edit.B().ViewToLogical(7, 0, 1), (POINT{7, 0}));
  EXPECT_EQ(edit.B().ViewToLogical(6, 0, -1), (POINT{6, 0}));

  edit.B().SetText("a漢b");
  // View column 2 is the second cell of 漢 (bytes 1 and 2): -1 gives its start 1, and 1 gives the b
  // at 3.
  EXPECT_EQ(edit.B().ViewToLogical(2, 0, -1), (POINT{1, 0}));  // inside the double-byte character
  EXPECT_EQ(edit.B().ViewToLogical(2, 0, 1), (POINT{3, 0}));
  EXPECT_EQ(edit.B().LogicalToViewClamped(2, 5), (POINT{1, 0}));  // a trail byte moves back
}

TEST(TextPositions, RowsBeyondTheTextMapToTheLastLine) {
  TestEdit edit;
  edit.B().SetText("one\r\ntwo!");
  EXPECT_EQ(edit.B().ViewToLogical(2, 50, -1), (POINT{2, 1}));
  EXPECT_EQ(edit.B().ViewToLogical(0, 50, 1), (POINT{4, 1}));
  // Column 99 clamps to the length 3 of "one".
  EXPECT_EQ(edit.B().NormalizePos(POINT{99, 0}), (POINT{3, 0}));
}

TEST(TextPositions, CharAtGivesLineEndCodes) {
  TestEdit edit;
  edit.B().SetText("a\r\nb\rc\nd");
  // A CRLF answers as one code, a lone CR or LF as 13 or 10, and the last line, which has no end,
  // as 0.
  EXPECT_EQ(edit.B().GetCharAt(POINT{1, 0}), 3338);
  EXPECT_EQ(edit.B().GetCharAt(POINT{1, 1}), 13);
  EXPECT_EQ(edit.B().GetCharAt(POINT{1, 2}), 10);
  EXPECT_EQ(edit.B().GetCharAt(POINT{1, 3}), 0);
  EXPECT_EQ(edit.B().GetCharAt(POINT{0, 3}), 'd');
  edit.B().SetText("漢");
  EXPECT_EQ(edit.B().GetCharAt(POINT{0, 0}), 0x8ABF);
}

TEST(TextPositions, WordRightStopsAtEachClassChange) {
  TestEdit edit;
  // hiragana, kanji, ASCII word, space, katakana with a long-vowel mark, full-width digits, mark
  edit.B().SetText("ひらがな漢字abc_1  カタカーナ１２。x");
  POINT pos{0, 0};
  // The stops, traced: 8 after four hiragana, 12 after two kanji, 19 after "abc_1" and its two
  // spaces. Then 29 after five katakana, which keep the long-vowel mark, 33 after the two
  // full-width digits, 35 after the mark and 36 after x.
  for (int column : {8, 12, 19, 29, 33, 35, 36}) {
    edit.B().MoveByCommand(32817, pos);
    EXPECT_EQ(pos.x, column);
  }
  // The other command stops at the same columns in reverse, down to 0.
  for (int column : {35, 33, 29, 19, 12, 8, 0}) {
    edit.B().MoveByCommand(32818, pos);
    EXPECT_EQ(pos.x, column);
  }
  POINT start;
  POINT end;
  // Column 9 lies inside the kanji, so the word is 8 to 12.
  EXPECT_TRUE(edit.B().GetWordAt(POINT{9, 0}, &start, &end));
  EXPECT_EQ(start.x, 8);
  EXPECT_EQ(end.x, 12);
}

TEST(TextPositions, CaretMovesAcrossLines) {
  TestEdit edit;
  edit.B().SetText("ab\r\n漢字");
  POINT pos{2, 0};
  edit.B().MoveByCommand(32792, pos);
  EXPECT_EQ(pos, (POINT{0, 1}));
  edit.B().MoveByCommand(32792, pos);
  EXPECT_EQ(pos, (POINT{2, 1}));
  edit.B().MoveByCommand(32860, pos);
  edit.B().MoveByCommand(32792, pos);
  EXPECT_EQ(pos, (POINT{4, 1}));  // end of the text: unchanged
  edit.B().MoveByCommand(32859, pos);
  edit.B().MoveByCommand(32793, pos);
  EXPECT_EQ(pos, (POINT{2, 0}));
  // The column is kept on the next line, and the view position is returned too.
  POINT view = edit.B().MoveVertical(32790, POINT{2, 0}, pos, 10);
  EXPECT_EQ(pos, (POINT{2, 1}));
  EXPECT_EQ(view, (POINT{2, 1}));
  edit.B().MoveVertical(32791, POINT{1, 1}, pos, 10);  // column 1 inside 漢 snaps back
  EXPECT_EQ(pos, (POINT{1, 0}));
}

TEST(TextReading, RangesLineColoursMarksAndRowWidths) {
  TestEdit edit;
  edit.B().SetText("ab\rc\td\r\nef");
  // The range keeps each line's own line end; quoted, every line gets the prefix.
  EXPECT_EQ(edit.B().RangeToGlobal(POINT{1, 0}, POINT{1, 2}, false), CRefString("b\rc\td\r\ne"));
  // Quoted, each line gets ">" and keeps its own CR.
  EXPECT_EQ(edit.B().RangeToGlobal(POINT{0, 0}, POINT{1, 1}, true), CRefString(">ab\r>c"));
  // The TAB after c fills out to column 8.
  EXPECT_EQ(edit.B().GetRowText(1), CRefString("c       d"));

  COLORREF text = 0;
  COLORREF back = 0;
  BOOL underline = FALSE;
  EXPECT_FALSE(edit.B().GetLineColor(1, &text, &back, &underline));
  EXPECT_TRUE(edit.B().SetLineColor(-5, 1, 0x123456, 0xABCDEF, TRUE));
  EXPECT_TRUE(edit.B().GetLineColor(1, &text, &back, &underline));
  EXPECT_EQ(text, 0x123456u);
  EXPECT_TRUE(underline);
  // A range wholly past the last line fails.
  EXPECT_FALSE(edit.B().SetLineColor(3, 9, 0, 0, FALSE));
  edit.B().EraseLineColor(0, 9);
  EXPECT_FALSE(edit.B().GetLineColor(0, &text, &back, &underline));

  EXPECT_EQ(edit.B().GetLineMark(1), -1);
  EXPECT_TRUE(edit.B().SetLineMark(1, 7));
  EXPECT_EQ(edit.B().GetLineMark(1), 7);
  // A mark past the last line fails, and the line still reads -1.
  EXPECT_FALSE(edit.B().SetLineMark(3, 1));
  EXPECT_EQ(edit.B().GetLineMark(3), -1);
}

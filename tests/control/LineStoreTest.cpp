// The lines of a text made together share blocks, their texts placed there until an edit needs more
// room. A text put in whole, by pieces as the text pane puts long texts, or read from a file in
// batches, then edited at random (typing, Enter, Backspace joining lines of different batches,
// multi-line insertions, ranges taking whole batches away, replace-all, rewraps to more than four
// rows a line) must read back as the same bytes as a plain string edited alike, and undo and redo
// must lead back to both ends, with every line's rows counted. Under the sanitizers a line or a text
// that outlived its block shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "tests/control/TestEdit.h"

namespace {

const char* const kEnds[] = {"\r\n", "\n", "\r"};

std::string MakeText(int lines, std::mt19937& random) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    // Now and then a line of several hundred bytes, which wraps to many rows.
    const int length = random() % 23 == 0 ? 200 + static_cast<int>(random() % 400) : static_cast<int>(random() % 60);
    for (int k = 0; k < length; ++k) text += static_cast<char>(k % 9 == 8 ? ' ' : 'a' + random() % 26);
    text += kEnds[random() % 3];
  }
  return text;
}

std::string RandomPiece(std::mt19937& random) {
  std::string piece;
  const int parts = static_cast<int>(random() % 4);
  for (int i = 0; i <= parts; ++i) {
    piece += std::string(random() % 30, static_cast<char>('A' + random() % 26));
    if (i < parts) piece += kEnds[random() % 3];
  }
  return piece;
}

int TotalRowsOfLines(CTextBuffer& buffer) {
  int rows = 0;
  for (int i = 0; i < buffer.GetLineCount(); ++i) rows += buffer.GetLine(i)->GetRowCount();
  return rows;
}

// Random edits of the edit's text, each mirrored on `model`; the buffer decides where a serial
// offset inside a line end lands, and the model follows it.
void EditAtRandom(TestEdit& edit, std::string& model, std::mt19937& random, int steps) {
  CTextBuffer& buffer = edit.B();
  auto at = [&](int* serial) {
    const POINT pos = buffer.SerialToLogical(static_cast<int>(random() % (model.size() + 1)));
    *serial = buffer.LogicalToSerial(pos.x, pos.y);
    // The rows of the lines before count as well.
    const POINT view = buffer.LogicalToView(pos.x, pos.y);
    const POINT back = buffer.ViewToLogical(view.x, view.y, -1);
    EXPECT_TRUE(back.x == pos.x && back.y == pos.y) << pos.x << "," << pos.y;
    return pos;
  };
  for (int step = 0; step < steps; ++step) {
    int serial = 0;
    switch (random() % 9) {
      case 0: {
        const POINT pos = at(&serial);
        const char ch = static_cast<char>('a' + random() % 26);
        buffer.InsertChar(pos, static_cast<UINT>(ch), -1);
        model.insert(static_cast<size_t>(serial), 1, ch);
        break;
      }
      case 1: {
        const POINT pos = at(&serial);
        buffer.InsertChar(pos, 10, LINEEND_CRLF);
        model.insert(static_cast<size_t>(serial), "\r\n");
        break;
      }
      case 2: {
        const POINT pos = at(&serial);
        if (pos.x == 0 && pos.y == 0) break;
        const int before = pos.x > 0 ? 1 : buffer.GetLineSize(pos.y - 1) - buffer.GetLineLength(pos.y - 1);
        buffer.DeleteCharBefore(pos);
        model.erase(static_cast<size_t>(serial - before), static_cast<size_t>(before));
        break;
      }
      case 3:
      case 4: {
        const std::string piece = RandomPiece(random);
        const POINT pos = at(&serial);
        buffer.InsertText(pos, piece.data(), static_cast<int>(piece.size()));
        model.insert(static_cast<size_t>(serial), piece);
        break;
      }
      case 5:
      case 6: {
        int from = 0;
        int to = 0;
        POINT start = at(&from);
        POINT end = at(&to);
        if (to < from) {
          std::swap(start, end);
          std::swap(from, to);
        }
        buffer.DeleteRange(start, end);
        model.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
        break;
      }
      case 7: {
        if (buffer.ReplaceAllLines("ab", "XYZ", true) == 0) break;
        for (size_t found = model.find("ab"); found != std::string::npos; found = model.find("ab", found + 3))
          model.replace(found, 2, "XYZ");
        break;
      }
      default:
        edit.m_visibleColumns = 12 + static_cast<int>(random() % 60);
        buffer.RewrapAll();
        break;
    }
    ASSERT_EQ(edit.Text(), model) << "step " << step;
  }
  EXPECT_EQ(buffer.GetTotalRows(), TotalRowsOfLines(buffer));
}

void CheckEditsAndUndo(TestEdit& edit, const std::string& text, unsigned seed) {
  ASSERT_EQ(edit.Text(), text);
  // Undo stops at the text as it was put in, whatever steps that took.
  const int given = edit.B().GetUndoCount();
  std::mt19937 random(seed);
  std::string model = text;
  EditAtRandom(edit, model, random, 400);
  POINT caret{};
  while (edit.B().GetUndoCount() > given) caret = edit.B().UndoRedo(false, caret);
  EXPECT_EQ(edit.Text(), text);
  while (edit.B().GetRedoCount() > 0) caret = edit.B().UndoRedo(true, caret);
  EXPECT_EQ(edit.Text(), model);
  EXPECT_EQ(edit.B().GetTotalRows(), TotalRowsOfLines(edit.B()));
}

void WrapAtWindowEdge(TestEdit& edit) {
  edit.Settings().WrapMode = 2;
  edit.Settings().AutoIndent = 0;
  edit.m_visibleColumns = 40;
}

TEST(LineStore, ATextPutInWholeReadsBackThroughRandomEditsAndUndo) {
  std::mt19937 random(7);
  const std::string text = MakeText(3000, random);
  TestEdit edit;
  WrapAtWindowEdge(edit);
  edit.B().SetText(text.data(), static_cast<int>(text.size()));
  CheckEditsAndUndo(edit, text, 11);
}

// As the text pane puts a long text in: the first piece as the text, every later one at the end
// (a piece may end between the CR and the LF of a line end).
TEST(LineStore, ATextPutInByPiecesReadsBackThroughRandomEditsAndUndo) {
  std::mt19937 random(8);
  const std::string text = MakeText(3000, random);
  TestEdit edit;
  WrapAtWindowEdge(edit);
  const size_t piece = 1000;
  edit.B().SetText(text.substr(0, piece).c_str());
  for (size_t offset = piece; offset < text.size(); offset += piece) {
    const std::string next = text.substr(offset, piece);
    const POINT end = edit.B().SerialToLogical(static_cast<int>(offset));
    edit.B().InsertText(end, next.data(), static_cast<int>(next.size()));
  }
  CheckEditsAndUndo(edit, text, 12);
}

TEST(LineStore, ATextReadFromAFileReadsBackThroughRandomEditsAndUndo) {
  std::mt19937 random(9);
  const std::string text = MakeText(6000, random);  // batches of the reader: more than one
  const std::string path = ::testing::TempDir() + "linestore-" + std::to_string(getpid()) + ".txt";
  std::ofstream(path, std::ios::binary) << text;
  TestEdit edit;
  WrapAtWindowEdge(edit);
  edit.Settings().KanjiRead = 0;
  ASSERT_EQ(edit.B().LoadFile(path.c_str()), WRILA_OK);
  std::remove(path.c_str());
  CheckEditsAndUndo(edit, text, 13);
}

// A multi-line insertion makes its first line anew: the line keeps its colour and its mark, the
// lines after it start without.
TEST(LineStore, TheLineAMultiLineInsertionStartsInKeepsItsColourAndMark) {
  TestEdit edit;
  edit.B().SetText("one\r\ntwo\r\nthree");
  ASSERT_TRUE(edit.B().SetLineColor(1, 1, 0x0000FF, 0x00FF00, TRUE));
  ASSERT_TRUE(edit.B().SetLineMark(1, 3));
  edit.B().InsertText(POINT{1, 1}, "X\r\nY\nZ");
  EXPECT_EQ(edit.Text(), "one\r\ntX\r\nY\nZwo\r\nthree");
  COLORREF text = 0;
  COLORREF back = 0;
  BOOL underline = FALSE;
  ASSERT_TRUE(edit.B().GetLineColor(1, &text, &back, &underline));
  EXPECT_EQ(text, 0x0000FFu);
  EXPECT_EQ(back, 0x00FF00u);
  EXPECT_TRUE(underline);
  EXPECT_EQ(edit.B().GetLineMark(1), 3);
  EXPECT_FALSE(edit.B().GetLineColor(2, &text, &back, &underline));
  EXPECT_EQ(edit.B().GetLineMark(2), -1);
  EXPECT_EQ(edit.B().GetLineMark(3), -1);
}

}  // namespace

// The core's edits while memory runs out: each allocation of an edit fails in turn until the edit
// completes. After every failure the text is as before with its undo list whole and its modified
// mark clear, or the edit (or, for an edit over many lines, the part of it made) is marked and is
// one undo step; grouping is off again, every line's rows are those a fresh wrap gives its text,
// and undoing every step gives the first text back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/AllocationFailure.h"
#include "tests/control/TestEdit.h"

namespace {

using kesta_test::AllocationFailure;

// Lines long enough to wrap into more rows than a line keeps inside itself.
const char kFirst[] = "abcdefghij klmnopqrst uvwxyzabcd efghijklmn\r\nopqrstuvwx yzabcdefgh\r\nijk";

struct Case {
  const char* name;
  std::function<void(CTextBuffer&)> edit;
  std::function<void(CTextBuffer&)> prepare = nullptr;  // made whole before the failures are counted
  // For an edit made in parts (over many lines, each part whole): whether a text left by a failure
  // is made of whole parts. Any other edit leaves the text as before or as the edit makes it.
  std::function<bool(const std::string& before, const std::string& now)> wholeParts = nullptr;
};

// Every part of a replace of "ab" by two lines is whole: the text is the first one with some of the
// replacements made.
bool ReplacedInWholeParts(const std::string& before, const std::string& now) {
  std::string back = now;
  for (size_t at; (at = back.find("1\r\n2")) != std::string::npos;) back.replace(at, 4, "ab");
  return back == before;
}

bool AnyParts(const std::string&, const std::string&) { return true; }

std::unique_ptr<TestEdit> MakeEdit() {
  auto edit = std::make_unique<TestEdit>();
  edit->Settings().WrapMode = 1;
  edit->Settings().MarginNormal = 8;
  edit->Settings().MarginQuote = 8;
  edit->B().SetText(kFirst);
  edit->B().InsertChar(POINT{0, 2}, 'Z', LINEEND_CRLF);  // an earlier step on the list
  edit->B().SetModifiedState(false);
  return edit;
}

std::string AllBreaks(TestEdit& edit) {
  std::string out;
  for (int i = 0; i < edit.B().GetLineCount(); ++i) out += edit.Breaks(i) + "|";
  return out;
}

TEST(ControlOutOfMemoryTest, EachEditIsMadeWithItsRecordOrNotAtAll) {
  const Case cases[] = {
      {"paste of lines",
       [](CTextBuffer& b) {
         b.InsertText(POINT{5, 0}, "pasted\r\nlines of\r\npaste ");
       }},
      {"paste in a line",
       [](CTextBuffer& b) {
         b.InsertText(POINT{5, 0}, "a pasted piece longer than a row");
       }},
      {"typed character",
       [](CTextBuffer& b) {
         b.InsertChar(POINT{3, 0}, 'Q', LINEEND_CRLF);
       }},
      {"typed line end",
       [](CTextBuffer& b) {
         b.InsertChar(POINT{12, 0}, 10, LINEEND_CRLF);
       }},
      {"line end at the start",
       [](CTextBuffer& b) {
         b.InsertChar(POINT{0, 1}, 10, LINEEND_CRLF);
       }},
      {"delete",
       [](CTextBuffer& b) {
         b.DeleteChar(POINT{3, 0}, nullptr);
       }},
      {"delete of a line end",
       [](CTextBuffer& b) {
         b.DeleteChar(POINT{43, 0}, nullptr);
       }},
      {"backspace",
       [](CTextBuffer& b) {
         b.DeleteCharBefore(POINT{3, 0});
       }},
      {"backspace of a line end",
       [](CTextBuffer& b) {
         b.DeleteCharBefore(POINT{0, 1});
       }},
      {"deleted range",
       [](CTextBuffer& b) {
         b.DeleteRange(POINT{2, 0}, POINT{30, 0});
       }},
      {"deleted lines",
       [](CTextBuffer& b) {
         b.DeleteRange(POINT{2, 0}, POINT{4, 1});
       }},
      {"deleted lines from a line start",
       [](CTextBuffer& b) {
         b.DeleteRange(POINT{0, 0}, POINT{4, 1});
       }},
      {"indent",
       [](CTextBuffer& b) {
         b.Indent(POINT{0, 0}, POINT{2, 2});
       },
       nullptr, AnyParts},
      {"unindent",
       [](CTextBuffer& b) {
         b.Unindent(POINT{0, 0}, POINT{2, 2});
       },
       [](CTextBuffer& b) {
         b.Indent(POINT{0, 0}, POINT{2, 2});
       },
       AnyParts},
      {"replace all over lines", [](CTextBuffer& b) { b.ReplaceAllLines("ab", "XYZW", true); }, nullptr, AnyParts},
      {"replace all of other case", [](CTextBuffer& b) { b.ReplaceAllLines("AB", "-", false); }, nullptr, AnyParts},
      {"replace all by lines", [](CTextBuffer& b) { b.ReplaceAllLines("ab", "1\r\n2", true); }, nullptr,
       ReplacedInWholeParts},
      {"line ends at the wraps",
       [](CTextBuffer& b) {
         b.InsertNewlinesAtWraps(POINT{0, 0}, 0, 6);
       },
       nullptr, AnyParts},
      {"line ends deleted",
       [](CTextBuffer& b) {
         b.DeleteNewlines(POINT{0, 0}, POINT{0, 2});
       },
       nullptr, AnyParts},
      {"box deleted",
       [](CTextBuffer& b) {
         b.DeleteBox(POINT{2, 0}, POINT{5, 3});
       },
       nullptr, AnyParts},
      {"text moved after its range",
       [](CTextBuffer& b) {
         b.MoveText(POINT{1, 2}, POINT{0, 0}, POINT{5, 0});
       }},
      {"text moved before its range",
       [](CTextBuffer& b) {
         b.MoveText(POINT{1, 0}, POINT{3, 1}, POINT{2, 2});
       }},
      {"text moved over lines",
       [](CTextBuffer& b) {
         b.MoveText(POINT{2, 2}, POINT{3, 0}, POINT{8, 0});
       }},
      {"box replaced by text",
       [](CTextBuffer& b) {
         b.ReplaceBox(POINT{2, 0}, POINT{5, 3}, "typed\r\nover", 12, CTextBuffer::BoxInsert::Stream);
       }},
      {"box overwritten",
       [](CTextBuffer& b) {
         b.ReplaceBox(POINT{2, 0}, POINT{5, 3}, "XY", 2, CTextBuffer::BoxInsert::Overwrite);
       }},
      {"box replaced by a column block",
       [](CTextBuffer& b) {
         b.ReplaceBox(POINT{2, 0}, POINT{5, 3}, "12\r\n34\r\n56\r\n", 12, CTextBuffer::BoxInsert::Column);
       }},
      {"column block past the last row",
       [](CTextBuffer& b) {
         b.ReplaceBox(POINT{1, 8}, POINT{2, 9}, "1\r\n2\r\n3\r\n4", 10, CTextBuffer::BoxInsert::Column);
       }},
      {"range replaced in a line",
       [](CTextBuffer& b) {
         b.ReplaceRange(POINT{2, 0}, POINT{30, 0}, "a replacement longer than a row", 31);
       }},
      {"range replaced by lines",
       [](CTextBuffer& b) {
         b.ReplaceRange(POINT{2, 0}, POINT{4, 1}, "one\r\ntwo\nthree", 14);
       }},
      {"lines replaced by a line",
       [](CTextBuffer& b) {
         b.ReplaceRange(POINT{2, 0}, POINT{4, 1}, "one", 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TestEdit> edit;
    std::string before;
    std::vector<std::pair<long, std::string>> madeTexts;  // the texts failures left changed
    int records = 0;
    const long completed = AllocationFailure::ForEachFrom(
        [&](const std::function<void()>& arm) {
          edit = MakeEdit();
          if (c.prepare) {
            c.prepare(edit->B());
            edit->B().SetModifiedState(false);
          }
          before = edit->Text();
          records = edit->B().GetUndoCount();
          arm();
          c.edit(edit->B());
          AllocationFailure::Disarm();
        },
        [&](const AllocationFailure::Failure& failure) {
          CTextBuffer& b = edit->B();
          EXPECT_FALSE(b.IsGrouping()) << failure.nth;
          const bool made = edit->Text() != before;
          EXPECT_EQ(b.IsModified(), made) << failure.nth;
          if (c.wholeParts) {
            EXPECT_TRUE(c.wholeParts(before, edit->Text())) << failure.nth << ": " << edit->Text();
          } else if (made) {
            madeTexts.emplace_back(failure.nth, edit->Text());
          }
          TestEdit fresh;
          fresh.Settings() = edit->Settings();
          fresh.B().SetText(edit->Text().c_str());
          EXPECT_EQ(AllBreaks(*edit), AllBreaks(fresh)) << failure.nth;
          EXPECT_EQ(b.GetTotalRows(), fresh.B().GetTotalRows()) << failure.nth;
          if (made) b.UndoRedo(false, POINT{});
          EXPECT_EQ(edit->Text(), before) << failure.nth;
          EXPECT_EQ(b.GetUndoCount(), records) << failure.nth;
          while (edit->B().GetUndoCount() > 0) edit->B().UndoRedo(false, POINT{});
          EXPECT_EQ(edit->Text(), kFirst) << failure.nth;
        });
    EXPECT_GT(completed, 1);
    // A failure that left the text changed left all of the edit: what the completing run made.
    for (const auto& [nth, text] : madeTexts) EXPECT_EQ(text, edit->Text()) << nth << ": made in part";
  }
}

// An undo of an indent that runs out midway: the lines it unindented are a redo step, and the lists
// still say what the text is, whichever way they are replayed (a line that began with a space before
// the indent keeps it).
TEST(ControlOutOfMemoryTest, AnUndoOfAnIndentThatRunsOutLeavesTheListsMatchingTheText) {
  std::unique_ptr<TestEdit> edit;
  std::string indented;
  const long completed = AllocationFailure::ForEachFrom(
      [&](const std::function<void()>& arm) {
        edit = MakeEdit();
        edit->B().InsertChar(POINT{0, 0}, ' ', LINEEND_CRLF);
        edit->B().InsertChar(POINT{0, 1}, ' ', LINEEND_CRLF);
        edit->B().Indent(POINT{0, 0}, POINT{4, 2});
        indented = edit->Text();
        arm();
        edit->B().UndoRedo(false, POINT{});
        AllocationFailure::Disarm();
      },
      [&](const AllocationFailure::Failure& failure) {
        CTextBuffer& b = edit->B();
        while (b.GetUndoCount() > 0) b.UndoRedo(false, POINT{});
        EXPECT_EQ(edit->Text(), kFirst) << failure.nth;
        while (b.GetRedoCount() > 0) b.UndoRedo(true, POINT{});
        EXPECT_EQ(edit->Text(), indented) << failure.nth;
      });
  EXPECT_GT(completed, 1);
}

}  // namespace

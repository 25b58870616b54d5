#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/CKeycustArray.h"
#include "app/ProgramDialogs.h"

#include "platform/base/CTime.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "tests/shell/textarea/TextPaneFixture.h"
#include "textarea/TextPaneTexts.h"
#include "textarea/TextPaneTools.h"

namespace {

using textpane_test::TextPaneTest;

class EditCommandsTest : public TextPaneTest {
 protected:
  // The second item is current and its text in the control replaced by text.
  CKestavonDoc* WithText(const char* text, const std::function<void(ATREE&)>& more = nullptr) {
    CKestavonDoc* doc = OpenTexts(more);
    Down(doc);
    EditOf(doc).SetLongText(text);
    return doc;
  }
  // The caret is read as the selection's start.
  static long Caret(CKestavonDoc* doc) { return EditOf(doc).GetSelStart(); }
};

TEST_F(EditCommandsTest, FootnoteMarksGoAroundTheSelectionOrTheCaret) {
  CKestavonDoc* doc = WithText("abcdef");
  EditOf(doc).SetSel(3, 3);
  ASSERT_TRUE(Command(doc, ID_EDIT_FOOTNOTE));
  EXPECT_EQ(Text(doc), "abc<<<>>> def");
  // Caret 3 plus the three bytes of "<<<" gives 6; a blank follows the end mark.
  EXPECT_EQ(Caret(doc), 6) << "an empty selection leaves the caret between the marks";
  EXPECT_EQ(EditOf(doc).GetSelLength(), 0);

  EditOf(doc).SetLongText("abcdef");
  EditOf(doc).SetSel(1, 3);
  Command(doc, ID_EDIT_FOOTNOTE);
  EXPECT_EQ(Text(doc), "a<<<bc>>> def");
  // Selecting "bc" at 1..3 yields "a<<<bc>>> ", whose length 10 puts the caret past the end mark
  // and its blank.
  EXPECT_EQ(Caret(doc), 10) << "a selection leaves the caret after the end mark";
}

TEST_F(EditCommandsTest, MarkupCommandsReplaceTheSelection) {
  CKestavonDoc* doc = WithText("x<a>&y");
  EditOf(doc).SetSel(1, 5);
  Command(doc, ID_EDIT_ESCAPE_TAGS);
  // The < and > of the selection become entities while its & stays as it is.
  EXPECT_EQ(Text(doc), "x&lt;a&gt;&y");

  EditOf(doc).SetLongText("ab");
  EditOf(doc).SetSel(1, 1);
  Command(doc, ID_EDIT_ENCLOSE_BLOCK);
  // An empty selection at 1 gets the block marks and two line ends inserted between "a" and "b".
  EXPECT_EQ(Text(doc), "a>||\r\n\r\n||<b");
}

TEST_F(EditCommandsTest, SortingKeepsTheFinalLineEndWhereItWas) {
  struct Case {
    const char* text;
    long start, end;
    int command;
    const char* sorted;
  } cases[] = {
      {"c\r\nb\r\na\r\n", 0, 9, ID_EDIT_SORT_LINES_ASC, "a\r\nb\r\nc\r\n"},
      {"c\r\na\r\nb\r\n", 0, 9, ID_EDIT_SORT_LINES_DESC, "c\r\nb\r\na\r\n"},
      // The text's last line has no line end: the block gets none either.
      {"c\r\nb\r\na", 0, 7, ID_EDIT_SORT_LINES_ASC, "a\r\nb\r\nc"},
      {"b\r\na\r\nc", 0, 7, ID_EDIT_SORT_LINES_DESC, "c\r\nb\r\na"},
      // Ending at the start of a line leaves that line out.
      {"c\r\nb\r\na\r\n", 0, 6, ID_EDIT_SORT_LINES_ASC, "b\r\nc\r\na\r\n"},
      // Starting inside a line takes that whole line; an empty first line stays above.
      {"zc\r\nb\r\n", 1, 6, ID_EDIT_SORT_LINES_ASC, "b\r\nzc\r\n"},
      {"\r\nc\r\nb\r\n", 0, 8, ID_EDIT_SORT_LINES_ASC, "\r\nb\r\nc\r\n"},
  };
  CKestavonDoc* doc = OpenTexts();
  Down(doc);
  for (const Case& c : cases) {
    EditOf(doc).SetLongText(c.text);
    EditOf(doc).SetSel(c.start, c.end);
    // The hook records any message box; none is expected for a real sort.
    ScopedMessageBoxHook boxes(IDOK);
    Command(doc, c.command);
    EXPECT_EQ(Text(doc), c.sorted) << c.text;
    EXPECT_TRUE(boxes.Calls().empty()) << c.text;
  }
}

TEST_F(EditCommandsTest, SortingOneLineSaysSoAndChangesNothing) {
  CKestavonDoc* doc = WithText("b a\r\nc\r\n");
  // The selection 0..3 lies inside the first line, so there is only one line to sort.
  EditOf(doc).SetSel(0, 3);
  ScopedMessageBoxHook boxes(IDOK);
  Command(doc, ID_EDIT_SORT_LINES_ASC);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, CString("整列する複数行を選択して下さい。"));
  EXPECT_EQ(Text(doc), "b a\r\nc\r\n");
}

TEST_F(EditCommandsTest, TheSelectionOrTheCaretLineNamesTheTree) {
  CKestavonDoc* doc = WithText("第一\r\n第二の行\r\n");
  // Positions here count two per character, so 6 is the start of the second line, after "第一" and
  // CR LF.
  EditOf(doc).SetSel(6, 6);
  EXPECT_TRUE(TextEnabled(doc, ID_EDIT_SET_TREE_TITLE));
  Command(doc, ID_EDIT_SET_TREE_TITLE);
  EXPECT_EQ(doc->GetTree().GetName(1).str(), "第二の行");
  EXPECT_EQ(Text(doc), "第一\r\n第二の行\r\n") << "the rename keeps the typed text";

  EditOf(doc).SetSel(0, 10);  // across the line end
  Command(doc, ID_EDIT_SET_TREE_TITLE);
  // The line end inside the selection is dropped from the title.
  EXPECT_EQ(doc->GetTree().GetName(1).str(), "第一第二");

  // 16 is the end of the text, where the last line is empty.
  EditOf(doc).SetSel(16, 16);  // the empty last line
  EXPECT_FALSE(TextEnabled(doc, ID_EDIT_SET_TREE_TITLE));
}

// The enabling rule, asked at every update without taking the line's text, agrees with the text the
// command takes: at each line's start, among line ends of every kind, empty lines, a one-character
// line before a lone CR (as long as an empty line with CR LF) and the last line, empty or not.
TEST_F(EditCommandsTest, SettingTheTitleIsEnabledWhereTheCaretsLineHasText) {
  // In the first case, caret 0 starts "a" ended by a lone CR, 5 and 7 start empty CR LF and LF
  // lines, 8 an empty line ended by a lone CR, and 11 the empty end; in the second, 4 and 5 lie in
  // or after the last line "yz".
  const struct {
    const char* text;
    std::vector<std::pair<long, bool>> caretEnabled;
  } cases[] = {
      {"a\rb\r\n\r\n\n\rc\n", {{0, true}, {2, true}, {5, false}, {7, false}, {8, false}, {9, true}, {11, false}}},
      {"x\r\nyz", {{0, true}, {3, true}, {4, true}, {5, true}}},
      {"", {{0, false}}},
  };
  for (const auto& c : cases) {
    CKestavonDoc* doc = WithText(c.text);
    for (const auto& [caret, enabled] : c.caretEnabled) {
      EditOf(doc).SetSel(caret, caret);
      EXPECT_EQ(TextEnabled(doc, ID_EDIT_SET_TREE_TITLE), enabled) << c.text << " at " << caret;
    }
  }
}

TEST_F(EditCommandsTest, CaretJumpsAndCutWithTheTitleFollowing) {
  // Automatic titles make the item's title follow the text's first line.
  CKestavonDoc* doc = WithText("一行目\r\n二行目\r\n三行目", [](ATREE& tree) { tree.EditProperties().m_bAutoTitle = 1; });
  EditOf(doc).SetSel(4, 4);
  Command(doc, ID_EDIT_GO_LAST);
  // 16 is the start of the last line, not the text's end at 22.
  EXPECT_EQ(Caret(doc), 16);
  Command(doc, ID_EDIT_GO_FIRST);
  EXPECT_EQ(Caret(doc), 0);

  EditOf(doc).SetSel(0, 8);
  // 0..8 is the first line with its CR LF, so the title moves on to the new first line.
  Command(doc, ID_EDIT_CUT);
  EXPECT_EQ(Text(doc), "二行目\r\n三行目");
  EXPECT_EQ(doc->GetTree().GetName(1).str(), "二行目");
  EXPECT_EQ(Caret(doc), 0);
}

TEST_F(EditCommandsTest, TheKeyListNamesTheControlsOwnBindings) {
  CKestavonDoc* doc = OpenTexts();
  CKeycustArray table;
  std::vector<CString> names;
  std::vector<UINT> ids;
  TextOf(doc)->FillControlKeys(table, names, ids);
  // The list holds 85 named key actions, with names and ids at the same positions.
  ASSERT_EQ(names.size(), 85u);
  ASSERT_EQ(ids.size(), 85u);
  EXPECT_EQ(names[0], CString("カーソルの左を1文字削除 "));
  ASSERT_GT(table.GetSize(), 0);
  // Ctrl+Z undoes in the control.
  EXPECT_EQ(table.LookupCommand('Z', 0, 0, 1), 0xE12Bu);
  // Every command bound in the table must be among the named ids.
  for (int i = 0; i < table.GetSize(); ++i)
    EXPECT_NE(std::find(ids.begin(), ids.end(), table.GetAt(i)->m_nCommand), ids.end())
        << "a bound command without a name: " << std::hex << table.GetAt(i)->m_nCommand;
}

TEST_F(EditCommandsTest, TheProgramsPickersAndCalculatorFillTheTextAndTheRestStayOff) {
  CKestavonDoc* doc = WithText("1+2");
  for (int id : {ID_EDIT_INSERT_DATE, ID_EDIT_CALCULATE, ID_EDIT_INSERT_TREE_LINK, ID_EDIT_SPELL_CHECK})
    EXPECT_FALSE(TextEnabled(doc, id)) << "until the program fills them in: " << std::hex << id;

  struct Calculator : ICalculator {
    BOOL Calculate(wxWindow*, const CString& expression, CString& result, int& how) override {
      EXPECT_EQ(expression.str(), "1+2");
      result = "3";
      how = mode;
      return TRUE;
    }
    int mode = 1;
  } calculator;
  struct DatePicker : IDatePicker {
    BOOL PickDate(wxWindow*, CTime& date) override {
      date = CTime(2026, 3, 4, 0, 0, 0);
      return TRUE;
    }
  } datePicker;
  struct TreePicker : ITreePicker {
    BOOL PickTree(wxWindow*, const ATREE&, int& item) override {
      item = 2;
      return TRUE;
    }
  } treePicker;
  Seam<ICalculator>::Scope calculatorInstalled(&calculator);
  Seam<IDatePicker>::Scope datePickerInstalled(&datePicker);
  Seam<ITreePicker>::Scope treePickerInstalled(&treePicker);
  EditOf(doc).SetSel(0, 3);
  ASSERT_TRUE(Command(doc, ID_EDIT_CALCULATE));
  // Mode 1 keeps the expression and appends the result after a blank.
  EXPECT_EQ(Text(doc), "1+2 3") << "after a digit, a blank keeps the result apart";
  EditOf(doc).SetSel(0, 3);
  calculator.mode = 0;
  // Mode 0 replaces the selected "1+2" with "3", leaving " 3" from before.
  Command(doc, ID_EDIT_CALCULATE);
  EXPECT_EQ(Text(doc), "3 3");

  EditOf(doc).SetLongText("");
  Command(doc, ID_EDIT_INSERT_TREE_LINK);
  // The tree picker's item 2 becomes a link within this outline.
  EXPECT_EQ(Text(doc), "file:///.//two") << "this outline, then the titles below its top tree";
  EditOf(doc).SetLongText("");
  Command(doc, ID_EDIT_INSERT_DATE);
  EXPECT_NE(Text(doc).find("03"), std::string::npos) << Text(doc);
  EXPECT_FALSE(TextEnabled(doc, ID_EDIT_SPELL_CHECK));
}

TEST(TextPaneTexts, SearchAddressesFillEachPlaceholderOnce) {
  // %s is percent-encoded from UTF-8, the blank as %20, while %t is put in raw.
  EXPECT_EQ(FillWebSearchAddress("https://s.example/?q=%s&t=%t", "日本 語", TRUE, "題", "", ""),
            CString("https://s.example/?q=%E6%97%A5%E6%9C%AC%20%E8%AA%9E&t=題"));
  EXPECT_EQ(FillWebSearchAddress("q=%s", "%p", FALSE, "", "", "/a b.kvn"), CString("q=%p"))
      << "a selection is never read for placeholders";
  // %f is quoted because its path holds a blank; %p has none and is put in as is.
  EXPECT_EQ(FillWebSearchAddress("%f %p", "", TRUE, "", "/x y.txt", "/d.kvn"), CString("\"/x y.txt\" /d.kvn"));
  EXPECT_EQ(FillWebSearchAddress("https://s.example/", "x", TRUE, "t", "", ""), CString("https://s.example/"));
  // A stray lead byte takes no '%' after it; a blank after one still gets the link quoted.
  EXPECT_EQ(FillWebSearchAddress("\x81%t %f", "", TRUE, "t", "/x\x81 y", ""), CString("\x81t \"/x\x81 y\""));
}

TEST(TextPaneTexts, FileNamesAndCounts) {
  // An extension of the title is replaced, and a title without one gets .txt.
  EXPECT_EQ(TextFileNameForTitle("a.b"), CString("a.txt"));
  EXPECT_EQ(TextFileNameForTitle("メモ"), CString("メモ.txt"));
  // Characters are counted, not bytes: "日本" gives 2.
  EXPECT_EQ(CountCharacters("日本"), 2);
  EXPECT_EQ(CountCharacters(""), 0);
}

TEST(TextPaneTexts, FileLinksAreQuotedOrEncoded) {
  // Arguments are the file, the document, relative and encode flags; unencoded, a blank makes the
  // link quoted.
  EXPECT_EQ(MakeFileLinkText("/d/a b.txt", "/d/x.kvn", FALSE, FALSE), CString("\"file:////d/a b.txt\""));
  EXPECT_EQ(MakeFileLinkText("/d/a b.txt", "/d/x.kvn", FALSE, TRUE), CString("file:////d/a%20b.txt"));
  // Relative links are written from the document's folder, here /d, as "./".
  EXPECT_EQ(MakeFileLinkText("/d/name.txt", "/d/x.kvn", TRUE, FALSE), CString("file:///./name.txt"));
  EXPECT_EQ(MakeFileLinkText("/d/sub/n m.txt", "/d/x.kvn", TRUE, TRUE), CString("file:///./sub/n%20m.txt"));
  // A blank after a stray lead byte is a blank to the link's reader too.
  EXPECT_EQ(MakeFileLinkText("/d/a\x81 b", "/d/x.kvn", FALSE, FALSE), CString("\"file:////d/a\x81 b\""));
  // Encoding turns the blank after the lead byte into %20 too.
  EXPECT_EQ(MakeFileLinkText("/d/a\x81 b", "/d/x.kvn", FALSE, TRUE), CString("file:////d/a\x81%20b"));
}

}  // namespace

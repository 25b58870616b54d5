/*
 * Tests reading a file into the text pane at the selection, writing the pane's text to a file,
 * saving it as a template, inserting a chosen template, and running an outside editor on an item's
 * text. Each test opens the four-item outline and moves to its second item, "one". The fixture
 * points TMPDIR at a folder of its own for each test and restores the old value afterwards. This
 * lets TempFilesLeft count any "kvn" files an outside edit leaves in that folder or in the
 * program's private folder. Editors are shell scripts written into the test folder, which record
 * what they were given in files there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CTemplateDlg.h"
#include "foundation/PrivateFiles.h"
#include "platform/base/CodePage.h"
#include "platform/framework/CWinApp.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"
#include "tests/common/TestSupport.h"
#include "tests/shell/textarea/TextPaneFixture.h"
#include "tests/treeview/ModalAnswers.h"
#include "tests/app/DocTreeSupport.h"

namespace {

using kesta_test::ReadBytes;
using kesta_test::WriteBytes;
using textpane_test::TextPaneTest;

class TextFilesTest : public TextPaneTest {
 protected:
  CKestavonDoc* Second() {
    CKestavonDoc* doc = OpenTexts();
    Down(doc);
    return doc;
  }
  std::string Script(const std::string& name, const std::string& body) {
    const std::string path = m_dir + "/" + name;
    WriteBytes(path, "#!/bin/sh\n" + body);
    // Mode 0755 makes the script executable, so it can be run as the editor.
    chmod(path.c_str(), 0755);
    return path;
  }
  // Temporary files that an outside edit left in the test's temporary folder or the program's
  // private one.
  size_t TempFilesLeft() const {
    size_t count = 0;
    for (const std::string& folder : {m_temp, CP932ToUTF8(GetPrivateFolder().str())}) {
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("kvn", 0) == 0) ++count;
    }
    return count;
  }
  void SetUp() override {
    TextPaneTest::SetUp();
    if (IsSkipped()) return;
    m_temp = m_dir + "/tmp";
    std::filesystem::create_directory(m_temp);
    // Whether TMPDIR was set is kept apart from its value, so that TearDown can unset it rather
    // than leave it empty.
    const char* old = std::getenv("TMPDIR");
    m_oldTemp = old ? old : "";
    m_hadTemp = old != nullptr;
    setenv("TMPDIR", m_temp.c_str(), 1);
  }
  void TearDown() override {
    if (m_hadTemp)
      setenv("TMPDIR", m_oldTemp.c_str(), 1);
    else
      unsetenv("TMPDIR");
    TextPaneTest::TearDown();
  }
  std::string m_temp;
  std::string m_oldTemp;
  bool m_hadTemp = false;
};

TEST_F(TextFilesTest, ReadingAFileInsertsItsLinesWithCrLf) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string inserted;
  } cases[] = {
      {"lf.txt", "一\nb\n", "一\r\nb\r\n"},
      {"crlf.txt", "a\r\nb", "a\r\nb\r\n"},  // the last line ends like the others
      {"empty.txt", "", ""},
      // A NUL byte is a space, as in an outline; the line break after it stays.
      {"nul.txt", std::string("a\0b\nc", 5), "a b\r\nc\r\n"},
      // A line longer than any read buffer stays one line.
      {"long.txt", std::string(40000, 'x') + "\n", std::string(40000, 'x') + "\r\n"},
  };
  CKestavonDoc* doc = Second();
  for (const Case& c : cases) {
    const std::string path = m_dir + "/" + c.name;
    WriteBytes(path, c.bytes);
    EditOf(doc).SetLongText("[]");
    // The brackets around the caret show exactly what was inserted and that nothing next to it
    // changed.
    EditOf(doc).SetSel(1, 1);
    EXPECT_TRUE(TextOf(doc)->InsertTextFile(path.c_str())) << c.name;
    const std::string text = Text(doc);
    // The failure message gives the size and both ends of the text instead of the whole 40000-byte
    // line.
    EXPECT_TRUE(text == "[" + c.inserted + "]") << c.name << ": " << text.size() << " bytes, "
                                                << text.substr(0, 20) << "..." << text.substr(text.size() - std::min<size_t>(text.size(), 10));
  }
  EditOf(doc).SetLongText("[]");
  ScopedMessageBoxHook boxes(IDOK);
  // A missing file returns false, raises one message, and leaves the text as it was.
  EXPECT_FALSE(TextOf(doc)->InsertTextFile((m_dir + "/missing.txt").c_str()));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, CString("ファイルが見つかりません"));
  EXPECT_EQ(Text(doc), "[]");
}

TEST_F(TextFilesTest, WrittenTextReadsBackWithAFinalLineEnd) {
  CKestavonDoc* doc = Second();
  EditOf(doc).SetLongText("日本語\r\n二行目");
  const std::string path = m_dir + "/out.txt";
  // The file gets no final line end, but reading it back adds one, as in the crlf case above.
  ASSERT_TRUE(TextOf(doc)->WriteTextFile(path.c_str()));
  EXPECT_EQ(ReadBytes(path), "日本語\r\n二行目");
  EditOf(doc).SetLongText("");
  TextOf(doc)->InsertTextFile(path.c_str());
  EXPECT_EQ(Text(doc), "日本語\r\n二行目\r\n");

  ScopedMessageBoxHook boxes(IDOK);
  // The folder does not exist, so the file cannot be created.
  EXPECT_FALSE(TextOf(doc)->WriteTextFile((m_dir + "/no/such/folder.txt").c_str()));
  EXPECT_EQ(boxes.Calls().size(), 1u) << "a file that cannot be made is reported";
}

TEST_F(TextFilesTest, ATemplateIsWrittenAndListedUnderTheTitle) {
  CKestavonDoc* doc = Second();
  EditOf(doc).SetLongText("ひな形");
  const std::string path = m_dir + "/t.txt";
  ASSERT_TRUE(TextOf(doc)->SaveTextAsTemplate(path.c_str()));
  const auto& templates = doc->GetTree().GetProperties().m_templates;
  ASSERT_EQ(templates.size(), 1u);
  // The template is listed under the current item's title, "one", with the path it was written to.
  EXPECT_EQ(templates[0].m_strText, CString("one"));
  EXPECT_EQ(templates[0].m_strPath, CString(path));
  EXPECT_EQ(ReadBytes(path), "ひな形");
  EXPECT_TRUE(doc->IsModified()) << "the document's file keeps the list";
  // Saving a template changes the document but gives nothing to undo.
  EXPECT_FALSE(doc->CanUndo());
}

TEST_F(TextFilesTest, TheChosenTemplatesFileReplacesTheSelection) {
  CKestavonDoc* doc = Second();
  auto& templates = app_test::TreeOf(*doc).EditProperties().m_templates;
  const std::string good = m_dir + "/good.txt";
  static const char kBytes[] = "ひな\r\n形\0後";
  // sizeof - 1 drops only the closing terminator, so the inner NUL and 後 are written to the file.
  WriteBytes(good, std::string(kBytes, sizeof kBytes - 1));
  // Entry 0 names a file that does not exist and entry 1 names the good one; the cases pick them
  // by index.
  templates = {{CString((m_dir + "/none.txt").c_str()), "missing"}, {CString(good.c_str()), "good"}};
  struct Case {
    int answer;
    int selected;
    const char* text;
    size_t messages;
  } cases[] = {
      {wxID_OK, 1, "[ひな\r\n形]", 0},  // up to the file's first NUL
      {wxID_CANCEL, 1, "[x]", 0},
      {wxID_OK, -1, "[]", 0},  // nothing chosen: the selection goes
      {wxID_OK, 0, "[x]", 1},
  };
  for (const Case& c : cases) {
    EditOf(doc).SetLongText("[x]");
    EditOf(doc).SetSel(1, 2);
    // Clearing the flag makes IsModified reflect only this case's command.
    doc->SetModifiedFlag(FALSE);
    ModalAnswers answers([&c](wxDialog* dialog) {
      dynamic_cast<CTemplateDlg&>(*dialog).m_nSel = c.selected;
      return c.answer;
    });
    ScopedMessageBoxHook boxes(IDOK);
    EXPECT_TRUE(Command(doc, ID_EDIT_INSERT_TEMPLATE));
    EXPECT_EQ(Text(doc), c.text) << c.selected;
    // The list is as it was: only an insertion changes the document.
    EXPECT_EQ(doc->IsModified(), std::string(c.text) != "[x]") << c.selected;
    ASSERT_EQ(boxes.Calls().size(), c.messages);
    if (c.messages) {
      EXPECT_EQ(boxes.Calls()[0].text, "テンプレートファイルが開けません");
    }
  }
}

TEST_F(TextFilesTest, AnOutsideEditBringsTheEditBackAndLeavesNoTemporaryFile) {
  CKestavonDoc* doc = Second();
  // The editor notes which file it had and who may read it.
  AfxWriteProfileString("System", "Editor",
                        Script("editor.sh", "printf 'edited\\r\\n' >> \"$1\"\nprintf '%s' \"$1\" > \"" + m_dir +
                                                "/arg\"\nstat -c %a \"$1\" > \"" + m_dir + "/mode\"\n")
                            .c_str());
  EditOf(doc).SetLongText("本文\r\n");
  bool waited = false;
  // The callback receives the editor's process and waits for it; the text is read back only after
  // that.
  ASSERT_TRUE(TextOf(doc)->RunOutsideEditor([&](pid_t editor) {
    waited = true;
    EXPECT_EQ(WaitProgram(editor), 0);
  }));
  EXPECT_TRUE(waited);
  // The item's text went out in the program's private folder, for this user only.
  EXPECT_EQ(std::filesystem::path(ReadBytes(m_dir + "/arg")).parent_path(),
            std::filesystem::path(CP932ToUTF8(GetPrivateFolder().str())));
  // "600" means the owner alone may read and write the file.
  EXPECT_EQ(ReadBytes(m_dir + "/mode"), "600\n");
  EXPECT_EQ(Text(doc), "本文\r\nedited\r\n");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(TempFilesLeft(), 0u);
  EditOf(doc).SetSel(0, 0);
  EditOf(doc).ReplaceSel("x");
  EXPECT_EQ(Text(doc), "x本文\r\nedited\r\n") << "the control is writable again";
  Down(doc);
  EXPECT_EQ(Stored(doc, 1), "x本文\r\nedited\r\n") << "the edit reaches the item at the next write-back";
}

TEST_F(TextFilesTest, AnOutsideEditThatChangesNothingLeavesTheDocumentUnmodified) {
  CKestavonDoc* doc = Second();
  const std::string before = Text(doc);
  ASSERT_FALSE(doc->IsModified());
  // This editor exits without touching the file, so the text comes back unchanged.
  AfxWriteProfileString("System", "Editor", Script("editor.sh", "exit 0\n").c_str());
  ASSERT_TRUE(TextOf(doc)->RunOutsideEditor([](pid_t editor) { EXPECT_EQ(WaitProgram(editor), 0); }));
  EXPECT_EQ(Text(doc), before);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(TempFilesLeft(), 0u);
}

TEST_F(TextFilesTest, AnEditorThatCannotStartIsReportedAndTheTextStaysWritable) {
  CKestavonDoc* doc = Second();
  AfxWriteProfileString("System", "Editor", (m_dir + "/no-such-editor").c_str());
  EditOf(doc).SetLongText("本文");
  ScopedMessageBoxHook boxes(IDOK);
  bool waited = false;
  // The editor cannot start, so the callback is never called and false is returned.
  EXPECT_FALSE(TextOf(doc)->RunOutsideEditor([&](pid_t) { waited = true; }));
  EXPECT_FALSE(waited);
  EXPECT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(TempFilesLeft(), 0u);
  EditOf(doc).SetSel(0, 0);
  EditOf(doc).ReplaceSel("x");
  EXPECT_EQ(Text(doc), "x本文");
}

}  // namespace

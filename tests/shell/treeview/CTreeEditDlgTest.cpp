/*
 * Tests the dialog that edits one outline item: how it reads the item's status word, fills its
 * controls, refuses or cleans input on OK, and what its link buttons (open, create, delete,
 * release, browse, tree link) do to files and to the link text. The fixture opens one small
 * outline per test and builds a new dialog on each Dialog() call. A subclass stands in for the
 * file chooser. Message boxes, shown dialogs, modal answers, the shell opener and the date picker
 * are answered by scoped hooks that must be set up before the click or ShowModal they answer.
 */
#include "treeview/CTreeEditDlg.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/DateTimeText.h"
#include "app/ProgramDialogs.h"
#include "foundation/SettingAccess.h"
#include "platform/base/CTime.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"
#include "tests/common/TestSupport.h"
#include "tests/convert/DialogDriving.h"
#include "tests/treeview/ModalAnswers.h"
#include "tests/shell/treeview/TreePaneFixture.h"
#include "treeview/CNewLinkFileDlg.h"
#include "treeview/CTreePickerDlg.h"

namespace treepane_test {
namespace {

// Any stat failure, not only a missing path, counts as absent.
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Where the window's frame stands on the screen, as the X server has it.
GdkRectangle Extents(wxWindow* window) {
  // Syncing first makes the server finish pending moves and maps, so the extents read below are
  // current.
  gdk_display_sync(gdk_display_get_default());
  GdkRectangle rect{};
  // Frame extents include the window manager's decorations, so comparisons are made between two
  // windows measured the same way.
  gdk_window_get_frame_extents(gtk_widget_get_window(static_cast<GtkWidget*>(window->GetHandle())), &rect);
  return rect;
}

// The dialog with the file chooser answered by the test.
class ChoosingTreeEditDlg : public CTreeEditDlg {
 public:
  using CTreeEditDlg::CTreeEditDlg;
  // The path the override hands back as the user's pick; set it before clicking Browse.
  CString m_strChosen;
  // The folder the dialog asked the chooser to start in, kept so tests can check it.
  CString m_strStartFolder;

 protected:
  // Always answers TRUE, so the chooser is never cancelled here.
  BOOL ChooseLinkFile(const CString& folder, CString& path) override {
    m_strStartFolder = folder;
    path = m_strChosen;
    return TRUE;
  }
};

// Builds a dialog over the fixture's frame and outline, with helpers that find controls on the
// current dialog by id.
class TreeEditDlgTest : public TreePaneTest {
 protected:
  // The dialog goes before its parent frame.
  void TearDown() override {
    // The dialog is a child of the frame, so it is released while the frame still exists;
    // otherwise the pointer could outlive the window it owns.
    m_dialog.reset();
    TreePaneTest::TearDown();
  }
  // A dialog over an outline with two categories, its controls filled as when it opens.
  ChoosingTreeEditDlg& Dialog(const char* caption = "") {
    // The outline is opened once per test, so every Dialog() call in a loop sees the same
    // document. Its items are Top, A, B under A, and C, plus two categories.
    if (m_doc == nullptr) {
      m_doc = OpenOutline({"Top", "Top/A", "Top/A/B", "Top/C"}, [](ATREE& tree) {
        CCategoryArray& categories = tree.EditProperties().GetCategories();
        categories.Add(CTreeCategory{"仕事", "", -1});
        categories.Add(CTreeCategory{"私用", "", -1});
      });
    }
    // Replacing the dialog destroys the one from the previous call, so a reference kept from an
    // earlier Dialog() must not be used after this.
    m_dialog = std::make_unique<ChoosingTreeEditDlg>(m_frame);
    // These public fields are what the dialog reads when it opens; an empty m_strDocPath is how
    // later tests make the document unsaved.
    m_dialog->m_pDoc = m_doc;
    m_dialog->m_pListBox = ListOf(m_doc);
    m_dialog->m_strDocPath = m_doc->GetPathName();
    m_dialog->m_strCaption = caption;
    return *m_dialog;
  }
  // Returns null when the id is not a text control on the current dialog.
  wxTextCtrl* Edit(int id) const { return dynamic_cast<wxTextCtrl*>(m_dialog->FindWindow(id)); }
  wxChoice* Choice(int id) const { return dynamic_cast<wxChoice*>(m_dialog->FindWindow(id)); }
  // SetValue, unlike ChangeValue, sends a text event, so the dialog's link handlers run and update
  // the buttons.
  void SetLink(const char* link) { Edit(CTreeEditDlg::IDC_LINK)->SetValue(CP932ToWx(link)); }
  std::string Dir() const { return m_dir; }

  CKestavonDoc* m_doc = nullptr;
  std::unique_ptr<ChoosingTreeEditDlg> m_dialog;
};

// Decodes status words into output, category and bold.
TEST_F(TreeEditDlgTest, StatusWordSetsOutputCategoryAndBold) {
  struct Case {
    DWORD status;
    int output, category;
    BOOL bold;
  };
  // The constructed output index is 2 here, so a word that names no setting shows it unchanged.
  const Case cases[] = {{0, 0, 0, FALSE},       {4, 1, 0, FALSE},           {12, 2, 0, FALSE},
                        {28, 3, 0, FALSE},      {8, 2, 0, FALSE},           {255u << 16, 0, 0, FALSE},
                        {(2u << 16) | 32 | 4, 1, 2, TRUE}};
  // A fresh dialog per case with output preset to 2. Per the table, words 4, 12 and 28 give
  // outputs 1, 2 and 3, while 8 matches none and leaves the preset 2.
  for (const Case& c : cases) {
    CTreeEditDlg& dialog = Dialog();
    dialog.m_nOutput = 2;
    dialog.SetStatus(c.status);
    EXPECT_EQ(dialog.m_nOutput, c.output) << c.status;
    EXPECT_EQ(dialog.m_nCategory, c.category) << c.status;
    EXPECT_EQ(dialog.m_bBold, c.bold) << c.status;
  }
  // Encoding each output 0 to 3 with OutputBits and decoding it gives the same index back.
  for (int output = 0; output < 4; ++output) {
    Dialog().SetStatus(CTreeEditDlg::OutputBits(output));
    EXPECT_EQ(m_dialog->m_nOutput, output);
  }
}

TEST_F(TreeEditDlgTest, CategoryListOffersNoneThenTheDocumentsCategories) {
  CTreeEditDlg& dialog = Dialog();
  // The first test shows SetStatus turns this category of 255 into 0, so the combo should land on
  // its first entry.
  dialog.SetStatus(255u << 16);
  // Fills the controls from the fields set so far.
  dialog.InitDialog();
  wxChoice* combo = Choice(CTreeEditDlg::IDC_CATEGORY);
  // One "none" entry followed by the document's two categories, in the order they were added.
  ASSERT_EQ(combo->GetCount(), 3u);
  EXPECT_EQ(WxToCP932(combo->GetString(0)), "未設定");
  EXPECT_EQ(WxToCP932(combo->GetString(2)), "私用");
  EXPECT_EQ(WxToCP932(combo->GetStringSelection()), "未設定");
}

// A title or link character without a Shift JIS form is named to the user once, while the dialog
// is still open; the dialog then stays open with "?" in its place, and the next OK commits it.
TEST_F(TreeEditDlgTest, CharactersThatCannotBeKeptAreToldOnceAndTheDialogStaysOpen) {
  CTreeEditDlg& dialog = Dialog();
  bool toldWhileOpen = false;
  bool openAfterNotice = false;
  wxString titleAfterNotice;
  wxString linkAfterNotice;
  ScopedMessageBoxHook boxes([&](const MessageBoxCall&) {
    // The hook runs while the box is up; IsModal still being true shows the notice came during OK,
    // before the dialog ended.
    toldWhileOpen = m_dialog->IsModal();
    return IDOK;
  });
  WhenShown act([&](wxDialog* shown) {
    // Both code points lie outside the Basic Multilingual Plane, which Shift JIS cannot encode;
    // ChangeValue sends no text event.
    Edit(CTreeEditDlg::IDC_TITLE)->ChangeValue(wxString(L"\U00020BB7\u91CE\u5BB6"));
    Edit(CTreeEditDlg::IDC_LINK)->ChangeValue(wxString(L"\U0001F600.txt"));
    ::Click(shown, wxID_OK);
    // The first OK did not close the dialog.
    openAfterNotice = shown->IsModal();
    // The fields already show "?" in place of each character that could not be kept.
    titleAfterNotice = Edit(CTreeEditDlg::IDC_TITLE)->GetValue();
    linkAfterNotice = Edit(CTreeEditDlg::IDC_LINK)->GetValue();
    ::Click(shown, wxID_OK);
  });
  ASSERT_EQ(dialog.ShowModal(), wxID_OK);
  // One box for both fields, naming each code point (checked below).
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_TRUE(toldWhileOpen);
  EXPECT_TRUE(openAfterNotice);
  EXPECT_EQ(titleAfterNotice, wxString(L"?\u91CE\u5BB6"));
  EXPECT_EQ(linkAfterNotice, wxString(L"?.txt"));
  EXPECT_NE(boxes.Calls()[0].textUTF8.find("(U+20BB7)"), std::string::npos);
  EXPECT_NE(boxes.Calls()[0].textUTF8.find("(U+1F600)"), std::string::npos);
  // The second OK commits the "?" forms unchanged.
  EXPECT_EQ(dialog.m_strTitle, "?野家");
  EXPECT_EQ(dialog.m_strLink, "?.txt");
}

TEST_F(TreeEditDlgTest, OkRefusesAnEmptyTitleThenReturnsTheStatusWordAndStoresTheChoices) {
  // The add-position setting of 0 is what the combo shows when the dialog opens.
  Setting("System", "TreeAddPos", "0");
  CTreeEditDlg& dialog = Dialog();
  // Both dates appear in the info label, one per line.
  dialog.m_strCreate = "2024/01/02 03:04";
  dialog.m_strUpdate = "2024/05/06 07:08";
  ScopedMessageBoxHook boxes(IDOK);
  bool stayedOpen = false;
  WhenShown act([&](wxDialog* shown) {
    EXPECT_EQ(WxToCP932(shown->FindWindow(CTreeEditDlg::IDC_INFO)->GetLabel()),
              "作成日：2024/01/02 03:04\n更新日：2024/05/06 07:08");
    EXPECT_EQ(Choice(CTreeEditDlg::IDC_ADDPOS)->GetSelection(), 0);
    ::Click(shown, wxID_OK);
    // The first OK, with an empty title, is refused with one box and the dialog stays open.
    stayedOpen = shown->IsModal();
    // Leading spaces are trimmed on commit (see the title check below).
    Edit(CTreeEditDlg::IDC_TITLE)->ChangeValue(CP932ToWx("  見出し"));
    Choice(CTreeEditDlg::IDC_OUTPUT)->SetSelection(3);
    Choice(CTreeEditDlg::IDC_CATEGORY)->SetSelection(2);
    dynamic_cast<wxCheckBox*>(shown->FindWindow(CTreeEditDlg::IDC_BOLD))->SetValue(true);
    dynamic_cast<wxCheckBox*>(shown->FindWindow(CTreeEditDlg::IDC_RENZOKU))->SetValue(true);
    Choice(CTreeEditDlg::IDC_ADDPOS)->SetSelection(1);
    ::Click(shown, wxID_OK);
  });
  ASSERT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "タイトルが入力されていません");
  EXPECT_EQ(dialog.m_strTitle, "見出し");
  // Traced from the choices: output 3 gives 28 (as in the status table), category 2 sits at bit 16
  // and up, and the bold box adds 32.
  EXPECT_EQ(dialog.m_nStatus, 28u | (2u << 16) | 32u);
  // m_nInitOutput keeps the output the dialog opened with; m_nOutput holds the new choice.
  EXPECT_EQ(dialog.m_nInitOutput, 0);
  EXPECT_EQ(dialog.m_nOutput, 3);
  // Both settings are written back when OK succeeds.
  EXPECT_EQ(AfxGetProfileInt("System", "RenzokuInput", -1), 1);
  EXPECT_EQ(AfxGetProfileInt("System", "TreeAddPos", -1), 1);

  // A cancel ends continuous input, whatever the box says.
  Setting("System", "RenzokuInput", "1");
  // This destroys the earlier dialog; from here on only `again` is valid.
  CTreeEditDlg& again = Dialog();
  WhenShown cancel([](wxDialog* shown) {
    dynamic_cast<wxCheckBox*>(shown->FindWindow(CTreeEditDlg::IDC_RENZOKU))->SetValue(true);
    ::Click(shown, wxID_CANCEL);
  });
  EXPECT_EQ(again.ShowModal(), wxID_CANCEL);
  // The continuous-input setting is cleared on cancel even though its box was checked.
  EXPECT_EQ(AfxGetProfileInt("System", "RenzokuInput", -1), 0);
}

TEST_F(TreeEditDlgTest, AddingAChildHidesTheAddPositionAndShortensTheDialog) {
  CTreeEditDlg& full = Dialog("ツリーの編集");
  full.InitDialog();
  // The size is copied now because the next Dialog() call destroys this dialog.
  const wxSize fullSize = full.GetSize();
  EXPECT_TRUE(full.FindWindow(CTreeEditDlg::IDC_ADDPOS)->IsShown());
  // The child caption is what puts the dialog in child mode.
  CTreeEditDlg& child = Dialog(CTreeEditDlg::kChildCaption);
  child.InitDialog();
  EXPECT_EQ(WxToCP932(child.GetTitle()), CTreeEditDlg::kChildCaption);
  EXPECT_FALSE(child.FindWindow(CTreeEditDlg::IDC_ADDPOS)->IsShown());
  EXPECT_FALSE(child.FindWindow(CTreeEditDlg::IDC_ADDPOS_LABEL)->IsShown());
  // Hiding the add-position row takes height but leaves the width as it is.
  EXPECT_LT(child.GetSize().GetHeight(), fullSize.GetHeight());
  EXPECT_EQ(child.GetSize().GetWidth(), fullSize.GetWidth());
}

// The dialog is laid out from its contents: every button is as wide as the toolkit needs for its
// label and lies inside the window that holds it.
TEST_F(TreeEditDlgTest, EveryButtonShowsItsWholeLabelInsideItsGroup) {
  CTreeEditDlg& dialog = Dialog();
  dialog.InitDialog();
  std::vector<wxButton*> buttons;
  // Walks nested windows recursively so buttons inside group boxes are found too.
  std::function<void(wxWindow*)> collect = [&](wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
      if (auto* button = dynamic_cast<wxButton*>(child)) buttons.push_back(button);
      collect(child);
    }
  };
  collect(&dialog);
  // The count is only a lower bound; the exact set of buttons is not fixed here.
  ASSERT_GE(buttons.size(), 6u);
  for (wxButton* button : buttons) {
    // A throwaway button with the same parent and label gives the width the toolkit wants for that
    // label.
    wxButton probe(button->GetParent(), wxID_ANY, button->GetLabel());
    EXPECT_GE(button->GetSize().x, probe.GetBestSize().x) << button->GetLabel();
    probe.Hide();
    // A rectangle at the origin with the parent's client size, matching the parent-relative
    // coordinates of GetRect.
    const wxRect inside(button->GetParent()->GetClientSize());
    EXPECT_TRUE(inside.Contains(button->GetRect())) << button->GetLabel();
    // Keeps at least a 2-pixel margin on the right.
    EXPECT_LE(button->GetRect().GetRight(), inside.GetRight() - 2) << button->GetLabel();
  }
}

TEST_F(TreeEditDlgTest, LinkButtonsFollowTheLink) {
  Dialog().InitDialog();
  struct Case {
    const char* link;
    bool open, remove, release, tree;
  };
  // Delete needs a plain file link, so it is off for tree links and addresses. Tree link needs a
  // .kvn target, matched case-insensitively, or no link at all.
  const Case cases[] = {
      {"", false, false, false, true},
      {"file:///.//A/B", true, false, true, true},
      {"notes.txt", true, true, true, false},
      {"http://example.com/a.kvn", true, false, true, true},
      {"http://example.com/a", true, false, true, false},
      {"sub/Other.KVN", true, true, true, true},
      {"sub/other.kvn/A", true, true, true, true},
  };
  for (const Case& c : cases) {
    SetLink(c.link);
    EXPECT_EQ(m_dialog->FindWindow(CTreeEditDlg::IDC_OPEN)->IsEnabled(), c.open) << c.link;
    EXPECT_TRUE(m_dialog->FindWindow(CTreeEditDlg::IDC_CREATE)->IsEnabled()) << c.link;
    EXPECT_EQ(m_dialog->FindWindow(CTreeEditDlg::IDC_DELETE)->IsEnabled(), c.remove) << c.link;
    EXPECT_EQ(m_dialog->FindWindow(CTreeEditDlg::IDC_RELEASE)->IsEnabled(), c.release) << c.link;
    EXPECT_TRUE(m_dialog->FindWindow(CTreeEditDlg::IDC_BROWSE)->IsEnabled()) << c.link;
    EXPECT_EQ(m_dialog->FindWindow(CTreeEditDlg::IDC_TREELINK)->IsEnabled(), c.tree) << c.link;
  }
  ::Click(m_dialog.get(), CTreeEditDlg::IDC_RELEASE);
  EXPECT_TRUE(m_dialog->m_strLink.IsEmpty());
  EXPECT_FALSE(m_dialog->FindWindow(CTreeEditDlg::IDC_OPEN)->IsEnabled());
}

// The links' one rule: a relative path lies in the document's folder, ':' included in a name;
// one that names no file from here is "" after the message that says why.
TEST_F(TreeEditDlgTest, FullPathOfALink) {
  CTreeEditDlg& dialog = Dialog();
  // Relative links resolve against the test folder with a trailing slash.
  const CString folder = CString(Dir().c_str()) + "/";
  // Meant to climb above the root from the test folder, so it names no file.
  const CString above = "../../../../../../../../../../../../../../../../x.txt";
  const std::pair<const char*, CString> cases[] = {
      {"sub\\x.txt", folder + "sub/x.txt"},
      {"/abs/x.txt", "/abs/x.txt"},
      {"file:///.//A", dialog.m_strDocPath},
      {"file:///other.kvn/A", folder + "other.kvn"},
      {"file:///./x.txt", folder + "x.txt"},
      {"file:///a:b.kvn/A", folder + "a:b.kvn"},
      {"meeting 10:30.txt", folder + "meeting 10:30.txt"},
      {"http://example.com/x", "http://example.com/x"},
  };
  for (const auto& [link, full] : cases) {
    dialog.m_strLink = link;
    EXPECT_EQ(dialog.GetLinkFullPath(), full) << link;
  }
  const struct {
    const char* docPath;
    CString link;
    // The box text expected for each unplaceable link.
    const char* message;
  } nowhere[] = {
      {"saved", above, "相対パスが誤っています"},
      {"saved", "file:///" + above.Left(above.GetLength() - 4) + ".kvn/A", "相対パスが誤っています"},
      {"", "x.txt", "リンクが相対パスです。ファイルを保存してください"},
      {"", "file:///./x.txt", "リンクが相対パスです。ファイルを保存してください"},
      {"", "file:///a:b.kvn/A", "リンクが相対パスです。ファイルを保存してください"},
  };
  for (const auto& c : nowhere) {
    ScopedMessageBoxHook boxes(IDOK);
    // Once emptied, the path stays empty for the later cases, which is why the saved cases come
    // first.
    if (*c.docPath == '\0') dialog.m_strDocPath.Empty();
    dialog.m_strLink = c.link;
    // Each failure gives an empty path and exactly one box.
    EXPECT_EQ(dialog.GetLinkFullPath(), "") << c.link;
    ASSERT_EQ(boxes.Calls().size(), 1u) << c.link;
    EXPECT_EQ(boxes.Calls()[0].text, c.message) << c.link;
  }
}

// A chosen file is linked relative to a saved document, whatever its first byte (there are no
// drives here); an unsaved document, or the absolute-path setting, keeps the whole path.
TEST_F(TreeEditDlgTest, BrowseLinksTheChosenFileRelativeToASavedDocument) {
  const std::string chosen = Dir() + "/sub/pic.png";
  std::filesystem::create_directories(Dir() + "/sub");
  // The chosen file exists on disk before the chooser is answered.
  kesta_test::WriteBytes(chosen, "x");
  const struct {
    bool saved;
    const char* absolute;
    std::string link;
  } cases[] = {
      {true, "0", "sub/pic.png"},
      {true, "1", chosen},
      {false, "0", chosen},
  };
  for (const auto& c : cases) {
    Setting("System", "AbsolutePath", c.absolute);
    ChoosingTreeEditDlg& dialog = Dialog();
    // An empty document path stands for an unsaved document.
    if (!c.saved) dialog.m_strDocPath.Empty();
    dialog.InitDialog();
    // Set after InitDialog, just before Browse reads it.
    dialog.m_strChosen = chosen.c_str();
    ::Click(&dialog, CTreeEditDlg::IDC_BROWSE);
    // Saved with AbsolutePath 0 gives "sub/pic.png"; AbsolutePath 1 or an unsaved document keeps
    // the whole path.
    EXPECT_EQ(WxToCP932(Edit(CTreeEditDlg::IDC_LINK)->GetValue()), c.link.c_str()) << c.saved << c.absolute;
    // With no link yet the chooser starts beside a saved document.
    EXPECT_EQ(dialog.m_strStartFolder, c.saved ? CString((Dir() + "/").c_str()) : CString()) << c.saved << c.absolute;
  }
}

// A linked file that no program takes says so, once the opener has given up: the window goes on
// meanwhile, and the path reaches the opener as one argument.
TEST_F(TreeEditDlgTest, OpenSaysSoWhenNoProgramTakesTheFile) {
  const std::string opener = Dir() + "/opener";
  const std::string args = Dir() + "/args";
  // The script writes its argument count, then each argument followed by '|', and exits with 3 so
  // the open counts as failed.
  kesta_test::WriteBytes(opener, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + args + "'\nexit 3\n");
  chmod(opener.c_str(), 0755);
  // Spaces, quotes and a dash inside the name check that the path travels as one intact argument.
  const std::string file = Dir() + "/a 'note' -x.txt";
  kesta_test::WriteBytes(file, "x");
  CTreeEditDlg& dialog = Dialog();
  dialog.InitDialog();
  SetLink("a 'note' -x.txt");
  ScopedShellOpener fails(opener.c_str());
  ScopedMessageBoxHook boxes(IDOK);
  ::Click(&dialog, CTreeEditDlg::IDC_OPEN);
  // No box yet: the click returns before the opener finishes.
  EXPECT_TRUE(boxes.Calls().empty());
  // Pumps events until the failure box arrives.
  ASSERT_TRUE(kesta_test::RunUntil([&] { return !boxes.Calls().empty(); }));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "実行に失敗しました");
  // "1|" followed by the full path shows exactly one argument.
  EXPECT_EQ(kesta_test::ReadBytes(args), "1|" + file + "|");
}

// With a link set, the chooser starts in the folder of the file it names; an address, a tree link
// or a file in a folder that is gone names no folder to start in: the document's own is taken.
TEST_F(TreeEditDlgTest, BrowseStartsInAFolderThatIsThere) {
  // Only "sub" is created; "gone" is left missing on purpose.
  std::filesystem::create_directories(Dir() + "/sub");
  const std::string docFolder = Dir() + "/";
  const struct {
    const char* link;
    std::string folder;
  } cases[] = {
      {"sub/pic.png", Dir() + "/sub/"},
      {"gone/pic.png", docFolder},
      {"https://example.com/pages/a.html", docFolder},
      {"file:///./top/child", docFolder},
      {"file:///sub/other.kvn/top", docFolder},
  };
  // One hook covers every case; none of them may raise a box.
  ScopedMessageBoxHook boxes(IDOK);
  for (const auto& c : cases) {
    ChoosingTreeEditDlg& dialog = Dialog();
    dialog.InitDialog();
    SetLink(c.link);
    // The chooser's answer does not matter here; only the recorded start folder is checked.
    dialog.m_strChosen = (Dir() + "/sub/pic.png").c_str();
    ::Click(&dialog, CTreeEditDlg::IDC_BROWSE);
    EXPECT_EQ(dialog.m_strStartFolder, CString(c.folder.c_str())) << c.link;
  }
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(TreeEditDlgTest, NewLinkFilesHoldExactlyTheirBytesAndAnExistingFileIsKept) {
  CTreeEditDlg& dialog = Dialog();
  dialog.m_strTitle = "題名";
  dialog.m_strText = "本文\r\n二行目";
  ScopedMessageBoxHook boxes(IDOK);
  const std::string kvn = Dir() + "/x.kvn";
  ASSERT_TRUE(dialog.WriteNewLinkFile(kvn.c_str(), TRUE, TRUE));
  // A .kvn link file starts with the title's Shift JIS bytes followed by the fixed bytes shown.
  EXPECT_EQ(kesta_test::ReadBytes(kvn), std::string(CString("題名").str()) + "\x05" "0\x06" "1\r\n");
  const std::string text = Dir() + "/x.txt";
  ASSERT_TRUE(dialog.WriteNewLinkFile(text.c_str(), FALSE, TRUE));
  // A text link file holds the body with a final CRLF added.
  EXPECT_EQ(kesta_test::ReadBytes(text), std::string(CString("本文\r\n二行目\r\n").str()));
  EXPECT_TRUE(boxes.Calls().empty());

  // An existing file brings a box but still returns TRUE, and its bytes stay as they were.
  EXPECT_TRUE(dialog.WriteNewLinkFile(text.c_str(), TRUE, FALSE));
  EXPECT_EQ(boxes.Calls().back().text, "既にファイルは存在します");
  EXPECT_EQ(kesta_test::ReadBytes(text), std::string(CString("本文\r\n二行目\r\n").str()));
  // A missing folder fails with a box and FALSE.
  EXPECT_FALSE(dialog.WriteNewLinkFile((Dir() + "/missing/y.txt").c_str(), TRUE, FALSE));
  EXPECT_EQ(boxes.Calls().back().text, "ファイルを作成できません");
}

TEST_F(TreeEditDlgTest, CreateMakesTheFileAndLinksItAbsolutely) {
  // With LinkNewAbsolute 0 the name offered to the user is relative to the document.
  Setting("System", "LinkNewAbsolute", "0");
  CTreeEditDlg& dialog = Dialog();
  dialog.InitDialog();
  Edit(CTreeEditDlg::IDC_TITLE)->ChangeValue("Memo");
  std::vector<CString> offered;
  // Records each name the new-file dialog offers and accepts it.
  ModalAnswers user([&](wxDialog* shown) {
    auto* ask = dynamic_cast<CNewLinkFileDlg*>(shown);
    offered.push_back(ask->m_strFileName);
    return static_cast<int>(wxID_OK);
  });
  ScopedShellOpener noOpener("");
  ScopedMessageBoxHook boxes(IDOK);
  ::Click(&dialog, CTreeEditDlg::IDC_CREATE);
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0], "Memo.kvn");  // relative to the document, as LinkNewAbsolute 0 asks
  const std::string created = Dir() + "/Memo.kvn";
  EXPECT_TRUE(Exists(created));
  // The link field takes the created file's full path.
  EXPECT_EQ(WxToCP932(Edit(CTreeEditDlg::IDC_LINK)->GetValue()), created.c_str());
  // Delete turns on because the link now names a plain file.
  EXPECT_TRUE(dialog.FindWindow(CTreeEditDlg::IDC_DELETE)->IsEnabled());
}

// A new link file is made only where its link leads: a name that the document cannot place (it is
// unsaved, or the name climbs above the top folder) makes nothing, anywhere, and leaves the link.
TEST_F(TreeEditDlgTest, CreateMakesNothingForANameTheDocumentCannotPlace) {
  // The process id keeps the name unique, so ExpectMadeNowhere cannot mistake another run's file
  // for one made here.
  const std::string name = "made-" + std::to_string(getpid()) + ".txt";
  for (const UnplaceableLinkName& c : UnplaceableLinkNames(name)) {
    SCOPED_TRACE(c.fileName);
    CTreeEditDlg& dialog = Dialog();
    if (!c.saved) dialog.m_strDocPath.Empty();
    dialog.InitDialog();
    Edit(CTreeEditDlg::IDC_TITLE)->ChangeValue("Memo");
    ModalAnswers user([&c](wxDialog* shown) {
      dynamic_cast<CNewLinkFileDlg&>(*shown).m_strFileName = c.fileName.c_str();
      return static_cast<int>(wxID_OK);
    });
    ScopedShellOpener noOpener("");
    ScopedMessageBoxHook boxes(IDOK);
    ::Click(&dialog, CTreeEditDlg::IDC_CREATE);
    // Nothing with that name may exist anywhere the helper looks.
    ExpectMadeNowhere(name, Dir());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, c.message);
    // The link field stays empty after the refusal.
    EXPECT_TRUE(WxToCP932(Edit(CTreeEditDlg::IDC_LINK)->GetValue()).IsEmpty());
  }
}

TEST_F(TreeEditDlgTest, DeleteMovesTheLinkedFileAwayOnlyWhenConfirmed) {
  CTreeEditDlg& dialog = Dialog();
  dialog.InitDialog();
  const std::string file = Dir() + "/gone.txt";
  kesta_test::WriteBytes(file, "x");
  SetLink("gone.txt");
  {
    // Answering No: one confirmation naming the full path, then the file and the link are left
    // alone.
    ScopedMessageBoxHook no(IDNO);
    ::Click(&dialog, CTreeEditDlg::IDC_DELETE);
    ASSERT_EQ(no.Calls().size(), 1u);
    EXPECT_EQ(no.Calls()[0].text, CString("ファイル ") + file.c_str() + "を削除しますか？");
  }
  EXPECT_TRUE(Exists(file));
  EXPECT_EQ(dialog.m_strLink, "gone.txt");
  // Answering Yes removes the file and clears the link.
  ScopedMessageBoxHook yes(IDYES);
  ::Click(&dialog, CTreeEditDlg::IDC_DELETE);
  EXPECT_FALSE(Exists(file));
  EXPECT_TRUE(dialog.m_strLink.IsEmpty());
}

TEST_F(TreeEditDlgTest, TreeLinkPointsIntoThisOutlineOrAnotherWithoutLockingIt) {
  CTreeEditDlg& dialog = Dialog();
  dialog.InitDialog();
  int start = -1;
  // Records where the picker starts, then picks index 2, which is B under A in this outline.
  ModalAnswers user([&](wxDialog* shown) {
    auto* picker = dynamic_cast<CTreeRefDlg*>(shown);
    start = picker->m_nIndex;
    picker->m_nIndex = 2;
    return static_cast<int>(wxID_OK);
  });
  ::Click(&dialog, CTreeEditDlg::IDC_TREELINK);
  // With no link yet, the picker starts at the document's current item.
  EXPECT_EQ(start, m_doc->GetCurrentTree());
  // The link spells B's path by titles below the root.
  EXPECT_EQ(dialog.m_strLink, "file:///.//A/B");
  ::Click(&dialog, CTreeEditDlg::IDC_TREELINK);
  // The second time the picker starts at the item the link names.
  EXPECT_EQ(start, 2);

  // SharedFile is set here so that reading the other outline is expected to leave no lock file.
  Setting("System", "SharedFile", "1");
  WriteOutline("other.kvn", {"Other", "Other/X", "Other/Y"});
  SetLink("other.kvn");
  ::Click(&dialog, CTreeEditDlg::IDC_TREELINK);
  // In another outline the picker starts at its first item; index 2 there is Y.
  EXPECT_EQ(start, 0);
  EXPECT_EQ(dialog.m_strLink, "file:///other.kvn//Y");
  EXPECT_FALSE(Exists(Dir() + "/other.kvn.lock"));

  // A file that cannot be read leaves the link as it was.
  SetLink("missing.kvn");
  // The unreadable file brings one box and leaves the link as typed.
  ScopedMessageBoxHook boxes(IDOK);
  ::Click(&dialog, CTreeEditDlg::IDC_TREELINK);
  EXPECT_EQ(dialog.m_strLink, "missing.kvn");
}

// The dialog takes its size from what it is given (adding a child hides a row) before it is shown,
// so it comes up in the middle of its window at the size it keeps.
TEST_F(TreeEditDlgTest, ComesUpInTheMiddleOfItsWindowAtItsOwnSize) {
  // The child caption gives the shorter dialog, so the size checked is the reduced one.
  CTreeEditDlg& dialog = Dialog(CTreeEditDlg::kChildCaption);
  GdkRectangle over{}, shown{};
  wxSize size;
  WhenShown measure([&](wxDialog* up) {
    over = Extents(m_frame);
    shown = Extents(up);
    size = up->GetSize();
    ::Click(up, wxID_CANCEL);
  });
  dialog.ShowModal();
  // The dialog's centre lies within 2 pixels of the frame's centre on both axes.
  EXPECT_NEAR(shown.x + size.GetWidth() / 2, over.x + over.width / 2, 2);
  EXPECT_NEAR(shown.y + size.GetHeight() / 2, over.y + over.height / 2, 2);
}

TEST_F(TreeEditDlgTest, BesideTheRowNearTheScreensFootItOpensAboveTheRow) {
  // TreeEditPos 1 places the dialog beside the current row instead of centring it.
  Setting("View", "TreeEditPos", "1");
  CTreeEditDlg& dialog = Dialog();
  COwnerListBox* list = ListOf(m_doc);
  const wxRect work = wxDisplay(0u).GetClientArea();
  // Only the frame's top third stays above the bottom of the work area, so the current row is near
  // the screen's foot.
  m_frame->Move(0, work.GetBottom() - m_frame->GetSize().GetHeight() / 3);
  RECT row{};
  ASSERT_TRUE(list->GetItemRect(list->GetCurSel(), &row));
  const wxPoint rowTop = list->ClientToScreen(wxPoint(row.left, row.top));
  dialog.InitDialog();
  // With no room below, the dialog's bottom edge meets the row's top.
  EXPECT_EQ(dialog.GetPosition().y, rowTop.y - dialog.GetSize().GetHeight());
  // Its left edge lines up with the row's right edge.
  EXPECT_EQ(dialog.GetPosition().x, list->ClientToScreen(wxPoint(row.right, 0)).x);
}

TEST_F(TreeEditDlgTest, DatePutsThePickedDateIntoTheTitleAtTheCaret) {
  const CTime picked(2024, 7, 5, 0, 0, 0);
  // A picker that always returns the fixed date and never cancels.
  struct DatePicker : IDatePicker {
    explicit DatePicker(const CTime& date) : picked(date) {}
    BOOL PickDate(wxWindow*, CTime& date) override {
      date = picked;
      return TRUE;
    }
    CTime picked;
  } picker(picked);
  {
    // The picker is installed only inside this block; below it the Date button is off.
    Seam<IDatePicker>::Scope installed(&picker);
    CTreeEditDlg& dialog = Dialog();
    dialog.m_strTitle = "会議";
    dialog.InitDialog();
    EXPECT_TRUE(dialog.FindWindow(CTreeEditDlg::IDC_DATE)->IsEnabled());
    // With the caret at 0, the date goes in front of the existing title.
    Edit(CTreeEditDlg::IDC_TITLE)->SetSelection(0, 0);
    ::Click(&dialog, CTreeEditDlg::IDC_DATE);
    EXPECT_EQ(WxToCP932(Edit(CTreeEditDlg::IDC_TITLE)->GetValue()), FormatDate(ApplicationSettings(), picked) + "会議");
  }
  EXPECT_FALSE(Dialog().FindWindow(CTreeEditDlg::IDC_DATE)->IsEnabled());
}

TEST_F(TreeEditDlgTest, NewLinkFileDialogKeepsItsTwoChoices) {
  // The stored settings, Title 0 and Body 1, are what the two boxes show when the dialog opens.
  Setting("NewLinkFile", "Title", "0");
  Setting("NewLinkFile", "Body", "1");
  CNewLinkFileDlg ask(m_frame);
  ask.m_strFileName = "a.txt";
  bool title = true, body = false;
  WhenShown act([&](wxDialog* shown) {
    title = dynamic_cast<wxCheckBox*>(shown->FindWindow(CNewLinkFileDlg::IDC_TITLE))->GetValue();
    body = dynamic_cast<wxCheckBox*>(shown->FindWindow(CNewLinkFileDlg::IDC_BODY))->GetValue();
    // Checking Title and changing the name before OK; both settings are written back on OK.
    dynamic_cast<wxCheckBox*>(shown->FindWindow(CNewLinkFileDlg::IDC_TITLE))->SetValue(true);
    dynamic_cast<wxTextCtrl*>(shown->FindWindow(CNewLinkFileDlg::IDC_FILENAME))->ChangeValue("b.txt");
    ::Click(shown, wxID_OK);
  });
  ASSERT_EQ(ask.ShowModal(), wxID_OK);
  EXPECT_FALSE(title);
  EXPECT_TRUE(body);
  EXPECT_EQ(ask.m_strFileName, "b.txt");
  EXPECT_TRUE(ask.m_bTitle);
  EXPECT_EQ(AfxGetProfileInt("NewLinkFile", "Title", -1), 1);
  EXPECT_EQ(AfxGetProfileInt("NewLinkFile", "Body", -1), 1);
}

}  // namespace
}  // namespace treepane_test

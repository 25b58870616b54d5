/*
 * Tests the file dialog layer in three parts. Windows filter strings are turned into wx wildcards
 * that match names in either case, checked both as text and through GTK's own filter objects.
 * CFileDialogEx runs its modal flow with the chooser replaced by scripted answers, covering
 * cancel, refusal through OnFileNameOK, the default extension and the overwrite question. An
 * exception thrown by the rename callback, when GTK reports a new file type, must reach the main
 * loop's handler. GUI tests skip without a display, and GTK-bound ones skip when the GTK symbols
 * cannot be found at run time.
 */
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <dlfcn.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/desktop/MainLoopExceptions.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/FileDialogFilter.h"
#include "platform/desktop/MessageBox.h"
#include "tests/common/TestSupport.h"
#include "widgets/CFileDialogEx.h"

namespace {

// Each pattern that holds letters gains a twin with every letter bracketed in both cases, e.g.
// "*.KVN" becomes "*.KVN;*.[kK][vV][nN]". "*.*" becomes "*", literal brackets are escaped as "[[]"
// and "[]]", and the closing "||" yields no empty filter.
TEST(FileDialogFilter, WindowsFiltersBecomeWxFiltersThatIgnoreCase) {
  struct Case {
    const char* windows;
    const char* wx;
  } cases[] = {
      {"(*.KVN)|*.KVN|", "(*.KVN)|*.KVN;*.[kK][vV][nN]"},
      {"Kestavon (*.kvn)|*.kvn|すべて (*.*)|*.*||",
       "Kestavon (*.kvn)|*.kvn;*.[kK][vV][nN]|すべて (*.*)|*"},
      {"Text|*.txt; *.log|", "Text|*.txt;*.[tT][xX][tT];*.log;*.[lL][oO][gG]"},
      {"Any|*|Numbered|*.1?|", "Any|*|Numbered|*.1?"},
      {"Odd|a[1].htm|", "Odd|a[1].htm;[aA][[]1[]].[hH][tT][mM]"},
      {"ポ|ポ*.csv|", "ポ|ポ*.csv;ポ*.[cC][sS][vV]"},  // ポ ends in the byte of "|"
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FileFilterToWx(c.windows), CString(c.wx)) << c.windows;
  // A double-byte character whose second byte is a letter is left whole.
  EXPECT_EQ(CaseInsensitivePattern("ア*.b"), CString("ア*.[bB]"));
}

// The patterns are matched by GTK itself, through the chooser's own filter object.
class GtkFilter {
 public:
  // The GTK functions are looked up by name at run time, so the test builds without linking GTK;
  // any symbol not found stays null and makes Available false.
  GtkFilter() {
    m_new = reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "gtk_file_filter_new"));
    m_add = reinterpret_cast<void (*)(void*, const char*)>(dlsym(RTLD_DEFAULT, "gtk_file_filter_add_pattern"));
    m_filter = reinterpret_cast<int (*)(void*, const Info*)>(dlsym(RTLD_DEFAULT, "gtk_file_filter_filter"));
    m_sink = reinterpret_cast<void* (*)(void*)>(dlsym(RTLD_DEFAULT, "g_object_ref_sink"));
    m_unref = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_object_unref"));
  }
  bool Available() const { return m_new && m_add && m_filter && m_sink && m_unref; }
  // Does the wx pattern list (";"-separated) of one filter show the file name?
  bool Shows(const wxString& patterns, const char* name) {
    // The new filter starts with a floating reference; sinking it gives this code a real
    // reference, which m_unref then releases after the single check.
    void* filter = m_sink(m_new());
    for (const wxString& pattern : wxSplit(patterns, ';')) m_add(filter, pattern.utf8_str());
    // Only the display name is filled in, and the contains flag says so, so the filter judges the
    // bare name alone.
    const Info info{4 /* GTK_FILE_FILTER_DISPLAY_NAME */, nullptr, nullptr, name, nullptr};
    const bool shown = m_filter(filter, &info) != 0;
    m_unref(filter);
    return shown;
  }

 private:
  // Passed to GTK by pointer, so the fields must keep the order of GTK's own filter-info struct.
  struct Info {
    int contains;
    const char* filename;
    const char* uri;
    const char* display_name;
    const char* mime_type;
  };
  void* (*m_new)() = nullptr;
  void (*m_add)(void*, const char*) = nullptr;
  int (*m_filter)(void*, const Info*) = nullptr;
  void* (*m_sink)(void*) = nullptr;
  void (*m_unref)(void*) = nullptr;
};

TEST(FileDialogFilter, TheChooserListsNamesInEitherCase) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "no display";
  GtkFilter gtk;
  if (!gtk.Available()) GTEST_SKIP() << "not the GTK port";
  // The converted filter is read back from CP932 and split on "|" into name, patterns, name,
  // patterns; parts[1] is the KVN list and parts[3] is the list for all files.
  const wxArrayString parts = wxSplit(CP932ToWx(FileFilterToWx("(*.KVN)|*.KVN|All|*.*||").GetString()), '|');
  ASSERT_EQ(parts.size(), 4u);
  for (const char* name : {"a.kvn", "A.KVN", "b.Kvn"}) EXPECT_TRUE(gtk.Shows(parts[1], name)) << name;
  // A pattern must cover the whole name, so "a.kvn.txt" is not shown although it contains ".kvn".
  for (const char* name : {"a.kvn.txt", "kvn", "a.kv"}) EXPECT_FALSE(gtk.Shows(parts[1], name)) << name;
  EXPECT_TRUE(gtk.Shows(parts[3], "README"));
}

// A dialog whose chooser is answered by the test in place of the user: the n-th showing picks the
// n-th path of the list, and an empty path (or the end of the list) cancels.
class AnsweredDialog : public CFileDialogEx {
 public:
  AnsweredDialog(std::vector<std::string> answers, BOOL open, const char* defExt, const char* fileName, DWORD flags,
                 const char* filter, wxWindow* parent)
      : CFileDialogEx(open, defExt, fileName, flags, filter, parent), m_answers(std::move(answers)) {}
  size_t m_shown = 0;
  std::vector<wxString> m_names;  // the name each showing started with
  wxString m_wildcard;
  int m_startFilter = -1;

 protected:
  // Records what the dialog was prepared with, then answers with the m_shown-th scripted path.
  int ShowChooser(wxFileDialog& dialog, std::vector<CString>& paths, int& filterIndex) override {
    m_names.push_back(dialog.GetFilename());
    m_wildcard = dialog.GetWildcard();
    m_startFilter = dialog.GetFilterIndex();
    const std::string chosen = m_shown < m_answers.size() ? m_answers[m_shown] : std::string();
    ++m_shown;
    if (chosen.empty()) return wxID_CANCEL;
    paths.emplace_back(chosen.c_str());
    // The chooser's index is zero-based: 1 selects the second filter, which the dialog reports
    // back as nFilterIndex 2.
    filterIndex = 1;
    return wxID_OK;
  }

 private:
  std::vector<std::string> m_answers;
};

class RefusingDialog : public AnsweredDialog {
 public:
  using AnsweredDialog::AnsweredDialog;
  BOOL OnFileNameOK() override {
    m_seen.emplace_back(GetPathName().GetString());
    // Only the first call returns FALSE, so DoModal shows the chooser once more and accepts the
    // second name.
    return m_seen.size() < 2;  // the first name is refused
  }
  std::vector<std::string> m_seen;
};

class FileDialogTest : public ::testing::Test {
 protected:
  // A skip here leaves m_frame null, which is why TearDown checks it before destroying.
  void SetUp() override {
    if (!kesta_test::HasGui()) GTEST_SKIP() << "no display";
    m_frame = new wxFrame(nullptr, wxID_ANY, "files");
    m_field = new wxTextCtrl(m_frame, wxID_ANY);
    m_frame->Show();
    m_field->SetFocus();
    m_dir = kesta_test::MakeTempDir("filedlg");
  }
  void TearDown() override {
    if (m_frame) m_frame->Destroy();
  }
  wxFrame* m_frame = nullptr;
  wxTextCtrl* m_field = nullptr;
  std::string m_dir;
};

TEST_F(FileDialogTest, CancelReturnsIdCancelAndGivesTheFocusBack) {
  AnsweredDialog dialog({}, TRUE, "kvn", nullptr, OFN_FILEMUSTEXIST, "(*.KVN)|*.KVN|All|*.*||", m_frame);
  dialog.m_ofn.nFilterIndex = 2;
  const wxWindow* focusBefore = wxWindow::FindFocus();
  // With no answers the first showing cancels. The one-based nFilterIndex 2 was shown as
  // zero-based filter 1, and it is not written back on cancel.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.m_shown, 1u);
  EXPECT_EQ(dialog.m_wildcard, "(*.KVN)|*.KVN;*.[kK][vV][nN]|All|*");
  EXPECT_EQ(dialog.m_startFilter, 1);
  EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
  EXPECT_EQ(dialog.GetPathName(), CString(""));
  EXPECT_EQ(wxWindow::FindFocus(), focusBefore);
}

TEST_F(FileDialogTest, DerivedDialogSeesTheChosenNameAndMayRefuseIt) {
  const std::vector<std::string> offered = {m_dir + "/first.kvn", m_dir + "/second.kvn"};
  RefusingDialog dialog(offered, TRUE, "kvn", nullptr, OFN_HIDEREADONLY, "(*.KVN)|*.KVN|All|*.*||", m_frame);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_shown, 2u);
  // The second showing starts from the refused name rather than the empty initial one.
  EXPECT_EQ(dialog.m_names.back(), "first.kvn");  // asked again from the refused name
  EXPECT_EQ(dialog.m_seen, offered);
  EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
  EXPECT_EQ(dialog.GetPathName(), CString(offered[1].c_str()));
  EXPECT_EQ(dialog.GetFileName(), CString("second.kvn"));
  EXPECT_EQ(dialog.GetFileTitle(), CString("second"));
  EXPECT_EQ(dialog.GetFileExt(), CString("kvn"));
  EXPECT_EQ(dialog.GetFolderPath(), CString(m_dir.c_str()));
}

TEST_F(FileDialogTest, SavedNameWithoutExtensionGetsTheDefaultOneAndItsOverwriteQuestion) {
  kesta_test::WriteBytes(m_dir + "/notes.kvn", "old");
  std::vector<std::string> asked;
  ScopedMessageBoxHook no([&](const MessageBoxCall& call) {
    asked.emplace_back(CP932ToUTF8(call.text.GetString()));
    return IDNO;
  });
  // "notes" gets ".kvn" added, and "notes.kvn" exists, so the question is asked and answered IDNO.
  // The chooser is then shown again, finds the answer list used up, and cancels, which gives two
  // showings.
  AnsweredDialog dialog({m_dir + "/notes"}, FALSE, "kvn", "notes", OFN_OVERWRITEPROMPT, "(*.KVN)|*.KVN||", m_frame);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);  // the overwrite was refused, then the chooser cancelled
  EXPECT_EQ(dialog.m_shown, 2u);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("notes.kvn"), std::string::npos);

  // One dialog serves two DoModal calls with its answer list shared between them. "new" gets
  // ".kvn" with no question because no such file exists; "kept.txt" already has an extension and
  // keeps it.
  AnsweredDialog fresh({m_dir + "/new", m_dir + "/kept.txt"}, FALSE, "kvn", nullptr, OFN_OVERWRITEPROMPT,
                       "(*.KVN)|*.KVN||", m_frame);
  EXPECT_EQ(fresh.DoModal(), IDOK);
  EXPECT_EQ(fresh.GetPathName(), CString((m_dir + "/new.kvn").c_str()));
  EXPECT_EQ(fresh.DoModal(), IDOK);
  EXPECT_EQ(fresh.GetPathName(), CString((m_dir + "/kept.txt").c_str()));
}

// The chooser's type list renames the file as GTK tells of a new type: a rename that fails (memory
// that ran out) is told by the main loop's handler, not carried out through GTK's own frames, which
// would end the program.
TEST(FileDialogFilter, ARenameThatFailsOnANewTypeMeetsTheMainLoopsHandler) {
  if (!kesta_test::HasGui()) GTEST_SKIP() << "no display";
  using ListFilters = void* (*)(void*);
  using SetFilter = void (*)(void*, void*);
  using NthData = void* (*)(void*, unsigned);
  using FreeList = void (*)(void*);
  const auto list = reinterpret_cast<ListFilters>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_list_filters"));
  const auto set = reinterpret_cast<SetFilter>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_set_filter"));
  const auto nth = reinterpret_cast<NthData>(dlsym(RTLD_DEFAULT, "g_slist_nth_data"));
  const auto freeList = reinterpret_cast<FreeList>(dlsym(RTLD_DEFAULT, "g_slist_free"));
  if (!list || !set || !nth || !freeList) GTEST_SKIP() << "not the GTK port";
  // Static so that the captureless handler lambda can reach it. Reset here so that a repeated run
  // starts from zero.
  static int told = 0;
  told = 0;
  // The previous handler is kept so that it can be put back once the dialog is gone.
  const MainLoopExceptionHandler before = SetMainLoopExceptionHandler([] {
    ++told;
    return true;
  });
  {
    std::unique_ptr<wxFileDialog> dialog =
        MakeFileDialog(nullptr, "save", "", "a.kvn", "Kestavon|*.kvn|Text|*.txt||", wxFD_SAVE);
    int renames = 0;
    // The rename callback throws on its first call, standing for memory that ran out during a type
    // change.
    FollowFileType(*dialog, [&renames](const CString&, int) -> CString {
      ++renames;
      throw std::bad_alloc();
    });
    // The filter list is freed straight away; g_slist_free releases only the list nodes, so the
    // second filter, "Text", stays owned by the chooser. Setting that filter makes GTK report the
    // type change, which calls the rename callback exactly once.
    void* filters = list(dialog->GetHandle());
    void* text = nth(filters, 1);
    freeList(filters);
    ASSERT_NE(text, nullptr);
    set(dialog->GetHandle(), text);
    EXPECT_EQ(renames, 1);
  }
  SetMainLoopExceptionHandler(before);
  EXPECT_EQ(told, 1);
}

}  // namespace

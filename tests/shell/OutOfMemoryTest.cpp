// Commands that run out of memory midway: each allocation of a command fails in turn until the
// command completes, and after every failure the program goes on with its documents and files whole,
// and the user was told (by the command, or by the main loop the failure reached).

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <wx/app.h>

#include <filesystem>
#include <functional>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "convert/RtfExport.h"
#include "convert/RtfExportCommand.h"
#include "foundation/CTextFile.h"
#include "model/CDirData.h"
#include "model/CTextOutputOptions.h"
#include "model/KvnFile.h"
#include "platform/desktop/CFont.h"
#include "platform/desktop/Shell.h"
#include "shell/TreeExportCommands.h"
#include "tests/app/DocTreeSupport.h"
#include "treeview/CTrView.h"
#include "platform/framework/CMDIChildWnd.h"
#include "platform/framework/CWinApp.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "tests/common/AllocationFailure.h"
#include "tests/common/TestSupport.h"
#include "tests/common/ToolkitKeys.h"
#include "textarea/CIEditView.h"
#include "tests/shell/AppFixture.h"
#include "app/OptionsEdit.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;
using kesta_test::AllocationFailure;

constexpr char kOutOfMemory[] = "メモリが不足しています";

// Every item of the outline: its path of titles and its text.
std::vector<std::string> Items(const ATREE& tree) {
  std::vector<std::string> items;
  for (int i = 0; i < tree.GetDirDataCount(); ++i)
    items.push_back(std::string(tree.GetTitle(i).GetString()) + "|" + std::string(tree.GetText(i)));
  return items;
}

std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
    names.insert(fs::relative(entry.path(), dir).string());
  return names;
}

// The document as the user sees it: its items, its modified mark and title, and its undo steps.
struct DocumentState {
  explicit DocumentState(CKestavonDoc& doc)
      : items(Items(doc.GetTree())),
        rows(doc.GetTree().GetRows().GetTreeDataCount()),
        modified(doc.IsModified() != FALSE),
        title(doc.GetTitle()),
        undo(doc.CanUndo() != FALSE) {}
  bool operator==(const DocumentState&) const = default;
  std::vector<std::string> items;
  int rows;
  bool modified;
  std::string title;
  bool undo;
};

class OutOfMemoryTest : public AppTest {
 protected:
  // A failure that the command caught was told by it; one that came out of it goes to the main loop,
  // which tells it.
  static void ExpectTold(const ScopedMessageBoxHook& boxes, size_t before, const AllocationFailure::Failure& failure) {
    if (failure.escaped) return;
    EXPECT_GT(boxes.Calls().size(), before) << "allocation " << failure.nth << " failed unsaid";
  }
};

// 開く of an outline with no memory left for it: the half-read document and its window go, the user is
// told, and the outline open before keeps its unsaved typing; no lock file of the failed one stays.
// The walk covers the read (the toolkit's own windows cannot fail an allocation and go on).
TEST_F(OutOfMemoryTest, AnOpenThatRunsOutLetsItsDocumentGoAndTheOthersLive) {
  ASSERT_TRUE(Start({SampleCopy("kept.kvn")}));
  CKestavonDoc* kept = Documents().front();
  TypeOver(kept, "typed, not saved");
  kept->CommitTextArea();
  const DocumentState before(*kept);
  ASSERT_TRUE(before.modified);
  const std::string path = SampleCopy("other.kvn");
  const std::set<std::string> files = FilesIn(m_dir);
  ScopedMessageBoxHook boxes(IDOK);
  const long completed = AllocationFailure::ForEachFrom(
      [&](const std::function<void()>& arm) {
        m_app->GetOutlineTemplate()->OpenDocumentWith(path.c_str(), [&](CDocument& doc, const char* file) {
          arm();
          const BOOL opened = doc.OnOpenDocument(file);
          AllocationFailure::Disarm();
          return opened;
        });
      },
      [&](const AllocationFailure::Failure& failure) {
        EXPECT_FALSE(failure.escaped) << failure.nth;
        EXPECT_EQ(Documents(), std::vector<CKestavonDoc*>{kept}) << failure.nth;
        EXPECT_EQ(Frame()->GetMDIChildren().size(), 1u) << failure.nth;
        EXPECT_TRUE(DocumentState(*kept) == before) << failure.nth;
        EXPECT_EQ(FilesIn(m_dir), files) << failure.nth;
        ASSERT_FALSE(boxes.Calls().empty()) << failure.nth;
        EXPECT_EQ(boxes.Calls().back().text, CString(kOutOfMemory)) << failure.nth;
      });
  EXPECT_GT(completed, 1);
  EXPECT_EQ(Documents().size(), 2u);
}

// 上書き保存 (and the auto-save's direct save) with memory running out: the file is the old one or the
// whole new one (a failure after it took the old one's place), no temporary file is left, and the
// document stays modified while the old one stands. The auto-save's flag is back after each failure:
// later typing is a step of its own.
TEST_F(OutOfMemoryTest, ASaveThatRunsOutKeepsTheOldFileWhole) {
  const std::string path = SampleCopy("doc.kvn");
  ASSERT_TRUE(Start({path}));
  CKestavonDoc* doc = Documents().front();
  TypeOver(doc, "new text");
  const std::string old = kesta_test::ReadBytes(path);
  const std::set<std::string> files = FilesIn(m_dir);
  ScopedMessageBoxHook boxes(IDOK);
  const struct {
    const char* name;
    std::function<void()> save;
  } cases[] = {
      {"save", [&] { Frame()->SendCommand(ID_FILE_SAVE); }},
      {"auto-save", [&] {
         CString failure;
         if (!doc->AutoSaveFile(path.c_str(), TRUE, failure) && !failure.IsEmpty()) AfxMessageBox(failure);
       }},
  };
  for (const auto& c : cases) {
    doc->SetModifiedFlag(TRUE);
    const auto stored = [&path] {
      ATREE tree;
      EXPECT_TRUE(KvnFile::Read(tree, path.c_str()));
      return Items(tree);
    };
    std::vector<std::vector<std::string>> replaced;  // what the file held after a failure past its write
    const long completed = AllocationFailure::ForEach(c.save, [&](const AllocationFailure::Failure& failure) {
      if (kesta_test::ReadBytes(path) == old) {
        EXPECT_TRUE(doc->IsModified()) << c.name << " " << failure.nth;
      } else {
        replaced.push_back(stored());
      }
      EXPECT_EQ(FilesIn(m_dir), files) << c.name << " " << failure.nth;
      ExpectTold(boxes, 0, failure);
    });
    EXPECT_GT(completed, 1) << c.name;
    EXPECT_NE(kesta_test::ReadBytes(path), old) << c.name;
    for (const std::vector<std::string>& items : replaced) EXPECT_EQ(items, stored()) << c.name;
    kesta_test::WriteBytes(path, old);
    doc->SetModifiedFlag(TRUE);
  }
  // Two texts stored after the auto-saves are two steps back.
  doc->SetCurrentText("one", 0);
  doc->SetCurrentText("two", 0);
  doc->Undo();
  EXPECT_EQ(doc->GetCurrentText(), CString("one"));
}

// The RTF export (as rich text and as plain text) and the text output, run as their commands run
// them after their dialogs, with memory running out midway: the old file stays whole (or the whole
// new one took its place), nothing else is left beside it, the document keeps its modified mark
// and the RTF file name it remembers (both change together, once the file is written), and the
// user was told. The completing run writes the whole file.
TEST_F(OutOfMemoryTest, AnExportThatRunsOutKeepsTheOldFileAndTheDocument) {
  ASSERT_TRUE(Start({SampleCopy("doc.kvn")}));
  CKestavonDoc* doc = Documents().front();
  ATREE& tree = TreeOf(*doc);
  tree.DeleteContents();
  for (const char* path : {"本", "本\x01" "一章", "本\x01" "一章\x01" "節", "本\x01" "二章"})
    tree.AddDirData(std::make_unique<CDirData>(path, "", "", 0));
  tree.SetText(1, "一章の本文\r\n二行目");
  tree.MakeTreeData();
  doc->SetModifiedFlag(FALSE);
  auto* pane = dynamic_cast<CTrView*>(doc->GetViews().front());
  ASSERT_NE(pane, nullptr);
  CFont fonts[kRtfLevelFonts];
  for (CFont& font : fonts) font.CreatePointFont(120, "ＭＳ ゴシック");
  CFont paneFont;
  paneFont.CreatePointFont(100, "ＭＳ 明朝");
  ScopedShellOpener noOpener("");
  const std::string folder = m_dir + "/out";
  fs::create_directory(folder);
  const struct {
    const char* name;
    std::function<void(const CString& path)> run;
  } cases[] = {
      {"old.rtf", [&](const CString& path) { WriteRtfExport(*doc, pane, fonts, paneFont, path, false); }},
      {"old.txt", [&](const CString& path) { WriteRtfExport(*doc, pane, fonts, paneFont, path, false); }},
      {"old.text", [&](const CString& path) {
         CTextOutputOptions options;
         options.Load();
         WriteTextOutput(*pane, *doc, options, path, false);
       }},
  };
  for (const auto& c : cases) {
    const std::string path = folder + "/" + c.name;
    const std::string old = "old bytes, not an export\r\n";
    kesta_test::WriteBytes(path, old);
    const CString remembered = doc->GetTree().GetProperties().m_strRtfFileName;
    ScopedMessageBoxHook boxes(IDOK);
    std::vector<std::string> replaced;  // what the file held after a failure past its write
    const long completed = AllocationFailure::ForEach(
        [&] {
          try {
            c.run(path.c_str());
          } catch (...) {
            // As the main loop takes what a command lets out.
            AfxContinueAfterException();
          }
        },
        [&](const AllocationFailure::Failure& failure) {
          const std::string where = std::string(c.name) + ", allocation " + std::to_string(failure.nth);
          const bool kept = kesta_test::ReadBytes(path) == old;
          const bool named = doc->GetTree().GetProperties().m_strRtfFileName != remembered;
          EXPECT_EQ(FilesIn(folder), std::set<std::string>{c.name}) << where;
          EXPECT_EQ(doc->IsModified() != FALSE, named) << where;
          if (kept) {
            EXPECT_FALSE(named) << where << ": the name of a file not written remembered";
          } else {
            replaced.push_back(kesta_test::ReadBytes(path));
          }
          if (named) OptionsEdit(*doc).Properties().m_strRtfFileName = remembered;
          doc->SetModifiedFlag(FALSE);
          ASSERT_FALSE(boxes.Calls().empty()) << where;
          EXPECT_EQ(boxes.Calls().back().text, CString(kOutOfMemory)) << where;
          kesta_test::WriteBytes(path, old);
        });
    EXPECT_GT(completed, 1) << c.name;
    const std::string written = kesta_test::ReadBytes(path);
    EXPECT_NE(written, old) << c.name;
    for (const std::string& bytes : replaced) EXPECT_EQ(bytes, written) << c.name;
    EXPECT_NE(written.find(c.name == std::string("old.rtf") ? "\\'93\\'f1\\'8f\\'cd" : "二章"), std::string::npos)
        << c.name << ": the last item is written";
    EXPECT_EQ(FilesIn(folder), std::set<std::string>{c.name}) << c.name;
    fs::remove(path);
    OptionsEdit(*doc).Properties().m_strRtfFileName = remembered;
    doc->SetModifiedFlag(FALSE);
  }
}

// A command that ends with one of the program's own exceptions reaching the main loop is told with
// its text, and the program goes on.
TEST_F(OutOfMemoryTest, TheProgramsOwnExceptionsAreToldByTheMainLoop) {
  ASSERT_TRUE(Start());
  const int id = 0x8200;
  const struct {
    std::function<void()> fail;
    const char* text;
  } cases[] = {
      {[] { throw CPelkoFileException("ファイルの書込に失敗しました", "/tmp/x.txt"); },
       "ファイルの書込に失敗しました:/tmp/x.txt"},
      {[] { throw std::bad_alloc(); }, kOutOfMemory},
  };
  std::function<void()> fail;
  Frame()->Bind(wxEVT_MENU, [&fail](wxCommandEvent&) { fail(); }, id);
  for (const auto& c : cases) {
    fail = c.fail;
    ScopedMessageBoxHook boxes(IDOK);
    try {
      Frame()->SendCommand(id);
    } catch (...) {
      EXPECT_TRUE(AfxContinueAfterException()) << c.text;
    }
    ASSERT_EQ(boxes.Calls().size(), 1u) << c.text;
    EXPECT_EQ(boxes.Calls()[0].text, CString(c.text));
  }
}

CIEditView* TextPaneOf(CKestavonDoc* doc) {
  for (CView* view : doc->GetViews())
    if (auto* pane = dynamic_cast<CIEditView*>(view)) return pane;
  return nullptr;
}

// Ctrl+S pressed in the text pane runs 上書き保存 at idle time, past the toolkit's handling of the
// key: a save that runs out of memory there is told as from the menu, once, and the program goes on
// with the file whole, the modified mark and the typed text kept.
TEST_F(OutOfMemoryTest, ASaveFromAKeyInTheTextPaneThatRunsOutIsToldAndTheProgramGoesOn) {
  const std::string path = SampleCopy("doc.kvn");
  ASSERT_TRUE(Start({path}));
  CKestavonDoc* doc = Documents().front();
  TypeOver(doc, "typed in the pane");
  const std::string old = kesta_test::ReadBytes(path);
  const std::set<std::string> files = FilesIn(m_dir);
  // Bound as the shipped key file binds it.
  m_app->GetKeys().GetKeyTable().Add('S', 0, 0, 1, ID_FILE_SAVE);
  wxWindow* control = TextPaneOf(doc)->GetEditCtrl().GetControlWindow();
  ASSERT_NE(control, nullptr);
  ScopedMessageBoxHook boxes(IDOK);
  const auto stored = [&path] {
    ATREE tree;
    EXPECT_TRUE(KvnFile::Read(tree, path.c_str()));
    return Items(tree);
  };
  std::vector<std::vector<std::string>> replaced;  // what the file held after a failure past its write
  size_t told = 0;
  const long completed = AllocationFailure::ForEachFrom(
      [&](const std::function<void()>& arm) {
        told = boxes.Calls().size();
        kesta_test::PressKey(control, GDK_KEY_s, GDK_CONTROL_MASK);
        arm();
        wxTheApp->ProcessPendingEvents();
        AllocationFailure::Disarm();
      },
      [&](const AllocationFailure::Failure& failure) {
        EXPECT_FALSE(failure.escaped) << failure.nth;
        ASSERT_EQ(boxes.Calls().size(), told + 1) << failure.nth;
        EXPECT_EQ(boxes.Calls().back().text, CString(kOutOfMemory)) << failure.nth;
        EXPECT_EQ(TextPaneOf(doc)->GetEditCtrl().GetText(), CString("typed in the pane")) << failure.nth;
        if (kesta_test::ReadBytes(path) == old) {
          EXPECT_TRUE(doc->IsModified()) << failure.nth;
        } else {
          replaced.push_back(stored());
        }
        EXPECT_EQ(FilesIn(m_dir), files) << failure.nth;
      });
  EXPECT_GT(completed, 1);
  EXPECT_NE(kesta_test::ReadBytes(path), old);
  EXPECT_FALSE(doc->IsModified());
  for (const std::vector<std::string>& items : replaced) EXPECT_EQ(items, stored());
}

// Closing an outline's window whose typed text cannot be stored: the close stops with the message,
// before the save question, and the window stays with the text.
TEST_F(OutOfMemoryTest, AWindowWhoseTextCannotBeStoredStaysOpen) {
  ASSERT_TRUE(Start({SampleCopy("doc.kvn")}));
  CKestavonDoc* doc = Documents().front();
  TypeOver(doc, "typed, not stored");
  std::vector<std::string> asked;
  ScopedMessageBoxHook boxes([&asked](const MessageBoxCall& call) {
    asked.push_back(call.text.GetString());
    return (call.flags & MB_YESNOCANCEL) == MB_YESNOCANCEL ? IDCANCEL : IDOK;
  });
  const long completed = AllocationFailure::ForEachFrom(
      [&](const std::function<void()>& arm) {
        asked.clear();
        CMDIChildWnd* window = Frame()->GetMDIChildren().front();
        arm();
        window->Close();
        AllocationFailure::Disarm();
      },
      [&](const AllocationFailure::Failure& failure) {
        EXPECT_FALSE(failure.escaped) << failure.nth;
        ASSERT_EQ(Documents(), std::vector<CKestavonDoc*>{doc}) << failure.nth;
        EXPECT_EQ(TextPaneOf(doc)->GetEditCtrl().GetText(), CString("typed, not stored")) << failure.nth;
        ASSERT_FALSE(asked.empty()) << failure.nth;
        EXPECT_EQ(asked.back(), kOutOfMemory) << failure.nth;
      });
  EXPECT_GT(completed, 1);
  EXPECT_EQ(doc->GetCurrentText(), CString("typed, not stored"));
}

}  // namespace
}  // namespace app_test

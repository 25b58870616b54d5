// How the tree pane shows and walks the outline: check and strike marks, sorting, the first, last
// and parent commands, auto-save, the back and forward history, the recent lists, time stamps,
// links and program starts, and subtree attributes.
#include <sys/stat.h>
#include <unistd.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/NetDocumentService.h"
#include "app/StartProgram.h"
#include "model/CDirData.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/framework/CDocManager.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/DeferredCommands.h"
#include "platform/desktop/Shell.h"
#include "resources/CommandIds.h"
#include "tests/common/ProgramArgvLog.h"
#include "tests/common/TestSupport.h"
#include "tests/treeview/ModalAnswers.h"
#include "tests/shell/treeview/TreePaneFixture.h"
#include "treeview/CLinkFileDlg.h"
#include "treeview/CSortDlg.h"
#include "treeview/CTimeStampDlg.h"
#include "treeview/CTreeEditDlg.h"
#include "treeview/CTrView.h"
#include "treeview/CTreeListDlg.h"
#include "treeview/CTreePropDlg.h"
#include "treeview/OutlineTextOutput.h"
#include "tests/app/DocTreeSupport.h"
#include "textarea/CIEditView.h"
#include "textarea/CWrila.h"

namespace treepane_test {
namespace {

std::vector<std::string> Titles(CKestavonDoc* doc) {
  std::vector<std::string> titles;
  ATREE& tree = app_test::TreeOf(*doc);
  for (int i = 1; i < tree.GetDirDataCount(); ++i) titles.push_back(tree.GetName(i).str());
  return titles;
}

std::string ClipboardText() {
  wxClipboardLocker lock;
  wxTextDataObject data;
  if (!lock || !wxTheClipboard->GetData(data)) return std::string();
  return WxToCP932(data.GetText()).str();
}

SYSTEMTIME Displayed(int minute) {
  SYSTEMTIME t{};
  t.wYear = 2024;
  t.wMonth = 3;
  t.wDay = 1;
  t.wHour = 10;
  t.wMinute = static_cast<WORD>(minute);
  return t;
}

// The sort dialog confirmed with the mode, over the whole subtree, titles compared as text.
std::function<int(wxDialog*)> SortAnswer(int mode) {
  return [mode](wxDialog* dialog) {
    auto* sort = dynamic_cast<CSortDlg*>(dialog);
    if (!sort) return static_cast<int>(wxID_CANCEL);
    sort->m_nMode = mode;
    sort->m_bSameLevel = 0;
    sort->m_bNumbers = 0;
    return static_cast<int>(wxID_OK);
  };
}

const std::vector<std::string> kOutline = {"Top", "Top/A", "Top/A/a1", "Top/A/a1/x", "Top/B", "Top/C"};

TEST_F(TreePaneTest, CheckOnAParentReachesItsHiddenDescendantsOnYesAndItselfOnlyOnNo) {
  CKestavonDoc* doc = OpenOutline(kOutline);
  COwnerListBox* list = ListOf(doc);
  ATREE& tree = app_test::TreeOf(*doc);
  list->SetCurSel(1);
  Command(ID_TREE_HIDE_BELOW);  // a1 and x are hidden under A
  {
    ScopedMessageBoxHook yes(IDYES);
    Command(ID_TREE_CHECK);
    ASSERT_EQ(yes.Calls().size(), 1u);
    EXPECT_EQ(yes.Calls()[0].text, CString("子ツリーもすべて同じ状態にしますか？"));
  }
  for (int i : {1, 2, 3}) EXPECT_EQ(tree.GetDirData(i)->m_nStatus & 1, 1) << i;
  EXPECT_TRUE(doc->IsModified());
  {
    ScopedMessageBoxHook no(IDNO);
    Command(ID_TREE_CHECK);  // unchecks A alone
  }
  EXPECT_EQ(tree.GetDirData(1)->m_nStatus & 1, 0);
  EXPECT_EQ(tree.GetDirData(3)->m_nStatus & 1, 1);

  list->SetCurSel(2);  // B, a leaf: no question; the strike reaches its row's font
  ScopedMessageBoxHook none;
  Command(ID_TREE_STRIKE);
  EXPECT_TRUE(none.Calls().empty());
  EXPECT_TRUE(tree.IsStrike(4));
  EXPECT_EQ(list->GetItemDataPtr(2)->m_nStatus & 2, 2);
  Command(ID_EDIT_UNDO);
  EXPECT_FALSE(doc->GetTree().IsStrike(4));
}

TEST_F(TreePaneTest, EachSortModeGivesItsOrderStablyAndCanBeUndone) {
  // Children of Top: d (checked, struck, category 2, updated 2021, created 2019), b (category 1,
  // updated 2020, created 2021), c (checked, created 2020), a (struck, category 1, updated 2022).
  // Ties go by title, descending in the descending modes.
  auto edit = [](ATREE& tree) {
    auto set = [&](int i, int status, int updated, int created) {
      CDirData* d = tree.EditDirData(i);
      d->m_nStatus = status;
      COleDateTime none;
      none.SetStatus(COleDateTime::null);
      d->SetUpdateTime(updated ? COleDateTime(updated, 1, 1, 0, 0, 0) : none);
      d->SetCreateTime(created ? COleDateTime(created, 1, 1, 0, 0, 0) : none);
    };
    set(1, 1 | 2 | (2 << 16), 2021, 2019);
    set(3, 1 << 16, 2020, 2021);
    set(4, 1, 0, 2020);
    set(5, 2 | (1 << 16), 2022, 0);
  };
  const std::vector<std::string> outline = {"Top", "Top/d", "Top/d/z", "Top/b", "Top/c", "Top/a"};
  struct Case {
    int mode;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {0, {"a", "b", "c", "d", "z"}},  {1, {"d", "z", "c", "b", "a"}},  {2, {"a", "b", "c", "d", "z"}},
      {3, {"d", "z", "c", "b", "a"}},  {4, {"b", "c", "a", "d", "z"}},  {5, {"d", "z", "a", "c", "b"}},
      {6, {"c", "a", "b", "d", "z"}},  {7, {"d", "z", "b", "a", "c"}},  {8, {"c", "b", "d", "z", "a"}},
      {9, {"a", "d", "z", "b", "c"}},  {10, {"a", "d", "z", "c", "b"}}, {11, {"b", "c", "d", "z", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CKestavonDoc* doc = OpenOutline(outline);
    edit(app_test::TreeOf(*doc));
    app_test::TreeOf(*doc).MakeTreeData();
    ListOf(doc)->SetCurSel(0);
    ModalAnswers answer(SortAnswer(c.mode));
    Command(ID_TREE_SORT);
    EXPECT_EQ(Titles(doc), c.order);
    EXPECT_TRUE(doc->IsModified());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Titles(doc), (std::vector<std::string>{"d", "z", "b", "c", "a"}));
    doc->OnCloseDocument();
  }
}

// Only a sort that changes the order changes the document: an outline in order asks for no save.
TEST_F(TreePaneTest, ASortMarksTheDocumentOnlyWhenTheOrderChanged) {
  const struct {
    int mode;
    bool modified;
    std::vector<std::string> order;
  } cases[] = {{0, false, {"a", "x", "y", "b"}}, {1, true, {"b", "a", "y", "x"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    CKestavonDoc* doc = OpenOutline({"Top", "Top/a", "Top/a/x", "Top/a/y", "Top/b"});
    ListOf(doc)->SetCurSel(0);
    ModalAnswers answer(SortAnswer(c.mode));
    Command(ID_TREE_SORT);
    EXPECT_EQ(Titles(doc), c.order);
    EXPECT_EQ(doc->IsModified() != FALSE, c.modified);
    doc->OnCloseDocument();
  }
}

TEST_F(TreePaneTest, EqualKeysKeepTheirOrderAndALeafCannotBeSorted) {
  std::vector<std::string> outline = {"Top"};
  for (int i = 0; i < 40; ++i) outline.push_back(i % 2 ? "Top/q" : "Top/p");
  CKestavonDoc* doc = OpenOutline(outline);
  ATREE& tree = app_test::TreeOf(*doc);
  for (int i = 1; i <= 40; ++i) tree.SetText(i, std::to_string(i).c_str());
  tree.SortTrees(0, 0, TRUE, FALSE);
  std::vector<int> order;
  for (int i = 1; i <= 40; ++i) order.push_back(std::stoi(tree.GetText(i).str()));
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(order[static_cast<size_t>(i)], 2 * i + 1);
    EXPECT_EQ(order[static_cast<size_t>(20 + i)], 2 * i + 2);
  }
  ListOf(doc)->SetCurSel(1);
  EXPECT_FALSE(IsEnabled(ID_TREE_SORT));
}

TEST_F(TreePaneTest, FirstLastAndParentMoveTheSelectionOverShownRows) {
  CKestavonDoc* doc = OpenOutline(kOutline, [](ATREE& tree) { tree.EditDirData(5)->m_nView = 1; });
  COwnerListBox* list = ListOf(doc);
  list->SetCurSel(2);  // a1
  Command(ID_TREE_PARENT);
  EXPECT_EQ(doc->GetCurrentTree(), 1);
  list->SetCurSel(4);
  Command(ID_TREE_HIDE_OR_UP);  // a leaf goes to its parent
  EXPECT_EQ(doc->GetCurrentTree(), 0);
  EXPECT_FALSE(IsEnabled(ID_TREE_PARENT));
  list->SetCurSel(1);
  Command(ID_TREE_HIDE_BELOW);
  Command(ID_EDIT_GO_LAST);  // the last shown row
  EXPECT_EQ(doc->GetCurrentTree(), 5);
  EXPECT_EQ(list->GetCurSel(), list->GetCount() - 1);
  Command(ID_EDIT_GO_FIRST);
  EXPECT_EQ(doc->GetCurrentTree(), 0);
  EXPECT_EQ(list->GetCurSel(), 0);

  // Selecting by index: a hidden or missing item changes nothing.
  ViewOf(doc)->SelectTree(2);
  EXPECT_EQ(doc->GetCurrentTree(), 0);
  ViewOf(doc)->SelectTree(-1);
  ViewOf(doc)->SelectTree(99);
  EXPECT_EQ(doc->GetCurrentTree(), 0);
  ViewOf(doc)->SelectTree(4);
  EXPECT_EQ(doc->GetCurrentTree(), 4);
  EXPECT_EQ(ViewOf(doc)->GetCurTreeTitle(), CString("B"));
}

TEST_F(TreePaneTest, AutoSaveModeOneWritesTheBackupAndTheDocumentStaysModified) {
  Setting("System", "AutoSave", "1");
  Setting("System", "SaveTime", "1");
  Setting("System", "AutoSaveMode", "1");
  CKestavonDoc* doc = OpenOutline(kOutline);
  CTrView* view = ViewOf(doc);
  const std::string bak = doc->GetPathName().str().substr(0, doc->GetPathName().GetLength() - 4) + ".bak";
  const COleDateTime now = COleDateTime::GetCurrentTime();
  view->AutoSave(now + COleDateTimeSpan(0, 0, 5, 0));  // not modified: nothing
  EXPECT_NE(access(bak.c_str(), F_OK), 0);
  ListOf(doc)->SetCurSel(4);
  {
    ScopedMessageBoxHook none;
    Command(ID_TREE_CHECK);
  }
  view->AutoSave(now + COleDateTimeSpan(0, 0, 0, 30));  // within the interval: nothing
  EXPECT_NE(access(bak.c_str(), F_OK), 0);
  view->AutoSave(now + COleDateTimeSpan(0, 0, 2, 0));
  EXPECT_EQ(access(bak.c_str(), F_OK), 0);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->GetPathName().Right(4) == ".kvn");
}

// A command of the tree pane itself, where the text pane has the focus.
void TreeCommand(CTrView* view, int command) {
  wxCommandEvent event(wxEVT_MENU, command);
  view->ProcessWindowEvent(event);
}

// Typed across auto-save ticks, the text stays one undo step, as it is without auto-save: whether
// the ticks save nothing, save the file at each tick, write the copy beside it, or find the file
// changed by another program each time. Undo takes all of it back; redo brings it back, unmodified
// only where the file holds it.
TEST_F(TreePaneTest, TypingAcrossAutoSaveTicksStaysOneUndoStep) {
  Setting("System", "AutoSave", "1");
  ASSERT_TRUE(CWrila::RegisterControlLibrary());
  const CString original("本文\r\n");
  const CString typed = CString("xxxxxx") + original;
  struct Case {
    const char* name;
    const char* saveTime;
    const char* mode;        // AutoSaveMode
    bool changedOutside;     // another program writes the file before each tick
    bool fileHoldsTyping;    // the document's file holds the typing after the ticks
  };
  const Case cases[] = {
      {"ticks within the interval", "1", "0", false, false},
      {"each tick saves the file", "0", "0", false, true},
      {"each tick writes the copy beside it", "0", "1", false, false},
      {"the file changed outside before each tick", "0", "0", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Setting("System", "SaveTime", c.saveTime);
    Setting("System", "AutoSaveMode", c.mode);
    CKestavonDoc* doc = OpenOutline(kOutline, [&](ATREE& tree) { tree.SetText(4, original); });
    const std::string file = doc->GetPathName().str();
    CTrView* view = ViewOf(doc);
    view->JumpToTree(4);
    CIEditView* text = TextPaneOf(doc);
    CWrilaCtrl& edit = text->GetEditCtrl();
    text->SetFocus();
    edit.SetSel(0, 0);
    const COleDateTime start = COleDateTime::GetCurrentTime();
    for (int tick = 1; tick <= 3; ++tick) {
      // Typed: the control's text changes and tells the pane.
      edit.SetSelText(CString('x', tick));
      text->OnTextEdited();
      ASSERT_TRUE(doc->IsModified());
      if (c.changedOutside) kesta_test::WriteBytes(file, kesta_test::ReadBytes(file) + "added elsewhere\r\n");
      view->AutoSave(start + COleDateTimeSpan(0, 0, 0, 10 * tick));
    }
    EXPECT_EQ(kesta_test::ReadBytes(file).find("xxxxxx") != std::string::npos, c.fileHoldsTyping);
    TreeCommand(view, ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetTree().GetText(4), original);
    EXPECT_EQ(edit.GetText(), original);
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_EQ(doc->IsModified() != FALSE, c.fileHoldsTyping);
    TreeCommand(view, ID_EDIT_REDO);
    EXPECT_EQ(doc->GetTree().GetText(4), typed);
    EXPECT_EQ(doc->IsModified() != FALSE, !c.fileHoldsTyping);
    doc->OnCloseDocument();
  }
  Setting("System", "AutoSaveMode", "0");
}

// A redo with nothing to redo leaves the typing in the text pane where it is: no outline step is
// made of it, so that the text pane's own undo gives back the saved document.
TEST_F(TreePaneTest, ARedoWithNothingToRedoLeavesTheTypingInTheTextPane) {
  ASSERT_TRUE(CWrila::RegisterControlLibrary());
  CKestavonDoc* doc = OpenOutline(kOutline);
  CTrView* view = ViewOf(doc);
  view->JumpToTree(4);
  CIEditView* text = TextPaneOf(doc);
  CWrilaCtrl& edit = text->GetEditCtrl();
  text->SetFocus();
  edit.SetSelText("typed");
  text->OnTextEdited();
  ASSERT_TRUE(doc->IsModified());
  TreeCommand(view, ID_EDIT_REDO);
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_EQ(doc->GetTree().GetText(4), CString()) << "the typing is not stored";
  EXPECT_EQ(edit.GetText(), CString("typed"));
}

// The step an auto-save keeps open holds the typing of one item, up to whatever stores the text
// otherwise: typing after the last save is undone with it and leaves the document modified both
// ways, and the typing in the next item is a step of its own.
TEST_F(TreePaneTest, TheTypingStepOfAnAutoSaveEndsWithItsItem) {
  Setting("System", "AutoSave", "1");
  Setting("System", "SaveTime", "0");
  ASSERT_TRUE(CWrila::RegisterControlLibrary());
  CKestavonDoc* doc = OpenOutline(kOutline);
  CTrView* view = ViewOf(doc);
  CIEditView* text = TextPaneOf(doc);
  CWrilaCtrl& edit = text->GetEditCtrl();
  COleDateTime now = COleDateTime::GetCurrentTime();
  const auto typeAndTick = [&](int item, const char* typed, bool tick) {
    if (doc->GetCurrentTree() != item) view->JumpToTree(item);
    text->SetFocus();
    const long end = edit.GetText().GetLength();
    edit.SetSel(end, end);
    edit.SetSelText(typed);
    text->OnTextEdited();
    now += COleDateTimeSpan(0, 0, 0, 10);
    if (tick) view->AutoSave(now);
  };
  typeAndTick(4, "one", true);
  typeAndTick(4, "two", true);
  typeAndTick(4, "three", false);
  TreeCommand(view, ID_EDIT_UNDO);
  EXPECT_EQ(doc->GetTree().GetText(4), CString());
  EXPECT_TRUE(doc->IsModified());
  TreeCommand(view, ID_EDIT_REDO);
  EXPECT_EQ(doc->GetTree().GetText(4), CString("onetwothree"));
  EXPECT_TRUE(doc->IsModified()) << "the file holds onetwo";

  typeAndTick(5, "four", true);
  typeAndTick(5, "five", true);
  TreeCommand(view, ID_EDIT_UNDO);
  EXPECT_EQ(doc->GetTree().GetText(5), CString());
  EXPECT_EQ(doc->GetTree().GetText(4), CString("onetwothree"));
  TreeCommand(view, ID_EDIT_UNDO);
  EXPECT_EQ(doc->GetTree().GetText(4), CString());
  EXPECT_FALSE(doc->CanUndo());
}

// Auto-save leaves alone what Save protects: the file it wrote is the document's own, so Save asks
// nothing after it; a file that another program changed is left to the user's next Save, which
// asks; and no tick writes while a dialog or a transfer is in the middle of something.
TEST_F(TreePaneTest, AutoSaveTakesTheFileItWroteAndWritesOverNoOutsideChangeNorUnderADialog) {
  Setting("System", "AutoSave", "1");
  Setting("System", "SaveTime", "1");
  using Tick = std::function<void()>;
  struct Case {
    const char* name;
    std::function<void(const std::string& file, const Tick& tick)> around;  // the tick among it
    bool written;   // the tick wrote the document's file
    bool saveAsks;  // the user's Save afterwards asks before it writes over the file
  };
  const Case cases[] = {
      {"a plain tick", [](const std::string&, const Tick& tick) { tick(); }, true, false},
      {"a line added by another program",
       [](const std::string& file, const Tick& tick) {
         kesta_test::WriteBytes(file, kesta_test::ReadBytes(file) + "added elsewhere\r\n");
         tick();
       },
       false, true},
      {"a dialog up",
       [this](const std::string&, const Tick& tick) {
         wxDialog dialog(m_frame, wxID_ANY, "dialog");
         dialog.CallAfter([&] {
           tick();
           dialog.EndModal(wxID_OK);
         });
         dialog.ShowModal();
       },
       false, false},
      {"a transfer running",
       [](const std::string&, const Tick& tick) {
         ScopedTransfer transfer([] {});
         tick();
       },
       false, false},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = WriteOutline("auto" + std::to_string(++number) + ".kvn", kOutline);
    CKestavonDoc* doc = Open(file);
    CTrView* view = ViewOf(doc);
    view->SelectTree(4);
    view->SetCurTreeTitle("Renamed");
    std::string beforeTick;
    c.around(file, [&] {
      beforeTick = kesta_test::ReadBytes(file);
      view->AutoSave(COleDateTime::GetCurrentTime() + COleDateTimeSpan(0, 0, 2, 0));
    });
    const std::string afterTick = kesta_test::ReadBytes(file);
    EXPECT_EQ(afterTick != beforeTick, c.written);
    EXPECT_EQ(doc->IsModified(), !c.written);

    doc->SetModifiedFlag(TRUE);
    ScopedMessageBoxHook no(IDNO);
    doc->OnSaveDocument(doc->GetPathName());
    EXPECT_EQ(no.Calls().size(), c.saveAsks ? 1u : 0u);
    if (c.saveAsks) {
      EXPECT_EQ(kesta_test::ReadBytes(file), afterTick);
    }
  }
}

// An auto-save that cannot write puts no box in the way of the typing: it says why on the status
// line, the file keeps its bytes and the document stays modified, so that closing still asks.
TEST_F(TreePaneTest, AnAutoSaveThatCannotWriteSaysSoOnTheStatusLineAndKeepsTheDocumentModified) {
  Setting("System", "AutoSave", "1");
  Setting("System", "SaveTime", "1");
  struct Case {
    const char* name;
    const char* mode;    // AutoSaveMode
    const char* backup;  // Backup
    const char* shared;  // SharedFile
    std::function<void(const std::string& file)> prepare;
    long long limit;  // the file-size limit of the tick, -1 none
    const char* said;  // how the status line goes on after its first words
  };
  const std::string theirs = "2026/12/13 10:00\r\nother-host 1.2.3 0123456789abcdef\r\n\r\n";
  const Case cases[] = {
      {"a full disk", "0", "0", "0", [](const std::string&) {}, 0, "ファイルの"},
      {"a full disk after one buffer", "0", "0", "0", [](const std::string&) {}, 4096, "ファイルの"},
      {"a full disk, the copy beside it", "1", "0", "0", [](const std::string&) {}, 0, "ファイルの"},
      {"a backup that cannot be made", "0", "1", "0",
       [](const std::string& file) { kesta_test::MakeFifo(file.substr(0, file.size() - 4) + ".bak"); }, -1,
       "バックアップファイルを作成できません："},
      {"a lock another run took", "0", "0", "1",
       [&theirs](const std::string& file) { kesta_test::WriteBytes(file + ".lock", theirs); }, -1,
       "このファイルは使用中です。書き込みできません。"},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Setting("System", "AutoSaveMode", c.mode);
    Setting("System", "Backup", c.backup);
    Setting("System", "SharedFile", c.shared);
    // Larger than the library's buffer.
    const std::string file = WriteOutline("failing" + std::to_string(++number) + ".kvn", kOutline,
                                          [](ATREE& tree) { tree.EditDirData(5)->SetText(CString(std::string(6000, 'w'))); });
    CKestavonDoc* doc = Open(file);
    CTrView* view = ViewOf(doc);
    view->SelectTree(4);
    view->SetCurTreeTitle("Renamed");
    const std::string before = kesta_test::ReadBytes(file);
    c.prepare(file);
    {
      ScopedMessageBoxHook none;
      std::optional<kesta_test::ScopedFileSizeLimit> limit;
      if (c.limit >= 0) limit.emplace(c.limit);
      view->AutoSave(COleDateTime::GetCurrentTime() + COleDateTimeSpan(0, 0, 2, 0));
      EXPECT_TRUE(none.Calls().empty());
    }
    EXPECT_EQ(kesta_test::ReadBytes(file), before);
    EXPECT_TRUE(doc->IsModified());
    const std::string status = WxToCP932(m_frame->GetStatusBar()->GetStatusText(0)).str();
    EXPECT_EQ(status.rfind(std::string("自動保存できませんでした：") + c.said, 0), 0u) << status;
    std::filesystem::remove(file + ".lock");
  }
  Setting("System", "SharedFile", "0");
  Setting("System", "Backup", "0");
}

// Records the uploads asked of the online service; an upload saves the document as the real one
// does.
class UploadRecorder : public INetDocumentService {
 public:
  BOOL OpenNetFile(CKestavonDoc&, const OutlineFileKey&, const char*) override { return FALSE; }
  BOOL UploadNetFile(CKestavonDoc& doc, const char* netPath, BOOL keepLocal) override {
    uploads.push_back(std::string(netPath) + (keepLocal ? " kept" : ""));
    doc.SetModifiedFlag(FALSE);
    return TRUE;
  }
  BOOL CheckNetFileUpdate(CKestavonDoc&, const OutlineFileKey&, const char*) override { return FALSE; }
  void OnNetUpload(CKestavonDoc&) override {}
  void OnFileSaveAsNet(CKestavonDoc&) override {}
  std::vector<std::string> uploads;
};

// An online document has no file here: its auto-save is the upload the Save command makes, and
// the copy-only auto-save is skipped, keeping the mark. No file is named after its net path.
TEST_F(TreePaneTest, AutoSaveOfAnOnlineDocumentUploadsItOrLeavesItModified) {
  Setting("System", "AutoSave", "1");
  Setting("System", "SaveTime", "1");
  CKestavonDoc* doc = OpenOutline(kOutline);
  CTrView* view = ViewOf(doc);
  doc->SetPathName("net:1;t", FALSE);
  UploadRecorder service;
  Seam<INetDocumentService>::Scope installed(&service);
  COleDateTime now = COleDateTime::GetCurrentTime();
  for (const char* mode : {"1", "0"}) {
    AfxWriteProfileString("System", "AutoSaveMode", mode);
    doc->SetModifiedFlag(TRUE);
    now += COleDateTimeSpan(0, 0, 2, 0);
    view->AutoSave(now);
  }
  EXPECT_EQ(service.uploads, std::vector<std::string>{"net:1;t"});
  EXPECT_FALSE(doc->IsModified());
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_NE(entry.path().filename().string().rfind("net:", 0), 0u) << entry.path();

  // Without the service the document stays modified.
  Seam<INetDocumentService>::Scope none(nullptr);
  doc->SetModifiedFlag(TRUE);
  view->AutoSave(now + COleDateTimeSpan(0, 0, 2, 0));
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(TreePaneTest, BackAndForwardWalkTheDisplayedItemsAndSurviveAnUndo) {
  CKestavonDoc* doc = OpenOutline(kOutline);
  ATREE& tree = app_test::TreeOf(*doc);
  // Shown in the order A (10:01), B (10:02), C (10:03); C is current.
  tree.EditDirData(1)->SetDisplayTime(Displayed(1));
  tree.EditDirData(4)->SetDisplayTime(Displayed(2));
  tree.EditDirData(5)->SetDisplayTime(Displayed(3));
  ViewOf(doc)->SelectTree(5);
  EXPECT_FALSE(IsEnabled(ID_VIEW_FORWARD));
  Command(ID_VIEW_BACK);
  EXPECT_EQ(doc->GetCurrentTree(), 4);
  Command(ID_VIEW_BACK);
  EXPECT_EQ(doc->GetCurrentTree(), 1);
  // A change and its undo in between: the history holds the items, not their copies.
  {
    ScopedMessageBoxHook yes(IDYES);
    Command(ID_TREE_CHECK);
  }
  Command(ID_EDIT_UNDO);
  EXPECT_TRUE(IsEnabled(ID_VIEW_FORWARD));
  Command(ID_VIEW_FORWARD);
  EXPECT_EQ(doc->GetCurrentTree(), 4);
  Command(ID_VIEW_FORWARD);
  EXPECT_EQ(doc->GetCurrentTree(), 5);
  EXPECT_FALSE(IsEnabled(ID_VIEW_FORWARD));
  // A user's own selection starts a new history.
  Command(ID_VIEW_BACK);
  ListOf(doc)->SetCurSel(0);
  wxCommandEvent change(wxEVT_LISTBOX, COwnerListBox::kControlId);
  ListOf(doc)->GetEventHandler()->ProcessEvent(change);
  EXPECT_FALSE(IsEnabled(ID_VIEW_FORWARD));
}

TEST_F(TreePaneTest, RecentListsShowTheHundredNewestAndJumpToTheChosenItem) {
  std::vector<std::string> outline = {"Top"};
  for (int i = 0; i < 150; ++i) outline.push_back("Top/n" + std::to_string(i));
  CKestavonDoc* doc = OpenOutline(outline);
  ATREE& tree = app_test::TreeOf(*doc);
  COleDateTime none;
  none.SetStatus(COleDateTime::null);
  for (int i = 0; i < tree.GetDirDataCount(); ++i) tree.EditDirData(i)->SetUpdateTime(none);
  for (int i = 1; i <= 150; ++i) tree.EditDirData(i)->SetUpdateTime(COleDateTime(2024, 1, 1, 0, 0, 0) + COleDateTimeSpan(i, 0, 0, 0));
  std::vector<std::string> shown;
  int titleWidth = 0;
  int headingWidth = 0;
  ModalAnswers answer([&](wxDialog* dialog) {
    auto* list = dynamic_cast<CTreeListDlg*>(dialog);
    if (!list) return static_cast<int>(wxID_CANCEL);
    list->TransferDataToWindow();
    auto* rows = static_cast<wxListCtrl*>(list->FindWindow(CTreeListDlg::IDC_LIST));
    for (long r = 0; r < rows->GetItemCount(); ++r) shown.push_back(WxToCP932(rows->GetItemText(r)).str());
    titleWidth = rows->GetColumnWidth(0);
    headingWidth = rows->GetTextExtent(CP932ToWx("タイトル")).x;
    list->ShowRow(2);
    list->m_nResult = tree.FindName("n148");
    return static_cast<int>(wxID_OK);
  });
  Command(ID_VIEW_RECENT_UPDATED);
  ASSERT_EQ(shown.size(), 100u);
  EXPECT_EQ(shown.front(), "n149");
  EXPECT_EQ(shown.back(), "n50");
  // The titles are shorter than their heading, which stays whole.
  EXPECT_GT(titleWidth, headingWidth);
  EXPECT_EQ(doc->GetCurrentTree(), tree.FindName("n148"));

  // Without a displayed time the displayed list does not open; without updated times the
  // updated list says so.
  answer.titles.clear();
  for (int i = 0; i < tree.GetDirDataCount(); ++i) tree.EditDirData(i)->SetDisplayTime(SYSTEMTIME{});
  Command(ID_VIEW_RECENT_VIEWED);
  EXPECT_TRUE(answer.titles.empty());
  for (int i = 1; i <= 150; ++i) tree.EditDirData(i)->SetUpdateTime(none);
  ScopedMessageBoxHook box;
  Command(ID_VIEW_RECENT_UPDATED);
  ASSERT_EQ(box.Calls().size(), 1u);
  EXPECT_EQ(box.Calls()[0].text, CString("更新情報のあるツリーがありません"));
}

TEST(TreeListDlg, PathLabelLeavesOutTheTopTitle) {
  EXPECT_EQ(CTreeListDlg::PathLabel("Top\x01" "A"), CString("A"));
  EXPECT_EQ(CTreeListDlg::PathLabel("Top\x01" "A\x01" "B"), CString("A > B"));
  EXPECT_EQ(CTreeListDlg::PathLabel("Top"), CString("Top"));
}

TEST_F(TreePaneTest, AnUntickedUpdatedTimeIsUnsetUndoableAndLeavesTheRecentList) {
  CKestavonDoc* doc = OpenOutline(kOutline);
  ATREE& tree = app_test::TreeOf(*doc);
  ListOf(doc)->SetCurSel(4);  // B
  tree.EditDirData(4)->SetUpdateTime(COleDateTime(2024, 5, 1, 12, 0, 0));
  tree.EditDirData(4)->SetCreateTime(COleDateTime(2023, 7, 2, 8, 30, 0));
  ModalAnswers answer([](wxDialog* dialog) {
    auto* times = dynamic_cast<CTimeStampDlg*>(dialog);
    if (!times) return static_cast<int>(wxID_CANCEL);
    times->TransferDataToWindow();
    auto* tick = static_cast<wxCheckBox*>(times->FindWindow(CTimeStampDlg::IDC_UPDATED));
    tick->SetValue(false);
    times->TransferDataFromWindow();
    return static_cast<int>(wxID_OK);
  });
  Command(ID_EDIT_CHANGE_TIMES);
  EXPECT_EQ(tree.GetDirData(4)->GetUpdateTime().GetStatus(), COleDateTime::null);
  EXPECT_EQ(tree.GetDirData(4)->GetUpdateTimeText(FALSE), CString());
  EXPECT_TRUE(tree.GetDirData(4)->GetCreateTime() == COleDateTime(2023, 7, 2, 8, 30, 0)) << "ticked: kept";
  EXPECT_TRUE(doc->IsModified());
  std::vector<const CDirData*> recent;
  tree.ListRecentUpdated(0, recent, 100);
  for (const CDirData* d : recent) EXPECT_NE(d, tree.GetDirData(4));
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(doc->GetTree().GetDirData(4)->GetUpdateTime().GetStatus(), COleDateTime::valid);

  // The display mode is written at once.
  Command(ID_VIEW_TIME_CREATED);
  EXPECT_EQ(ListOf(doc)->m_nTimeMode, 2);
  EXPECT_EQ(AfxGetProfileInt("View", "Time", 0), 2);
  EXPECT_TRUE(IsEnabled(ID_VIEW_TIME_CREATED));
}

// A link copied in this outline names it by ".//" and its top item by the empty first title; set
// on another item and followed, it selects the item it was copied from and the status bar names
// it. Links written for a while with the top item's own title ("file:///./Top/...") and stored in
// files lead to the same items.
TEST_F(TreePaneTest, CopiedItemLinksOfEitherStoredFormLeadBackToTheirItem) {
  const std::vector<std::string> outline = {"Top",     "Top/A",   "Top/A/a1",   "Top/x.kvn", "Top/x.kvn/y",
                                            "Top/表", "Top/F", "Top/F/.hid", "Top/S"};
  CKestavonDoc* doc = OpenOutline(outline, [](ATREE& tree) { tree.EditDirData(7)->m_nView = 0; });
  ATREE& tree = app_test::TreeOf(*doc);
  constexpr int kSource = 8;
  struct Case {
    int item;
    const char* copied;
    const char* older;
    const char* status;
  };
  const Case cases[] = {
      {2, "file:///.//A/a1", "file:///./Top/A/a1", "A > a1"},
      {4, "file:///.//x.kvn/y", "file:///./Top/x.kvn/y", "x.kvn > y"},
      {5, "file:///.//表", "file:///./Top/表", "表"},
      {7, "file:///.//F/.hid", "file:///./Top/F/.hid", "F > .hid"},
      {0, "file:///.//", "file:///./Top", "Top"},
  };
  ScopedShellOpener none("");
  ScopedMessageBoxHook boxes(IDOK);
  for (const Case& c : cases) {
    for (bool older : {false, true}) {
      ViewOf(doc)->JumpToTree(c.item);
      Command(ID_TREE_COPY_LINK_SAME);
      EXPECT_EQ(ClipboardText(), c.copied);
      // Hidden again under its folded parent before the link is followed.
      if (c.item == 7) {
        ViewOf(doc)->JumpToTree(6);
        Command(ID_TREE_HIDE_BELOW);
        ASSERT_EQ(tree.GetView(7), 0);
      }
      tree.SetLink(kSource, older ? c.older : ClipboardText().c_str());
      ViewOf(doc)->JumpToTree(kSource);
      Command(ID_VIEW_OPEN_LINK);
      EXPECT_EQ(doc->GetCurrentTree(), c.item) << c.copied << (older ? " older" : "");
      EXPECT_EQ(ListOf(doc)->GetCurTree(), c.item) << c.copied << (older ? " older" : "");
      EXPECT_EQ(StatusText().substr(0, std::string(c.status).size()), c.status) << c.copied << (older ? " older" : "");
    }
  }
  EXPECT_TRUE(boxes.Calls().empty());

  // Links into this file from another: its path, or its name beside the other file.
  ViewOf(doc)->JumpToTree(2);
  Command(ID_TREE_COPY_LINK_FOLDER);
  const CString path = doc->GetPathName();
  EXPECT_EQ(ClipboardText(), "file:///" + path.Mid(path.ReverseFind('/') + 1).str() + "//A/a1");
  Command(ID_TREE_COPY_LINK_OTHER);
  EXPECT_EQ(ClipboardText(), "file:///" + path.str() + "//A/a1");
  // An unsaved document has no file name to give.
  EXPECT_EQ(ViewOf(doc)->MakeTreeLinkText(0, "").str(), "file://///");
}

// A link copied with 別ファイルリンク文のコピー - 同一フォルダ names the other outline without its
// folder: it opens the outline beside this document and selects the tree there, whatever folder
// the program was started in. A ':' in the name is part of it, never a drive.
TEST_F(TreePaneTest, ASameFolderLinkOpensTheOutlineBesideTheDocument) {
  ASSERT_NE(std::filesystem::current_path(), std::filesystem::path(m_dir));
  for (const std::string name : {"one.kvn", "meeting 10:30.kvn", "a:b.kvn"}) {
    SCOPED_TRACE(name);
    const std::string other = WriteOutline(name, {"Top", "Top/A", "Top/A/Target"});
    const std::string link = "file:///" + name + "//A/Target";
    CKestavonDoc* doc = OpenOutline(kOutline, [&](ATREE& tree) { tree.SetLink(4, link.c_str()); });
    ViewOf(doc)->JumpToTree(4);
    ScopedShellOpener none("");
    ScopedMessageBoxHook boxes(IDOK);
    Command(ID_VIEW_OPEN_LINK);
    CKestavonDoc* opened = FindOpen(other);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->GetCurrentTree(), 2);
    EXPECT_TRUE(boxes.Calls().empty());
    m_app->CloseAllDocuments();
  }
}

// A link that names no file from the document says why and opens nothing: an unsaved document is
// to be saved first, a saved one's link that climbs above the top folder has a wrong relative path.
TEST_F(TreePaneTest, ALinkThatNamesNoFileFromTheDocumentSaysWhy) {
  const std::string above = "../../../../../../../../../../../../../../../../x.txt";
  struct Case {
    bool saved;
    std::string link;
    const char* message;
  } cases[] = {
      {true, above, "相対パスが誤っています"},
      {true, "file:///" + above.substr(0, above.size() - 4) + ".kvn//A", "相対パスが誤っています"},
      {true, "file:///" + above, "相対パスが誤っています"},
      {false, "x.txt", "リンクが相対パスです。ファイルを保存してください"},
      {false, "file:///./x.txt", "リンクが相対パスです。ファイルを保存してください"},
      {false, "file:///a:b.kvn//A", "リンクが相対パスです。ファイルを保存してください"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    CKestavonDoc* doc = OpenOutline(kOutline, [&](ATREE& tree) { tree.SetLink(4, c.link.c_str()); });
    if (!c.saved) doc->SetPathName("", FALSE);
    ViewOf(doc)->JumpToTree(4);
    ScopedShellOpener opener("");
    ScopedMessageBoxHook boxes(IDOK);
    Command(ID_VIEW_OPEN_LINK);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, CString(c.message));
    EXPECT_EQ(m_app->m_pDocManager->GetOpenDocumentCount(), 1);
    m_app->CloseAllDocuments();
  }
}

// An item without a link gets its link file only where the link will lead: for a name that the
// document cannot place (it is unsaved, or the name climbs above the top folder) nothing is made,
// anywhere, the item keeps no link, and the user is told why.
TEST_F(TreePaneTest, ANewLinkFileIsMadeOnlyWhereItsLinkLeads) {
  const std::string name = "made-" + std::to_string(getpid()) + ".txt";
  for (const UnplaceableLinkName& c : UnplaceableLinkNames(name)) {
    SCOPED_TRACE(c.fileName);
    CKestavonDoc* doc = OpenOutline(kOutline);
    if (!c.saved) doc->SetPathName("", FALSE);
    ViewOf(doc)->JumpToTree(4);
    ModalAnswers answer([&c](wxDialog* dialog) {
      if (auto* ask = dynamic_cast<CLinkFileDlg*>(dialog)) ask->m_strFileName = c.fileName.c_str();
      return static_cast<int>(wxID_OK);
    });
    ScopedShellOpener opener("");
    ScopedMessageBoxHook boxes(IDOK);
    Command(ID_VIEW_OPEN_LINK);
    EXPECT_EQ(answer.titles.size(), 1u) << "the name alone is asked";
    ExpectMadeNowhere(name, m_dir);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, CString(c.message));
    EXPECT_TRUE(doc->GetTree().GetLink(4).Get().IsEmpty());
    EXPECT_FALSE(doc->IsModified());
    m_app->CloseAllDocuments();
  }
}

TEST_F(TreePaneTest, DoubleClickActsOnLeavesAndParentsAsTheSettingSays) {
  const std::vector<std::string> outline = {"Top", "Top/A", "Top/A/a1", "Top/B", "Top/C"};
  auto withLinks = [](ATREE& tree) {
    tree.EditDirData(1)->m_strLink = "file:///./Top/C";
    tree.EditDirData(2)->m_strLink = "file:///./Top/C";
  };
  auto doubleClick = [](CKestavonDoc* doc, int item) {
    COwnerListBox* list = ListOf(doc);
    list->SetCurSel(doc->GetTree().GetRows().GetRowIndex(item));
    wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, COwnerListBox::kControlId);
    dclick.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(dclick);
  };
  std::vector<std::string> edited;  // the items whose modify dialog opened
  ModalAnswers answer([&edited](wxDialog* dialog) {
    if (auto* edit = dynamic_cast<CTreeEditDlg*>(dialog)) edited.push_back(edit->m_strTitle.str());
    return static_cast<int>(wxID_CANCEL);
  });
  ScopedShellOpener none("");

  // Automatic: a parent folds and unfolds whatever its link, a leaf follows its link, a leaf
  // without one is modified.
  CKestavonDoc* doc = Open(WriteOutline("auto.kvn", outline, withLinks));
  doubleClick(doc, 1);
  EXPECT_FALSE(doc->GetTree().IsExpanded(1));
  doubleClick(doc, 1);
  EXPECT_TRUE(doc->GetTree().IsExpanded(1));
  EXPECT_EQ(doc->GetCurrentTree(), 1);
  doubleClick(doc, 3);
  EXPECT_EQ(edited, std::vector<std::string>{"B"});
  doubleClick(doc, 2);
  EXPECT_EQ(doc->GetCurrentTree(), 4);
  EXPECT_EQ(edited, std::vector<std::string>{"B"});
  m_app->CloseAllDocuments();

  // Always modify, and always open the link, whatever the item.
  Setting("System", "DblClk", "1");
  edited.clear();
  doc = Open(WriteOutline("modify.kvn", outline, withLinks));
  doubleClick(doc, 1);
  EXPECT_EQ(edited, std::vector<std::string>{"A"});
  EXPECT_TRUE(doc->GetTree().IsExpanded(1));
  m_app->CloseAllDocuments();
  Setting("System", "DblClk", "2");
  doc = Open(WriteOutline("link.kvn", outline, withLinks));
  doubleClick(doc, 1);
  EXPECT_EQ(doc->GetCurrentTree(), 4);
  EXPECT_EQ(edited, std::vector<std::string>{"A"});
}

// The text pane's commands in the tree pane's menus reach the text pane.
TEST_F(TreePaneTest, TextPaneCommandsAreHandedOn) {
  CKestavonDoc* doc = OpenOutline(kOutline);
  ListOf(doc)->SetCurSel(1);
  for (int id : {ID_VIEW_COUNT_CHARS, ID_FILE_TEXTAREA_INSERT, ID_FILE_TEXTAREA_SAVE, ID_FILE_TEXTAREA_SAVE_TEMPLATE})
    EXPECT_TRUE(IsEnabled(id)) << id;
  ModalAnswers answer([](wxDialog*) { return static_cast<int>(wxID_CANCEL); });
  Command(ID_VIEW_COUNT_CHARS);
  ASSERT_EQ(answer.titles.size(), 1u);
  EXPECT_EQ(WxToCP932(answer.titles[0]).str(), "文字数のカウント");
}

TEST(ShellOpen, AQuotedProgramKeepsItsOptionsAndTheCallersFile) {
  const std::string dir = testing::TempDir() + "/x y";
  mkdir(dir.c_str(), 0700);
  const std::string program = dir + "/ed";
  std::ofstream(program) << "#!/bin/sh\n";
  chmod(program.c_str(), 0700);
  struct Case {
    std::string text;
    const char* parameters;
    std::vector<std::string> argv;
  };
  const Case cases[] = {
      {"\"" + program + "\" -n", "/tmp/a b.txt", {program, "-n", "/tmp/a b.txt"}},
      {"\"" + program + "\" -n", nullptr, {program, "-n"}},
      {program, "/tmp/f.txt", {program, "/tmp/f.txt"}},
      // A path from a document is one argument, whatever quotes it holds.
      {"\"" + program + "\" -n", "\"x\" -c \"!touch y\" +!touch", {program, "-n", "\"x\" -c \"!touch y\" +!touch"}},
      {program, "C:\\a b\\", {program, "C:\\a b\\"}},
  };
  for (const Case& c : cases) {
    CString file, arguments;
    SplitProgramText(c.text.c_str(), c.parameters, file, arguments);
    const ShellLaunch launch = PlanShellExecute(nullptr, file, arguments, "");
    std::vector<std::string> argv;
    for (const CString& a : launch.argv) argv.push_back(a.str());
    EXPECT_EQ(argv, c.argv) << c.text;
  }
}

// A link that reads as a program with its arguments is one path, which names no file.
TEST_F(TreePaneTest, ALinkIsNeverSplitIntoAProgramAndItsArguments) {
  const std::string marker = testing::TempDir() + "/link-ran";
  const std::string link = "\"/bin/sh\" -c \"touch " + marker + "\" :";
  CKestavonDoc* doc = OpenOutline(kOutline, [&](ATREE& tree) { tree.SetLink(4, link.c_str()); });
  ListOf(doc)->SetCurSel(4);
  ScopedMessageBoxHook box;
  Command(ID_VIEW_OPEN_LINK);
  ASSERT_EQ(box.Calls().size(), 1u);
  EXPECT_EQ(box.Calls()[0].text, CString("パスが見つかりませんでした"));
  EXPECT_FALSE(std::filesystem::exists(marker));
}

// A link reaches the text editor (when no desktop handler takes it) as one file of the document's
// folder, whatever it holds: never as an editor command ("+...") nor an option ("-...").
TEST_F(TreePaneTest, AHostileLinkReachesTheEditorAsAFileOfTheDocumentsFolder) {
  const kesta_test::ProgramArgvLog editor(m_dir);
  Setting("System", "Editor", editor.Program().c_str());
  struct Case {
    const char* link;
    const char* file;  // in the document's folder
  } cases[] = {
      {"+:!touch PWNED", "+:!touch PWNED"},
      {"-c:!touch x", "-c:!touch x"},
      {"--eval=(shell-command \"touch x:y\")", "--eval=(shell-command \"touch x:y\")"},
      {"C:\\w\\f.txt", "C:/w/f.txt"},
  };
  CKestavonDoc* doc = OpenOutline(kOutline, [&](ATREE& tree) {
    for (int i = 0; i < 4; ++i) tree.SetLink(i + 1, cases[i].link);
  });
  std::filesystem::create_directories(m_dir + "/C:/w");
  ScopedShellOpener none("");
  ScopedMessageBoxHook boxes(IDOK);
  for (int i = 0; i < 4; ++i) {
    const std::string file = m_dir + "/" + cases[i].file;
    kesta_test::WriteBytes(file, "x");
    ViewOf(doc)->JumpToTree(i + 1);
    Command(ID_VIEW_OPEN_LINK);
    EXPECT_EQ(editor.Next(), std::vector<std::string>{file}) << cases[i].link;
  }
  EXPECT_TRUE(boxes.Calls().empty());
}

// The desktop's opener finds out whether a program takes the file only after the command has
// returned: when it gives up, the file goes to the text editor then, and the editor's own failure is
// shown.
TEST_F(TreePaneTest, ALinkTheOpenerGivesUpOnGoesToTheEditorAfterTheCommand) {
  const std::string edited = m_dir + "/edited";
  const std::string editor = m_dir + "/editor";
  kesta_test::WriteBytes(editor, "#!/bin/sh\nprintf '%s' \"$1\" > '" + edited + ".part' && mv '" + edited + ".part' '" +
                                     edited + "'\n");
  const std::string opener = m_dir + "/gives-up";
  kesta_test::WriteBytes(opener, "#!/bin/sh\nexit 4\n");
  for (const std::string& program : {editor, opener}) chmod(program.c_str(), 0700);
  const std::string note = m_dir + "/note.dat";
  kesta_test::WriteBytes(note, "x");
  ScopedShellOpener givesUp(opener.c_str());
  ScopedMessageBoxHook boxes(IDOK);
  // The editor is read when a window opens: each case has an outline of its own.
  auto openLink = [&](const char* outline, const std::string& editorText) {
    Setting("System", "Editor", editorText.c_str());
    CKestavonDoc* doc = Open(WriteOutline(outline, kOutline, [](ATREE& tree) { tree.SetLink(1, "note.dat"); }));
    ViewOf(doc)->JumpToTree(1);
    Command(ID_VIEW_OPEN_LINK);
  };
  openLink("a.kvn", editor);
  EXPECT_FALSE(std::filesystem::exists(edited)) << "the opener's answer comes after the command";
  ASSERT_TRUE(kesta_test::RunUntil([&] { return std::filesystem::exists(edited); }));
  EXPECT_EQ(kesta_test::ReadBytes(edited), note);

  openLink("b.kvn", "/no/such/folder/editor.sh");
  ASSERT_TRUE(kesta_test::RunUntil([&] { return !boxes.Calls().empty(); }));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, CString("パスが見つかりませんでした"));
}

// With no editor chosen (none set, the shipped xdg-open, or the opener itself by its path), a file
// that the opener gives up on goes to the desktop's text editor, and the opener runs once for it;
// where the desktop has no text editor that starts, the user is told.
TEST_F(TreePaneTest, WithNoEditorChosenAnUntakenLinkGoesToTheDesktopsTextEditor) {
  const std::string editorLog = m_dir + "/text-editor.log", openerLog = m_dir + "/opener.log";
  const std::string editor = m_dir + "/text-editor", opener = m_dir + "/gives-up";
  kesta_test::WriteBytes(editor, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + editorLog + "'\n");
  kesta_test::WriteBytes(opener, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + openerLog + "'\nexit 4\n");
  for (const std::string& program : {editor, opener}) chmod(program.c_str(), 0700);
  const std::string note = m_dir + "/note.dat";
  kesta_test::WriteBytes(note, "x");
  auto lines = [](const std::string& path) {
    const std::string text = std::filesystem::exists(path) ? kesta_test::ReadBytes(path) : std::string();
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  };
  ScopedMessageBoxHook boxes(IDOK);
  int outline = 0;
  // The editor is read when a window opens: each link has an outline of its own.
  auto openLink = [&](const std::string& editorText) {
    Setting("System", "Editor", editorText.c_str());
    const std::string name = "o" + std::to_string(++outline) + ".kvn";
    CKestavonDoc* doc = Open(WriteOutline(name, kOutline, [](ATREE& tree) { tree.SetLink(1, "note.dat"); }));
    ViewOf(doc)->JumpToTree(1);
    Command(ID_VIEW_OPEN_LINK);
  };
  {
    ScopedShellOpener givesUp(opener.c_str(), editor.c_str());
    size_t edits = 0;
    for (const std::string& chosen : {std::string(), std::string("xdg-open"), opener, "\"" + opener + "\""}) {
      SCOPED_TRACE(chosen);
      openLink(chosen);
      ++edits;
      ASSERT_TRUE(kesta_test::RunUntil([&] { return lines(editorLog) == edits; }));
      EXPECT_EQ(lines(openerLog), edits) << "the opener runs once for each link";
    }
    EXPECT_EQ(kesta_test::ReadBytes(editorLog), note + "\n" + note + "\n" + note + "\n" + note + "\n");
    EXPECT_TRUE(boxes.Calls().empty());
  }
  for (const std::string& none : {std::string(), m_dir + "/no-such-editor"}) {
    SCOPED_TRACE(none);
    ScopedShellOpener givesUp(opener.c_str(), none.c_str());
    ScopedMessageBoxHook told(IDOK);
    openLink("xdg-open");
    ASSERT_TRUE(kesta_test::RunUntil([&] { return !told.Calls().empty(); }));
    ASSERT_EQ(told.Calls().size(), 1u);
    EXPECT_EQ(told.Calls()[0].text, CString("ファイルが見つかりませんでした"));
  }
  EXPECT_EQ(lines(editorLog), 4u);
}

TEST_F(TreePaneTest, AMissingProgramWithoutADotReturnsOneSilently) {
  CKestavonDoc* doc = OpenOutline(kOutline);
  ScopedMessageBoxHook box;
  EXPECT_EQ(StartProgram(ViewOf(doc), "no-such-program-here", nullptr), 1);
  EXPECT_TRUE(box.Calls().empty());
  EXPECT_EQ(StartProgram(ViewOf(doc), "/no/such/folder/prog.sh", nullptr), 3);
  ASSERT_EQ(box.Calls().size(), 1u);
  EXPECT_EQ(box.Calls()[0].text, CString("パスが見つかりませんでした"));

  const std::string url = testing::TempDir() + "/site.url";
  std::ofstream(url) << "[InternetShortcut]\nURL=https://example.org/x\n";
  EXPECT_EQ(CTrView::ResolveShortcut(url.c_str()), CString("https://example.org/x"));
  EXPECT_EQ(CTrView::ResolveShortcut("/no/such.url"), CString("/no/such.url"));
}

TEST_F(TreePaneTest, SubtreeAttributesChangeOnlyWhatIsSetBelowTheItemAndCanBeUndone) {
  CKestavonDoc* doc = OpenOutline(kOutline, [](ATREE& tree) {
    for (int i = 1; i <= 3; ++i) tree.EditDirData(i)->m_nStatus = 1 | 32;
  });
  ATREE& tree = app_test::TreeOf(*doc);
  ListOf(doc)->SetCurSel(1);  // A
  auto answer = [](int output, int category) {
    return ModalAnswers([=](wxDialog* dialog) {
      auto* props = dynamic_cast<CTreePropDlg*>(dialog);
      if (!props) return static_cast<int>(wxID_CANCEL);
      props->m_nOutput = output;
      props->m_nCategory = category;
      return static_cast<int>(wxID_OK);
    });
  };
  {
    auto categoryOnly = answer(-1, 2);
    Command(ID_TREE_ATTRIBUTES);
  }
  for (int i : {2, 3}) {
    EXPECT_EQ(tree.GetDirData(i)->GetCategory(), 2) << i;
    EXPECT_EQ(tree.GetDirData(i)->m_nStatus & 0xFF, 1 | 32) << i;
  }
  EXPECT_EQ(tree.GetDirData(1)->GetCategory(), 0) << "the selected item keeps its own";
  EXPECT_TRUE(doc->IsModified());
  {
    auto outputOnly = answer(3, -1);
    Command(ID_TREE_ATTRIBUTES);
  }
  EXPECT_EQ(tree.GetDirData(2)->m_nStatus, 1 | 32 | 0x1C | (2 << 16));
  Command(ID_EDIT_UNDO);
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(doc->GetTree().GetDirData(2)->m_nStatus, 1 | 32);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(TreePaneTest, TextCopyTakesFoldedItemsLeavesTheFoldingAndHonoursTheLevelAndOutputFilters) {
  CKestavonDoc* doc = OpenOutline({"Top", "Top/A", "Top/A/a", "Top/A/a/deep", "Top/A/quiet", "Top/B"}, [](ATREE& tree) {
    tree.EditDirData(2)->m_nView = 0;  // A folded
    tree.EditDirData(3)->m_nView = 0;
    tree.EditDirData(4)->m_nView = 0;
    tree.EditDirData(4)->m_nStatus = 28;  // no output
  });
  COwnerListBox* list = ListOf(doc);
  EXPECT_FALSE(IsEnabled(ID_FILE_TEXT_COPY)) << "until the program gives its text output";
  struct TextOutput : IOutlineTextOutput {
    CString MakeOutlineText(const ATREE& tree, const std::vector<int>& items, BOOL html) override {
      seen = items;
      CString text(html ? "<html>" : "");
      for (int item : items) text += tree.GetName(item) + "\n";
      return text + "見出し\n";
    }
    std::vector<int> seen;
  } output;
  Seam<IOutlineTextOutput>::Scope installed(&output);
  const std::vector<int>& seen = output.seen;
  const std::vector<std::string> rows = RowTitles(list);
  list->SetCurSel(1);  // A
  Command(ID_FILE_TEXT_COPY);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(RowTitles(list), rows) << "the folding is as it was";
  {
    wxClipboardLocker lock;
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->GetData(text));
    EXPECT_EQ(WxToCP932(text.GetText()).str(), "A\na\ndeep\n見出し\n");
  }
  Setting("Text", "Level", "2");
  Setting("Text", "Html", "1");
  list->SetCurSel(0);  // the top row: the whole outline
  Command(ID_FILE_TEXT_COPY);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 5})) << "depth 3 and the no-output item are left out";
}

}  // namespace
}  // namespace treepane_test

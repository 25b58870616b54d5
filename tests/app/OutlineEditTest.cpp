// One edit of a document's outline: what it leaves on the undo stack, in the modified flag and in
// the views' hints, by kind and by what the command did inside it; the options kept beside the
// outline, and how the outline is shown, which are no edit of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "app/CKestavonDoc.h"
#include "app/OptionsEdit.h"
#include "app/OutlineEdit.h"
#include "platform/framework/CView.h"
#include "tests/app/DocTreeSupport.h"

namespace {

// Only the document makes the key to its outline itself.
static_assert(!std::is_default_constructible_v<OutlineFileKey>);
static_assert(!std::is_copy_constructible_v<OutlineFileKey>);

class HintRecorder : public CView {
 public:
  void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
  std::vector<LPARAM> hints;
};

std::string FirstTitle(const CKestavonDoc& doc) { return std::string(doc.GetTree().GetName(1)); }

// A new document holding the top item and the given items below it, as a file read would leave it:
// nothing to undo, nothing changed.
void OpenOutline(CKestavonDoc& doc, std::initializer_list<const char*> names) {
  doc.m_bAutoDelete = FALSE;
  ASSERT_TRUE(doc.OnNewDocument());
  for (const char* name : names) {
    CString title(name);
    CString text;
    app_test::TreeOf(doc).InsertTree(0, title, "", text, 0, 0, 1, nullptr, TRUE);
  }
  app_test::TreeOf(doc).MakeTreeData();
}

void AddItem(CKestavonDoc& doc, const char* name) {
  OutlineEdit edit(doc);
  CString title(name);
  CString text;
  edit.Tree().InsertTree(0, title, "", text, 0, 0, 1, nullptr, TRUE);
}

struct Case {
  const char* name;
  std::function<void(CKestavonDoc&)> command;
  bool undoStep;
  bool modified;
  std::vector<LPARAM> hints;
};

// The edit sees a change itself: the command says nothing of it.
TEST(OutlineEdit, LeavesOneUndoStepTheModifiedMarkAndOneHintOnlyForAChange) {
  constexpr LPARAM kChanged = CKestavonDoc::kHintOutlineChanged;
  const Case cases[] = {
      {"a change", [](CKestavonDoc& doc) {
         OutlineEdit edit(doc);
         edit.Tree().RenameTree(1, "after", "");
       }, true, true, {kChanged}},
      {"nothing changed", [](CKestavonDoc& doc) { OutlineEdit edit(doc); }, false, false, {}},
      {"an early return before the change", [](CKestavonDoc& doc) {
         OutlineEdit edit(doc);
         if (doc.GetTree().GetDirDataCount() > 0) return;
         edit.Tree().RenameTree(1, "after", "");
       }, false, false, {}},
      {"folds, rows, a refill and the values there already, without a change", [](CKestavonDoc& doc) {
         OutlineEdit edit(doc);
         ATREE& tree = edit.Tree();
         tree.CollapseAll(0);
         tree.ExpandAll(0);
         tree.SetCheckFilter(1);
         tree.SetCheckFilter(0);
         tree.MakeTreeData();
         tree.SetText(1, "");
         tree.SetBookmark(1, 0);
         tree.SetCaret(1, 3);
         doc.RefillTreeViews(1);
       }, false, false, {CKestavonDoc::kHintRowsRebuilt}},
      {"a step kept for a cancelled question", [](CKestavonDoc& doc) {
         OutlineEdit edit(doc);
         edit.LeaveUndoStep();
       }, true, false, {}},
      {"a change inside another edit", [](CKestavonDoc& doc) {
         OutlineEdit outer(doc);
         {
           OutlineEdit inner(doc);
           inner.Tree().RenameTree(1, "after", "");
         }
         outer.Tree().RenameTree(2, "second", "");
       }, true, true, {kChanged}},
      {"views told by a refill during the edit", [](CKestavonDoc& doc) {
         OutlineEdit edit(doc);
         edit.Tree().RenameTree(1, "after", "");
         doc.NotifyOutlineChanged();
         EXPECT_TRUE(doc.IsModified()) << "the title shows the change while the command goes on";
       }, true, true, {kChanged}},
      {"ended early, then closed again", [](CKestavonDoc& doc) {
         OutlineEdit edit(doc);
         edit.Tree().RenameTree(1, "after", "");
         edit.End();
         edit.End();
       }, true, true, {kChanged}},
      {"an edit outside the undo history", [](CKestavonDoc& doc) {
         OutlineEdit edit(doc, OutlineEdit::kNoUndoStep);
         edit.Tree().RenameTree(1, "after", "");
       }, false, true, {}},
      {"counted as done, inside an inner edit, though nothing changed", [](CKestavonDoc& doc) {
         OutlineEdit outer(doc);
         {
           OutlineEdit inner(doc);
           inner.CountAsDone();
         }
         EXPECT_TRUE(doc.IsModified()) << "marked at once";
       }, true, true, {kChanged}},
      {"an option kept in the file", [](CKestavonDoc& doc) {
         OptionsEdit edit(doc);
         edit.Properties().m_strFooter = "足";
       }, false, true, {}},
      {"options opened and left alone", [](CKestavonDoc& doc) { OptionsEdit edit(doc); }, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKestavonDoc doc;
    OpenOutline(doc, {"before", "other"});
    HintRecorder views;
    doc.AddView(&views);
    const std::string before = FirstTitle(doc);

    c.command(doc);

    EXPECT_EQ(doc.CanUndo() != FALSE, c.undoStep);
    EXPECT_EQ(doc.IsModified() != FALSE, c.modified);
    EXPECT_EQ(views.hints, c.hints);
    if (c.undoStep) {
      // One step back is the state the edit opened on.
      doc.Undo();
      EXPECT_EQ(FirstTitle(doc), before);
      EXPECT_FALSE(doc.CanUndo());
    }
    doc.RemoveView(&views);
  }
}

// Whatever field a command assigns, the scope itself sees whether it changed: each option alone
// marks the document, and the record or the styles asked for and given their own values again do
// not, nor move the outline's revision.
TEST(OptionsEdit, MarksTheDocumentExactlyWhenAKeptOptionChanged) {
  struct OptionCase {
    const char* name;
    std::function<void(OptionsEdit&)> change;
    bool modified;
  };
  const OptionCase cases[] = {
      {"header", [](OptionsEdit& e) { e.Properties().m_strHeader = "頭"; }, true},
      {"footer line", [](OptionsEdit& e) { e.Properties().m_bFooterLine = 0; }, true},
      {"author", [](OptionsEdit& e) { e.Properties().m_strAuthor = "鈴木"; }, true},
      {"memo", [](OptionsEdit& e) { e.Properties().m_strMemo = "a\x01b"; }, true},
      {"templates", [](OptionsEdit& e) { e.Properties().m_templates.push_back({"/d/t.txt", "ひな形"}); }, true},
      {"template text", [](OptionsEdit& e) { e.Properties().m_templates = {{"/d/t.txt", "別"}}; }, true},
      {"RTF file name", [](OptionsEdit& e) { e.Properties().m_strRtfFileName = "/tmp/a.rtf"; }, true},
      {"export charset", [](OptionsEdit& e) { e.Properties().m_nOption12 = 1; }, true},
      {"tree view", [](OptionsEdit& e) { e.Properties().m_nTreeView = 1; }, true},
      {"web copy", [](OptionsEdit& e) { e.Properties().m_nNetOption2 = 1; }, true},
      {"new link folder", [](OptionsEdit& e) { e.Properties().m_strNewLinkDir = "/d"; }, true},
      {"category", [](OptionsEdit& e) { e.Properties().GetCategories().Add({"赤", "", 255}); }, true},
      {"parent properties", [](OptionsEdit& e) { e.Properties().m_parentProperties.push_back({1, 2}); }, true},
      {"heading style", [](OptionsEdit& e) { e.HeadingStyles().SetMae(0, "第"); }, true},
      {"heading styles kept in the file", [](OptionsEdit& e) { e.HeadingStyles().SetSaveInDocument(1); }, true},
      {"level separator", [](OptionsEdit& e) { e.HeadingStyles().SetSeparator("."); }, true},
      {"asked for and left", [](OptionsEdit& e) {
         e.Properties();
         e.HeadingStyles();
       }, false},
      {"the same values again", [](OptionsEdit& e) {
         CDocProperties& properties = e.Properties();
         properties.m_strFooter = CString(properties.m_strFooter);
         properties.m_templates = std::vector<CTemplateFile>{{"/d/kept.txt", "ある"}};
         e.HeadingStyles() = CShoStrArray(e.HeadingStyles());
       }, false},
      {"changed and changed back", [](OptionsEdit& e) {
         e.Properties().m_strHeader = "一時";
         e.Properties().m_strHeader = "";
       }, false},
      {"where struck items are numbered, the program's setting", [](OptionsEdit& e) { e.SetNumberStruck(1); }, false},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKestavonDoc doc;
    OpenOutline(doc, {"item"});
    OptionsEdit(doc).Properties().m_templates = {{"/d/kept.txt", "ある"}};
    doc.SetModifiedFlag(FALSE);
    const std::uint64_t revision = doc.GetTree().GetRevision();
    {
      OptionsEdit edit(doc);
      c.change(edit);
      EXPECT_FALSE(doc.IsModified()) << "stored when the scope closes";
    }
    EXPECT_EQ(doc.IsModified() != FALSE, c.modified);
    EXPECT_EQ(doc.GetTree().GetRevision() != revision, c.modified);
    EXPECT_FALSE(doc.CanUndo());
  }
}

// How the outline is shown is kept with it but is no edit: neither a saved nor a modified document
// changes its mark, and the undo history, both ways, stays as it was.
TEST(OutlineEdit, TheViewOperationsLeaveTheModifiedMarkTheUndoHistoryAndTheViewsAlone) {
  SYSTEMTIME shown{};
  shown.wYear = 2024;
  shown.wMonth = 5;
  shown.wDay = 6;
  const std::function<void(CKestavonDoc&)> operations[] = {
      [](CKestavonDoc& doc) { doc.CollapseAll(0); },
      [](CKestavonDoc& doc) { doc.ExpandLevels(0, 1); },
      [](CKestavonDoc& doc) { doc.ExpandAll(0); },
      [](CKestavonDoc& doc) { doc.ShowTree(3); },
      [](CKestavonDoc& doc) { doc.SetCheckFilter(1); },
      [](CKestavonDoc& doc) { doc.UpdateRows(); },
      [](CKestavonDoc& doc) { doc.TakeChangedRows(0); },
      [&shown](CKestavonDoc& doc) { doc.SetDisplayTime(1, shown); },
      [](CKestavonDoc& doc) { doc.GoBack(2); },
      [](CKestavonDoc& doc) { doc.GoForward(); },
      [](CKestavonDoc& doc) { doc.ClearForwardList(); },
      [](CKestavonDoc& doc) { doc.EndInsertChain(); },
  };
  for (const bool modified : {false, true}) {
    CKestavonDoc doc;
    OpenOutline(doc, {"a", "b"});
    {
      CString title("deep");
      CString text;
      app_test::TreeOf(doc).InsertTree(2, title, "", text, 0, 0, 0, nullptr, TRUE);
      app_test::TreeOf(doc).MakeTreeData();
    }
    if (modified) {
      AddItem(doc, "one");
      AddItem(doc, "two");
      doc.Undo();
    }
    HintRecorder views;
    doc.AddView(&views);
    const std::uint64_t revision = doc.GetTree().GetRevision();
    for (size_t i = 0; i < std::size(operations); ++i) {
      SCOPED_TRACE(i);
      operations[i](doc);
      EXPECT_EQ(doc.IsModified() != FALSE, modified);
      EXPECT_EQ(doc.CanUndo() != FALSE, modified);
      EXPECT_EQ(doc.CanRedo() != FALSE, modified);
      EXPECT_EQ(doc.GetTree().GetRevision(), revision);
    }
    EXPECT_TRUE(views.hints.empty());
    doc.RemoveView(&views);
  }
}

// Undo takes back the steps of its history and nothing that changed beside them: an option the
// document keeps without a step stays through undo, redo and the next edit, and the document
// counts as changed until it is saved. A title given without a step goes back with its item.
TEST(OutlineEdit, UndoKeepsWhatChangedWithoutAStepAndTheDocumentStaysModified) {
  CKestavonDoc doc;
  OpenOutline(doc, {});
  AddItem(doc, "added");
  OptionsEdit(doc).Properties().m_strHeader = "ヘッダ";
  OptionsEdit(doc).Properties().m_templates.push_back({"/d/t.txt", "ひな形"});
  doc.Undo();
  EXPECT_EQ(doc.GetTree().GetDirDataCount(), 1);
  EXPECT_EQ(std::string(doc.GetTree().GetProperties().m_strHeader), "ヘッダ");
  EXPECT_EQ(doc.GetTree().GetProperties().m_templates.size(), 1u);
  EXPECT_TRUE(doc.IsModified()) << "the header is not in the file";
  doc.Redo();
  AddItem(doc, "next");
  doc.Undo();
  doc.Undo();
  EXPECT_EQ(doc.GetTree().GetDirDataCount(), 1);
  EXPECT_EQ(std::string(doc.GetTree().GetProperties().m_strHeader), "ヘッダ");
  EXPECT_TRUE(doc.IsModified());

  CKestavonDoc titled;
  OpenOutline(titled, {});
  AddItem(titled, "added");
  {
    OutlineEdit title(titled, OutlineEdit::kNoUndoStep);
    title.Tree().RenameTree(1, "typed", "");
  }
  titled.Undo();
  EXPECT_EQ(titled.GetTree().GetDirDataCount(), 1);
  EXPECT_FALSE(titled.IsModified());
}

}  // namespace

// One edit of a document's outline: what it leaves on the undo stack, in the modified flag and in
// the views' hints, by kind and by what the command did inside it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CKestavonDoc.h"
#include "app/OutlineEdit.h"
#include "platform/framework/CView.h"

namespace {

class HintRecorder : public CView {
 public:
  void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
  std::vector<LPARAM> hints;
};

std::string FirstTitle(const CKestavonDoc& doc) { return std::string(doc.GetTree().GetName(1)); }

struct Case {
  const char* name;
  std::function<void(CKestavonDoc&)> command;
  bool undoStep;
  bool modified;
  std::vector<LPARAM> hints;
};

TEST(OutlineEdit, LeavesOneUndoStepTheModifiedMarkAndOneHintOnlyForAChange) {
  constexpr LPARAM kChanged = CKestavonDoc::kHintOutlineChanged;
  const Case cases[] = {
      {"a change", [](CKestavonDoc& doc) {
         OutlineEdit edit(doc);
         edit.Tree().RenameTree(1, "after", "");
         edit.Changed();
       }, true, true, {kChanged}},
      {"nothing changed", [](CKestavonDoc& doc) { OutlineEdit edit(doc); }, false, false, {}},
      {"an early return before the change", [](CKestavonDoc& doc) {
         OutlineEdit edit(doc);
         if (doc.GetTree().GetDirDataCount() > 0) return;
         edit.Changed();
       }, false, false, {}},
      {"a step kept for a cancelled question", [](CKestavonDoc& doc) {
         OutlineEdit edit(doc);
         edit.LeaveUndoStep();
       }, true, false, {}},
      {"a change inside another edit", [](CKestavonDoc& doc) {
         OutlineEdit outer(doc);
         {
           OutlineEdit inner(doc);
           inner.Tree().RenameTree(1, "after", "");
           inner.Changed();
         }
         outer.Tree().RenameTree(2, "second", "");
       }, true, true, {kChanged}},
      {"views told by a refill during the edit", [](CKestavonDoc& doc) {
         OutlineEdit edit(doc);
         edit.Tree().RenameTree(1, "after", "");
         edit.Changed();
         doc.NotifyOutlineChanged();
       }, true, true, {kChanged}},
      {"ended early, then closed again", [](CKestavonDoc& doc) {
         OutlineEdit edit(doc);
         edit.Tree().RenameTree(1, "after", "");
         edit.Changed();
         edit.End();
         edit.End();
       }, true, true, {kChanged}},
      {"an edit outside the undo history", [](CKestavonDoc& doc) {
         OutlineEdit edit(doc, OutlineEdit::kNoUndoStep);
         edit.Tree().RenameTree(1, "after", "");
         edit.Changed();
       }, false, true, {}},
      {"view state", [](CKestavonDoc& doc) {
         OutlineEdit view(doc, OutlineEdit::kViewState);
         view.Tree().CollapseAll(0);
         view.Changed();
         view.LeaveUndoStep();
       }, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKestavonDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnNewDocument());
    HintRecorder views;
    doc.AddView(&views);
    {
      OutlineEdit setup(doc, OutlineEdit::kViewState);
      for (const char* name : {"before", "other"}) {
        CString title(name);
        CString text;
        setup.Tree().InsertTree(0, title, "", text, 0, 0, 1, nullptr, TRUE);
      }
    }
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
  }
}

}  // namespace

namespace {

void AddItem(CKestavonDoc& doc, const char* name) {
  OutlineEdit edit(doc);
  CString title(name);
  CString text;
  edit.Tree().InsertTree(0, title, "", text, 0, 0, 1, nullptr, TRUE);
  edit.Changed();
}

std::string Header(const CKestavonDoc& doc) { return std::string(doc.GetTree().GetProperties().m_strHeader); }

}  // namespace

// Undo takes back the steps of its history and nothing that changed beside them: an option the
// document keeps without a step stays through undo, redo and the next edit, and the document
// counts as changed until it is saved. A title given without a step goes back with its item.
TEST(OutlineEdit, UndoKeepsWhatChangedWithoutAStepAndTheDocumentStaysModified) {
  CKestavonDoc doc;
  doc.m_bAutoDelete = FALSE;
  ASSERT_TRUE(doc.OnNewDocument());
  AddItem(doc, "added");
  {
    OutlineEdit header(doc, OutlineEdit::kNoUndoStep);
    header.Tree().GetProperties().m_strHeader = "ヘッダ";
    header.Changed();
  }
  {
    OutlineEdit view(doc, OutlineEdit::kViewState);
    view.Tree().GetProperties().m_templates.push_back({"/d/t.txt", "ひな形"});
  }
  doc.Undo();
  EXPECT_EQ(doc.GetTree().GetDirDataCount(), 1);
  EXPECT_EQ(Header(doc), "ヘッダ");
  EXPECT_EQ(doc.GetTree().GetProperties().m_templates.size(), 1u);
  EXPECT_TRUE(doc.IsModified()) << "the header is not in the file";
  doc.Redo();
  AddItem(doc, "next");
  doc.Undo();
  doc.Undo();
  EXPECT_EQ(doc.GetTree().GetDirDataCount(), 1);
  EXPECT_EQ(Header(doc), "ヘッダ");
  EXPECT_TRUE(doc.IsModified());

  CKestavonDoc titled;
  titled.m_bAutoDelete = FALSE;
  ASSERT_TRUE(titled.OnNewDocument());
  AddItem(titled, "added");
  {
    OutlineEdit title(titled, OutlineEdit::kNoUndoStep);
    title.Tree().RenameTree(1, "typed", "");
    title.Changed();
  }
  titled.Undo();
  EXPECT_EQ(titled.GetTree().GetDirDataCount(), 1);
  EXPECT_FALSE(titled.IsModified());
}

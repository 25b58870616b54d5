#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/ATREE.h"
#include "tests/model/ModelTestSupport.h"

using model_test::MakeModel;
using model_test::P;

namespace {

// Each item as "path=text", the path with '/' between its titles, and " (folded)" when hidden.
std::vector<std::string> Items(const ATREE& model) {
  std::vector<std::string> out;
  for (int i = 0; i < model.GetDirDataCount(); ++i) {
    std::string path(model.GetTitle(i).str());
    std::replace(path.begin(), path.end(), '\x01', '/');
    out.push_back(path + "=" + model.GetText(i).str() + (model.GetDirData(i)->m_nView ? "" : " (folded)"));
  }
  return out;
}

}  // namespace

TEST(TreeRecords, WritersCutRelativePaths) {
  auto m = MakeModel({{"R", ""}, {"R/A", "t"}, {"R/A/c", ""}, {"R/AB", ""}});
  const CString leaf = m->GetSubtreeRecords(2, FALSE);
  EXPECT_EQ(leaf, CString("c\x02\x04\x05" "0\x06" "0\x07" "1\x03" "0000000000000\x08"));
  EXPECT_EQ(m->GetChildRecords(2, FALSE), "");
  const CString children = m->GetChildRecords(1, FALSE);
  EXPECT_EQ(children, leaf);  // AB, though its title begins with A, is no child
  const std::string all = m->GetChildRecords(0, FALSE).str();
  EXPECT_EQ(all.find("R\x01"), std::string::npos);
  EXPECT_EQ(std::count(all.begin(), all.end(), '\x08'), 3);
}

TEST(TreeRecords, RoundTripDuplicatesSubtreeWithIdentifiers) {
  auto m = MakeModel({{"R", ""}, {"R/B", "bt"}, {"R/B/c", "ct\r\n2"}, {"R/D", ""}});
  CDirData* c = m->EditDirData(2);
  c->m_nIdHigh = 0x123456;
  c->m_nIdLow = 0x654321;
  c->m_nStatus = 0x2A0003;  // category 42, check, strike
  c->m_nBookmark = 1;
  c->m_strLink = "http://x";
  c->SetUpdateTime(COleDateTime(2021, 5, 6, 7, 8, 9));
  CString records = m->GetSubtreeRecords(1, TRUE);
  EXPECT_EQ(m->InsertTreeRecords(1, records, TRUE), 3);
  EXPECT_TRUE(records.IsEmpty());
  ASSERT_EQ(m->GetDirDataCount(), 6);
  for (int k = 0; k < 2; ++k) {
    const CDirData* a = m->GetDirData(1 + k);
    const CDirData* b = m->GetDirData(3 + k);
    EXPECT_EQ(a->m_strPath, b->m_strPath);
    EXPECT_EQ(a->GetText(), b->GetText());
    EXPECT_EQ(a->m_strLink, b->m_strLink);
    EXPECT_EQ(a->m_nStatus, b->m_nStatus);
    EXPECT_EQ(a->m_nBookmark, b->m_nBookmark);
    EXPECT_EQ(a->GetIdText(TRUE), b->GetIdText(TRUE));
  }
}

TEST(TreeRecords, ReadersEdgeCases) {
  auto m = MakeModel({{"R", ""}, {"R/p", ""}});
  CString empty;
  EXPECT_EQ(m->PasteTreeRecords(1, empty, FALSE), -1);
  EXPECT_EQ(m->InsertTreeRecords(1, empty, TRUE), 2);
  EXPECT_EQ(m->GetDirDataCount(), 2);

  CString two("x\x02\x04\x05" "7\x06" "1\x07" "1\x03\x08" "x\x01y\x02L\x04T\x05" "0\x06" "0\x07" "1\x03\x08");
  EXPECT_EQ(m->PasteTreeRecords(1, two, TRUE), 2);
  EXPECT_EQ(m->GetDirData(2)->m_strPath, P("R/p/x"));
  EXPECT_EQ(m->GetDirData(2)->m_nStatus, 7);
  EXPECT_EQ(m->GetDirData(2)->GetText(), "");
  EXPECT_EQ(m->GetDirData(3)->m_strPath, P("R/p/x/y"));
  EXPECT_EQ(m->GetDirData(3)->m_strLink, "L");
  EXPECT_EQ(m->GetDirData(3)->m_nView, 0);  // fold flag

  CString broken("z\x02\x04\x05" "0\x06" "0\x07" "1\x03\x08" "rest-without-end");
  EXPECT_EQ(m->InsertTreeRecords(1, broken, FALSE), -1);
  EXPECT_EQ(broken, "rest-without-end");
  EXPECT_EQ(m->GetDirData(1)->m_strPath, P("R/z"));
}

TEST(TreeRecords, ControlBytesInTextSurviveAMove) {
  auto m = MakeModel({{"R", ""}, {"R/a", ""}, {"R/b", ""}});
  CString title("t\x03itle"), text("x\x02y\x03z\x04\x05\x06\x07\x08!");
  const int i = m->InsertTree(1, title, "li\x05nk", text, 0, 0, 1, nullptr, TRUE);
  EXPECT_EQ(m->GetText(i), "xyz!");
  EXPECT_EQ(m->GetLink(i), "link");
  EXPECT_EQ(m->GetName(i), "title");
  m->EditDirData(3)->SetText("p\x02q\x08r");  // set directly, as a file reader might
  // A move is copy then delete: nothing of the items may be lost or cut.
  CString records = m->GetSubtreeRecords(1, TRUE);
  m->InsertTreeRecords(3, records, TRUE);
  m->DeleteTree(1);
  records = m->GetSubtreeRecords(1, TRUE);
  m->InsertTreeRecords(2, records, TRUE);
  m->DeleteTree(1);
  ASSERT_EQ(m->GetDirDataCount(), 4);
  EXPECT_EQ(m->GetDirData(2)->m_strPath, P("R/a/title"));
  EXPECT_EQ(m->GetDirData(2)->GetText(), "xyz!");
  EXPECT_EQ(m->GetDirData(2)->m_strLink, "link");
  EXPECT_EQ(m->GetDirData(3)->m_strPath, P("R/b"));
  EXPECT_EQ(m->GetDirData(3)->GetText(), "pqr");
}

// A reader that builds in document order appends the records of one outline after another below
// the item it is filling, whose subtree ends the model: they land in order as its last children, as
// pasting them would put them, and its sub-items made before stay in front of them.
TEST(TreeRecords, AppendedRecordsLandInOrderUnderTheirParent) {
  const auto outline = [](const char* top) {
    auto other = MakeModel(
        {{top, "t"}, {std::string(top) + "/a", "x"}, {std::string(top) + "/a/b", ""}, {std::string(top) + "/c", ""}});
    other->EditDirData(2)->m_nView = 0;
    return other->GetSubtreeRecords(0, TRUE);
  };
  auto appended = MakeModel({{"R", ""}, {"R/first", ""}, {"R/f", ""}, {"R/f/sub", ""}, {"R/f/sub/leaf", ""}});
  auto pasted = std::make_unique<ATREE>(*appended);
  for (const char* top : {"One", "Two", "Three"}) {
    CString records = outline(top);
    CString copy = records;
    const int count = appended->GetDirDataCount();
    EXPECT_EQ(appended->AppendTreeRecords(2, records, FALSE), count) << top;
    EXPECT_TRUE(records.IsEmpty());
    pasted->PasteTreeRecords(2, copy, FALSE);
  }
  const std::vector<std::string> expected{"R=",
                                          "R/first=",
                                          "R/f=",
                                          "R/f/sub=",
                                          "R/f/sub/leaf=",
                                          "R/f/One=t",
                                          "R/f/One/a=x",
                                          "R/f/One/a/b= (folded)",
                                          "R/f/One/c=",
                                          "R/f/Two=t",
                                          "R/f/Two/a=x",
                                          "R/f/Two/a/b= (folded)",
                                          "R/f/Two/c=",
                                          "R/f/Three=t",
                                          "R/f/Three/a=x",
                                          "R/f/Three/a/b= (folded)",
                                          "R/f/Three/c="};
  EXPECT_EQ(Items(*appended), expected);
  EXPECT_EQ(Items(*pasted), expected);
  CString empty;
  EXPECT_EQ(appended->AppendTreeRecords(2, empty, FALSE), -1);
}

// Pastes under one item, again and again, go to the end of its subtree as it stands at each paste,
// whatever changed in between: the same place a fresh walk over the subtree finds.
TEST(TreeRecords, RepeatedPastesUnderOneItemFollowEveryChangeBetweenThem) {
  const ATREE before = *MakeModel({{"R", ""}, {"R/A", ""}, {"R/A/a", ""}, {"R/B", ""}, {"R/B/b", ""}});
  const std::vector<std::pair<const char*, std::function<void(ATREE&)>>> changes = {
      {"nothing", [](ATREE&) {}},
      {"a text", [](ATREE& m) { m.SetText(2, "text"); }},
      {"a first child added", [](ATREE& m) {
         CString title("new"), text;
         m.InsertTree(1, title, "", text, 0, 0, 1, nullptr, FALSE);
       }},
      {"a child deleted", [](ATREE& m) { m.DeleteTree(2); }},
      {"the next tree lowered into it", [](ATREE& m) { m.DemoteTree(4, TRUE); }},
      {"a path changed in place", [](ATREE& m) { m.EditDirData(4)->m_strPath = P("R/A/moved"); }},
      {"a paste under another item", [](ATREE& m) {
         CString other("o\x02\x04\x05" "0\x06" "0\x07" "1\x03\x08");
         m.PasteTreeRecords(3, other, FALSE);
       }},
      {"the outline put back as it was", [&before](ATREE& m) { m.Restore(before); }},
  };
  const CString records("x\x02\x04\x05" "0\x06" "0\x07" "1\x03\x08" "x\x01y\x02\x04\x05" "0\x06" "0\x07" "1\x03\x08");
  for (const auto& [name, change] : changes) {
    ATREE m(before);
    CString first = records;
    m.PasteTreeRecords(1, first, FALSE);
    change(m);
    ATREE walked(m);  // a copy knows nothing of the pastes before: it walks the subtree
    CString again = records, expected = records;
    EXPECT_EQ(m.PasteTreeRecords(1, again, FALSE), walked.PasteTreeRecords(1, expected, FALSE)) << name;
    EXPECT_EQ(Items(m), Items(walked)) << name;
  }
}

// Pasted below an unfolded item and shown one level down as the paste command shows them, the
// pasted trees' tops appear and every fold below the item stays as it was: inside the item's old
// children, and inside the pasted trees, whose records say what was folded where they came from.
TEST(TreeRecords, APasteBelowAnUnfoldedItemShowsItsTopsAndKeepsTheFoldsBelow) {
  // A holds a folded child and an open one; nothing is shown below A's first pasted top.
  const CString records("n\x02\x04\x05" "0\x06" "0\x07" "0\x03\x08"
                        "n\x01m\x02\x04\x05" "0\x06" "0\x07" "0\x03\x08"
                        "o\x02\x04\x05" "0\x06" "0\x07" "0\x03\x08");
  for (const bool pastedBefore : {false, true}) {
    auto m = MakeModel({{"R", ""}, {"R/A", ""}, {"R/A/a", ""}, {"R/A/a/x", ""}, {"R/A/b", ""}, {"R/A/b/y", ""}, {"R/B", ""}});
    m->EditDirData(3)->m_nView = 0;
    m->MakeTreeData();
    if (pastedBefore) {
      // A paste and then a change: the next paste knows nothing of the one before.
      CString first("p\x02\x04\x05" "0\x06" "0\x07" "1\x03\x08");
      m->PasteTreeRecords(1, first, FALSE);
      m->ExpandLevels(1, 1);
      m->DeleteTree(m->GetNextSibling(1, TRUE) - 1);
    }
    CString pasted = records;
    EXPECT_EQ(m->PasteTreeRecords(1, pasted, FALSE), 6);
    m->ExpandLevels(1, 1);
    m->UpdateRows();
    const std::vector<std::string> expected{"R=",          "R/A=",   "R/A/a=", "R/A/a/x= (folded)", "R/A/b=", "R/A/b/y=",
                                            "R/A/n=",      "R/A/n/m= (folded)", "R/A/o=", "R/B="};
    EXPECT_EQ(Items(*m), expected) << pastedBefore;
    // The rows follow: those of a rebuild.
    ATREE rebuilt(*m);
    rebuilt.MakeTreeData();
    ASSERT_EQ(m->GetRows().GetTreeDataCount(), rebuilt.GetRows().GetTreeDataCount()) << pastedBefore;
    for (int row = 0; row < rebuilt.GetRows().GetTreeDataCount(); ++row) {
      EXPECT_EQ(m->GetRows().GetTreeData(row)->m_nItem, rebuilt.GetRows().GetTreeData(row)->m_nItem) << row;
    }
  }
}

/*
 * Loads the program's menu resources through LoadMenuBar and LoadPopupMenu and checks them as wx
 * menus. It covers the submenu positions that other code finds by index, and the labels converted
 * back with WxToCP932 and compared with the table's text. It also checks that no command id is
 * listed twice within one bar or popup, and that an unknown resource or popup index gives an empty
 * result. Collect walks a menu tree into an id-to-label multimap, which keeps duplicates for the
 * uniqueness check.
 */
#include "resources/MenuResource.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <map>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "resources/CommandIds.h"
#include "tests/common/TestSupport.h"

namespace {

// Every test here builds real wx menus, so the fixture skips the whole test body when
// kesta_test::HasGui reports no display.
class MenuResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  }
};

// Every command item of a menu and its submenus, by id, with its label (as the table writes it).
void Collect(const wxMenu* menu, std::multimap<int, std::string>& items) {
  // Depth first: a submenu item adds only its children and never itself, and separators are
  // dropped, so the map holds leaf commands only.
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSubMenu()) {
      Collect(item->GetSubMenu(), items);
    } else if (!item->IsSeparator()) {
      // emplace on a multimap keeps a second entry under an id already present, which is what
      // NoCommandStandsTwiceInOneMenu counts.
      items.emplace(item->GetId(), WxToCP932(item->GetItemLabel()).str());
    }
  }
}

std::multimap<int, std::string> Items(const wxMenuBar& bar) {
  std::multimap<int, std::string> items;
  // The bar is walked menu by menu into one map, so an id placed in two different top-level menus
  // of the same bar also shows up twice.
  for (size_t i = 0; i < bar.GetMenuCount(); ++i) Collect(bar.GetMenu(i), items);
  return items;
}

std::multimap<int, std::string> Items(const wxMenu& menu) {
  std::multimap<int, std::string> items;
  Collect(&menu, items);
  return items;
}

// Uses the same conversion as Collect, so a submenu's own label can be compared with the table's
// text.
std::string Label(const wxMenuItem* item) { return WxToCP932(item->GetItemLabel()).str(); }

// A null menu counts as holding nothing.
bool Holds(const wxMenu* menu, int id) { return menu && menu->FindItem(id) != nullptr; }

}  // namespace

TEST_F(MenuResourceTest, PositionsThatCodeReliesOnHold) {
  // The File menu's bookmark submenu: item 11 without a document (fewer than four menus), item 25
  // with one; the mark menu is the outline window's fifth.
  auto bare = LoadMenuBar(IDR_MAINFRAME);
  ASSERT_TRUE(bare);
  // The menu count is what tells the layout without a document from the one with a document: fewer
  // than four menus goes with position 11, four or more with position 25.
  EXPECT_LT(bare->GetMenuCount(), 4u);
  const wxMenuItem* bareBookmarks = bare->GetMenu(0)->FindItemByPosition(11);
  ASSERT_TRUE(bareBookmarks->IsSubMenu());
  EXPECT_TRUE(Holds(bareBookmarks->GetSubMenu(), ID_FILE_BOOKMARK_EDIT));

  auto outline = LoadMenuBar(IDR_KESTAVTYPE);
  ASSERT_TRUE(outline);
  EXPECT_GE(outline->GetMenuCount(), 4u);
  const wxMenuItem* bookmarks = outline->GetMenu(0)->FindItemByPosition(25);
  ASSERT_TRUE(bookmarks->IsSubMenu());
  EXPECT_TRUE(Holds(bookmarks->GetSubMenu(), ID_FILE_BOOKMARK_ADD));
  EXPECT_TRUE(Holds(bookmarks->GetSubMenu(), ID_FILE_BOOKMARK_EDIT));

  // The mark menu is taken by index 4, the fifth top-level menu, so a menu inserted before it
  // moves it and the checks below fail.
  const wxMenu* mark = outline->GetMenu(4);
  ASSERT_TRUE(Holds(mark, ID_MARK_FIRST));
  EXPECT_EQ(Label(mark->FindItem(ID_MARK_FIRST)), "START");
  EXPECT_TRUE(Holds(mark, ID_MARK_TOGGLE));

  // Context menus: the text popup's bookmark submenu at 23, the tree popup's at 30.
  auto text = LoadPopupMenu(IDR_CONTEXT, 0);
  ASSERT_TRUE(text);
  const wxMenuItem* textBookmarks = text->FindItemByPosition(23);
  ASSERT_TRUE(textBookmarks->IsSubMenu());
  // The popup's submenu keeps a label and mnemonic of its own, compared after the same conversion
  // Collect uses.
  EXPECT_EQ(Label(textBookmarks), "ブックマーク(&F)");
  EXPECT_TRUE(Holds(textBookmarks->GetSubMenu(), ID_FILE_BOOKMARK_ADD));

  auto tree = LoadPopupMenu(IDR_CONTEXT, 1);
  ASSERT_TRUE(tree);
  const wxMenuItem* treeBookmarks = tree->FindItemByPosition(30);
  ASSERT_TRUE(treeBookmarks->IsSubMenu());
  EXPECT_EQ(Label(treeBookmarks), "ブックマーク(&J)");
  EXPECT_TRUE(Holds(treeBookmarks->GetSubMenu(), ID_FILE_BOOKMARK_ADD));
  // Here the label ends in (&Z), while the outline bar's label for the same id, checked in
  // LabelsAreTheSystemsOwn, ends in (&C): one command carries a different label in each menu.
  ASSERT_TRUE(Holds(tree.get(), ID_TREE_SHOW_ALL_BELOW));
  EXPECT_EQ(Label(tree->FindItem(ID_TREE_SHOW_ALL_BELOW)), "この下を全て表示(&Z)");
  EXPECT_TRUE(Holds(tree.get(), ID_EDIT_UNDO));
  EXPECT_TRUE(Holds(tree.get(), ID_FILE_TEXT_COPY));

  auto grepText = LoadPopupMenu(IDR_CONTEXT, 3);
  ASSERT_TRUE(grepText);
  EXPECT_TRUE(Holds(grepText.get(), ID_GREP_WORD_WRAP));

  auto findList = LoadPopupMenu(IDR_CONTEXT, 4);
  ASSERT_TRUE(findList);
  // Asserted first, so the two positional lookups below never run against a shorter popup.
  ASSERT_EQ(findList->GetMenuItemCount(), 2u);
  EXPECT_EQ(findList->FindItemByPosition(0)->GetId(), ID_EDIT_COPY);
  EXPECT_EQ(findList->FindItemByPosition(1)->GetId(), ID_EDIT_SELECT_ALL);
}

TEST_F(MenuResourceTest, LabelsAreTheSystemsOwn) {
  struct Case {
    int id;
    const char* label;
  };
  const Case cases[] = {
      {ID_FILE_SAVE, "上書き保存(&S)"},
      {ID_FILE_SAVE_AS, "名前を付けて保存(&A)..."},
      {ID_FILE_OPEN_FOLDER, "このファイルのフォルダ(&D)"},
      {ID_FILE_IMPORT_TEXT, "テキストファイル(&T)..."},
      {ID_FILE_IMPORT_FOLDER, "フォルダ(&F)..."},
      {ID_FILE_EXPORT_WZ, "WZアウトライン(&W)..."},
      {ID_FILE_PRINT_FORMAT, "印刷形式(&R)..."},
      {ID_FILE_NET_UPLOAD, "ケスタボン for Webにアップロード(&B)..."},
      {ID_EDIT_REDO, "リドゥ(&O)"},
      {ID_EDIT_COPY_BELOW, "下の階層のみコピー(&B)"},
      {ID_EDIT_CHANGE_TIMES, "更新・作成時刻の変更(&T)..."},
      {ID_TREE_ADD_CHILD, "追加 - 下の階層(&A)..."},
      {ID_TREE_LEVEL_UP_FOLLOWING, "以降のツリーの階層を上げる(&H)"},
      {ID_TREE_SHOW_ALL_BELOW, "この下を全て表示(&C)"},
      {ID_TREE_SHOW_LEVELS5, "この下を&5段階表示"},
      {ID_TREE_COPY_LINK_FOLDER, "別ファイルリンク文のコピー - 同一フォルダ(&R)"},
      {ID_VIEW_TREE, "ツリー表示(&A)"},
      {ID_VIEW_HEADING_HIDE, "表示しない(&N)"},
      {ID_VIEW_TIME_VIEWED, "参照日の表示(&V)"},
      {ID_VIEW_BAR_SMALL, "小さい(&S)"},
      {ID_MARK_CLEAR_BELOW, "この下のﾏｰｸを全て解除..."},
      {ID_SETTINGS_SETTINGS, "設定(&C)..."},
      {ID_SETTINGS_KEYCUST, "キーカスタマイズ(&K)..."},
      {ID_SETTINGS_SPLIT_SIDE, "左右に分割"},
      {ID_WINDOW_UNSPLIT, "分割の解除(&N)"},
      {ID_WINDOW_CLOSE_ALL, "全てのウィンドウを閉じる(&B)"},
      {ID_HELP_QA, "Q&&A(&Q)"},
      {ID_HELP_DOC_INFO, "文書情報(&I)..."},
  };
  auto bar = LoadMenuBar(IDR_KESTAVTYPE);
  ASSERT_TRUE(bar);
  const auto items = Items(*bar);
  for (const Case& c : cases) {
    // find returns the first entry for the id; a second entry is caught by the uniqueness test,
    // not here.
    auto it = items.find(c.id);
    // Ids go into failure messages in hex.
    ASSERT_NE(it, items.end()) << std::hex << c.id;
    EXPECT_EQ(it->second, c.label) << std::hex << c.id;
  }
  // The grep window keeps its own texts and leaves out the view switches.
  auto grep = LoadMenuBar(IDR_GREPTYPE);
  ASSERT_TRUE(grep);
  const auto grepItems = Items(*grep);
  EXPECT_EQ(grepItems.find(ID_EDIT_FIND_PREV)->second, "前を検索(&V)");
  EXPECT_EQ(grepItems.find(ID_GREP_SPLIT_STACK)->second, "上下に分割(&H)");
  // count gives 0 for an absent id, so a sum of 0 means neither view switch is in the grep bar.
  EXPECT_EQ(grepItems.count(ID_VIEW_CHART) + grepItems.count(ID_VIEW_OUTLINE), 0u);
  // The chart window's layout choices.
  auto chart = LoadMenuBar(IDR_CHARTTYPE);
  ASSERT_TRUE(chart);
  EXPECT_EQ(Items(*chart).find(ID_CHART_TALL)->second, "縦長(&T)");
}

TEST_F(MenuResourceTest, NoCommandStandsTwiceInOneMenu) {
  auto checkUnique = [](const std::multimap<int, std::string>& items, const std::string& where) {
    // upper_bound skips every entry with the current id, so each distinct id is checked once: keys
    // 5, 5, 7 check 5 (count 2, fails) and then 7.
    for (auto it = items.begin(); it != items.end(); it = items.upper_bound(it->first)) {
      EXPECT_EQ(items.count(it->first), 1u) << where << " " << std::hex << it->first;
    }
  };
  for (UINT id : {IDR_MAINFRAME, IDR_KESTAVTYPE, IDR_CHARTTYPE, IDR_GREPTYPE}) {
    auto bar = LoadMenuBar(id);
    ASSERT_TRUE(bar) << id;
    checkUnique(Items(*bar), "menu " + std::to_string(id));
  }
  // Indexes 0 to 4 cover the popups of IDR_CONTEXT; the last test shows that index 5 gives
  // nothing.
  for (int popup = 0; popup < 5; ++popup) {
    auto menu = LoadPopupMenu(IDR_CONTEXT, popup);
    ASSERT_TRUE(menu) << popup;
    checkUnique(Items(*menu), "context popup " + std::to_string(popup));
  }
}

TEST_F(MenuResourceTest, UnknownResourcesAndIndexesGiveNothing) {
  // IDR_CONTEXT holds popups only, so loading it as a bar gives nothing, just as the unknown id
  // 999 does.
  EXPECT_FALSE(LoadMenuBar(IDR_CONTEXT));
  EXPECT_FALSE(LoadMenuBar(999));
  EXPECT_FALSE(LoadPopupMenu(IDR_CONTEXT, 5));
  EXPECT_FALSE(LoadPopupMenu(IDR_CONTEXT, -1));
  EXPECT_FALSE(LoadPopupMenu(999, 0));
  // A bar resource still works as a popup source: index 0 is its first top-level menu, and that
  // menu holds the exit command.
  auto file = LoadPopupMenu(IDR_KESTAVTYPE, 0);
  ASSERT_TRUE(file);
  EXPECT_TRUE(Holds(file.get(), ID_APP_EXIT));
}

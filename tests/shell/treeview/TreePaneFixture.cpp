/*
 * Builds and tears down a live outline window for tests. SetUp gives the application a settings
 * file in a fresh temporary folder, creates the main frame with a two-pane status bar and
 * registers the outline template. TearDown closes documents, destroys the frame and lets idle
 * processing run before the application is freed. Outlines are written as files from '/'-joined
 * item paths, which become the model's \x01 separator, and are opened through the template. The
 * other helpers drive the list box with direct mouse and key events, query command enablement and
 * the status bar, paint rows into a bitmap, and compare the shown rows with a rebuilt copy of the
 * tree.
 */
#include "model/KvnFile.h"
#include "tests/shell/treeview/TreePaneFixture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/statusbr.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "shell/CKestaFrame.h"
#include "model/CDirData.h"
#include "model/CTreeData.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CStatusBar.h"
#include "platform/base/CodePage.h"
#include "platform/base/PrivateProfile.h"
#include "platform/desktop/VirtualKeys.h"
#include "tests/common/TestSupport.h"
#include "textarea/CIEditView.h"

namespace treepane_test {

void TreePaneTest::SetUp() {
  // Skipping happens before m_app is made, so TearDown finds no application and returns at once.
  if (!kesta_test::HasGui()) GTEST_SKIP() << "needs a display";
  m_dir = kesta_test::MakeTempDir("treepane");
  m_conf = m_dir + "/kesta32.conf";
  m_app = std::make_unique<CKestavonApp>();
  // m_conf is a fixture member, so this pointer stays valid until m_app is reset in TearDown.
  m_app->m_pszProfileName = m_conf.c_str();
  m_frame = new CMDIFrameWnd;  // owned by wx once created
  ASSERT_TRUE(m_frame->LoadFrame(128));
  auto* status = new CStatusBar;  // the frame owns it once made
  ASSERT_TRUE(status->Create(m_frame));
  const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
  status->SetIndicators(panes, 2);
  m_app->m_pMainWnd = m_frame;
  m_frame->SetClientSize(640, 480);
  m_frame->Show();
  m_app->AddOutlineTemplate(std::make_unique<CMultiDocTemplate>(
      129, "\nKestavon\nKestavon\nKestavon files (*.kvn)\n.kvn\nKestavon.Document\nKestavon document",
      RuntimeClass<CKestavonDoc>(), RuntimeClass<CKestaFrame>(), RuntimeClass<CIEditView>()));
}

void TreePaneTest::TearDown() {
  if (!m_app) return;
  // Documents close while the frame still exists. The frame is then destroyed and detached, and
  // idle processing lets wx finish deleting destroyed windows before the application object goes
  // away.
  m_app->CloseAllDocuments();
  m_frame->Destroy();
  m_app->m_pMainWnd = nullptr;
  wxTheApp->ProcessIdle();
  m_app.reset();
}

void TreePaneTest::Setting(const char* section, const char* key, const char* value) {
  ASSERT_TRUE(WritePrivateProfileString(section, key, value, m_conf.c_str()));
}

std::string TreePaneTest::WriteOutline(const std::string& name, const std::vector<std::string>& paths,
                                       const std::function<void(ATREE&)>& edit) {
  ATREE tree;
  for (const std::string& path : paths) {
    CString item(path.c_str());
    // Tests write levels with '/', but the model separates them with '\x01': "Top/A" becomes
    // "Top\x01A". Paths() maps them back.
    item.Replace("/", "\x01");
    tree.AppendTree(item);
  }
  // The edit callback runs before MakeTreeData, so the rows are derived after its changes to text,
  // folds or bookmarks.
  if (edit) edit(tree);
  tree.MakeTreeData();
  const std::string file = m_dir + "/" + name;
  EXPECT_TRUE(KvnFile::Write(tree, file.c_str()));
  return file;
}

CKestavonDoc* TreePaneTest::OpenOutline(const std::vector<std::string>& paths,
                                        const std::function<void(ATREE&)>& edit) {
  return Open(WriteOutline("outline.kvn", paths, edit));
}

CKestavonDoc* TreePaneTest::Open(const std::string& path) {
  auto* doc = static_cast<CKestavonDoc*>(m_app->OpenDocumentFile(path.c_str()));
  wxTheApp->ProcessPendingEvents();  // the status text the pane posts to itself
  return doc;
}

CKestavonDoc* TreePaneTest::FindOpen(const std::string& path) const {
  for (CDocument* doc : m_app->GetOutlineTemplate()->GetDocuments())
    if (doc->GetPathName() == CString(path)) return dynamic_cast<CKestavonDoc*>(doc);
  return nullptr;
}

CIEditView* TreePaneTest::TextPaneOf(CKestavonDoc* doc) {
  for (CView* view : doc->GetViews())
    if (auto* text = dynamic_cast<CIEditView*>(view)) return text;
  return nullptr;
}

std::pair<long, long> TreePaneTest::TextSelectionOf(CKestavonDoc* doc) {
  long start = 0;
  long end = 0;
  TextPaneOf(doc)->GetEditCtrl().GetSel(start, end);
  return {start, end};
}

std::string TreePaneTest::StatusText() const {
  // Pane 0 of the status bar, converted by WxToCP932 so it compares with the model's byte strings.
  return WxToCP932(m_frame->GetStatusBar()->GetStatusText(0)).str();
}

bool TreePaneTest::IsEnabled(int command) const {
  wxUpdateUIEvent event(command);
  event.SetEventObject(m_frame);
  m_frame->GetEventHandler()->ProcessEvent(event);
  // If no handler called Enable, GetSetEnabled stays false and the command counts as enabled;
  // otherwise the handler's choice decides.
  return !event.GetSetEnabled() || event.GetEnabled();
}

void TreePaneTest::Click(COwnerListBox* list, int x, int y) {
  // A click is a left-down then a left-up at the same point, sent straight to the list's own
  // handler.
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
  }
}

void TreePaneTest::Press(COwnerListBox* list, int wxKey, bool ctrl) {
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.m_keyCode = wxKey;
  event.m_controlDown = ctrl;
  event.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(event);
}

wxBitmap TreePaneTest::Render(COwnerListBox* list) {
  const wxSize size = list->GetClientSize();
  // A 24-bit bitmap is cleared to white first, so pixels the rows leave unpainted read as white.
  wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  list->PaintRows(dc, wxRect(size));
  // Deselecting the bitmap ends drawing into it before it is returned.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

namespace {

// The row title without its leading line-art pieces (and the blank pairs between them).
std::string WithoutLineArt(const CString& title) {
  static const char* const pieces[] = {"┃", "┣", "┗", "━", "  "};
  std::string_view rest(title.GetString(), static_cast<size_t>(title.GetLength()));
  // Repeats passes until one removes nothing, so line art of any depth is stripped; only the front
  // of the title is touched.
  for (bool skipped = true; skipped;) {
    skipped = false;
    for (const char* piece : pieces) {
      if (rest.starts_with(piece)) {
        rest.remove_prefix(2);
        skipped = true;
        break;
      }
    }
  }
  return std::string(rest);
}

}  // namespace

std::vector<std::string> RowTitles(COwnerListBox* list) {
  std::vector<std::string> titles;
  // One title per list row, in row order, taken from each row's item data.
  for (int i = 0; i < list->GetCount(); ++i) titles.push_back(WithoutLineArt(list->GetItemDataPtr(i)->GetTitle()));
  return titles;
}

std::vector<std::string> Paths(CKestavonDoc* doc) {
  std::vector<std::string> paths;
  const ATREE& tree = doc->GetTree();
  for (int i = 0; i < tree.GetDirDataCount(); ++i) {
    std::string path(tree.GetDirData(i)->m_strPath.str());
    for (char& c : path)
      if (c == '\x01') c = '/';
    paths.push_back(path);
  }
  return paths;
}

void TreePaneTest::ExpectRowsAsRebuilt(CKestavonDoc* doc, const std::string& what) {
  const ATREE& tree = doc->GetTree();
  const COwnerListBox* list = ListOf(doc);
  // Rebuilding a copy leaves the shown document untouched and gives a reference for what a full
  // rebuild would show.
  ATREE rebuilt(tree);
  rebuilt.MakeTreeData();
  // Both counts are asserted first, so a mismatch stops the test before the row loop indexes past
  // either end.
  ASSERT_EQ(list->GetCount(), tree.GetRows().GetTreeDataCount()) << what;
  ASSERT_EQ(list->GetCount(), rebuilt.GetRows().GetTreeDataCount()) << what;
  for (int r = 0; r < list->GetCount(); ++r) {
    const CTreeData* shown = list->GetItemDataPtr(r);
    ASSERT_NE(shown, nullptr) << what << " row " << r;
    const CTreeData& fresh = *rebuilt.GetRows().GetTreeData(r);
    EXPECT_EQ(shown->GetTitle(), fresh.GetTitle()) << what << " row " << r;
    EXPECT_EQ(shown->m_nFold, fresh.m_nFold) << what << " row " << r;
    // Each tree's heading numbers are computed against its own style list.
    EXPECT_EQ(shown->GetNumber(tree.GetShoStr()), fresh.GetNumber(rebuilt.GetShoStr())) << what << " row " << r;
    EXPECT_EQ(shown->m_nItem, fresh.m_nItem) << what << " row " << r;
  }
}

std::vector<UnplaceableLinkName> UnplaceableLinkNames(const std::string& name) {
  // The first entry is for an unsaved document and the second for a saved one; the strings are the
  // exact messages the document is expected to give.
  return {{false, name, "リンクが相対パスです。ファイルを保存してください"},
          {true, "../../../../../../../../../../../../../../../../" + name, "相対パスが誤っています"}};
}

void ExpectMadeNowhere(const std::string& name, const std::string& dir) {
  // Checks the working folder, the filesystem root and dir. Each file found is also removed, so a
  // failure does not carry into later tests.
  for (const std::string& where : {std::filesystem::current_path().string() + "/" + name, "/" + name, dir + "/" + name}) {
    EXPECT_FALSE(std::filesystem::exists(where)) << where;
    std::filesystem::remove(where);
  }
}

}  // namespace treepane_test

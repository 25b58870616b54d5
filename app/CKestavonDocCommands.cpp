// The outline document's own commands and services: templates, marks, link targets, categories,
// bookmarks, the file's folder and the title-as-first-line option.
#include <sys/stat.h>

#include <algorithm>

#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "app/CTemplateDlg.h"
#include "app/OptionsEdit.h"
#include "app/OutlineEdit.h"
#include "foundation/PathHelpers.h"
#include "model/DocumentTreeLink.h"
#include "model/LinkTarget.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/base/CodePage.h"
#include "platform/services/FileManager.h"
#include "platform/desktop/MessageBox.h"
#include "platform/base/RegularFile.h"

namespace {

bool FileExists(const CString& path) {
  struct stat st {};
  return stat(CP932ToUTF8(path.str()).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The item's own title with "(無題)" counting as none.
CString FirstLineTitle(const ATREE& tree, int item) {
  CString title = tree.GetName(item);
  if (title == "(無題)") title.Empty();
  return title;
}

}  // namespace

CString CKestavonDoc::GetTemplateText() {
  const CDocProperties& properties = m_tree.GetProperties();
  if (!properties.m_bTemplateAuto || properties.m_templates.empty()) return CString();
  std::string bytes;
  if (!ReadRegularFile(properties.m_templates.front().m_strPath, bytes)) {
    AfxMessageBox("テンプレートファイルが開けません");
    return CString();
  }
  return CString(bytes);
}

int CKestavonDoc::FindNextMark(int from) const {
  for (int i = std::max(from, 0); i < m_tree.GetDirDataCount(); ++i)
    if (m_tree.GetBookmark(i) != 0) return i;
  return -1;
}

int CKestavonDoc::FindPrevMark(int from) const {
  for (int i = std::min(from, m_tree.GetDirDataCount() - 1); i >= 1; --i)
    if (m_tree.GetBookmark(i) != 0) return i;
  return -1;
}

CString CKestavonDoc::GetLinkTarget(int item) {
  if (item == -1) item = m_nCurTree;
  if (item < 0 || item >= m_tree.GetDirDataCount()) return CString();
  const CString link = m_tree.GetLink(item).Get();
  if (link.Left(3) == ".//" || IsTreeLinkOfDocument(link, GetPathName(), m_tree.GetName(0))) return link;
  // The target reaches a program as one path: a drive letter's ':' makes no path absolute here.
  const CString target = ResolveLinkTarget(link, GetPathName());
  if (target.IsEmpty() && !link.IsEmpty()) AfxMessageBox(UnresolvedLinkMessage(GetPathName()));
  return target;
}

void CKestavonDoc::JumpToLink(const CLinkPath& link) {
  const int item = m_tree.FindTreeByLink(link);
  if (item < 0) return;
  if (CTreePane* pane = GetTreePane()) pane->JumpToTree(item);
}

void CKestavonDoc::InsertTitleFirstLines() {
  OutlineEdit edit(*this);
  ATREE& tree = edit.Tree();
  for (int i = 0; i < tree.GetDirDataCount(); ++i) {
    const CString title = FirstLineTitle(tree, i);
    const CString text = tree.GetText(i);
    const int end = text.Find("\r\n");
    const CString first = end < 0 ? text : text.Left(end);
    if (first != title) tree.SetText(i, title + "\r\n" + text);
  }
  tree.MakeTreeData();
  RefillTreeViews(-1);
}

void CKestavonDoc::RemoveTitleFirstLines() {
  OutlineEdit edit(*this);
  ATREE& tree = edit.Tree();
  for (int i = 0; i < tree.GetDirDataCount(); ++i) {
    const CString title = FirstLineTitle(tree, i);
    const CString text = tree.GetText(i);
    const int end = text.Find("\r\n");
    if (end < 0) {
      if (text == title) tree.SetText(i, "");
    } else if (text.Left(end) == title) {
      tree.SetText(i, text.Mid(end + 2));
    }
  }
  tree.MakeTreeData();
  RefillTreeViews(-1);
}

void CKestavonDoc::OnTemplateSettings(wxCommandEvent&) {
  std::vector<CTemplateFile> templates = m_tree.GetProperties().m_templates;
  CTemplateDlg dialog(AfxGetMainFrameWindow(), &templates);
  dialog.ShowModal();
  TakeTemplates(templates);
}

void CKestavonDoc::TakeTemplates(const std::vector<CTemplateFile>& templates) {
  // The dialog changes its list as the user goes, so whatever its answer the list is the one it
  // left.
  OptionsEdit(*this).Properties().m_templates = templates;
}

void CKestavonDoc::OnTemplateAuto(wxCommandEvent&) {
  // A choice of how new trees start, which leaves the document unmodified.
  int& flag = m_tree.EditProperties().m_bTemplateAuto;
  flag = !flag;
}

void CKestavonDoc::OnUpdateTemplateAuto(wxUpdateUIEvent& event) {
  event.Check(m_tree.GetProperties().m_bTemplateAuto != 0);
}

void CKestavonDoc::EditCategories(const std::function<BOOL(ATREE&)>& edit) {
  // The dialog renumbers the items as it goes, so the state to undo to is taken before it runs.
  OutlineEdit change(*this);
  if (!edit(change.Tree())) return;
  change.Tree().MakeTreeData();
  RefillTreeViews(-1);
}

void CKestavonDoc::OnAddBookmark(wxCommandEvent&) {
  const CString path = GetPathName();
  if (path.IsEmpty()) {
    AfxMessageBox("保存を行ってください");
    return;
  }
  if (AfxMessageBox("ブックマークに追加します", MB_OKCANCEL) != IDOK) return;
  if (CKestavonApp* app = GetKestavonApp()) {
    app->GetBookmarkFiles().Add(path);
    app->GetBookmarkFiles().Save();
  }
}

void CKestavonDoc::OnUpdateAddBookmark(wxUpdateUIEvent& event) {
  const CKestavonApp* app = GetKestavonApp();
  event.Enable(!GetPathName().IsEmpty() && app && app->GetBookmarkFiles().Find(GetPathName()) == -1);
}

void CKestavonDoc::OnOpenFileFolder(wxCommandEvent&) {
  const CString path = GetPathName();
  if (!FileExists(path) || ShowInFileManager(path)) return;
  AfxMessageBox("フォルダを開くことができません：" + GetFolderPart(path), MB_OK | MB_ICONEXCLAMATION);
}

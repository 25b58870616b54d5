/*
 * Binds the tree pane's file commands for inserting outlines or files, saving the selected tree
 * and splitting it to a file, and carries out each against the document's tree. Each handler finds
 * the tree pane when the menu event arrives and sends the pane's text edit into the document. It
 * then asks for paths through one shared file dialog that remembers its folder in a setting. Model
 * changes are made while an OutlineEdit on the document is alive, and the pane's list is refilled
 * at the current tree's row. The three non-static routines hold the model work, so it can run
 * without any dialog.
 */
#include "shell/TreeInsertCommands.h"

#include <algorithm>

#include "app/CKestavonDoc.h"
#include "app/OutlineEdit.h"
#include "shell/CKestaFrame.h"
#include "shell/FrameTreePane.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/ATREE.h"
#include "model/CDirData.h"
#include "foundation/CTextFile.h"
#include "platform/desktop/CWaitCursor.h"
#include "platform/framework/CWinApp.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "treeview/CTrView.h"
#include "widgets/CFileDialogEx.h"
#include "model/KvnFile.h"
#include "model/dialogs/FileMessages.h"

namespace {

// Shown by InsertPlace when the pane has no current tree to insert at.
constexpr char kChoosePlace[] = "挿入場所を選択してください";

// Bytes 0x01-0x08 separate levels and record fields: an inserted text never carries them.
void StripControlBytes(CString& text) {
  // Erased on a std::string copy and assigned back, so "a\x02b" becomes "ab". NUL, tab (0x09) and
  // every byte above 0x08 stay.
  std::string bytes = text.str();
  std::erase_if(bytes, [](char c) { return c >= '\x01' && c <= '\x08'; });
  text = bytes.c_str();
}

// Any exception from opening or reading gives false, so InsertFileTrees skips that file and goes
// on with the rest of the batch. The binary mode keeps the file's line endings as stored.
bool ReadWholeFile(const CString& path, CString& text) {
  try {
    CTextFile file(path, "rb");
    text = file.ReadAll();
    return true;
  } catch (...) {
    return false;
  }
}

// The dialog of the insert and save commands, its place remembered in folder.
bool AskPaths(CKestaFrame& frame, BOOL open, const char* defExt, const char* name, DWORD flags, const char* filter,
              const char* title, const TextSetting& folder, std::vector<CString>& paths, int& filterIndex) {
  CFileDialogEx dialog(open, defExt, name, flags, filter, &frame);
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = ReadSetting(folder);
  if (dialog.DoModal() != IDOK) return false;
  // With a single selection the list may come back empty, so the one path is added. After OK,
  // paths therefore holds at least that entry, and callers use front() without a check.
  paths = dialog.GetPathNames();
  if (paths.empty()) paths.push_back(dialog.GetPathName());
  // The filter index counts from 1. InsertOutline tests it against 3, the third entry of its
  // filter string.
  filterIndex = static_cast<int>(dialog.m_ofn.nFilterIndex);
  // The first chosen path is written to the setting that seeds lpstrInitialDir on the next call.
  WriteSetting(folder, paths.front());
  return true;
}

// The document with its text pane's edit committed and a current tree; null, after saying so,
// without one.
CKestavonDoc* InsertPlace(CTrView& pane, int& current) {
  CKestavonDoc* doc = pane.GetDocument();
  if (!doc) return nullptr;
  // The text pane's pending edit goes into the document before the current tree is read and the
  // tree is changed.
  doc->CommitTextArea();
  current = PaneCurrentTree(pane);
  if (current >= 0) return doc;
  AfxMessageBox(kChoosePlace, MB_OK);
  return nullptr;
}

// wz picks the dialog for the other editor's files. Otherwise the native dialog is shown, whose
// third filter also reads the file in mode 1.
void InsertOutline(CKestaFrame& frame, CTrView& pane, bool wz) {
  int current = -1;
  CKestavonDoc* doc = InsertPlace(pane, current);
  if (!doc) return;
  std::vector<CString> paths;
  int filterIndex = 1;
  const bool asked =
      wz ? AskPaths(frame, TRUE, "kvn", "*.txt;*.mem", 0x1004, "WZﾌｧｲﾙ |*.txt;*.mem|全てのﾌｧｲﾙ(*.*) |*.*||",
                    "ツリーに挿入", Settings::InitDir::InsertWZ, paths, filterIndex)
         : AskPaths(frame, TRUE, "kvn", "*.kvn", 0x1004,
                    "Kestavonﾌｧｲﾙ(*.kvn) |*.kvn|Textﾌｧｲﾙ(*.txt) |*.txt|WZﾌｧｲﾙ |*.txt;*.mem|全てのﾌｧｲﾙ(*.*) |*.*||",
                    "ツリーに挿入", Settings::InitDir::FileInsert, paths, filterIndex);
  if (!asked) return;
  CString records;
  // Only the first chosen path is read. The mode is 1 for wz or filter 3, and childrenOnly is just
  // wz. For example, the native dialog with filter 3 reads in mode 1 but pastes the whole outline,
  // including its top tree. A read that fails returns before the edit below is opened, so the
  // document stays untouched.
  if (!ReadInsertRecords(paths.front(), wz || filterIndex == 3 ? 1 : 0, wz, records)) return;
  CWaitCursor wait;
  OutlineEdit edit(*doc);
  pane.PasteRecords(current, records, FALSE);
  // The list is refilled around the current tree's row, so the insertion point stays in view.
  pane.RefillList(doc->GetTree().GetRows().GetRowIndex(current));
}

void InsertFiles(CKestaFrame& frame, CTrView& pane, bool links) {
  int current = -1;
  CKestavonDoc* doc = InsertPlace(pane, current);
  if (!doc) return;
  std::vector<CString> paths;
  int filterIndex = 1;
  const bool asked =
      links ? AskPaths(frame, TRUE, "*", "*.*", 0x1204, "全てのﾌｧｲﾙ(*.*) |*.*||", "リンクファイル一括挿入",
                       Settings::InitDir::LinkTreeInsert, paths, filterIndex)
            : AskPaths(frame, TRUE, "txt", "*.txt", 0x1204, "Textﾌｧｲﾙ(*.txt) |*.txt|全てのﾌｧｲﾙ(*.*) |*.*||",
                       "ツリーとして挿入", Settings::InitDir::TextTreeInsert, paths, filterIndex);
  if (!asked) return;
  CWaitCursor wait;
  OutlineEdit edit(*doc);
  ATREE& tree = edit.Tree();
  // The four bindings differ only in the link flag and the dialog's filter and setting.
  InsertFileTrees(tree, current, paths, links);
  // Runs once for the whole batch, before the row lookup below.
  tree.MakeTreeData();
  pane.RefillList(tree.GetRows().GetRowIndex(current));
}

void SaveSelected(CKestaFrame& frame, CTrView& pane) {
  CKestavonDoc* doc = pane.GetDocument();
  const int current = PaneCurrentTree(pane);
  // Unlike the insert commands, nothing is shown when there is no current tree.
  if (!doc || current < 0) return;
  doc->CommitTextArea();
  std::vector<CString> paths;
  int filterIndex = 1;
  if (!AskPaths(frame, FALSE, "kvn", "*.kvn", 0x80E, "Kestavonﾌｧｲﾙ(*.kvn) |*.kvn||", "選択したツリーのみ保存",
                Settings::InitDir::SaveSelect, paths, filterIndex))
    return;
  // Only the current tree and what lies below it are written to the new file. The document itself
  // is left unchanged.
  ShowResult(KvnFile::SaveTreesAs(doc->GetTree(), current, paths.front()));
}

void SplitToFile(CKestaFrame& frame, CTrView& pane) {
  CKestavonDoc* doc = pane.GetDocument();
  const int current = PaneCurrentTree(pane);
  if (!doc || current < 0) return;
  // The password is checked before any dialog, because this command removes trees from the
  // document.
  if (!doc->CheckWritePassword()) return;
  doc->CommitTextArea();
  std::vector<CString> paths;
  int filterIndex = 1;
  // The offered name is the current tree's name made fit for a file name, with ".kvn" added.
  if (!AskPaths(frame, FALSE, "kvn", MakeValidFileName(doc->GetTree().GetName(current)) + ".kvn", 0x80E,
                "Kestavonﾌｧｲﾙ(*.kvn) |*.kvn||", "選択したツリーを分割", Settings::InitDir::FileSplit, paths,
                filterIndex))
    return;
  // Taken before the file is written: a failed write leaves the step all the same.
  OutlineEdit edit(*doc);
  edit.LeaveUndoStep();
  ATREE& tree = edit.Tree();
  // On a failed write the function returns with the tree, selection and list as they were.
  if (!SplitTreeToFile(tree, current, paths.front())) return;
  // Guards the selection against the tree count. For example, current 3 with two children in six
  // trees leaves four trees, and min(3, 3) selects 3.
  const int select = std::min(current, tree.GetDirDataCount() - 1);
  doc->SetCurrentTree(select);
  pane.RefillList(tree.GetRows().GetRowIndex(select));
  pane.RebuildMarkList();
  pane.UpdateStatusBar();
}

}  // namespace

int InsertFileTrees(ATREE& tree, int current, const std::vector<CString>& paths, bool links) {
  // Only the top tree, index 0, takes the InsertTree branch. Any other current tree gets siblings.
  const bool underTop = current == 0;
  int made = 0;
  // Each new tree goes to the same place, before the ones already made there under the top tree
  // when the list is walked backwards, or after the current tree's subtree otherwise.
  for (size_t n = 0; n < paths.size(); ++n) {
    // Under the top tree the list is read from its end. With three paths, n = 0, 1, 2 picks
    // paths[2], paths[1], paths[0].
    const CString& path = paths[underTop ? paths.size() - 1 - n : n];
    CString title = GetFileTitlePart(path);
    ATREE::StripLevelSeparators(title);
    CString text;
    CString link;
    if (links) {
      // The ".url" test ignores case. Any other file links to its own path. For links the text
      // stays empty, so no file is read.
      link = GetFileExt(path).CompareNoCase("url") == 0 ? CTrView::ResolveShortcut(path) : path;
    } else if (!ReadWholeFile(path, text)) {
      // An unreadable file is not counted in made, so the result can be below paths.size().
      continue;
    }
    // The text of a link tree is empty here, so the strip only affects read files.
    StripControlBytes(text);
    if (underTop)
      tree.InsertTree(0, title, link, text, 0, 0, 1, nullptr, TRUE);
    else
      tree.InsertSibling(current, title, link, text, 0, 0, nullptr, FALSE);
    ++made;
  }
  return made;
}

// The file is opened into a local tree that is dropped on return. An outline with no trees also
// gives false, with nothing shown by this code for that case.
bool ReadInsertRecords(const char* path, int mode, bool childrenOnly, CString& records) {
  ATREE file;
  // Lock flag 0: the file is only read, and no lock file may stay behind it.
  if (!ShowResult(KvnFile::Open(file, path, mode, false)) || file.GetDirDataCount() == 0) return false;
  records = childrenOnly ? file.GetChildRecords(0, TRUE) : file.GetSubtreeRecords(0, TRUE);
  return true;
}

bool SplitTreeToFile(ATREE& tree, int current, const char* path) {
  // The records below the current tree are taken first. They must exist before the children are
  // deleted at the end.
  CString records = tree.GetChildRecords(current, TRUE);
  const CDirData* item = tree.GetDirData(current);
  ATREE part;
  // The new file's top tree copies the current tree's name, text, link, status and bookmark.
  auto top = std::make_unique<CDirData>();
  top->m_strPath = tree.GetName(current);
  top->SetText(item->GetText());
  top->m_strLink = item->m_strLink;
  top->m_nStatus = item->m_nStatus;
  top->m_nBookmark = item->m_nBookmark;
  top->m_nView = 1;
  part.AddDirData(std::move(top));
  // A tree with no children skips the paste, so the file holds only its top tree.
  if (!records.IsEmpty()) part.PasteTreeRecords(0, records, FALSE);
  part.MakeTreeData();
  // The children leave the document only once the file that keeps them is written.
  if (!ShowResult(KvnFile::Write(part, path))) return false;
  // The link to the new file is set before the children go, and MakeTreeData then rebuilds the
  // tree once.
  tree.SetLink(current, path);
  tree.DeleteChildren(current);
  tree.MakeTreeData();
  return true;
}

void BindTreeInsertCommands(CKestaFrame& frame) {
  // Each handler keeps a reference to the frame, which owns the bindings. The pane is looked up
  // per event, and with no tree pane the command does nothing. Lambdas without captures are passed
  // as plain function pointers.
  auto bind = [&frame](int id, void (*run)(CKestaFrame&, CTrView&)) {
    frame.Bind(wxEVT_MENU, [&frame, run](wxCommandEvent&) {
      if (CTrView* pane = FrameTreePane(frame)) run(frame, *pane);
    }, id);
  };
  bind(ID_FILE_INSERT_FILE, [](CKestaFrame& f, CTrView& p) { InsertOutline(f, p, false); });
  bind(ID_FILE_INSERT_WZ, [](CKestaFrame& f, CTrView& p) { InsertOutline(f, p, true); });
  bind(ID_FILE_INSERT_TEXT_FILES, [](CKestaFrame& f, CTrView& p) { InsertFiles(f, p, false); });
  bind(ID_FILE_INSERT_LINK_FILES, [](CKestaFrame& f, CTrView& p) { InsertFiles(f, p, true); });
  bind(ID_FILE_SAVE_SELECTED, SaveSelected);
  bind(ID_FILE_SPLIT_TO_FILE, SplitToFile);
}

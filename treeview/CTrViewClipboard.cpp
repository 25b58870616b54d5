// Copy, cut and paste of trees. Trees travel as tree records in the program's own clipboard
// format; plain text from anywhere becomes trees in one of five ways the user picks.
#include <wx/event.h>
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/desktop/CWaitCursor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/CKestavonDoc.h"
#include "app/OutlineEdit.h"
#include "model/CDirData.h"
#include "model/CTreeData.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/UnkeptCharacters.h"
#include "treeview/COwnerListBox.h"
#include "treeview/CInputDlg.h"
#include "treeview/CPasteChoiceDlg.h"
#include "treeview/CTrView.h"
#include "treeview/TreeClipboard.h"
#include "model/KvnFile.h"
#include "model/dialogs/FileMessages.h"

namespace {

constexpr int kFoldOpen = 2;  // a row's fold state when its children are shown

// Bytes below 0x09 would cut a title into levels or a record into fields.
void StripControlBytes(CString& text) {
  std::string& s = text.str();
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c >= '\x01' && c <= '\x08'; }), s.end());
}

void RemoveLeadingLineBreaks(CString& text) {
  size_t n = 0;
  const std::string& s = text.str();
  while (s.compare(n, 2, "\r\n") == 0) n += 2;
  text.str().erase(0, n);
}

}  // namespace

// Returns TRUE only when the records reached the clipboard. It stops early with no document, no
// selection, or a refused write password. The text pane is committed first so that unsaved typing
// goes into the copied records. The cut flag is only passed on to GetSubtreeRecords.
BOOL CTrView::CopyTree(BOOL cut) {
  CKestavonDoc* doc = GetDocument();
  const int item = SelectedItem();
  if (!doc || item < 0) return FALSE;
  const ATREE& tree = doc->GetTree();
  if (!doc->CheckWritePassword()) return FALSE;
  CWaitCursor wait;
  doc->CommitTextArea();
  return tree_clipboard::Put(tree.GetSubtreeRecords(item, cut), tree.GetName(item)) ? TRUE : FALSE;
}

void CTrView::OnEditCopy(wxCommandEvent&) { CopyTree(FALSE); }

void CTrView::OnEditCut(wxCommandEvent&) {
  // A tree whose copy did not reach the clipboard is not deleted: it would be lost.
  if (!CopyTree(TRUE)) return;
  CKestavonDoc* doc = GetDocument();
  const int item = SelectedItem();
  // Taken before the questions: a refused or cancelled cut leaves the step all the same.
  OutlineEdit edit(*doc);
  edit.LeaveUndoStep();
  // The top item has already been copied at this point, so the clipboard keeps that copy even
  // though nothing is deleted.
  if (item == 0) {
    AfxMessageBox("トップ階層は切り取りできません");
    return;
  }
  // If the user declines here, the clipboard still holds the copy and the tree stays as it was.
  if (!ConfirmDelete(item, "切り取り")) return;
  DeleteConfirmed(item);
}

// Copies only the children of the selected item, under the selected item's name; the selected item
// itself is not in the records.
void CTrView::OnCopyBelow(wxCommandEvent&) {
  int item = -1;
  CKestavonDoc* doc = BeginEdit(item);
  if (!doc) return;
  CWaitCursor wait;
  const ATREE& tree = doc->GetTree();
  tree_clipboard::Put(tree.GetChildRecords(item, TRUE), tree.GetName(item));
}

// Enabled only when a document is open and the selected item has children, so the command never
// puts an empty record set on the clipboard.
void CTrView::OnUpdateCopyBelow(wxUpdateUIEvent& event) {
  const CKestavonDoc* doc = GetDocument();
  const int item = SelectedItem();
  event.Enable(doc && item >= 0 && doc->GetTree().HasChildren(item));
}

// The level comes from the setting unless the paste dialog is turned on, in which case the
// dialog's choice overrides it. Only level 1 pastes beside the item; any other value pastes below.
// The top item always pastes below.
void CTrView::OnEditPaste(wxCommandEvent&) {
  int item = -1;
  CKestavonDoc* doc = BeginEdit(item);
  if (!doc) {
    if (GetDocument()) AfxMessageBox("挿入場所を選択してください");
    return;
  }
  int level = ReadSetting(Settings::System::PasteLevel);
  if (item == 0) {
    level = 0;
  } else if (ReadSetting(Settings::System::PasteDlg)) {
    CPasteDlg dialog(this);
    if (dialog.ShowModal() != wxID_OK) return;
    level = dialog.m_nChoice;
  }
  PasteTree(item, level == 1);
}

void CTrView::OnPasteChild(wxCommandEvent&) {
  int item = -1;
  if (!BeginEdit(item)) {
    if (GetDocument()) AfxMessageBox("挿入場所を選択してください");
    return;
  }
  PasteTree(item, FALSE);
}

void CTrView::OnPasteSibling(wxCommandEvent&) {
  int item = -1;
  if (!BeginEdit(item)) {
    if (GetDocument()) AfxMessageBox("挿入場所を選択してください");
    return;
  }
  // The top tree has no level beside it: a paste there goes below.
  PasteTree(item, item != 0);
}

// Returns the first pasted item to show, or -1 when the clipboard held nothing, a dialog was
// cancelled, or the pasted items stay folded away. The insert chain is ended first so the paste
// does not join an ongoing insertion.
int CTrView::PasteTree(int target, BOOL sameLevel) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return -1;
  doc->EndInsertChain();
  CWaitCursor wait;
  CString data;
  std::string lost;
  const tree_clipboard::Content content = tree_clipboard::Take(data, &lost);
  if (content == tree_clipboard::Content::kNothing) return -1;
  // Taken before the paste is asked about: a cancelled question leaves the step all the same.
  OutlineEdit edit(*doc);
  edit.LeaveUndoStep();
  int result = -1;
  if (content == tree_clipboard::Content::kRecords) {
    result = PasteRecords(target, data, sameLevel);
  } else {
    // Mode 1 pastes one item whose body is only the text after the title line, and mode 2 pastes
    // one item whose body is the whole text. Mode 3 removes all line breaks, so "a\r\nb" becomes a
    // single item titled "ab". Mode 4 splits each line at a delimiter. Any other mode gives one
    // item per line.
    int mode = ReadSetting(Settings::System::TextPasteMode);
    if (ReadSetting(Settings::System::PasteTextDlg)) {
      CTextPasteDlg dialog(this);
      if (dialog.ShowModal() != wxID_OK) return -1;
      mode = dialog.m_nChoice;
    }
    // The warning about characters that could not be kept comes only after the dialog, so a
    // cancelled paste shows nothing.
    TellUnkeptCharacters(this, lost, nullptr);
    switch (mode) {
      case 1:
      case 2:
        result = PasteTextItem(target, data, sameLevel, mode == 1);
        break;
      case 3:
        data.Replace("\r\n", "");
        data.Replace("\n", "");
        result = PasteTextLines(target, data, sameLevel, nullptr);
        break;
      case 4: {
        CInputDlg input(this);
        input.SetPrompt("区切り文字を入力してください。\\tはタブを表します");
        input.SetText("\\t");
        if (input.ShowModal() != wxID_OK || input.m_strText.IsEmpty()) return -1;
        CString delimiter = input.m_strText;
        // The two typed characters backslash and t become a real tab, so "a\tb" typed in the
        // dialog splits each line at its tab.
        delimiter.Replace("\\t", "\t");
        result = PasteTextLines(target, data, sameLevel, delimiter);
        break;
      }
      default:
        result = PasteTextLines(target, data, sameLevel, nullptr);
        break;
    }
  }
  // The selection moves to the pasted item only when the PasteMove setting is on and something is
  // showing; otherwise it stays on the target.
  const int select = result < 0 || !ReadSetting(Settings::System::PasteMove) ? target : result;
  RebuildMarkList();
  RefillList(doc->GetTree().GetRows().GetRowIndex(select));
  UpdateStatusBar();
  return result;
}

// Opens the target one level when the PasteOpen setting is on or the target was already open, and
// then returns first so the caller can select it. Otherwise the target stays folded and -1 is
// returned, because there is no visible item to select.
int CTrView::RevealPasted(int target, int first, BOOL targetWasOpen) {
  OutlineEdit edit(*GetDocument());
  ATREE& tree = edit.Tree();
  if (ReadSetting(Settings::System::PasteOpen) || targetWasOpen) {
    tree.ExpandLevels(target, 1);
    tree.UpdateRows();
    return first;
  }
  // Pasted folded, the first item is hidden already; only the rows follow.
  if (first >= 0 && first < tree.GetDirDataCount() && tree.GetView(first) != 0) tree.EditDirData(first)->m_nView = 0;
  tree.UpdateRows();
  return -1;
}

int CTrView::PasteRecords(int target, CString& records, BOOL sameLevel) {
  CKestavonDoc* doc = GetDocument();
  OutlineEdit edit(*doc);
  ATREE& tree = edit.Tree();
  int first;
  if (sameLevel) {
    first = tree.InsertTreeRecords(target, records, TRUE);
    tree.UpdateRows();
  } else {
    // The fold state is read from the list row before the paste, while the row index still matches
    // the displayed rows. The new items go in folded only when neither the setting nor the row's
    // state shows them.
    const CTreeData* row = m_pListBox->GetItemDataPtr(tree.GetRows().GetRowIndex(target));
    const BOOL open = row && row->m_nFold == kFoldOpen;
    first = tree.PasteTreeRecords(target, records, !ReadSetting(Settings::System::PasteOpen) && !open);
    first = RevealPasted(target, first, open);
  }
  return first;
}

int CTrView::PasteTextLines(int target, const CString& text, BOOL sameLevel, const char* delimiter) {
  CKestavonDoc* doc = GetDocument();
  doc->CommitTextArea();
  OutlineEdit edit(*doc);
  ATREE& tree = edit.Tree();
  const CTreeData* row = m_pListBox->GetItemDataPtr(tree.GetRows().GetRowIndex(target));
  const BOOL open = row && row->m_nFold == kFoldOpen;
  const std::string delim = delimiter ? delimiter : "";
  struct Added {
    int item, tabs;
  };
  std::vector<Added> added;
  const std::string& all = text.str();
  // Each line becomes one item, and its leading tabs give its depth below the base level. Lines
  // that are empty or hold only tabs are skipped.
  for (size_t pos = 0; pos < all.size();) {
    size_t end = all.find('\n', pos);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t tabs = line.find_first_not_of('\t');
    if (tabs == std::string::npos) continue;
    line.erase(0, tabs);
    CString title(line), body;
    // The search starts at offset 1, so a delimiter at the start of a line stays in the title.
    // With "," the line ",a,b" gives the title ",a" and the body "b".
    const size_t cut = delim.empty() ? std::string::npos : line.find(delim, 1);
    if (cut != std::string::npos) {
      title = CString(line.substr(0, cut));
      std::string rest = line.substr(cut + delim.size());
      // With a one-character delimiter, runs of it after the cut are removed. For example,
      // "a\t\t\tb" gives the title "a" and the body "b", and a rest made only of delimiters leaves
      // an empty body.
      if (delim.size() == 1) rest.erase(0, rest.find_first_not_of(delim[0]) == std::string::npos
                                              ? rest.size()
                                              : rest.find_first_not_of(delim[0]));
      body = CString(rest);
    }
    StripControlBytes(title);
    StripControlBytes(body);
    int item;
    if (!sameLevel) {
      item = tree.InsertTree(target, title, "", body, 0, 0, 0, nullptr, TRUE);
    } else {
      // Each sibling goes after the previously added one, so the lines keep their order.
      item = tree.InsertSibling(added.empty() ? target : added.back().item, title, "", body, 0, 0, nullptr, FALSE);
    }
    added.push_back({item, static_cast<int>(tabs)});
  }
  // All items start at the base level. Each is then demoted until its depth below base equals its
  // tab count, in insertion order, so a parent is placed before its children. For example, with
  // two tabs the item ends at base + 2.
  const int base = tree.GetLevel(target) + (sameLevel ? 0 : 1);
  for (const Added& a : added) {
    for (int n = a.tabs - (tree.GetLevel(a.item) - base); n > 0; --n) tree.DemoteTree(a.item, TRUE);
  }
  int result = added.empty() ? -1 : added.back().item;
  if (sameLevel) {
    tree.UpdateRows();
  } else {
    // When pasting below, the last item is returned only if RevealPasted opened the target.
    result = RevealPasted(target, added.empty() ? -1 : added.front().item, open) < 0 ? -1 : result;
  }
  return result;
}

// The whole clipboard text becomes one item, and its title is the first line after any leading CR
// LF pairs. For example, "\r\nHead\r\n\r\nBody" gives the title "Head". The body is "Body" when
// restOnly is set and the document does not auto-title; otherwise it is "Head\r\n\r\nBody".
int CTrView::PasteTextItem(int target, const CString& text, BOOL sameLevel, BOOL restOnly) {
  CKestavonDoc* doc = GetDocument();
  doc->CommitTextArea();
  OutlineEdit edit(*doc);
  ATREE& tree = edit.Tree();
  const CTreeData* row = m_pListBox->GetItemDataPtr(tree.GetRows().GetRowIndex(target));
  const BOOL open = row && row->m_nFold == kFoldOpen;
  CString all = text;
  RemoveLeadingLineBreaks(all);
  const int lineEnd = all.Find('\n');
  CString title = lineEnd >= 0 ? all.Left(lineEnd) : all;
  if (!title.IsEmpty() && title[title.GetLength() - 1] == '\r') title = title.Left(title.GetLength() - 1);
  CString body = all;
  if (restOnly && !tree.GetProperties().m_bAutoTitle) {
    body = lineEnd >= 0 ? all.Mid(lineEnd + 1) : CString();
    RemoveLeadingLineBreaks(body);
  }
  // Texts keep CR LF line ends; text from other programs often has bare LFs.
  body.Replace("\r\n", "\n");
  // The second replace must follow the first, or CR LF would become CR CR LF: "a\r\nb\nc" becomes
  // "a\nb\nc" and then "a\r\nb\r\nc".
  body.Replace("\n", "\r\n");
  StripControlBytes(title);
  StripControlBytes(body);
  const int item = sameLevel ? tree.InsertSibling(target, title, "", body, 0, 0, nullptr, FALSE)
                             : tree.InsertTree(target, title, "", body, 0, 0, 0, nullptr, TRUE);
  int result = item;
  if (sameLevel) {
    tree.UpdateRows();
  } else {
    // Returns -1 when the target stays folded.
    result = RevealPasted(target, item, open);
  }
  return result;
}

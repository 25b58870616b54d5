// Find and replace in the text pane: the document's search word is looked for in the control's
// text first, and the search goes on over the outline's trees where the text holds no further hit.
#include <wx/event.h>
#include <wx/window.h>

#include <string_view>
#include <utility>
#include <vector>

#include "app/CKestavonDoc.h"
#include "app/CSearchDlg.h"
#include "app/SearchSupport.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "textarea/CIEditView.h"
#include "textarea/QuietChanges.h"

void CIEditView::BindFindCommands() {
  Bind(wxEVT_MENU, &CIEditView::OnEditFind, this, ID_EDIT_FIND);
  Bind(wxEVT_MENU, &CIEditView::OnFindNext, this, ID_EDIT_FIND_NEXT);
  Bind(wxEVT_MENU, &CIEditView::OnFindPrev, this, ID_EDIT_FIND_PREV);
  Bind(wxEVT_UPDATE_UI, &CIEditView::OnUpdateFindNext, this, ID_EDIT_FIND_NEXT);
  Bind(wxEVT_UPDATE_UI, &CIEditView::OnUpdateFindNext, this, ID_EDIT_FIND_PREV);
  Bind(wxEVT_MENU, &CIEditView::OnEditReplace, this, ID_EDIT_REPLACE);
  Bind(wxEVT_MENU, &CIEditView::OnFindSelect, this, ID_WORK_FIND_SELECT);
}

void CIEditView::SetTextSelection(long start, long end) { GetEditCtrl().SetSel(start, end); }

long CIEditView::GetPaneTextLength() { return GetEditCtrl().GetText().GetLength(); }

// The find dialogs, the tree pane's among them, take their first word from here.
CString CIEditView::GetPaneSelText() { return GetEditCtrl().GetSelText(); }

void CIEditView::OnEditFind(wxCommandEvent& event) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  doc->CommitTextArea();
  CSearchDlg dialog(wxGetTopLevelParent(this), CSearchDlg::kTextMode, nullptr);
  const CString selected = GetPaneSelText();
  if (!selected.IsEmpty()) dialog.m_strSearch = selected;
  if (dialog.ShowModal() != wxID_OK) return;
  OutlineSearch& search = doc->GetSearch();
  search.SetSearchText(dialog.m_strSearch);
  ShowInFindBox(dialog.m_strSearch);
  search.SetSearchOptions(dialog.m_bCase, dialog.m_bWidth, dialog.m_nMulti);
  search.SetRegExpSearch(dialog.m_bRegExp);
  search.SetSearchTargets(dialog.m_bTitle, dialog.m_bTextArea, dialog.m_bLink);
  OnFindNext(event);
}

BOOL CIEditView::FindNextInText() {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return FALSE;
  OutlineSearch& search = doc->GetSearch();
  if (search.GetRegExpSearch()) return FindRegExpInText(true);
  CWrilaCtrl& edit = GetEditCtrl();
  long start = 0;
  long end = 0;
  edit.GetSel(start, end);
  const CString rest = edit.GetText().Mid(static_cast<int>(end));
  // Going forward the text looks for any one of the words.
  const int mode = search.GetWordMode();
  if (mode == 2) search.SetSearchOptions(search.GetMatchCase(), search.GetMatchWidth(), 1);
  int length = 0;
  const int hit = search.MatchText(rest, search.GetSearchText(), &length, 0);
  if (mode == 2) search.SetSearchOptions(search.GetMatchCase(), search.GetMatchWidth(), mode);
  if (hit < 0) return FALSE;
  edit.SetSel(end + hit, end + hit + length);
  return TRUE;
}

BOOL CIEditView::FindRegExpInText(bool forward) {
  const ATREE& tree = GetDocument()->GetTree();
  if (m_regExp.m_lpDispatch == nullptr && !m_regExp.CreateDispatch("VBScript.RegExp")) return FALSE;
  m_regExp.SetPattern(tree.GetSearch().GetSearchText());
  m_regExp.SetGlobal(TRUE);
  m_regExp.SetIgnoreCase(tree.GetSearch().GetMatchCase() == 0);
  CWrilaCtrl& edit = GetEditCtrl();
  long selStart = 0;
  long selEnd = 0;
  edit.GetSel(selStart, selEnd);
  const CString text = edit.GetText();
  const std::string_view all = text.str();
  // The pattern is matched line by line, as every search matches it.
  std::vector<TextLine> lines;
  ForEachLine(all, [&](const TextLine& line) {
    lines.push_back(line);
    return false;
  });
  if (lines.empty()) return FALSE;
  size_t current = 0;
  while (current + 1 < lines.size() && static_cast<long>(lines[current + 1].begin) <= selEnd) ++current;

  auto matchesOf = [&](const TextLine& line) {
    std::vector<std::pair<int, int>> found;
    m_regExp.AddLineMatches(all, line, found);
    return found;
  };
  auto isSelection = [&](long start, long end) { return start == selStart && end == selEnd; };

  if (forward) {
    for (size_t i = current; i < lines.size(); ++i) {
      for (const auto& [start, length] : matchesOf(lines[i])) {
        if (start < selEnd || isSelection(start, start + length)) continue;
        edit.SetSel(start, start + length);
        return TRUE;
      }
    }
    return FALSE;
  }
  for (size_t i = current + 1; i-- > 0;) {
    const auto found = matchesOf(lines[i]);
    for (auto hit = found.rbegin(); hit != found.rend(); ++hit) {
      const long start = hit->first;
      const long end = hit->first + hit->second;
      if (end > selStart || isSelection(start, end)) continue;
      edit.SetSel(start, end);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CIEditView::FindPrevInText() {
  OutlineSearch& search = GetDocument()->GetSearch();
  CWrilaCtrl& edit = GetEditCtrl();
  long selStart = 0;
  long selEnd = 0;
  edit.GetSel(selStart, selEnd);
  const CString before = edit.GetText().Left(static_cast<int>(selStart));
  int last = -1;
  int lastLength = 0;
  // One pass from the start keeps the last hit before the selection.
  for (int pos = 0; pos <= before.GetLength();) {
    int length = 0;
    const int hit = search.MatchText(before, search.GetSearchText(), &length, pos);
    if (hit < 0) break;
    last = hit;
    lastLength = length;
    pos = StepPastHit(before, hit, length);
  }
  if (last < 0) return FALSE;
  edit.SetSel(last, last + lastLength);
  return TRUE;
}

void CIEditView::ActivateTreePane(int command) {
  CKestavonDoc* doc = GetDocument();
  CFrameWnd* frame = GetParentFrame();
  CTreePane* tree = doc ? doc->GetTreePane() : nullptr;
  if (!tree || !frame) return;
  frame->SetActiveView(&tree->GetPaneView());
  if (command != 0) ForwardToTree(command);
}

void CIEditView::OnFindNext(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  BOOL found = FALSE;
  if (!RunGuardedSearch([&] { found = FindNextInText(); })) return;
  if (found) return;
  doc->CommitTextArea();
  const ATREE& tree = doc->GetTree();
  int item = -1;
  if (!RunGuardedSearch([&] { item = doc->GetSearch().FindText(tree, doc->GetCurrentTree() + 1, TRUE); })) return;
  if (item < 0) {
    AfxMessageBox("見つかりません");
    return;
  }
  doc->SetCurrentTree(item);
  doc->ShowTree(item);
  doc->RefillTreeViews(item);
  ForwardToTree(ID_WORK_STATUS_SHOW);
  if (!tree.GetSearch().GetFoundInText()) {
    ActivateTreePane(0);
    return;
  }
  doc->GetSearch().ClearFoundInText();
  GetEditCtrl().SetSel(0, 0);
  RunGuardedSearch([&] { FindNextInText(); });
  SetFocus();
}

void CIEditView::OnFindPrev(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  BOOL found = FALSE;
  const bool regExp = doc->GetTree().GetSearch().GetRegExpSearch() != 0;
  if (!RunGuardedSearch([&] { found = regExp ? FindRegExpInText(false) : FindPrevInText(); })) return;
  if (!found) ActivateTreePane(ID_EDIT_FIND_PREV);
}

void CIEditView::OnUpdateFindNext(wxUpdateUIEvent& event) {
  CKestavonDoc* doc = GetDocument();
  event.Enable(doc && !doc->GetTree().GetSearch().GetSearchText().IsEmpty());
}

void CIEditView::OnEditReplace(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return;
  doc->CommitTextArea();
  CWrilaCtrl& edit = GetEditCtrl();
  // The control's replace dialog runs with the flag set; the replaced text reaches the item at the
  // next write-back, by comparing texts. Setting the flag and putting it back fire the control's
  // change event as well: only a replacement, which changes the text, marks the document.
  const BOOL modified = edit.GetModified();
  const CString before = edit.GetText();
  const auto setQuietly = [&](BOOL value) {
    QuietChanges quiet(*this);
    edit.SetModified(value);
  };
  setQuietly(TRUE);
  edit.ExecCommand(ID_EDIT_REPLACE);
  // A replacement is an edit that the control can take back: its undo stays offered, as it is
  // after typing.
  if (edit.GetText() == before) setQuietly(modified);
}

void CIEditView::OnFindSelect(wxCommandEvent&) {
  RunGuardedSearch([&] { FindNextInText(); });
}

/*
 * Lists the hits of a search and shows the text of the chosen one with the matches marked. The
 * constructor fills the list with each hit's title and shows the first hit. ShowHit loads a hit's
 * text into the read-only view, collects m_marks as byte offset and length, using either the
 * outline search or a regular expression, and styles them through m_shownPositions, which maps
 * those offsets to positions in the control. SelectMark and OnNextMark step through the marks, and
 * OnJump turns the selected hit into its index in the tree. The dialog's size is read from the
 * settings and written back unless the dialog is maximised.
 */
#include "app/CFindListDlg.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

#include <algorithm>

#include "app/CWordListBox.h"
#include "app/SearchSupport.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "foundation/TextSearch.h"
#include "model/ATREE.h"
#include "model/CDirData.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/framework/DialogHelp.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "resources/MenuResource.h"

namespace {

constexpr DWORD kHelpTopic = 175;
constexpr int kFindListPopup = 4;
const wxColour kMarkColour(0, 0, 255);

}  // namespace

CFindListDlg::CFindListDlg(wxWindow* parent, const ATREE* tree, OutlineSearch* search,
                           std::vector<const CDirData*> hits)
    : wxDialog(parent, IDD, CP932ToWx("検索一覧"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      m_pTree(tree),
      m_pSearch(search),
      m_hits(std::move(hits)),
      m_strSearch(tree->GetSearch().GetSearchText()),
      m_bRegExp(tree->GetSearch().GetRegExpSearch()) {
  m_list = new CWordListBox;
  m_list->Create(this, IDC_LIST, wxDefaultPosition, wxSize(180, 320));
  // The list copies m_bMarkWords now; a later change to the field affects only the marks in the
  // text view.
  m_list->m_bMarkWords = m_bMarkWords;
  m_list->m_strWord = m_strSearch;
  // Each match option of the tree's search that is off adds its ignore flag; for example, match
  // case off and match width on gives FIND_IGNORE_CASE alone.
  m_list->m_nSearchOptions = (tree->GetSearch().GetMatchCase() ? 0 : FIND_IGNORE_CASE) |
                             (tree->GetSearch().GetMatchWidth() ? 0 : FIND_IGNORE_WIDTH);
  m_text = new wxTextCtrl(this, IDC_TEXT, wxEmptyString, wxDefaultPosition, wxSize(420, 320),
                          wxTE_MULTILINE | wxTE_RICH2 | wxTE_READONLY | wxTE_NOHIDESEL);
  m_path = new wxStaticText(this, IDC_PATH, CP932ToWx("ツリーのパス"));
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(m_list, 0, wxEXPAND | wxRIGHT, 10);
  body->Add(m_text, 1, wxEXPAND);
  auto* foot = new wxBoxSizer(wxHORIZONTAL);
  foot->Add(m_path, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  foot->Add(new wxButton(this, IDC_NEXT_MARK, CP932ToWx("▼")), 0, wxRIGHT, 10);
  auto* jump = new wxButton(this, wxID_OK, CP932ToWx("ジャンプ"));
  jump->SetDefault();
  foot->Add(jump, 0, wxRIGHT, 10);
  foot->Add(new wxButton(this, wxID_CANCEL, CP932ToWx("閉じる")));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxLEFT | wxTOP | wxRIGHT, 10);
  top->Add(foot, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  // One line per hit in hit order, so a list index is also an index into m_hits.
  for (const CDirData* hit : m_hits) m_list->AddString(ListTitle(hit->m_strPath.Get()));
  if (!m_hits.empty()) {
    m_list->SetSelection(0);
    ShowHit(0);
  }
  // The fitted size is the default when no size is stored yet.
  const wxSize size = GetSize();
  SetSize(ReadSetting(Settings::System::FindListDlgWidth, size.x),
          ReadSetting(Settings::System::FindListDlgBottom, size.y));

  Bind(wxEVT_LISTBOX, &CFindListDlg::OnSelect, this, IDC_LIST);
  Bind(wxEVT_LISTBOX_DCLICK, &CFindListDlg::OnDoubleClick, this, IDC_LIST);
  m_list->Bind(wxEVT_KEY_DOWN, &CFindListDlg::OnListKey, this);
  Bind(wxEVT_BUTTON, &CFindListDlg::OnJump, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CFindListDlg::OnNextMark, this, IDC_NEXT_MARK);
  m_text->Bind(wxEVT_RIGHT_UP, &CFindListDlg::OnTextRightUp, this);
  BindDialogHelp(this, kHelpTopic);
  m_bInit = true;
}

CFindListDlg::~CFindListDlg() {
  // A maximised window keeps the size stored before.
  if (IsMaximized()) return;
  const wxSize size = GetSize();
  WriteSetting(Settings::System::FindListDlgWidth, size.x);
  WriteSetting(Settings::System::FindListDlgBottom, size.y);
}

// For example, "a\x01b\x01Title\x02x" keeps "Title\x02x" after the last 0x01 and is cut to "Title"
// at its last 0x02; a path with neither byte comes back whole.
CString CFindListDlg::ListTitle(const CString& path) {
  const int separator = path.ReverseFind('\x01');
  CString title = separator >= 0 ? path.Mid(separator + 1) : path;
  const int cut = title.ReverseFind('\x02');
  return cut >= 0 ? title.Left(cut) : title;
}

void CFindListDlg::ShowHit(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_hits.size()) return;
  const CDirData* hit = m_hits[static_cast<size_t>(index)];
  const CString whole = hit->m_strPath.Get();
  // Uses the first 0x01 and drops everything before it, then turns the remaining separators into "
  // > ", so "r\x01a\x01b" shows as "a > b". A path without 0x01 gives an empty label.
  const int separator = whole.Find('\x01');
  CString path = separator >= 0 ? whole.Mid(separator + 1) : CString();
  path.Replace("\x01", " > ");
  m_path->SetLabel(CP932ToWx(path.str()));

  m_strShown = hit->GetText();
  m_marks.clear();
  // Plain-word marks need m_bMarkWords, while a regular-expression search always marks; an empty
  // search word marks nothing.
  if (!m_strSearch.IsEmpty() && (m_bMarkWords || m_bRegExp)) {
    if (m_bRegExp)
      RunGuardedSearch([&] { FindRegExpMarks(m_strShown); });
    else
      FindMarks(m_strShown);
  }
  {
    // Redraws stay off until the block ends, so the text and all its mark styles appear together.
    wxWindowUpdateLocker noRedraw(m_text);
    // The default style is set before ChangeValue so that the new text starts black rather than in
    // a previous mark's style.
    m_text->SetDefaultStyle(wxTextAttr(*wxBLACK));
    m_text->ChangeValue(TextWindowValue(m_strShown));
    wxTextAttr mark(kMarkColour);
    mark.SetFontWeight(wxFONTWEIGHT_BOLD);
    // Positions are rebuilt for each hit, because the marks are byte offsets into this text while
    // the control takes its own positions.
    m_shownPositions = TextWindowPositions(m_strShown);
    for (const auto& [start, length] : m_marks)
      m_text->SetStyle(m_shownPositions.At(start), m_shownPositions.At(start + length), mark);
    m_text->SetInsertionPoint(0);
  }
  m_bFound = m_marks.empty() ? FALSE : TRUE;
  if (m_bFound) SelectMark(0);
}

void CFindListDlg::FindMarks(const CString& text) {
  // The list marks any of the words, as one search with the words joined by OR would.
  const int matchCase = m_pSearch->GetMatchCase();
  const int matchWidth = m_pSearch->GetMatchWidth();
  const int mode = m_pSearch->GetWordMode();
  // Word mode 2 is switched to 1 while marking and restored afterwards, so the search object keeps
  // the caller's options.
  if (mode == 2) m_pSearch->SetSearchOptions(matchCase, matchWidth, 1);
  // pos may reach the text length so a match at the very end is still tried. Zero-length hits get
  // no mark but still go through StepPastHit to get the next start.
  for (int pos = 0; pos <= text.GetLength();) {
    int length = 0;
    const int hit = m_pSearch->MatchText(text, m_strSearch, &length, pos);
    if (hit < 0) break;
    if (length > 0) m_marks.emplace_back(hit, length);
    pos = StepPastHit(text, hit, length);
  }
  if (mode == 2) m_pSearch->SetSearchOptions(matchCase, matchWidth, mode);
}

void CFindListDlg::FindRegExpMarks(const CString& text) {
  // The regular-expression object is created on first use and reused for later hits; if it cannot
  // be created, no marks are made.
  if (m_regExp.m_lpDispatch == nullptr && !m_regExp.CreateDispatch("VBScript.RegExp")) return;
  m_regExp.SetPattern(m_strSearch);
  m_regExp.SetGlobal(TRUE);
  // Case follows the search's match-case option; matches come back per line, and empty ones are
  // dropped.
  m_regExp.SetIgnoreCase(m_pSearch->GetMatchCase() == 0);
  for (const auto& [start, length] : m_regExp.LineMatches(text.str()))
    if (length > 0) m_marks.emplace_back(start, length);
}

void CFindListDlg::SelectMark(size_t index) {
  // index must be below m_marks.size(); both callers ensure that.
  const auto& [start, length] = m_marks[index];
  m_text->SetSelection(m_shownPositions.At(start), m_shownPositions.At(start + length));
  m_text->ShowPosition(m_shownPositions.At(start));
}

void CFindListDlg::OnSelect(wxCommandEvent&) { ShowHit(m_list->GetSelection()); }

void CFindListDlg::OnDoubleClick(wxCommandEvent& event) { OnJump(event); }

// The list is no field of the toolkit's that hands Enter to the default button: it jumps itself.
void CFindListDlg::OnListKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  // Other keys, and Enter with any modifier, go on to the list's normal handling.
  if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers()) {
    event.Skip();
    return;
  }
  wxCommandEvent jump(wxEVT_BUTTON, wxID_OK);
  OnJump(jump);
}

void CFindListDlg::OnJump(wxCommandEvent&) {
  const int selected = m_list->GetSelection();
  // With nothing selected the dialog stays open.
  if (selected == wxNOT_FOUND || static_cast<size_t>(selected) >= m_hits.size()) return;
  // The result is the hit's index in the tree, from IndexOf, and not its index in the list.
  m_nResult = m_pTree->IndexOf(m_hits[static_cast<size_t>(selected)]);
  EndModal(wxID_OK);
}

void CFindListDlg::OnNextMark(wxCommandEvent&) {
  long from = 0;
  long to = 0;
  m_text->GetSelection(&from, &to);
  for (size_t i = 0; i < m_marks.size(); ++i) {
    // Picks the first mark starting at or after the selection's end, so repeated presses walk
    // forward. With marks at 5 and 20 and a selection of 5 to 9, the mark at 20 is chosen; when
    // none is left, a message is shown and the selection stays.
    if (m_shownPositions.At(m_marks[i].first) >= to) {
      SelectMark(i);
      return;
    }
  }
  AfxMessageBox("このツリー内にはありません");
}

void CFindListDlg::OnTextRightUp(wxMouseEvent& event) {
  std::unique_ptr<wxMenu> menu = LoadPopupMenu(IDR_CONTEXT, kFindListPopup);
  if (!menu) return;
  const int chosen = m_text->GetPopupMenuSelectionFromUser(*menu, event.GetPosition());
  // Only copy and select-all are handled; any other choice does nothing.
  if (chosen == ID_EDIT_COPY) m_text->Copy();
  if (chosen == ID_EDIT_SELECT_ALL) m_text->SelectAll();
}

/*
 * Adapts an outline text pane to the spell checker. CTextPaneSpellCheck reads and edits through
 * the pane's edit control, and reports screen positions and a line height that the word dialog is
 * placed by. CPaneSpellChecker wraps one pane in a target that lives only for a single
 * RunSpellCheck call.
 */
#include "shell/TextPaneSpellCheck.h"

#include <wx/window.h>

#include "platform/desktop/MessageBox.h"
#include "textarea/CIEditView.h"
#include "textarea/CSpellCheckDlg.h"
#include "textarea/CWrilaCtrl.h"

CString CTextPaneSpellCheck::GetText() { return m_pane.GetEditCtrl().GetText(); }

int CTextPaneSpellCheck::GetLineHeight() {
  // The control lays its rows out in its own font: one row down is one line.
  CWrilaCtrl& edit = m_pane.GetEditCtrl();
  long top = 0;
  long next = 0;
  long x = 0;
  // The line height is the device distance between rows 0 and 1 in column 0. When row 1 is not
  // below row 0, the control window's character height is used instead, or the pane's when the
  // control has no window.
  edit.ViewToDev(0, 0, &top, &x);
  edit.ViewToDev(1, 0, &next, &x);
  if (next > top) return static_cast<int>(next - top);
  wxWindow* window = edit.GetControlWindow();
  return window ? window->GetCharHeight() : m_pane.GetCharHeight();
}

void CTextPaneSpellCheck::BringToTop() {
  if (wxWindow* window = m_pane.GetEditCtrl().GetControlWindow()) window->Raise();
}

void CTextPaneSpellCheck::SetSel(long start, long end) { m_pane.GetEditCtrl().SetSel(start, end); }

POINT CTextPaneSpellCheck::GetCharScreenPos(long offset) {
  CWrilaCtrl& edit = m_pane.GetEditCtrl();
  // The offset becomes a row and a column, the column being its distance from the row's first
  // character: offset 25 in a row that starts at 20 gives column 5.
  const long row = edit.LineFromChar(FALSE, offset);
  const long column = offset - edit.LineIndex(FALSE, row);
  long y = 0;
  long x = 0;
  edit.ViewToDev(row, column, &y, &x);
  wxWindow* window = edit.GetControlWindow();
  // ViewToDev gives client coordinates, so they are mapped to the screen from the control's
  // window, or from the pane when the control has none.
  const wxPoint screen = (window ? window : static_cast<wxWindow*>(&m_pane))->ClientToScreen(wxPoint(x, y));
  return POINT{screen.x, screen.y};
}

void CTextPaneSpellCheck::ReplaceSel(const char* text) { m_pane.GetEditCtrl().ReplaceSel(text); }

void CTextPaneSpellCheck::ReplaceAllText(const char* text) {
  CWrilaCtrl& edit = m_pane.GetEditCtrl();
  // The first visible line is remembered before the whole text is replaced and is scrolled back to
  // afterwards.
  const long first = edit.GetFirstVisibleLine();
  m_pane.TakeEditedText(text);
  edit.LineScroll(first);
}

BOOL CTextPaneSpellCheck::AskWord(CString& word, POINT position, int lineHeight, int& action) {
  CSpellCheckDlg dialog(&m_pane);
  dialog.m_strWord = word;
  dialog.m_ptPosition = position;
  dialog.m_nLineHeight = lineHeight;
  // On any result but IDOK, word and action stay as the caller passed them.
  if (dialog.DoModal() != IDOK) return FALSE;
  action = dialog.m_nAction;
  word = dialog.m_strWord;
  return TRUE;
}

// A dictionary counts as present when the program path for index 0 is not empty.
BOOL CPaneSpellChecker::HasDictionary() { return !CPdicLink::GetProgramPath(0).IsEmpty(); }

void CPaneSpellChecker::CheckSpelling(CIEditView& pane) {
  CTextPaneSpellCheck target(pane);
  RunSpellCheck(target);
}

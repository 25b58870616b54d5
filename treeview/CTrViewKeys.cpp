// The tree pane's navigation commands (first, last and parent tree), the redraw and tree/text
// display commands, the current tree's title for the text pane, selecting a tree by index, and the
// auto-save that the pane's timer drives.
#include <wx/timer.h>

#include "app/CEdSetDlg.h"
#include "app/CKestavonDoc.h"
#include "app/OutlineEdit.h"
#include "foundation/CFileBackup.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/DeferredCommands.h"
#include "resources/CommandIds.h"
#include "treeview/COwnerListBox.h"
#include "treeview/CTrView.h"

namespace {

// The pane looks at the clock this often; the interval of the setting is counted in minutes.
constexpr int kAutoSaveTickMs = 10000;

}  // namespace

void CTrView::OnGoFirst(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc || !m_pListBox || m_pListBox->GetCount() == 0) return;
  doc->CommitTextArea();
  m_pListBox->SetCurSel(0);
  doc->SetCurrentTree(0);
  UpdateStatusBar();
  doc->UpdateAllViews(nullptr);
}

void CTrView::OnGoLast(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc || !m_pListBox || m_pListBox->GetCount() == 0) return;
  doc->CommitTextArea();
  // The last shown row: a folded or filtered outline ends before its last item.
  m_pListBox->SetCurSel(m_pListBox->GetCount() - 1);
  doc->SetCurrentTree(m_pListBox->GetCurTree());
  UpdateStatusBar();
  doc->UpdateAllViews(nullptr);
}

void CTrView::OnGoParent(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  const int item = SelectedItem();
  if (!doc || item <= 0) return;
  doc->CommitTextArea();
  const int row = doc->GetTree().GetRows().GetRowIndex(doc->GetTree().GetParent(item));
  if (row >= 0) SelectRowAndNotify(row);
}

void CTrView::OnUpdateGoParent(wxUpdateUIEvent& event) {
  CKestavonDoc* doc = GetDocument();
  event.Enable(doc && doc->GetCurrentTree() != 0);
}

void CTrView::OnRedraw(wxCommandEvent&) { RefillList(-1); }

void CTrView::OnTreeTextOnly(wxCommandEvent&) {
  IOutlineWindows* windows = Seam<IOutlineWindows>::Get();
  if (CFrameWnd* frame = GetParentFrame(); frame && windows) windows->ShowTextOnly(*frame);
}

CString CTrView::GetCurTreeTitle() const {
  CKestavonDoc* doc = GetDocument();
  if (!doc) return CString();
  const int item = doc->GetCurrentTree();
  const ATREE& tree = doc->GetTree();
  return item >= 0 && item < tree.GetDirDataCount() ? tree.GetName(item) : CString();
}

void CTrView::SelectTree(int item) {
  CKestavonDoc* doc = GetDocument();
  if (!m_bReady || !doc) return;
  doc->CommitTextArea();
  if (item < 0 || item >= doc->GetTree().GetDirDataCount()) return;
  const int row = doc->GetTree().GetRows().GetRowIndex(item);
  if (row < 0) return;
  m_pListBox->SetCurSel(row);
  doc->SetCurrentTree(m_pListBox->GetCurTree());
  UpdateStatusBar();
  doc->UpdateAllViews(nullptr, CKestavonDoc::kHintCurrentItem);
}

void CTrView::GoToTree(int item) {
  CKestavonDoc* doc = GetDocument();
  if (!doc || !m_pListBox || item < 0 || item >= doc->GetTree().GetDirDataCount()) return;
  doc->CommitTextArea();
  const ATREE& tree = doc->GetTree();
  if (tree.GetRows().GetRowIndex(item) < 0) doc->ShowTree(item);
  RefillList(tree.GetRows().GetRowIndex(item));
  UpdateStatusBar();
  doc->UpdateAllViews(nullptr, CKestavonDoc::kHintCurrentItem);
}

void CTrView::StartAutoSave() {
  m_strEditor = ReadSetting(Settings::System::Editor);
  // No timer reaches the pane otherwise; an auto-save that is switched on must run.
  m_pAutoSaveTimer = std::make_unique<wxTimer>(this);
  Bind(wxEVT_TIMER, &CTrView::OnAutoSaveTimer, this, m_pAutoSaveTimer->GetId());
  SetAutoSave(ReadSetting(Settings::System::AutoSave), ReadSetting(Settings::System::SaveTime));
}

void CTrView::SetAutoSave(int on, int minutes) {
  // The interval runs from the moment the auto-save is switched on.
  if (on && !m_bAutoSave) m_timeAutoSave = COleDateTime::GetCurrentTime();
  m_bAutoSave = on;
  m_nSaveTime = minutes;
  if (!m_pAutoSaveTimer) return;
  if (!on) {
    m_pAutoSaveTimer->Stop();
  } else if (!m_pAutoSaveTimer->IsRunning()) {
    m_pAutoSaveTimer->Start(kAutoSaveTickMs);
  }
}

bool CTrView::IsAutoSaveRunning() const { return m_pAutoSaveTimer && m_pAutoSaveTimer->IsRunning(); }

void CTrView::OnAutoSaveTimer(wxTimerEvent&) { AutoSave(COleDateTime::GetCurrentTime()); }

void CTrView::AutoSave(const COleDateTime& now) {
  CKestavonDoc* doc = GetDocument();
  if (!m_bAutoSave || !doc) return;
  // A dialog, a question or a transfer is in the middle of something: a save question answered
  // after the file was written, a dialog whose outline was saved under it. The tick that comes
  // once they are over saves.
  if (AfxIsBusy()) return;
  // Typing in the text pane marks the document already. Its text goes into the outline only with
  // the save itself, which stores it without an undo step of its own: the typing stays one step,
  // not ten-second pieces.
  if (!doc->IsModified() || !(now > m_timeAutoSave + COleDateTimeSpan(0, 0, m_nSaveTime, 0))) return;
  m_timeAutoSave = now;
  const CString path = doc->GetPathName();
  if (path.IsEmpty()) return;
  // No box interrupts the typing: what kept the document from being saved is on the status line,
  // and the document stays modified, so that closing asks.
  CString failure;
  if (const FileResult writable = doc->IsWritable(path); !writable) {
    if (writable.failure == FileFailure::LockLost) failure = writable.messages.front();
  } else if (ReadSetting(Settings::System::AutoSaveMode) == 1) {
    // A copy beside the document: the document keeps its path, lock and modified state.
    doc->AutoSaveFile(CFileBackup().GetBackupFileName(path), TRUE, failure);
  } else if (!doc->IsChangedOnDisk(path)) {
    // Another program's change is not written over unasked: the document stays modified, and the
    // user's next Save asks.
    doc->AutoSaveFile(path, FALSE, failure);
  }
  if (!failure.IsEmpty()) SetStatusText("自動保存できませんでした：" + failure);
}

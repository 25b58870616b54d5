// The settings command: the six-page settings sheet preset from the settings file and the running
// panes, and after OK the values put into the running objects and written back in a fixed order.
#include <wx/event.h>

#include <algorithm>
#include <vector>

#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "app/OptionsEdit.h"
#include "app/CKinsokuSettings.h"
#include "app/CSettingsSheet.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/base/ColorRef.h"
#include "platform/desktop/MessageBox.h"
#include "treeview/COwnerListBox.h"
#include "treeview/CTrView.h"

namespace {

// One key to write: a number, or a text when text is set.
struct KeyValue {
  // Read only when text is null. The number entries give just the first two members and leave both
  // text pointers null.
  const IntSetting* number;
  int value;
  // Set together with textValue for the text entries, which pass a null number and a value of 0.
  // The write loop chooses the text write by this pointer alone.
  const TextSetting* text = nullptr;
  const CString* textValue = nullptr;
};

// Colours and counts are written as the signed integers of the settings file.
int Int(UINT value) { return static_cast<int>(value); }

}  // namespace

// The text area is committed first, so a change to the title-as-first-line option works on the
// text as typed. The sheet loads every key from the settings file, and then the panes' own values
// overwrite the fields they hold. Cancel leaves the panes, the document and the file untouched.
// Without a document or an application nothing opens.
void CTrView::OnSettings(wxCommandEvent&) {
  CKestavonDoc* doc = GetDocument();
  if (!doc || !GetKestavonApp()) return;
  doc->CommitTextArea();
  CSettingsSheet sheet;
  sheet.LoadKeys(ApplicationSettings());
  PresetSettings(sheet);
  if (sheet.DoModal(this) != IDOK) return;
  ApplySettings(sheet, ApplicationSettings());
}

// Copies the running values over those LoadKeys read, so the sheet shows what the pane uses even
// where that differs from the file. Counts are held as int in the panes and as UINT in the sheet,
// hence the casts.
void CTrView::PresetSettings(CSettingsSheet& sheet) const {
  CKestavonDoc* doc = GetDocument();
  if (doc) sheet.m_setPage.m_bFirstLineTitle = doc->GetTree().GetProperties().m_bAutoTitle;
  sheet.m_filePage.m_bAutoSave = m_bAutoSave;
  sheet.m_filePage.m_nSaveTime = static_cast<UINT>(m_nSaveTime);
  sheet.m_setPage.m_nDblClk = m_nDblClk;
  sheet.m_setPage.m_bAddNoTitle = m_bAddNoTitle;
  // Without a list box only the auto-title flag, the file page and two fields of the set page are
  // preset. The mouse wheel, view and colour fields keep the file's values.
  if (!m_pListBox) return;
  const COwnerListBox& list = *m_pListBox;
  sheet.m_setPage.m_nMouseWheel = static_cast<UINT>(list.m_nMouseWheel);
  sheet.m_setPage.m_bMouseWheel = list.m_bMouseWheel;
  CSetViewPage& view = sheet.m_viewPage;
  view.m_nTreeHeight = static_cast<UINT>(list.m_nTreeHeight);
  view.m_bTurn = list.m_bTurn;
  view.m_nLevelWidth = static_cast<UINT>(list.m_nLevelWidth);
  view.m_bIcon = list.m_bIcon;
  view.m_bTreeButton = list.m_bTreeButton;
  view.m_nChild = list.m_nChild;
  view.m_bCheck = list.m_bCheck;
  view.m_bBold = list.m_bBold;
  CSetColorPage& colours = sheet.m_colorPage;
  colours.m_clrBack = list.m_crBack;
  colours.m_clrBack2 = list.m_crBackSelected;
  colours.m_clrStr = list.m_crText;
  colours.m_clrStr2 = list.m_crTextSelected;
  colours.m_clrLink = list.m_crLink;
  colours.m_clrLink2 = list.m_crLinkSelected;
}

// The reverse of PresetSettings, run once for each open tree pane. Only the six tree colours reach
// the pane; the text colour on the colour page is only written as a key.
void CTrView::TakePaneSettings(const CSettingsSheet& sheet) {
  const CSetPage& set = sheet.m_setPage;
  const CSetViewPage& view = sheet.m_viewPage;
  const CSetColorPage& colours = sheet.m_colorPage;
  if (m_pListBox) {
    COwnerListBox& list = *m_pListBox;
    list.m_crBack = colours.m_clrBack;
    list.m_crBackSelected = colours.m_clrBack2;
    list.m_crText = colours.m_clrStr;
    list.m_crTextSelected = colours.m_clrStr2;
    list.m_crLink = colours.m_clrLink;
    list.m_crLinkSelected = colours.m_clrLink2;
    list.m_nMouseWheel = Int(set.m_nMouseWheel);
    list.m_bMouseWheel = set.m_bMouseWheel;
    list.m_nTreeHeight = Int(view.m_nTreeHeight);
    list.m_bTurn = view.m_bTurn;
    list.m_nLevelWidth = Int(view.m_nLevelWidth);
    list.m_bIcon = view.m_bIcon;
    list.m_bTreeButton = view.m_bTreeButton;
    list.m_nChild = view.m_nChild;
    list.m_bCheck = view.m_bCheck;
    list.m_bBold = view.m_bBold;
    // The window background is set from the colour just stored, so the pane repaints in the new
    // colour and not only the owner-drawn rows.
    list.SetBackgroundColour(ColorRefToWx(list.m_crBack));
  }
  // Runs with or without a list box, so the auto-save timer follows the sheet in every pane.
  SetAutoSave(sheet.m_filePage.m_bAutoSave, Int(sheet.m_filePage.m_nSaveTime));
  m_nDblClk = set.m_nDblClk;
  m_bAddNoTitle = set.m_bAddNoTitle;
}

// Order: the panes take the values, then the document's title option changes, then every key is
// written, then the rows are remeasured and all views redrawn. The window frames read the keys
// only after they are written.
void CTrView::ApplySettings(CSettingsSheet& sheet, CPelkoSettings& settings) {
  CKestavonApp* app = GetKestavonApp();
  CKestavonDoc* doc = GetDocument();
  const CSetPage& set = sheet.m_setPage;
  const CSetViewPage& view = sheet.m_viewPage;
  const CSetEditPage& edit = sheet.m_editPage;
  const CSetFilePage& file = sheet.m_filePage;
  const CSetLinkPage& link = sheet.m_linkPage;
  const CSetColorPage& colours = sheet.m_colorPage;

  // The running objects take the values before any key is written: every open outline's tree
  // pane, so that none keeps an auto-save or a look that the settings no longer have.
  std::vector<CTrView*> panes;
  // Without an outline template the list stays empty, and only this pane takes the values.
  CDocTemplate* outlines = app ? app->GetOutlineTemplate() : nullptr;
  if (outlines) {
    for (CDocument* open : outlines->GetDocuments())
      for (CView* shown : open->GetViews())
        if (auto* pane = dynamic_cast<CTrView*>(shown)) panes.push_back(pane);
  }
  // This pane is added when no document lists it among its views. The find keeps it from taking
  // the values twice.
  if (std::find(panes.begin(), panes.end(), this) == panes.end()) panes.push_back(this);
  for (CTrView* pane : panes) pane->TakePaneSettings(sheet);

  // The title-as-first-line option of the document: the texts follow it. Taking the lines away is
  // asked; the option is off either way.
  if (doc && doc->GetTree().GetProperties().m_bAutoTitle != set.m_bFirstLineTitle) {
    // The option is kept in the file; it is not undone with the lines.
    const int before = doc->GetTree().GetProperties().m_bAutoTitle;
    // The option is written through OptionsEdit before any lines change, so the document holds the
    // new value whichever way the branches go.
    const int firstLine = set.m_bFirstLineTitle;
    OptionsEdit(*doc).Properties().m_bAutoTitle = firstLine;
    // Turning the option on inserts the lines without asking. Turning it off asks first, and on
    // Cancel the lines stay while the option is still off.
    if (!before && firstLine) {
      doc->InsertTitleFirstLines();
    } else if (before && !firstLine &&
               AfxMessageBox("ツリータイトルと一致するテキストエリアの一行目を削除しますか？",
                             MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
      doc->RemoveTitleFirstLines();
    }
  }

  // One entry per key, written in this order. Text entries pass nullptr and 0 for the number.
  // Colours and pixel counts go through Int, so a UINT colour is stored as the int of the same
  // bits.
  const std::vector<KeyValue> keys = {
      {&Settings::System::AfterText, set.m_bAfterText},
      {&Settings::System::bTextFile, file.m_bTextFile},
      {&Settings::System::AutoFirst, set.m_bAutoFirst},
      {&Settings::System::FirstCursor, set.m_bFirstCursor},
      {&Settings::View::MouseWheel, Int(set.m_nMouseWheel)},
      {&Settings::System::bMouseWheel, set.m_bMouseWheel},
      {nullptr, 0, &Settings::System::LocaleTz, &set.m_strLocaleTz},
      {&Settings::System::UrlOpenMode, set.m_nUrlOpenMode},
      {&Settings::System::TreeUpMode, set.m_bTreeUpMode},
      {&Settings::System::DelCheck, set.m_bDelCheck},
      {&Settings::System::ProfileFolder, set.m_bProfileFolder},
      {&Settings::System::TextCurInit, set.m_nTextCurInit},
      {&Settings::System::PasteDlg, view.m_bPasteDlg},
      {&Settings::System::PasteTextDlg, view.m_bPasteTextDlg},
      {&Settings::System::SplitDlg, view.m_bSplitDlg},
      {&Settings::View::TreeEditPos, view.m_nTreeEditPos},
      {&Settings::View::TreeInputFont, view.m_bTreeInputFont},
      {&Settings::View::StatusBarFull, view.m_bStatusBarFull},
      {&Settings::View::TabStyle, view.m_nTabStyle},
      {&Settings::View::TabPosition, view.m_nTabPosition},
      {&Settings::System::PasteOpen, view.m_bPasteOpen},
      {&Settings::System::PasteMove, set.m_bPasteMove},
      {&Settings::System::LevelDownOpen, view.m_bLevelDownOpen},
      {&Settings::System::bAddIni, edit.m_nAddIni},
      {&Settings::System::InitTitleOut, edit.m_nInitTitleOut},
      {&Settings::View::BackColor, Int(colours.m_clrBack)},
      {&Settings::View::BackColor2, Int(colours.m_clrBack2)},
      {&Settings::View::StrColor, Int(colours.m_clrStr)},
      {&Settings::View::StrColor2, Int(colours.m_clrStr2)},
      {&Settings::View::LinkColor, Int(colours.m_clrLink)},
      {&Settings::View::LinkColor2, Int(colours.m_clrLink2)},
      {&Settings::Edit::TextColor, Int(colours.m_clrText)},
      // The text pane's background is the tree's, as the colour page shows it.
      {&Settings::Edit::BackColor, Int(colours.m_clrBack)},
      {&Settings::View::AddMove, set.m_bAddMove},
      {&Settings::System::bIniFile, file.m_bIniFile},
      {&Settings::System::bAddNoTitle, set.m_bAddNoTitle},
      {&Settings::System::SaveTime, Int(file.m_nSaveTime)},
      {&Settings::System::AutoSave, file.m_bAutoSave},
      {&Settings::System::DblClk, set.m_nDblClk},
      {&Settings::System::NoToNewFile, file.m_bNoToNewFile},
      {&Settings::System::SingleInstance, set.m_nSingleInstance},
      {&Settings::System::Backup, file.m_bBackup},
      {nullptr, 0, &Settings::System::IniFolder, &file.m_strIniFolder},
      {&Settings::View::Ime, edit.m_bIme},
      {&Settings::Edit::Kajogaki, edit.m_bKajogaki},
      {&Settings::System::DragDropMode, edit.m_nDragDropMode},
      {&Settings::View::SpellCheck, edit.m_nSpellCheck},
      {&Settings::View::Check, view.m_bCheck},
      {&Settings::View::Turn, view.m_bTurn},
      {&Settings::View::Icon, view.m_bIcon},
      {&Settings::View::TreeButton, view.m_bTreeButton},
      {&Settings::View::Child, view.m_nChild},
      {&Settings::View::Bold, view.m_bBold},
      {&Settings::View::TreeHeight, Int(view.m_nTreeHeight)},
      {&Settings::View::LevelWidth, Int(view.m_nLevelWidth)},
      {&Settings::System::TitleBarFullPath, view.m_bTitleBarFullPath},
      {nullptr, 0, &Settings::System::LinkExt, &link.m_strLinkExt},
      {&Settings::System::LinkCheck, link.m_bLinkCheck},
      {&Settings::System::LinkIniDir, link.m_bLinkIniDir},
      {&Settings::System::MRU, Int(file.m_nMRU)},
      {&Settings::System::AbsolutePath, link.m_bAbsolutePath},
      {&Settings::System::LinkNewAbsolute, link.m_bLinkNewAbsolute},
      {&Settings::System::SharedFile, file.m_bSharedFile},
      {&Settings::System::RecentNoInit, file.m_bRecentNoInit},
      {&Settings::System::NoSaveAlert, file.m_bNoSaveAlert},
      {&Settings::System::AutoSaveMode, file.m_nAutoSaveMode},
      {&Settings::System::AllFileInit, file.m_bAllFileInit},
  };
  // Each entry makes one write to the settings object passed in: the text write when text is set,
  // otherwise the number write.
  for (const KeyValue& entry : keys) {
    if (entry.text)
      WriteSetting(*entry.text, *entry.textValue, settings);
    else
      WriteSetting(*entry.number, entry.value, settings);
  }
  // The line breaking of the text pane follows the itemised-text flag at once.
  GetKinsokuSettings().m_nKajogaki = edit.m_bKajogaki;

  // Row heights depend on the height and width values just taken, so each pane measures again
  // before the list is refilled.
  for (CTrView* pane : panes) pane->MeasureRows();
  // The current selection is kept, or -1 when there is no list box.
  RefillList(m_pListBox ? m_pListBox->GetCurSel() : -1);
  // Every open outline is redrawn when the template is known; otherwise only this document is.
  if (outlines) {
    for (CDocument* open : outlines->GetDocuments()) open->UpdateAllViews(nullptr, 0);
  } else if (doc) {
    doc->UpdateAllViews(nullptr, 0);
  }
  // The tab strip, the text panes and the window titles belong to the frames, which take the
  // keys just written.
  if (IOutlineWindows* windows = Seam<IOutlineWindows>::Get()) windows->FollowSettings();
}

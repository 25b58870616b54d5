#include "convert/RtfExportCommand.h"

#include <utility>

#include "app/CKestavonDoc.h"
#include "app/OptionsEdit.h"
#include "convert/CREditCtrl.h"
#include "convert/CRtfOutDlg.h"
#include "model/CTextOutputOptions.h"
#include "convert/RtfExport.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/ATREE.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"

namespace {

// The trees written: the current tree and its descendants, or the whole outline.
void RtfRange(const CKestavonDoc& doc, bool selectTree, int& first, int& end) {
  const ATREE& tree = doc.GetTree();
  first = 0;
  end = tree.GetDirDataCount();
  const int current = doc.GetCurrentTree();
  if (selectTree && current >= 0 && current < end) {
    first = current;
    end = tree.GetNextSibling(current, TRUE);
  }
}

}  // namespace

bool RunRtfExport(CKestavonDoc& doc, wxWindow* pane, const CFont* levelFonts, const CFont& paneFont,
                  std::function<void(wxWindow* parent)> editLevelFonts) {
  doc.CommitTextArea();
  int first = 0;
  int end = 0;
  // The document's rooms are made while the user chooses, for the range the settings choose now.
  RtfRange(doc, ReadSetting(Settings::RtfOut::SelectTree) != 0, first, end);
  CTextOutputOptions options;
  options.Load();
  CREditCtrl::RoomsAhead rooms(RtfDocumentSize(doc.GetTree(), options, first, end));
  CRtfOutDlg dialog(pane);
  dialog.m_editLevelFonts = std::move(editLevelFonts);
  dialog.m_strDocPath = doc.GetPathName();
  const CString remembered = doc.GetTree().GetProperties().m_strRtfFileName;
  dialog.m_strFileName = remembered;
  if (dialog.DoModal() != IDOK) return false;
  // The file name is kept in the document, outside its undo history.
  if (dialog.m_strFileName != remembered) OptionsEdit(doc).Properties().m_strRtfFileName = dialog.m_strFileName;
  // Folded trees are written too, as the text output writes them.
  const ATREE& tree = doc.GetTree();
  options.Load();
  RtfRange(doc, dialog.m_nSelectTree != 0, first, end);
  rooms.HandOver();
  CREditCtrl control;
  control.SetDefaultFont(paneFont, RGB(0, 0, 0));
  ExportRtf(tree, options, first, end, levelFonts, control);
  if (!control.SaveFile(dialog.m_strFileName)) return false;
  ShellExecute(pane, nullptr, dialog.m_strFileName, nullptr, nullptr, SW_SHOWNORMAL);
  return true;
}

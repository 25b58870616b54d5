#include "convert/RtfExportCommand.h"

#include <utility>

#include "app/CKestavonDoc.h"
#include "app/OptionsEdit.h"
#include "convert/CREditCtrl.h"
#include "convert/CRtfOutDlg.h"
#include "model/CTextOutputOptions.h"
#include "convert/RtfExport.h"
#include "model/ATREE.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"

bool RunRtfExport(CKestavonDoc& doc, wxWindow* pane, const CFont* levelFonts, const CFont& paneFont,
                  std::function<void(wxWindow* parent)> editLevelFonts) {
  doc.CommitTextArea();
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
  CTextOutputOptions options;
  options.Load();
  int first = 0;
  int end = tree.GetDirDataCount();
  const int current = doc.GetCurrentTree();
  if (dialog.m_nSelectTree != 0 && current >= 0 && current < end) {
    first = current;
    end = tree.GetNextSibling(current, TRUE);
  }
  CREditCtrl control;
  control.SetDefaultFont(paneFont, RGB(0, 0, 0));
  ExportRtf(tree, options, first, end, levelFonts, control);
  if (!control.SaveFile(dialog.m_strFileName)) return false;
  ShellExecute(pane, nullptr, dialog.m_strFileName, nullptr, nullptr, SW_SHOWNORMAL);
  return true;
}

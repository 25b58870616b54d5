#include "convert/RtfExportCommand.h"

#include <utility>

#include "app/CKestavonDoc.h"
#include "app/OptionsEdit.h"
#include "convert/CRtfOutDlg.h"
#include "model/CTextOutputOptions.h"
#include "convert/RtfExport.h"
#include "convert/RtfExportWords.h"
#include "model/ATREE.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"

namespace {

// The colour of the text, whatever the pane shows.
constexpr COLORREF kTextColor = RGB(0, 0, 0);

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
  CRtfOutDlg dialog(pane);
  dialog.m_editLevelFonts = std::move(editLevelFonts);
  dialog.m_strDocPath = doc.GetPathName();
  dialog.m_strFileName = doc.GetTree().GetProperties().m_strRtfFileName;
  if (dialog.DoModal() != IDOK) return false;
  return WriteRtfExport(doc, pane, levelFonts, paneFont, dialog.m_strFileName, dialog.m_nSelectTree != 0);
}

bool WriteRtfExport(CKestavonDoc& doc, wxWindow* pane, const CFont* levelFonts, const CFont& paneFont,
                    const CString& path, bool selectTree) {
  // Folded trees are written too, as the text output writes them.
  const ATREE& tree = doc.GetTree();
  CTextOutputOptions options;
  options.Load();
  int first = 0;
  int end = 0;
  RtfRange(doc, selectTree, first, end);
  // The name chooses the form once: RTF streamed, else the trees' plain text.
  const auto write = IsRtfFileName(path) ? ExportRtfFile : ExportRtfTextFile;
  const bool written = write(tree, options, first, end, levelFonts, paneFont, kTextColor, path) != FALSE;
  // The file name is kept in the document, outside its undo history, once the export has run its
  // course: one that failed for memory leaves the document as it was.
  if (path != doc.GetTree().GetProperties().m_strRtfFileName) OptionsEdit(doc).Properties().m_strRtfFileName = path;
  if (!written) return false;
  ShellExecute(pane, nullptr, path, nullptr, nullptr, SW_SHOWNORMAL);
  return true;
}

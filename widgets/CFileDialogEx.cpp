/*
 * A file dialog with Windows-style settings (m_ofn flags, filter, 1-based filter index) over
 * wxFileDialog. DoModal shows a new chooser each round until the name passes ApplyDefaultExtension
 * and OnFileNameOK, keeping the chosen paths in m_paths and the filter used in m_ofn. The name
 * accessors read the first chosen path, or m_strFileName before any choice, and focus returns to
 * the window that held it.
 */
#include "widgets/CFileDialogEx.h"

#include <wx/filedlg.h>
#include <wx/weakref.h>

#include <sys/stat.h>

#include "foundation/PathHelpers.h"
#include "platform/framework/AfxDialogOwner.h"
#include "platform/base/CodePage.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/FileDialogFilter.h"
#include "platform/desktop/MessageBox.h"

namespace {

// Any stat failure counts as the file not existing.
bool Exists(const CString& path) {
  struct stat info {};
  return stat(CP932ToUTF8(path.GetString()).c_str(), &info) == 0;
}

}  // namespace

CFileDialogEx::CFileDialogEx(BOOL openFileDialog, const char* defExt, const char* fileName, DWORD flags,
                             const char* filter, wxWindow* parent)
    : m_bOpenFileDialog(openFileDialog), m_strFileName(fileName) {
  m_ofn.Flags = flags;
  m_ofn.lpstrDefExt = defExt;
  m_ofn.lpstrFilter = filter;
  // A null parent is resolved at DoModal to the program's dialog owner.
  m_ofn.hwndOwner = parent;
}

CFileDialogEx::~CFileDialogEx() = default;

// Multiple selection and must-exist apply to opening only; the overwrite prompt applies to saving
// only.
long CFileDialogEx::WxStyle() const {
  long style = m_bOpenFileDialog ? wxFD_OPEN : wxFD_SAVE;
  if (m_bOpenFileDialog && (m_ofn.Flags & OFN_ALLOWMULTISELECT)) style |= wxFD_MULTIPLE;
  if (m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST)) style |= wxFD_FILE_MUST_EXIST;
  if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT)) style |= wxFD_OVERWRITE_PROMPT;
  return style;
}

INT_PTR CFileDialogEx::DoModal() {
  // A weak reference, since the focused window may be destroyed while the dialog is open.
  wxWeakRef<wxWindow> focus(wxWindow::FindFocus());
  wxWindow* owner = m_ofn.hwndOwner ? m_ofn.hwndOwner : AfxGetDialogOwner();

  CString folder = m_ofn.lpstrInitialDir;
  CString name = m_strFileName;
  // A name holding a '/' is split, so the chooser opens in its folder and the initial folder is
  // not used.
  if (name.Find('/') >= 0) {
    folder = GetFileFolder(name);
    name = GetFileNamePart(name);
  }
  // Labels and patterns alternate in the wx filter, so "A|*.a|B|*.b" splits into 4 parts and gives
  // 2 filters.
  const DWORD filterCount = static_cast<DWORD>(wxSplit(CP932ToWx(FileFilterToWx(m_ofn.lpstrFilter).str()), '|').size() / 2);
  INT_PTR result = IDCANCEL;
  for (;;) {
    const std::unique_ptr<wxFileDialog> chooser =
        MakeFileDialog(owner, m_ofn.lpstrTitle, folder, name, m_ofn.lpstrFilter, WxStyle());
    wxFileDialog& dialog = *chooser;
    // An index beyond the filters shows the first one, as on Windows.
    if (m_ofn.nFilterIndex > 0 && m_ofn.nFilterIndex <= filterCount)
      dialog.SetFilterIndex(static_cast<int>(m_ofn.nFilterIndex) - 1);
    int filterIndex = 0;
    // Cleared each round, so the paths of a refused answer do not remain.
    m_paths.clear();
    if (ShowChooser(dialog, m_paths, filterIndex) != wxID_OK) break;
    // An empty first path is taken as a cancel.
    if (m_paths.empty() || m_paths.front().IsEmpty()) break;
    // wx counts filters from 0, m_ofn from 1.
    m_ofn.nFilterIndex = static_cast<DWORD>(filterIndex + 1);
    m_strFileName = m_paths.front();

    // A FALSE from OnFileNameOK accepts the name, and the base one always returns FALSE.
    const BOOL kept = ApplyDefaultExtension();
    if (kept && !OnFileNameOK()) {
      result = IDOK;
      break;
    }
    // Refused: ask again, starting from the name the user gave.
    folder = GetFileFolder(m_strFileName);
    name = GetFileNamePart(m_strFileName);
  }
  // After a cancel GetPathName returns an empty string.
  if (result != IDOK) m_paths.clear();
  if (focus) focus->SetFocus();
  return result;
}

int CFileDialogEx::ShowChooser(wxFileDialog& dialog, std::vector<CString>& paths, int& filterIndex) {
  const int result = dialog.ShowModal();
  if (result != wxID_OK) return result;
  wxArrayString chosen;
  if (dialog.HasFlag(wxFD_MULTIPLE)) {
    dialog.GetPaths(chosen);
  } else {
    chosen.push_back(dialog.GetPath());
  }
  for (const wxString& path : chosen) paths.push_back(WxToCP932(path));
  // filterIndex is set only when the chooser returns OK.
  filterIndex = dialog.GetFilterIndex();
  return result;
}

BOOL CFileDialogEx::ApplyDefaultExtension() {
  // Only a save dialog with a default extension, for a name that has none, gets one: "memo" with
  // "txt" becomes "memo.txt".
  if (m_bOpenFileDialog || m_ofn.lpstrDefExt.IsEmpty() || !GetFileExt().IsEmpty()) return TRUE;
  m_strFileName += "." + m_ofn.lpstrDefExt;
  // So GetPathName returns the name with its extension.
  m_paths.front() = m_strFileName;
  // The chooser asked about the name without the extension only.
  if ((m_ofn.Flags & OFN_OVERWRITEPROMPT) && Exists(m_strFileName)) {
    CString text;
    text.Format("%s は既に存在します。\n上書きしますか?", GetFileName().GetString());
    // No returns FALSE, and DoModal shows the chooser again.
    return AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
  }
  return TRUE;
}

BOOL CFileDialogEx::OnFileNameOK() { return FALSE; }

CString CFileDialogEx::GetPathName() const { return m_paths.empty() ? CString() : m_paths.front(); }

CString CFileDialogEx::GetFileName() const {
  // Before any choice the name comes from m_strFileName.
  const CString path = m_paths.empty() ? m_strFileName : m_paths.front();
  return GetFileNamePart(path);
}

CString CFileDialogEx::GetFileExt() const { return ::GetFileExt(GetFileName()); }

CString CFileDialogEx::GetFileTitle() const { return GetFileTitlePart(GetFileName()); }

CString CFileDialogEx::GetFolderPath() const { return GetFolderPart(GetPathName()); }

#include "online/CNetDocumentOps.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "app/OptionsEdit.h"
#include "foundation/CFileBackup.h"
#include "model/NetPath.h"
#include "online/CNetBackupDlg.h"
#include "online/CNetFileService.h"
#include "online/CNetListDlg.h"
#include "online/CWebAcountDlg.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/CWaitCursor.h"
#include "platform/desktop/MessageBox.h"
#include "model/KvnFile.h"
#include "model/dialogs/FileMessages.h"

namespace {

constexpr char kNoAccount[] = "アカウントの設定がされていません";

void SetAccount(CNetFileService& service) {
  if (CKestavonApp* app = GetKestavonApp())
    service.SetAccount(app->GetWebAccount().GetId(), app->GetWebAccount().GetPassword());
}

std::filesystem::path OsPath(const char* path) { return CP932ToUTF8(path); }

// Replaces the target's content with the source's as a save does: through a temporary file
// beside it, so that the target keeps its permissions and holds a whole document at every moment.
bool ReplaceContent(const char* source, const char* target) {
  const CString temp = CreateTempFileBeside(target);
  if (temp.IsEmpty()) return false;
  std::error_code ec;
  std::filesystem::copy_file(OsPath(source), OsPath(temp), std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    std::filesystem::remove(OsPath(temp), ec);
    return false;
  }
  return CommitTempFile(temp, target);
}

// The temporary copy goes when the operation ends, however it ends.
struct TempFile {
  CString path;
  ~TempFile() {
    if (!path.IsEmpty()) std::filesystem::remove(OsPath(path));
  }
};

struct Download {
  CString path;
  ~Download() {
    if (!path.IsEmpty()) CNetFileService::DeleteDownload(path);
  }
};

// Fetches the document named by the net path into a downloaded copy, through the service given;
// empty when it could not be, which the user is told unless the user cancelled the transfer. The
// progress dialog shows the wait, and its Cancel button takes no wait cursor.
CString DownloadNetFile(CNetFileService& service, const char* netPath) {
  SetAccount(service);
  service.SetNetPath(netPath);
  const CString path = service.Download();
  if (path.IsEmpty() && !service.IsCancelled()) AfxMessageBox(service.GetMessage());
  return path;
}

}  // namespace

BOOL CNetDocumentOps::OpenNetFile(CKestavonDoc& doc, const OutlineFileKey& key, const char* netPath) {
  if (!CheckWebAccount(kNoAccount)) return FALSE;
  CNetFileService service;
  Download file{DownloadNetFile(service, netPath)};
  if (file.path.IsEmpty()) return FALSE;
  CWaitCursor wait;
  // A downloaded copy is this document's alone: no lock file beside it.
  if (!ShowResult(KvnFile::Open(doc.GetTreeForOpenSave(key), file.path, 0, false))) {
    AfxMessageBox("ネットからファイルを開くことに失敗しました");
    return FALSE;
  }
  doc.SetModifiedFlag(FALSE);
  doc.SetPathName(service.GetNetPath(), TRUE);
  return TRUE;
}

BOOL CNetDocumentOps::UploadNetFile(CKestavonDoc& doc, const char* netPath, BOOL keepLocal) {
  if (!CheckWebAccount(kNoAccount)) return FALSE;
  TempFile copy{CNetFileService::GetTempFilePath(".kvn")};
  if (copy.path.IsEmpty() || !doc.SaveFile(copy.path, TRUE)) return FALSE;
  std::error_code ec;
  const auto size = std::filesystem::file_size(OsPath(copy.path), ec);
  if (ec || static_cast<long long>(size) >= kMaxUpload) {
    AfxMessageBox("サイズ制限：1MB以上のファイルはアップロードできません");
    return FALSE;
  }
  CNetFileService service;
  SetAccount(service);
  service.SetNetPath(netPath);
  BOOL done;
  if (IsUnstoredNetPath(netPath)) {
    done = service.Upload(copy.path);
    if (done && keepLocal) {
      // The identity is kept in the document, outside its undo history; the local file must take it.
      OptionsEdit(doc).Properties().m_strNetFileID = service.GetFileId();
    }
  } else {
    done = service.Save(copy.path);
  }
  if (!done) {
    if (!service.IsCancelled()) AfxMessageBox(service.GetMessage());
    return FALSE;
  }
  if (!keepLocal) {
    doc.SetModifiedFlag(FALSE);
    doc.SetPathName(service.GetNetPath(), TRUE);
  }
  if (service.LastReplyListedFiles()) {
    COleDateTime update;
    if (update.ParseDateTime(service.GetFile(0)->GetUpdateTime())) doc.m_timeWebUpdate = update;
  }
  return TRUE;
}

BOOL CNetDocumentOps::CheckNetFileUpdate(CKestavonDoc& doc, const OutlineFileKey& key, const char* localPath) {
  ATREE& tree = doc.GetTreeForOpenSave(key);
  const CDocProperties& properties = tree.GetProperties();
  if (properties.m_strNetFileID.IsEmpty() || !properties.m_nNetOption2) return FALSE;
  if (!CheckWebAccount("ネットとの比較中：アカウントの設定がされていません")) return FALSE;
  COleDateTime remote;
  {
    CNetFileService service;
    SetAccount(service);
    service.GetUpdateTime(properties.m_strNetFileID, remote);
    if (service.IsCancelled()) return FALSE;
  }
  struct stat info {};
  if (stat(CP932ToUTF8(localPath).c_str(), &info) != 0) return FALSE;
  const COleDateTime local(info.st_mtime);
  if (remote.GetStatus() != COleDateTime::valid || remote <= local) return FALSE;
  if (AfxMessageBox("ネット上に新しいファイルがあります。ネット上のものに更新しますか？", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return FALSE;

  CNetFileService service;
  Download file{DownloadNetFile(service, tree.GetNetPathName())};
  if (file.path.IsEmpty()) return FALSE;
  CWaitCursor wait;
  // The local file's content goes to its newest backup first; should the new one not load, that
  // content comes back. The file itself is replaced as a save replaces it, keeping its mode.
  CFileBackup backup;
  const CString saved = backup.GetBackupFileName(localPath);
  std::error_code ec;
  // A file whose lock this document no longer holds is whoever holds it now's: not replaced.
  if (!KvnFile::IsWritable(tree, localPath) || !backup.Backup(localPath) ||
      !std::filesystem::is_regular_file(OsPath(saved), ec) || !ReplaceContent(file.path, localPath)) {
    AfxMessageBox("ネット上のファイルに更新できませんでした。");
    return FALSE;
  }
  tree.GetLock().RemoveLockFile();
  if (!ShowResult(KvnFile::Open(tree, localPath, 0, true))) {
    ReplaceContent(saved, localPath);
    AfxMessageBox("ネット上のファイルを読めませんでした。元のファイルに戻します。");
    ShowResult(KvnFile::Open(tree, localPath, 0, true));
    return FALSE;
  }
  doc.SetCurrentTree(0);
  return TRUE;
}

void CNetDocumentOps::OnNetUpload(CKestavonDoc& doc) {
  if (doc.GetPathName().IsEmpty()) {
    AfxMessageBox("一度ディスクへの保存を行ってください。この機能はローカルファイルのバックアップをネットに取るものです。");
    return;
  }
  const ATREE& tree = doc.GetTree();
  const CDocProperties& shown = tree.GetProperties();
  CNetBackupDlg dialog(AfxGetMainFrameWindow());
  dialog.m_strTitle = tree.GetDirDataCount() > 0 ? tree.GetName(0) : CString();
  dialog.m_strFileId = shown.m_strNetFileID;
  dialog.m_nAutoUpload = shown.m_nUploadOption;
  dialog.m_bCheckNewer = shown.m_nNetOption2;
  const int result = dialog.DoModal();
  // Taken back whatever the answer, so that a copy started anew in the dialog stays so. The file
  // keeps them: a change marks the document, and the save before the upload writes it.
  const int autoUpload = dialog.m_nAutoUpload < 0 ? 0 : dialog.m_nAutoUpload;
  {
    OptionsEdit edit(doc);
    CDocProperties& properties = edit.Properties();
    properties.m_strNetFileID = dialog.m_strFileId;
    properties.m_nUploadOption = autoUpload;
    properties.m_nNetOption2 = dialog.m_bCheckNewer;
  }
  if (result != IDOK) return;
  if (doc.IsModified() && !doc.OnSaveDocument(doc.GetPathName())) return;
  UploadNetFile(doc, tree.GetNetPathName(), TRUE);
  // A new copy gave the document its file ID: the local file keeps it.
  if (doc.IsModified()) doc.OnSaveDocument(doc.GetPathName());
}

void CNetDocumentOps::OnFileSaveAsNet(CKestavonDoc& doc) {
  CNetSaveAsDlg dialog(AfxGetMainFrameWindow());
  const ATREE& tree = doc.GetTree();
  dialog.m_strTitle = tree.GetDirDataCount() > 0 ? tree.GetName(0) : CString();
  if (dialog.DoModal() != IDOK) return;
  doc.OnSaveDocument(MakeNetPath("", dialog.m_strTitle));
}

namespace {

void ListCommand(BOOL deleteMode) {
  if (!CheckWebAccount(kNoAccount)) return;
  CNetFileService service;
  SetAccount(service);
  if (!service.List()) {
    if (!service.IsCancelled()) AfxMessageBox(service.GetMessage());
    return;
  }
  CNetListDlg dialog(AfxGetMainFrameWindow(), &service, deleteMode);
  if (dialog.DoModal() != IDOK || deleteMode) return;
  if (CNetFileItem* item = service.GetFile(dialog.m_nSelect))
    if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(item->GetNetPath());
}

}  // namespace

void OnNetOpen() { ListCommand(FALSE); }

void OnNetDelete() { ListCommand(TRUE); }

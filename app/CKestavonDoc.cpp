#include "app/CKestavonDoc.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "app/CKestavonApp.h"
#include "app/NetDocumentService.h"
#include "app/OutlineEdit.h"
#include "app/ProgramDialogs.h"
#include "foundation/CFileBackup.h"
#include "foundation/CFileLock.h"
#include "foundation/KeptRooms.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/dialogs/CCryptDlg.h"
#include "model/dialogs/CDocInfoDlg.h"
#include "model/KvnCrypt.h"
#include "model/KvnFile.h"
#include "model/dialogs/FileMessages.h"
#include "model/CTreeUndo.h"
#include "model/NetPath.h"
#include "platform/base/PathParts.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/desktop/CWaitCursor.h"
#include "platform/base/CodePage.h"
#include "platform/base/ScopedValue.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/desktop/MessageBox.h"

wxBEGIN_EVENT_TABLE(CKestavonDoc, CDocument)
  EVT_MENU(ID_FILE_SAVE, CKestavonDoc::OnFileSave)
  EVT_UPDATE_UI(ID_FILE_SAVE, CKestavonDoc::OnUpdateFileSave)
  EVT_MENU(ID_FILE_SAVE_AS, CKestavonDoc::OnFileSaveAs)
  EVT_MENU(ID_SETTINGS_TEMPLATES, CKestavonDoc::OnTemplateSettings)
  EVT_MENU(ID_SETTINGS_TEMPLATE_AUTO, CKestavonDoc::OnTemplateAuto)
  EVT_UPDATE_UI(ID_SETTINGS_TEMPLATE_AUTO, CKestavonDoc::OnUpdateTemplateAuto)
  EVT_MENU(ID_FILE_BOOKMARK_ADD, CKestavonDoc::OnAddBookmark)
  EVT_UPDATE_UI(ID_FILE_BOOKMARK_ADD, CKestavonDoc::OnUpdateAddBookmark)
  EVT_MENU(ID_FILE_OPEN_FOLDER, CKestavonDoc::OnOpenFileFolder)
  EVT_MENU(ID_HELP_DOC_INFO, CKestavonDoc::OnDocInfo)
  EVT_MENU(ID_FILE_NET_UPLOAD, CKestavonDoc::OnNetUpload)
  EVT_UPDATE_UI(ID_FILE_NET_UPLOAD, CKestavonDoc::OnUpdateNetCommand)
  EVT_MENU(ID_FILE_SAVE_AS_NET, CKestavonDoc::OnFileSaveAsNet)
  EVT_UPDATE_UI(ID_FILE_SAVE_AS_NET, CKestavonDoc::OnUpdateNetCommand)
wxEND_EVENT_TABLE()

namespace {

// The outline documents open, on the window's thread.
int g_nOutlineDocuments = 0;

bool EndsWithStar(const CString& text) { return !text.IsEmpty() && text[text.GetLength() - 1] == '*'; }

void SetDocumentPasswords(CKestavonDoc& doc) {
  const CDocProperties& shown = doc.GetTree().GetProperties();
  CCryptDlg dlg(AfxGetMainFrameWindow());
  dlg.m_strReadHash = shown.m_strReadPassword;
  dlg.m_strWriteHash = shown.m_strWritePassword;
  if (dlg.DoModal() != IDOK) return;
  // A password left as its placeholder stays; an emptied one is removed. The next save writes the
  // enciphered file while either is set. Neither changed, the document is as it was.
  const auto hash = [](const CString& text, const CString& kept) {
    return text == CCryptDlg::kPlaceholder ? kept : PasswordHash(text);
  };
  const CString read = hash(dlg.m_strReadText, shown.m_strReadPassword);
  const CString write = hash(dlg.m_strWriteText, shown.m_strWritePassword);
  if (read == shown.m_strReadPassword && write == shown.m_strWritePassword) return;
  OutlineEdit edit(doc);
  CDocProperties& properties = edit.Tree().EditProperties();
  properties.m_strReadPassword = read;
  properties.m_strWritePassword = write;
}

}  // namespace

CKestavonDoc::CKestavonDoc() : m_timeCreate(COleDateTime::GetCurrentTime()), m_timeSave(m_timeCreate) {
  ++g_nOutlineDocuments;
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { SetDocumentPasswords(*this); }, ID_FILE_PASSWORD);
}

CKestavonDoc::~CKestavonDoc() {
  // The memory that exports keep for the next one goes back with the last outline that could
  // export.
  if (--g_nOutlineDocuments == 0) LetKeptRoomsGo();
}

FileStamp CKestavonDoc::StampOf(const char* path) { return FileStampOf(CP932ToUTF8(path)); }

void CKestavonDoc::SetTitle(const char* title) {
  const CString given(title ? title : "");
  if (IsNetFilePath(m_strPathName)) {
    CDocument::SetTitle(given);
    return;
  }
  if (!ReadSetting(Settings::System::TitleBarFullPath)) {
    CDocument::SetTitle(GetFileNamePart(given));
    return;
  }
  CDocument::SetTitle(given);
  if (!m_strPathName.IsEmpty()) CDocument::SetTitle(EndsWithStar(given) ? m_strPathName + '*' : m_strPathName);
}

void CKestavonDoc::MakeEmptyOutline() {
  m_tree.RemoveAll();
  m_tree.AppendTree("（無題）");
  m_tree.SetLoaded();
}

void CKestavonDoc::AddTreeFromCommandLine(const char* title, const char* link) {
  OutlineEdit edit(*this);
  CString name(title);
  CString text = m_tree.GetProperties().m_bAutoTitle ? name : CString();
  const int item = m_nCurTree == 0 ? m_tree.InsertTree(0, name, link, text, 0, 0, 1, nullptr, TRUE)
                                   : m_tree.InsertSibling(m_nCurTree, name, link, text, 0, 0, nullptr, FALSE);
  if (item < 0) return;
  m_tree.ShowTree(item);
  m_nCurTree = item;
  RefillTreeViews(item);
}

void CKestavonDoc::RefillTreeViews(int item) {
  const int row = item < 0 ? -1 : m_tree.GetRows().GetRowIndex(item);
  CRowsHint hint(row);
  if (m_pOpenEdit) m_pOpenEdit->SeeChange();
  m_bViewsTold = true;
  UpdateAllViews(nullptr, kHintRowsRebuilt, &hint);
}

void CKestavonDoc::NotifyOutlineChanged() {
  if (m_pOpenEdit) m_pOpenEdit->SeeChange();
  m_bViewsTold = true;
  UpdateAllViews(nullptr, kHintOutlineChanged);
}

BOOL CKestavonDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  MakeEmptyOutline();
  m_undo.SetSavePoint();
  return TRUE;
}

void CKestavonDoc::SetPathName(const char* path, BOOL addToMRU) {
  if (!IsNetFilePath(path)) {
    CDocument::SetPathName(path, addToMRU);
    return;
  }
  m_strPathName = CString(path).Left(kMaxNetPath);
  const CString title = GetNetFileTitle(m_strPathName);
  CDocument::SetTitle(IsModified() ? title + '*' : title);
  if (addToMRU)
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName);
}

BOOL CKestavonDoc::OnOpenDocument(const char* path) {
  INetDocumentService* net = Seam<INetDocumentService>::Get();
  if (IsNetFilePath(path)) {
    if (!net || !net->OpenNetFile(*this, OutlineFileKey(), path)) return FALSE;
    m_undo.SetSavePoint();
    WriteSetting(Settings::System::IniFile, path);
    return TRUE;
  }
  if (!OpenDocument(path, 0)) return FALSE;
  // A file replaced by the newer copy is the one this document now knows.
  if (net && net->CheckNetFileUpdate(*this, OutlineFileKey(), path)) {
    m_fileTime = StampOf(path);
    m_undo.SetSavePoint();
    SetModifiedFlag(FALSE);
  }
  return TRUE;
}

BOOL CKestavonDoc::OpenDocument(const char* path, int mode) {
  // The document counts as changed while it loads: a half-read outline is never "saved".
  SetModifiedFlag(TRUE);
  DeleteContents();
  const CString file(path);
  if (ReadSetting(Settings::System::NoToNewFile) && access(CP932ToUTF8(file.str()).c_str(), F_OK) != 0 &&
      errno == ENOENT) {
    if (AfxMessageBox(file + "がありません。新規に作成しますか？", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
      return FALSE;
    MakeEmptyOutline();
    SetPathName(file, TRUE);
    m_undo.SetSavePoint();
    SetModifiedFlag(FALSE);
    return TRUE;
  }
  FileResult opened;
  {
    CWaitCursor wait;
    opened = KvnFile::Open(m_tree, file, mode, true);
  }
  if (!ShowResult(opened)) {
    // A reader that failed has mostly said why, with the path; a further box would only repeat it.
    if (!opened.IsExplained()) AfxMessageBox("ファイルを開くことに失敗しました：" + file);
    return FALSE;
  }
  m_fileTime = StampOf(file);
  if (mode == 2) {
    // An imported folder stays untitled, and its outline is in no file yet: closing must ask. Its
    // window is named after the folder, the name Save As proposes for its file.
    m_undo.ForgetSavePoint();
    SetTitle(m_tree.GetName(0) + '*');
    return TRUE;
  }
  m_undo.SetSavePoint();
  SetModifiedFlag(FALSE);
  SetPathName(file, TRUE);
  WriteSetting(Settings::System::IniFile, file);
  return TRUE;
}

BOOL CKestavonDoc::OnSaveDocument(const char* path) {
  const CString file(path);
  if (IsNetFilePath(file)) {
    if (!Seam<INetDocumentService>::Get() ||
        AfxMessageBox("Pelko Webファイルへのアップロードを行いますか？", MB_YESNO) != IDYES)
      return FALSE;
    return UploadNetDocument(file);
  }
  if (IsChangedOnDisk(file)) {
    if (AfxMessageBox("ファイルが更新されている可能性があります。上書き保存しますか？", MB_YESNO) != IDYES)
      return FALSE;
  }
  m_timeSave = COleDateTime::GetCurrentTime();
  m_timeWebUpdate = m_timeSave;
  if (!SaveFile(file, FALSE)) return FALSE;
  AutoUpload(m_strPathName);
  m_fileTime = StampOf(m_strPathName);
  return TRUE;
}

void CKestavonDoc::AutoUpload(const char* path) {
  INetDocumentService* net = Seam<INetDocumentService>::Get();
  const int option = m_tree.GetProperties().m_nUploadOption;
  if (!net || (option != 1 && option != 2)) return;
  if (option == 1 && AfxMessageBox("Pelko Webファイルへのアップロードを行いますか？", MB_YESNO) != IDYES) return;
  net->UploadNetFile(*this, m_tree.GetNetPathName(), TRUE);
  // The file is no older than its copy on the service, so a later compare does not offer it back.
  const std::string file = CP932ToUTF8(path);
  struct stat info {};
  const std::time_t webTime = m_timeWebUpdate.GetAsTimeT();
  if (webTime > 0 && stat(file.c_str(), &info) == 0 && info.st_mtime < webTime) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {webTime, 0}};
    utimensat(AT_FDCWD, file.c_str(), times, 0);
  }
}

BOOL CKestavonDoc::UploadNetDocument(const char* netPath) {
  INetDocumentService* net = Seam<INetDocumentService>::Get();
  return net && net->UploadNetFile(*this, netPath, FALSE);
}

BOOL CKestavonDoc::SaveFile(const char* path, BOOL direct) { return SaveFile(path, direct, nullptr); }

BOOL CKestavonDoc::AutoSaveFile(const char* path, BOOL direct, CString& failure) {
  const ScopedValue<bool> saving(m_bAutoSaving, true);
  return SaveFile(path, direct, &failure);
}

BOOL CKestavonDoc::SaveFile(const char* path, BOOL direct, CString* failure) {
  CString file(path);
  // Shown at once, or, for a caller that tells in its own way, the first of them kept for it.
  const auto tell = [failure](const CString& text) {
    if (!failure) AfxMessageBox(text);
    else if (failure->IsEmpty()) *failure = text;
  };
  // A net document has no file here: its save is the upload the Save command makes, and a copy of
  // it has no folder to go to. No file is ever named after a net path.
  if (IsNetFilePath(file)) return direct ? FALSE : UploadNetDocument(file);
  if (!direct) {
    for (FileResult writable; !(writable = IsWritable(file));) {
      // A lock of this document's own that was removed or taken by another run since is said as
      // such: whoever holds the file now may have written it.
      tell(writable.failure == FileFailure::LockLost ? writable.messages.front()
                                                     : "読み取り専用です。別のファイル名で保存するか、キャンセルしてください。");
      if (failure) return FALSE;
      file = DoSaveAsDialog();
      if (file.IsEmpty()) return FALSE;
    }
  }
  CommitTextArea();
  RememberPositions();
  if (!direct && ReadSetting(Settings::System::Backup) && !CFileBackup().Backup(file)) {
    // The file is not replaced without the backup the user asked for.
    tell("バックアップファイルを作成できません：" + CFileBackup().GetBackupFileName(file));
    tell("保存に失敗しました");
    return FALSE;
  }
  // Saved under another name, the document hands the lock of the file it leaves over, to be
  // removed once the new file is written; until then it may stay where it is, and takes it back.
  const bool leaving = !direct && file != m_strPathName;
  CFileLock left;
  if (leaving) left = std::move(m_tree.GetLock());
  const FileResult written = direct ? KvnFile::WriteByExtension(m_tree, file) : KvnFile::Save(m_tree, file);
  if (!written) {
    if (leaving) m_tree.GetLock() = std::move(left);
    for (const CString& message : written.messages) tell(message);
    tell("保存に失敗しました");
    return FALSE;
  }
  if (!direct) {
    if (leaving) left.RemoveLockFile();
    // Whoever saved (the Save command or the auto-save), the file is now the document's own.
    m_fileTime = StampOf(file);
    m_undo.SetSavePoint();
    SetModifiedFlag(FALSE);
    WriteSetting(Settings::System::IniFile, file);
    SetPathName(file, TRUE);
    UpdateFrameCounts();
  }
  return TRUE;
}

BOOL CKestavonDoc::CheckWritePassword() { return ShowResult(KvnFile::CheckWritePassword(m_tree)) ? TRUE : FALSE; }

FileResult CKestavonDoc::IsWritable(const char* path) { return KvnFile::IsWritable(m_tree, path); }

bool CKestavonDoc::IsChangedOnDisk(const char* path) const {
  // Another file that Save As writes over is the user's choice, which the chooser asked for: the
  // stamps kept here are of the document's own file only.
  if (m_strPathName.IsEmpty() || m_strPathName != path) return false;
  const FileStamp onDisk = StampOf(path);
  return onDisk.exists && !(onDisk == m_fileTime);
}

CString CKestavonDoc::GetSaveFolder() {
  const CString folder = GetFolderPart(m_strPathName);
  return folder.IsEmpty() ? ReadSetting(Settings::System::IniFolder) : folder;
}

CString CKestavonDoc::DoSaveAsDialog() {
  // File types of the chooser, 1-based; 0 offers every file.
  static const char* const kTypeExtensions[] = {"*", "kvn", "txt", "mem"};
  constexpr int kWzType = 3;
  CKestavonApp* app = GetKestavonApp();
  ISaveAsChooser* chooser = Seam<ISaveAsChooser>::Get();
  if (!app || !chooser) return CString();
  int type = ReadSetting(Settings::File::SaveType);

  const CString firstTitle = m_tree.GetDirDataCount() > 0 ? m_tree.GetName(0) : CString();
  CString name = IsNetFilePath(m_strPathName) ? GetNetFileTitle(m_strPathName) : m_strPathName;
  BOOL firstNamedAfterFile = FALSE;
  if (name.IsEmpty()) {
    name = MakeValidFileName(firstTitle);
  } else {
    if (CString(PathDotExtensionPart(name.str())).CompareNoCase(".mem") == 0) type = kWzType;
    name = GetPathWithoutExt(name);
    firstNamedAfterFile = firstTitle == GetFileNamePart(name);
  }
  name += CString(".") + kTypeExtensions[type];

  wxWindow* parent = AfxGetMainWnd() ? AfxGetMainWnd()->GetFrameWindow() : nullptr;
  if (!chooser->ChooseSaveAs(parent, name, type, GetSaveFolder())) return CString();
  if (type == kWzType && firstNamedAfterFile) {
    const CString base = GetFileTitlePart(name);
    // The save that follows keeps the new title; should it fail, the document shows it changed.
    OutlineEdit edit(*this, OutlineEdit::kNoUndoStep);
    m_tree.RenameTree(0, base, m_tree.GetLink(0));
    RefillTreeViews(0);
  }
  return name;
}

void CKestavonDoc::RememberPositions() {
  CDocProperties& properties = m_tree.EditProperties();
  properties.m_nFirstLine = m_nCurTree >= 0 && m_nCurTree < m_tree.GetDirDataCount() ? m_nCurTree : 0;
}

void CKestavonDoc::CommitTextArea() {
  if (CTextPane* text = GetTextView()) text->SaveText();
}

CTextPane* CKestavonDoc::GetTextView() const {
  // The pane the user works in first: with a split text area it holds the latest text.
  for (CView* view : GetViews()) {
    CFrameWnd* frame = view->GetParentFrame();
    CView* active = frame ? frame->GetActiveView() : nullptr;
    if (CTextPane* pane = active ? AsTextPane(*active) : nullptr) return pane;
  }
  for (CView* view : GetViews()) {
    if (CTextPane* pane = AsTextPane(*view)) return pane;
  }
  return nullptr;
}

CTreePane* CKestavonDoc::GetTreePane() const {
  for (CView* view : GetViews()) {
    if (CTreePane* pane = AsTreePane(*view)) return pane;
  }
  return nullptr;
}

CString CKestavonDoc::GetCurrentText() const {
  if (m_nCurTree < 0 || m_nCurTree >= m_tree.GetDirDataCount()) return CString();
  return m_tree.GetText(m_nCurTree);
}

void CKestavonDoc::SetCurrentText(const char* text, int caret) {
  if (m_nCurTree < 0 || m_nCurTree >= m_tree.GetDirDataCount() || !m_tree.IsLoaded()) return;
  if (m_tree.GetText(m_nCurTree) != text) {
    {
      // The text pane's typing is what is stored: it stays in the pane as it is. Typing an
      // auto-save stored has its step already, which goes back to before all of it.
      OutlineEdit edit(*this, m_bTypingStepOpen ? OutlineEdit::kNoUndoStep : OutlineEdit::kKeepTyping);
      const bool wasEmpty = m_tree.GetText(m_nCurTree).IsEmpty();
      m_tree.SetText(m_nCurTree, text);
      m_tree.SetUpdateTime(m_nCurTree, COleDateTime::GetCurrentTime());
      // The row's mark of a non-empty text changed with it.
      const int row = m_tree.GetRows().GetRowIndex(m_nCurTree);
      if (wasEmpty != (*text == '\0') && row >= 0 && row < m_tree.GetRows().GetTreeDataCount())
        if (CTreePane* tree = GetTreePane()) tree->RedrawItemRow(row);
    }
    if (m_bAutoSaving) m_bTypingStepOpen = true;
  }
  SetCurrentCaret(caret);
}

void CKestavonDoc::SetCurrentTree(int item) {
  if (item != m_nCurTree) m_bTypingStepOpen = false;
  m_nCurTree = item;
}

void CKestavonDoc::SetCurrentCaret(int caret) {
  // The typing stored for anything but an auto-save (a command, a selection, the user's save) ends
  // its step: what is typed next is a step of its own, as without the auto-save.
  if (!m_bAutoSaving) m_bTypingStepOpen = false;
  if (m_nCurTree < 0 || m_nCurTree >= m_tree.GetDirDataCount() || !m_tree.IsLoaded()) return;
  // The caret shows in no row: the rows stay as they are.
  m_tree.SetCaret(m_nCurTree, caret);
}

void CKestavonDoc::TextBackAtItem() {
  // Inside an outline change the mark is that change's to set.
  if (!m_pOpenEdit) SetModifiedFlag(!m_undo.IsAtSavePoint());
}

void CKestavonDoc::SetCurrentTitle(const char* title) {
  CTreePane* tree = GetTreePane();
  if (!tree) return;
  tree->SetCurTreeTitle(title);
  CFrameWnd* frame = nullptr;
  for (CView* view : GetViews()) {
    if ((frame = view->GetParentFrame()) != nullptr) break;
  }
  if (CView* active = frame ? frame->GetActiveView() : nullptr) active->SetFocus();
}

void CKestavonDoc::Undo() {
  m_bTypingStepOpen = false;
  CPelkoUndoUnit* unit = m_undo.Undo(std::make_unique<CTreeUndo>(m_tree, m_nCurTree));
  if (!unit) return;
  static_cast<CTreeUndo*>(unit)->Restore(m_tree, m_nCurTree);
  // Only the saved state is unmodified: undoing past a save, or after the oldest states were
  // dropped, leaves changes that a close must still ask about.
  SetModifiedFlag(!m_undo.IsAtSavePoint());
  UpdateAllViews(nullptr, kHintOutlineChanged);
}

void CKestavonDoc::Redo() {
  m_bTypingStepOpen = false;
  CPelkoUndoUnit* unit = m_undo.Redo();
  if (!unit) return;
  static_cast<CTreeUndo*>(unit)->Restore(m_tree, m_nCurTree);
  SetModifiedFlag(!m_undo.IsAtSavePoint());
  UpdateAllViews(nullptr, kHintOutlineChanged);
}

void CKestavonDoc::OnCloseDocument() {
  m_tree.GetLock().RemoveLockFile();
  CDocument::OnCloseDocument();  // may delete this document
}

BOOL CKestavonDoc::CanCloseFrame(CFrameWnd* frame) {
  // The text panes that go with the frame hand their text over first, while the close can still be
  // stopped: one that cannot keeps the frame open with its text, and the user is told.
  try {
    CommitTextArea();
    for (CView* view : GetViews()) {
      if (view->GetParentFrame() != frame) continue;
      if (CTextPane* pane = AsTextPane(*view)) pane->SaveText();
    }
  } catch (...) {
    if (!AfxReportException()) throw;
    return FALSE;
  }
  return CDocument::CanCloseFrame(frame);
}

BOOL CKestavonDoc::SaveModified() {
  if (!IsModified()) return TRUE;
  if (ReadSetting(Settings::System::NoSaveAlert) && !m_strPathName.IsEmpty()) return DoFileSave();
  return CDocument::SaveModified();
}

void CKestavonDoc::OnFileSave(wxCommandEvent& event) {
  if (m_strPathName.IsEmpty() || m_tree.IsReadOnly()) {
    OnFileSaveAs(event);
    return;
  }
  OnSaveDocument(m_strPathName);
}

void CKestavonDoc::OnUpdateFileSave(wxUpdateUIEvent& event) { event.Enable(!m_tree.IsReadOnly()); }

void CKestavonDoc::OnFileSaveAs(wxCommandEvent&) {
  if (m_bSaveAs) return;
  const ScopedValue<int> saving(m_bSaveAs, 1);
  const CString path = DoSaveAsDialog();
  if (!path.IsEmpty()) OnSaveDocument(path);
}

void CKestavonDoc::OnNetUpload(wxCommandEvent&) {
  if (INetDocumentService* net = Seam<INetDocumentService>::Get()) net->OnNetUpload(*this);
}

void CKestavonDoc::OnFileSaveAsNet(wxCommandEvent&) {
  if (INetDocumentService* net = Seam<INetDocumentService>::Get()) net->OnFileSaveAsNet(*this);
}

void CKestavonDoc::OnUpdateNetCommand(wxUpdateUIEvent& event) {
  event.Enable(Seam<INetDocumentService>::Get() != nullptr);
}

void CKestavonDoc::OnDocInfo(wxCommandEvent&) {
  // The snapshot is taken before the dialog stores anything, so that undo brings the old author
  // data back; a cancelled dialog leaves no undo step.
  OutlineEdit edit(*this);
  CDocInfoDlg dlg(AfxGetMainFrameWindow(), &edit.Tree());
  dlg.DoModal();
}

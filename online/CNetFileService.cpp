/*
 * Talks to the web file service in two steps. Request posts a form to the request site, signed
 * with a key made from the password and the current time, and ParseReply reads the XML reply,
 * keeping its date, key, file id, title, confirmation text and any file list in the object. The
 * transfer calls (upload, update, download, delete) then send that date and key to the transfer
 * site, so each must follow a successful Request on the same object. Transfer replies are a status
 * line and a message; every failure leaves its text in m_strMessage, and a cancel also sets
 * m_bCancelled.
 */
#include "online/CNetFileService.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "foundation/CDXMLDocument.h"
#include "foundation/PathHelpers.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "model/NetPath.h"
#include "online/CHttpClient.h"
#include "online/CMd5.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/desktop/MessageBox.h"
#include "platform/services/WinInet.h"
#include "platform/base/PathParts.h"

namespace {

// Shared with the service.
constexpr char kKeySalt[] = "vk\t#rny";

// The decimal number at the start of the text; 0 when it starts with none.
int LeadingNumber(const CString& text) {
  // Reads an optional sign and then digits. Reading stops once the value reaches 100000000, so at
  // most nine digits are taken and the int cannot overflow. Example: "-12 files" gives -12, and "
  // 7" gives 0 because a space is not a digit.
  const char* p = text.GetString();
  int sign = 1;
  if (*p == '-' || *p == '+') sign = *p++ == '-' ? -1 : 1;
  long value = 0;
  for (; *p >= '0' && *p <= '9' && value < 100000000; ++p) value = value * 10 + (*p - '0');
  return static_cast<int>(sign * value);
}

// The text of the first element of that name below the root, and whether there is one.
bool FirstText(const CDXMLElement& root, const char* name, CString& text) {
  const CDXMLNodeList list = root.GetElementsByTagName(name);
  const CDXMLNode* node = list.GetItem(0);
  // With no such element the output is left unchanged, so a caller keeps its earlier value.
  if (!node) return false;
  text = node->GetText();
  return true;
}

// Makes a site setting end in a slash so endpoint names can be appended to it. A blank setting
// stays empty, which CheckConfigured treats as not configured. Example: " host/kvn " becomes
// "host/kvn/".
CString Site(const TextSetting& address) {
  CString site = ReadSetting(address);
  site.Trim();
  if (!site.IsEmpty() && site[site.GetLength() - 1] != '/') site += '/';
  return site;
}

}  // namespace

CString CNetFileItem::GetNetPath() const { return MakeNetPath(m_strFileId, m_strTitle); }

// Both addresses are read from the settings once, here; a setting changed later is seen only by a
// service made afterwards.
CNetFileService::CNetFileService() : m_strTransferBase(GetTransferBase()), m_strRequestUrl(GetRequestUrl()) {}

CNetFileService::~CNetFileService() = default;

CString CNetFileService::GetRequestUrl() {
  const CString site = Site(Settings::Net::RequestSite);
  // An empty site gives an empty URL rather than a bare script path, so CheckConfigured can reject
  // it.
  return site.IsEmpty() ? site : site + "kvn/kvnfile.php";
}

CString CNetFileService::GetTransferBase() { return Site(Settings::Net::TransferSite); }

void CNetFileService::SetAccount(const char* mail, const char* password) {
  m_strMail = mail ? mail : "";
  m_strPassword = password ? password : "";
}

// The pointer is owned by m_files and stays valid only until a reply that lists files replaces the
// list.
CNetFileItem* CNetFileService::GetFile(int index) const {
  if (index < 0 || index >= GetFileCount()) return nullptr;
  return m_files[static_cast<size_t>(index)].get();
}

CString CNetFileService::GetNetPath() const { return MakeNetPath(m_strFileId, m_strTitle); }

// The net path carries both parts; GetNetPath rebuilds it from them with MakeNetPath.
void CNetFileService::SetNetPath(const char* path) {
  m_strTitle = GetNetFileTitle(path);
  m_strFileId = GetNetFileId(path);
}

// The password is hashed to hex first, and that digest is hashed again with the date and the salt
// appended. The key therefore changes with every request time, and Request sends the same date
// beside it.
CString CNetFileService::MakeKey(const char* password, const char* date) {
  CMd5 md5;
  const CString inner = md5.HexDigest(password);
  return md5.HexDigest(inner + date + kKeySalt);
}

BOOL CNetFileService::CheckConfigured() {
  if (!m_strRequestUrl.IsEmpty() && !m_strTransferBase.IsEmpty()) return TRUE;
  m_strMessage = "Webファイルサービスのアドレスが設定されていません";
  return FALSE;
}

BOOL CNetFileService::TookCancel(const CHttpClient& client) {
  if (!client.IsCancelled()) return FALSE;
  m_bCancelled = TRUE;
  m_strMessage = "通信を中止しました";
  return TRUE;
}

// Refuses a file larger than CHttpClient::kMaxDownload bytes before any request is made, and a
// file that stat cannot read is refused with the same message. The limit is shown in whole
// megabytes by shifting right by 20.
BOOL CNetFileService::CheckUploadSize(const char* localPath) {
  m_bCancelled = FALSE;
  struct stat info {};
  if (stat(CP932ToUTF8(localPath).c_str(), &info) == 0 && static_cast<unsigned long long>(info.st_size) <= CHttpClient::kMaxDownload)
    return TRUE;
  m_strMessage.Format("サイズ制限：%uMBを超えるファイルはアップロードできません",
                      static_cast<unsigned>(CHttpClient::kMaxDownload >> 20));
  return FALSE;
}

BOOL CNetFileService::Request(const char* mode, const char* title, const char* fileId) {
  m_bCancelled = FALSE;
  if (!CheckConfigured()) return FALSE;
  // The date is both sent and mixed into the key, so both must come from this one value.
  m_strDate = COleDateTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S");
  const CString key = MakeKey(m_strPassword, m_strDate);
  CHttpClient client(m_strRequestUrl);
  client.AddParam("mode", mode);
  client.AddParam("mail", m_strMail);
  client.AddParam("pass", key);
  client.AddParam("date", m_strDate);
  client.AddParam("pub", "1");
  // A given title or file id also replaces the stored one, which the later transfer calls send.
  if (title) {
    m_strTitle = title;
    client.AddParam("title", title);
  }
  if (fileId) {
    m_strFileId = fileId;
    client.AddParam("fileid", fileId);
  }
  // The transfer's own result does not matter: after a failure the reply is empty, which is no reply.
  client.PostForm();
  if (TookCancel(client)) return FALSE;
  return ParseReply(client.GetResponseText());
}

BOOL CNetFileService::ParseReply(const char* reply) {
  CDXMLDocument document;
  document.LoadXmlText(reply ? reply : "", 0);
  const CDXMLElement* root = document.GetDocumentElement();
  // Cleared first so that a failed or error reply never counts as a file listing for
  // GetUpdateTime.
  m_bListedFiles = FALSE;
  // A reply cut off before its root's end tag is no reply: what it holds may be any part of it.
  if (!root || root->GetNodeName() != "kvn" || !root->m_bClose) {
    DWORD service = 0;
    CString server, object;
    INTERNET_PORT port = 0;
    AfxParseURL(m_strRequestUrl, service, server, object, port);
    m_strMessage = server + " からの情報が取得できませんでした。";
    return FALSE;
  }
  CString text;
  // An error element makes the whole reply a failure: its leading number becomes m_nStatus and
  // errormes, when present, becomes the message.
  if (FirstText(*root, "error", text)) {
    m_nStatus = LeadingNumber(text);
    if (FirstText(*root, "errormes", text)) m_strMessage = text;
    return FALSE;
  }
  // The date and key returned here are what TransferFile, Download and Delete send to the transfer
  // site.
  if (FirstText(*root, "date", text)) m_strDate = text;
  if (FirstText(*root, "key", text)) m_strKey = text;
  // FirstText leaves its output untouched when the element is missing, so the old confirmation
  // text is cleared here. Upload asks the user about any text left in it.
  if (!FirstText(*root, "message", m_strConfirm)) m_strConfirm.Empty();
  const CDXMLNodeList files = root->GetElementsByTagName("file");
  m_bListedFiles = files.GetLength() > 0;
  // The old list is replaced only when the reply lists files. Otherwise it stays as it was, and
  // the root's own title and file id update the stored ones.
  if (m_bListedFiles) {
    m_files.clear();
    for (int i = 0; i < files.GetLength(); ++i) {
      const auto* element = static_cast<const CDXMLElement*>(files.GetItem(i));
      auto item = std::make_unique<CNetFileItem>();
      FirstText(*element, "title", item->m_strTitle);
      FirstText(*element, "fileid", item->m_strFileId);
      FirstText(*element, "update", item->m_strUpdate);
      m_files.push_back(std::move(item));
    }
  } else {
    if (FirstText(*root, "title", text)) m_strTitle = text;
    if (FirstText(*root, "fileid", text)) m_strFileId = text;
  }
  return TRUE;
}

BOOL CNetFileService::CheckTransferReply(const char* reply) {
  m_strTransferReply = reply ? reply : "";
  // A reply with no line feed counts as success, with status 0 and the whole text as the message.
  // Otherwise the first line's leading number is the status and the rest is the message:
  // "0\nsaved" gives status 0 and TRUE, and "2\nno such file" gives status 2 and FALSE.
  const int lineFeed = m_strTransferReply.Find('\n');
  if (lineFeed < 0) {
    m_nStatus = 0;
    m_strMessage = m_strTransferReply;
    return TRUE;
  }
  CString status = m_strTransferReply.Left(lineFeed);
  CString message = m_strTransferReply.Mid(lineFeed + 1);
  status.TrimRight();
  message.TrimRight();
  m_nStatus = LeadingNumber(status);
  m_strMessage = message;
  return m_nStatus == 0;
}

BOOL CNetFileService::List() { return Request("list", nullptr, nullptr); }

// Sends the key and date of the last Request reply; withPub adds the pub flag that new uploads
// use. A failed post sets a generic message unless it was cancelled.
BOOL CNetFileService::TransferFile(const char* endpoint, const char* localPath, BOOL withPub) {
  CHttpClient client(m_strTransferBase + endpoint);
  client.AddParam("mail", m_strMail);
  client.AddParam("key", m_strKey);
  client.AddParam("date", m_strDate);
  client.AddParam("fileid", m_strFileId);
  if (withPub) client.AddParam("pub", "1");
  client.AddParam("fileext", GetFileExt(localPath));
  if (!client.UploadFile(localPath)) {
    if (TookCancel(client)) return FALSE;
    m_strMessage = "ファイルのアップロードに失敗しました";
    return FALSE;
  }
  return CheckTransferReply(client.GetResponseText());
}

// For a new file, the saveas reply may carry confirmation text, and the user must answer Yes to it
// before the file goes to kvnupload. A null title falls back to the stored one.
BOOL CNetFileService::Upload(const char* localPath, const char* title) {
  if (!CheckUploadSize(localPath)) return FALSE;
  if (!Request("saveas", title ? title : m_strTitle.GetString(), nullptr)) return FALSE;
  if (!m_strConfirm.IsEmpty() && AfxMessageBox(m_strConfirm, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    m_strMessage = "アップロードを中止しました";
    return FALSE;
  }
  return TransferFile("kvnupload", localPath, TRUE);
}

// Overwrites an existing file. A null title or id falls back to the stored value, captured before
// Request replaces it, and kvnupdate then receives the file without the pub flag.
BOOL CNetFileService::Save(const char* localPath, const char* title, const char* fileId) {
  const CString useTitle = title ? CString(title) : m_strTitle;
  const CString useId = fileId ? CString(fileId) : m_strFileId;
  if (!CheckUploadSize(localPath)) return FALSE;
  if (!Request("save", useTitle, useId)) return FALSE;
  return TransferFile("kvnupdate", localPath, FALSE);
}

// The time comes from the first file listed in a read reply; a time that cannot be parsed returns
// FALSE and leaves dateTime unchanged.
BOOL CNetFileService::GetUpdateTime(const char* fileId, COleDateTime& dateTime) {
  if (!Request("read", nullptr, fileId)) return FALSE;
  // A reply that lists no file has no update time.
  if (!m_bListedFiles) return FALSE;
  COleDateTime parsed;
  if (!parsed.ParseDateTime(m_files.front()->m_strUpdate)) return FALSE;
  dateTime = parsed;
  return TRUE;
}

CString CNetFileService::Download(const char* fileId) {
  const CString useId = fileId ? CString(fileId) : m_strFileId;
  if (!Request("read", nullptr, useId)) return CString();
  // Each download gets a folder of its own, so that no other user's file or link is in the way.
  std::string folder = CP932ToUTF8((GetTempDir() + "pelkonetXXXXXX").str());
  if (!mkdtemp(folder.data())) {
    m_strMessage = "一時フォルダを作成できませんでした";
    return CString();
  }
  const CString dir = UTF8ToCP932(folder);
  CHttpClient client(m_strTransferBase + "kvndownload");
  client.AddParam("mail", m_strMail);
  client.AddParam("key", m_strKey);
  client.AddParam("date", m_strDate);
  client.AddParam("fileid", m_strFileId);
  // On success this path is returned, and the caller removes it later with DeleteDownload.
  const CString path = client.DownloadFile(dir);
  if (TookCancel(client)) {
    rmdir(folder.c_str());
    return CString();
  }
  const CString reply = client.GetResponseText();
  const BOOL accepted = CheckTransferReply(reply);
  // With no file, the empty folder is removed, and an accepted reply that produced no file is
  // reported with its own text or a generic message. A file the service rejected is deleted
  // together with its folder.
  if (path.IsEmpty() || !accepted) {
    if (path.IsEmpty()) {
      rmdir(folder.c_str());
      if (accepted) m_strMessage = reply.IsEmpty() ? CString("ダウンロードに失敗しました") : reply;
    } else {
      DeleteDownload(path);
    }
    return CString();
  }
  return path;
}

// The delete is authorised by the key from its own Request with mode delete and is then posted to
// kvndelete.
BOOL CNetFileService::Delete(const char* fileId) {
  const CString useId = fileId ? CString(fileId) : m_strFileId;
  if (!Request("delete", nullptr, useId)) return FALSE;
  CHttpClient client(m_strTransferBase + "kvndelete");
  client.AddParam("mail", m_strMail);
  client.AddParam("key", m_strKey);
  client.AddParam("date", m_strDate);
  client.AddParam("fileid", m_strFileId);
  if (!client.PostForm()) {
    if (TookCancel(client)) return FALSE;
    m_strMessage = "ファイルの削除に失敗しました";
    return FALSE;
  }
  return CheckTransferReply(client.GetResponseText());
}

// mkstemps keeps the last ext-length characters fixed while replacing the X's, so ".txt" stays the
// suffix. The file is created and closed but left on disk; an empty result means it could not be
// created.
CString CNetFileService::GetTempFilePath(const char* extension) {
  const CString ext(extension ? extension : "");
  std::string name = CP932ToUTF8((GetTempDir() + "pelkonetXXXXXX" + ext).str());
  const int fd = mkstemps(name.data(), ext.GetLength());
  if (fd < 0) return CString();
  close(fd);
  return UTF8ToCP932(name);
}

// Removes a download's file and then its folder; rmdir removes the folder only when it is empty.
void CNetFileService::DeleteDownload(const char* path) {
  const std::string file = CP932ToUTF8(path);
  unlink(file.c_str());
  const std::string folder(PathFolderPart(file));
  if (!folder.empty()) rmdir(folder.c_str());
}

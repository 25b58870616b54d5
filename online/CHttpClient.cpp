/*
 * Posts forms, uploads a file as multipart form data and downloads a file over HTTP or HTTPS
 * through an internet session. Each transfer's work is a lambda handed to RunTransfer together
 * with a progress object, and its results are read after it returns. Parameters added with
 * AddParam feed both the URL-encoded form body and the multipart parts. OpenRequest parses
 * m_strURL and opens a POST. FinishRequest, or DownloadFile's own switch, turns the outcome into a
 * return value, m_strResponse and m_bCancelled. Reply text collects in m_strResponse with carriage
 * returns removed.
 */
#include "online/CHttpClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "foundation/PathHelpers.h"
#include "online/CTransferProgressDlg.h"
#include "platform/base/CodePage.h"
#include "platform/base/WriteAll.h"
#include "platform/desktop/MessageBox.h"
#include "platform/services/WinInet.h"

namespace {

// The agent string, sent as the one User-Agent header of every request.
constexpr char kAgent[] = "Mozilla/4.0*";
// These headers are added only where not already present (HTTP_ADDREQ_FLAG_ADD_IF_NEW).
constexpr char kFormHeaders[] = "Accept: text/*\r\nUser-Agent: Mozilla/4.0*\r\n";
constexpr char kFormContentType[] = "Content-type: application/x-www-form-urlencoded";
constexpr char kFixedBoundary[] = "-7da1091f160a20";
// Upload reads the file at most this many bytes per pull; download reads and writes blocks of
// kDownloadBlock bytes.
constexpr size_t kUploadBlock = 2048;
constexpr size_t kDownloadBlock = 1023;

// Whether the text occurs in the file, read block by block with an overlap.
bool FileContains(const char* path, const CString& text) {
  // If the file cannot be opened, the stream tests false, the loop never runs and the result is
  // false.
  std::ifstream in(CP932ToUTF8(path), std::ios::binary);
  const std::string needle(text.GetString());
  std::string window;
  char block[8192];
  while (in) {
    in.read(block, sizeof block);
    window.append(block, static_cast<size_t>(in.gcount()));
    if (window.find(needle) != std::string::npos) return true;
    // The last needle.size() bytes are kept, so a match cut between two reads is seen next time.
    // With needle "abcd", a block ending in "ab" leaves "..ab", and the next block starting with
    // "cd" completes it.
    if (window.size() > needle.size()) window.erase(0, window.size() - needle.size());
  }
  return false;
}

}  // namespace

// A null URL becomes empty, which OpenRequest then fails to parse. The boundary starts at the
// fixed value, and ChooseBoundary may lengthen it.
CHttpClient::CHttpClient(const char* url) : m_strURL(url ? url : ""), m_strBoundary(kFixedBoundary) {}

CHttpClient::~CHttpClient() = default;

void CHttpClient::AddParam(const char* name, const char* value) {
  // Parameters keep the order they were added in, and duplicate names are kept.
  auto param = std::make_unique<CPelkoHttpParam>();
  param->name = name ? name : "";
  param->value = value ? value : "";
  m_params.push_back(std::move(param));
}

// Letters, digits, '_', '.' and '-' pass unchanged and a space becomes '+'. Every other byte,
// including each byte of a multibyte character, becomes %XX in upper case. For example, "a b&"
// gives "a+b%26".
CString CHttpClient::EncodeFormValue(const char* value) {
  CString out;
  for (const char* p = value ? value : ""; *p; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (std::isalnum(byte) || byte == '_' || byte == '.' || byte == '-') {
      out += static_cast<char>(byte);
    } else if (byte == ' ') {
      out += '+';
    } else {
      CString hex;
      hex.Format("%%%02X", static_cast<unsigned>(byte));
      out += hex;
    }
  }
  return out;
}

// Names are inserted unencoded; only values are encoded. For example, {id=1, q="a b"} gives
// "id=1&q=a+b".
CString CHttpClient::BuildFormBody() const {
  CString body;
  for (const auto& param : m_params) {
    if (!body.IsEmpty()) body += '&';
    body += param->name + "=" + EncodeFormValue(param->value);
  }
  return body;
}

// Each parameter becomes its own part with the raw, unencoded value, ended by CRLF.
CString CHttpClient::BuildParamParts() const {
  CString parts;
  for (const auto& param : m_params)
    parts += "--" + m_strBoundary + "\r\nContent-Disposition: form-data; name=\"" + param->name + "\"\r\n\r\n" +
             param->value + "\r\n";
  return parts;
}

// The file part always uses the field name "file" and the file name "kvn.txt", whatever the local
// path is.
CString CHttpClient::BuildFilePartHeader() const {
  return "--" + m_strBoundary + "\r\n" + "Content-Disposition: form-data; name=\"file\"; filename=\"kvn.txt\"\r\n" +
         "Content-Type: application/octet-stream\r\n\r\n";
}

// The leading CRLF ends the file content, and the closing boundary carries the trailing "--".
CString CHttpClient::BuildTrailer() const { return "\r\n--" + m_strBoundary + "--\r\n\r\n"; }

void CHttpClient::ChooseBoundary(const char* localPath) {
  auto occurs = [&] {
    for (const auto& param : m_params)
      if (param->name.Find(m_strBoundary) >= 0 || param->value.Find(m_strBoundary) >= 0) return true;
    return FileContains(localPath, m_strBoundary);
  };
  // If the current boundary occurs in any parameter or in the file, the next candidate is tried:
  // the fixed value plus 1, then plus 2, and so on. Each check rescans all parameters and the
  // whole file, and a boundary that does not occur is kept as it is.
  for (int n = 1; occurs(); ++n) m_strBoundary.Format("%s%d", kFixedBoundary, n);
}

std::unique_ptr<CHttpFile> CHttpClient::OpenRequest() {
  // Each request starts with no reply text from an earlier one.
  m_strResponse.Empty();
  DWORD service = 0;
  CString server, object;
  INTERNET_PORT port = 0;
  // On a URL that cannot be parsed, the user is told and null is returned; every caller treats
  // that as failure.
  if (!AfxParseURL(m_strURL, service, server, object, port)) {
    AfxMessageBox(m_strURL + "の解析に失敗しました");
    return nullptr;
  }
  CInternetSession session(kAgent);
  std::unique_ptr<CHttpConnection> connection = session.GetHttpConnection(server, port);
  DWORD flags = INTERNET_FLAG_RELOAD;
  // The method is always POST. HTTPS adds the secure flag, and every request bypasses the cache
  // with INTERNET_FLAG_RELOAD.
  if (service == AFX_INET_SERVICE_HTTPS) flags |= INTERNET_FLAG_SECURE;
  return connection->OpenRequest("POST", object, flags);
}

void CHttpClient::ShowHttpError(const CHttpFile& file) const {
  CString text;
  // Shows the error code and at most 512 characters of the error message.
  text.Format("httpエラー。\r\n%u\r\n%s", static_cast<unsigned>(file.GetError()),
              file.GetErrorMessage().Left(512).GetString());
  AfxMessageBox(text);
}

void CHttpClient::ReadResponseText(CHttpFile& file, CTransferProgress& progress) {
  char block[1024];
  for (;;) {
    // Reads until Read returns 0. Every '\r' is dropped, so reply lines end in LF alone, and each
    // byte read counts toward progress.done.
    const size_t n = file.Read(block, sizeof block - 1);
    if (n == 0) break;
    progress.done += n;
    for (size_t i = 0; i < n; ++i)
      if (block[i] != '\r') m_strResponse += block[i];
  }
}

BOOL CHttpClient::PostForm() {
  std::unique_ptr<CHttpFile> file = OpenRequest();
  if (!file) return FALSE;
  // The reply body is capped at kMaxTextReply. The reply is read only when sending succeeded and
  // the status is 299 or lower.
  file->SetMaxBodySize(kMaxTextReply);
  file->AddRequestHeaders(kFormHeaders, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
  const CString body = BuildFormBody();
  RunTransfer(TransferKind::Request, "", *file, [&](CTransferProgress& progress) {
    if (file->SendRequest(kFormContentType, body.GetString(), static_cast<size_t>(body.GetLength())) &&
        file->QueryStatusCode() <= 299)
      ReadResponseText(*file, progress);
  });
  return FinishRequest(*file);
}

BOOL CHttpClient::UploadFile(const char* localPath) {
  std::ifstream in(CP932ToUTF8(localPath), std::ios::binary);
  // The local file is opened before any network work, so a missing file fails without a request.
  if (!in) return FALSE;
  std::unique_ptr<CHttpFile> file = OpenRequest();
  if (!file) return FALSE;
  RunTransfer(TransferKind::Upload, "", *file, [&](CTransferProgress& progress) {
    in.seekg(0, std::ios::end);
    const auto fileLength = static_cast<size_t>(in.tellg());
    in.seekg(0);
    // The progress total counts only the file's bytes. Parts and trailer are excluded, matching
    // progress.done, which the source sets to fileSent.
    progress.total = fileLength;
    // The boundary must be settled before the header and the parts are built, because both embed
    // it.
    ChooseBoundary(localPath);
    file->SetMaxBodySize(kMaxTextReply);
    file->AddRequestHeaders(CString(kFormHeaders) + "Content-Type: multipart/form-data; boundary=" + m_strBoundary + "\r\n",
                            HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    const std::string head = std::string(BuildParamParts().GetString()) + BuildFilePartHeader().GetString();
    const std::string trailer = BuildTrailer().GetString();
    // This is the exact body length. For example, a 300-byte head, a 5000-byte file and a 25-byte
    // trailer give 5325.
    const size_t total = head.size() + fileLength + trailer.size();

    // The body is pulled in order: the parts, the file in blocks, the trailer.
    size_t headSent = 0, fileSent = 0, trailerSent = 0;
    // SendRequestEx pulls the body through this source until it returns 0. A single call serves
    // only one section, so a call near the end of the head returns a short count rather than
    // mixing the head with file bytes.
    auto source = [&](char* buffer, size_t size) -> size_t {
      if (headSent < head.size()) {
        const size_t n = std::min(size, head.size() - headSent);
        head.copy(buffer, n, headSent);
        headSent += n;
        return n;
      }
      if (fileSent < fileLength) {
        in.read(buffer, static_cast<std::streamsize>(std::min({size, kUploadBlock, fileLength - fileSent})));
        const auto n = static_cast<size_t>(in.gcount());
        fileSent += n;
        progress.done = fileSent;
        return n;
      }
      const size_t n = std::min(size, trailer.size() - trailerSent);
      trailer.copy(buffer, n, trailerSent);
      trailerSent += n;
      return n;
    };
    if (file->SendRequestEx(total, source) && file->QueryStatusCode() <= 299) ReadResponseText(*file, progress);
  });
  return FinishRequest(*file);
}

BOOL CHttpClient::FinishRequest(CHttpFile& file) {
  // Success needs both no transfer failure and a status of 299 or lower.
  if (!file.Failed() && file.QueryStatusCode() <= 299) return TRUE;
  // What came before a failure is no reply.
  m_strResponse.Empty();
  m_bCancelled = file.Cancelled();
  // A cancelled transfer shows no box, and a bad status without a failure returns FALSE silently.
  if (file.Failed() && !m_bCancelled) ShowHttpError(file);
  return FALSE;
}

CString CHttpClient::GetFileNameFromHeaders(const char* rawHeaders) {
  CString text(rawHeaders ? rawHeaders : "");
  // Only the first "filename=" counts. The 9 skips its own length, and the value runs to the end
  // of that header line.
  const int at = text.Find("filename=");
  if (at < 0) return CString();
  text = text.Mid(at + 9);
  const int end = text.Find("\r\n");
  if (end >= 0) text = text.Left(end);
  int quote = text.Find('"');
  // Text up to and including the first quote is cut, then everything from the next quote on. For
  // example, filename="a.kvn"; x gives a.kvn, and an unquoted filename=a.kvn stays a.kvn.
  if (quote >= 0) text = text.Mid(quote + 1);
  quote = text.Find('"');
  if (quote >= 0) text = text.Left(quote);
  return text;
}

CString CHttpClient::SafeFileName(const char* name) {
  CString text(name ? name : "");
  // Both separators count: a name from the reply may come from either system.
  text = GetStoredNamePart(text);
  // An empty name, "." or ".." is refused with an empty result.
  if (text.IsEmpty() || text == "." || text == "..") return CString();
  for (int i = 0; i < text.GetLength(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Any control byte below 0x20, or DEL, makes the whole name invalid.
    if (byte < 0x20 || byte == 0x7F) return CString();
  }
  return text;
}

CString CHttpClient::DownloadFile(const char* folder) {
  const int slash = m_strURL.ReverseFind('/');
  // A URL with no '/' gives an empty result before any request is made. Otherwise, the text after
  // the last '/' is the default file name.
  if (slash < 0) return CString();
  CString name = m_strURL.Mid(slash + 1);
  CString dir(folder ? folder : "");
  // A trailing '/' is added unless the folder already ends in one.
  if (dir.IsEmpty() || dir[dir.GetLength() - 1] != '/') dir += '/';

  std::unique_ptr<CHttpFile> file = OpenRequest();
  if (!file) return CString();
  file->SetMaxBodySize(kMaxDownload);
  file->AddRequestHeaders(kFormHeaders, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
  const CString body = BuildFormBody();
  // How the worker ended, for the GUI thread to report.
  enum class Outcome { Failed, ErrorStatus, TextReply, BadName, NotCreated, NotWritten, Saved } outcome = Outcome::Failed;
  CString target;
  RunTransfer(TransferKind::Download, name, *file, [&](CTransferProgress& progress) {
    // If sending fails, outcome stays Failed.
    if (!file->SendRequest(kFormContentType, body.GetString(), static_cast<size_t>(body.GetLength()))) return;
    if (file->QueryStatusCode() > 299) {
      outcome = Outcome::ErrorStatus;
      return;
    }
    // Only this exact value (as the service sends it) marks a text reply.
    if (file->QueryHeader("Content-Type") == "text/palin") {
      ReadResponseText(*file, progress);
      outcome = Outcome::TextReply;
      return;
    }
    const CString given = SafeFileName(GetFileNameFromHeaders(file->QueryRawHeaders()));
    // A valid name from the reply headers replaces the URL's; whichever name is used is checked
    // again.
    if (!given.IsEmpty()) name = given;
    name = SafeFileName(name);
    if (name.IsEmpty()) {
      outcome = Outcome::BadName;
      return;
    }
    target = dir + name;
    const std::string path = CP932ToUTF8(target.str());
    // O_EXCL never overwrites an existing file, which yields NotCreated. O_NOFOLLOW refuses a
    // symbolic link as the final component. The new file gets mode 0600.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      outcome = Outcome::NotCreated;
      return;
    }
    // A missing or non-numeric Content-Length gives 0 through strtoul.
    m_dwTotalSize = static_cast<DWORD>(std::strtoul(file->QueryHeader("Content-Length"), nullptr, 10));
    m_dwReceivedSize = 0;
    progress.total = m_dwTotalSize;
    bool written = true;
    char block[kDownloadBlock];
    // The loop stops at the first failed write or when Read returns 0.
    for (size_t n; written && (n = file->Read(block, sizeof block)) > 0;) {
      m_dwReceivedSize += static_cast<DWORD>(n);
      progress.done = m_dwReceivedSize;
      written = WriteAll(fd, std::string_view(block, n));
    }
    file->Close();
    // A failed close counts as a failed write.
    if (close(fd) != 0) written = false;
    // A cut, failed or cancelled download leaves no partial file.
    if (!written || file->Failed()) unlink(path.c_str());
    // A write failure takes precedence over a transfer failure.
    outcome = !written ? Outcome::NotWritten : file->Failed() ? Outcome::Failed : Outcome::Saved;
  });
  // Cancellation is checked before the outcome: no message is shown and the reply is emptied.
  if (file->Cancelled()) {
    m_bCancelled = TRUE;
    m_strResponse.Empty();
    return CString();
  }
  // Only Saved returns the path. ErrorStatus, BadName, NotCreated and NotWritten leave their
  // message in m_strResponse. Failed shows an error box. TextReply keeps the server's text unless
  // the transfer failed.
  switch (outcome) {
    case Outcome::Saved:
      return target;
    case Outcome::Failed:
      m_strResponse.Empty();
      ShowHttpError(*file);
      break;
    case Outcome::ErrorStatus:
      m_strResponse = "ダウンロードサイトが開けませんでした";
      break;
    case Outcome::TextReply:
      if (file->Failed()) {
        m_strResponse.Empty();
        ShowHttpError(*file);
      }
      break;
    case Outcome::BadName:
      m_strResponse = "ダウンロードしたファイルの名前が正しくありません";
      break;
    case Outcome::NotCreated:
      m_strResponse = "ファイルの作成に失敗しました：" + target;
      break;
    case Outcome::NotWritten:
      m_strResponse = "ファイルの書込に失敗しました：" + target;
      break;
  }
  return CString();
}

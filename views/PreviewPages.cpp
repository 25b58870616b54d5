#include "views/PreviewPages.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>

#include "foundation/PagePieces.h"
#include "foundation/ReplaceBytes.h"
#include "foundation/WebText.h"
#include "platform/base/CodePage.h"

namespace {

// A '%' in a path is written as "%25", so what the browser hands back decodes to the path itself.
Markup KvnHref(const char* path) { return Markup("kvn://") + EscapeAttribute(ReplaceBytes(path, "%", "%25").str()); }

// The line that names the file, linked to it by the scheme.
Markup FileNameLine(bool outline, const char* path) {
  const Markup href = outline ? KvnHref(path) : Markup("file://") + EscapeAttribute(path);
  return Markup("ファイル名：<A HREF=\"") + href + "\">" + EscapeText(path) + "</A>";
}

// Seconds only, the nanoseconds are dropped; an empty CString when the local time cannot be found
// or the text does not fit the buffer.
CString FormatTime(const struct statx_timestamp& stamp) {
  const time_t seconds = static_cast<time_t>(stamp.tv_sec);
  struct tm local {};
  char text[64] = {};
  if (!localtime_r(&seconds, &local) || strftime(text, sizeof(text), "%Y/%m/%d %H:%M", &local) == 0) return CString();
  return text;
}

// -1 for any other byte, so GetKvnLinkPath keeps a '%' that two hex digits do not follow.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// CR LF line ends here, while the outline-file head and tail use LF alone.
Markup MakePreviewPage(const Markup& body) {
  return Markup("<HTML>\r\n") + kPreviewPageCharset + "\r\n<BODY>" + body + "</BODY>\r\n</HTML>";
}

Markup MakeOutlineFileHead(const char* path) {
  return Markup("<HTML>\n") + kPreviewPageCharset + "\n<BODY>\n<H1>ケスタボンファイル</H1>\n" + FileNameLine(true, path) +
         "<BR>以下、テキスト出力<HR>\n";
}

Markup MakeOutlineFailureBody(const char* path) {
  return Markup("<H1>ケスタボンファイル</H1>\n") + FileNameLine(true, path) +
         "<BR>ファイルのオープンに失敗しました。ファイルがない可能性があります。<HR>\n\n";
}

PreviewFileInfo ReadPreviewFileInfo(const char* path) {
  PreviewFileInfo info;
  struct statx st {};
  // On failure info keeps known false, and the page shows no size or dates.
  if (statx(AT_FDCWD, CP932ToUTF8(path).c_str(), 0, STATX_SIZE | STATX_MTIME | STATX_BTIME, &st) != 0) return info;
  info.known = true;
  info.size = static_cast<long long>(st.stx_size);
  // The mask tells which times the file system returned; a missing birth time leaves created
  // empty.
  if (st.stx_mask & STATX_BTIME) info.created = FormatTime(st.stx_btime);
  if (st.stx_mask & STATX_MTIME) info.modified = FormatTime(st.stx_mtime);
  return info;
}

Markup MakeFileInfoBody(const char* heading, const char* path, const PreviewFileInfo& info) {
  Markup body = Markup("<H1>") + EscapeText(heading) + "</H1>\n" + FileNameLine(false, path) + "<BR><HR>\n";
  // Without the file's status there is nothing true to say of its size and dates.
  if (!info.known) return body;
  body += Markup("<B>サイズ：</B>") + Decimal(info.size) + "バイト<br>";
  body += Markup("<B>作成日付：</B>") + EscapeText(info.created.str()) + "<BR>\n";
  body += Markup("<B>最終変更日付：</B>") + EscapeText(info.modified.str()) + "<BR>\n";
  return body;
}

const char* GuessPageCharset(std::string_view bytes) {
  // The head of a file may end inside a character.
  const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  // A head that is all ASCII gives kShiftJis without the UTF-8 check; the true argument lets a
  // character cut off at the end of the bytes pass.
  return beyondAscii && IsUtf8Text(bytes, true) ? kUtf8 : kShiftJis;
}

BOOL GetKvnLinkPath(std::string_view urlUtf8, CString& path) {
  if (!urlUtf8.starts_with("kvn://")) return FALSE;
  std::string rest(urlUtf8.substr(6));
  std::string decoded;
  for (size_t i = 0; i < rest.size(); ++i) {
    // Both digits must be present: "%25" gives '%' (2*16+5 = 37), while "a%2" at the end is kept
    // as it stands.
    if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
      i += 2;
    } else {
      decoded += rest[i];
    }
  }
  while (!decoded.empty() && (decoded.back() == '/' || decoded.back() == '\\')) decoded.pop_back();
  path = UTF8ToCP932(decoded);
  return TRUE;
}

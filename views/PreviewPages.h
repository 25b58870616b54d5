#pragma once
// The pages that the preview writes for itself: the page around a body, the outline-file page with
// its "kvn://" link back into the program, and the file-information page. Paths go into the pages
// HTML-escaped, so a path is shown as it is and cannot end the link or add markup.
#include <string_view>

#include "foundation/PagePieces.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The pages are written in Shift JIS, as the program holds its text, and say so: a browser left to
// guess reads them in a Western code page. The simple window, which reads no declaration, takes
// a local page as Shift JIS too.
constexpr char kPreviewPageCharset[] = "<HEAD><META charset=\"Shift_JIS\"></HEAD>";
// "<HTML>\r\n" + the charset head + "\r\n<BODY>" + body + "</BODY>\r\n</HTML>": the page as
// bytes, its body the preview's own markup or an article the one-page HTML builder wrote.
Markup MakePreviewPage(const Markup& body);
// The head of an outline file's text page, down to the rule under the file-name line.
Markup MakeOutlineFileHead(const char* path);
// The body shown when the outline file cannot be opened.
Markup MakeOutlineFailureBody(const char* path);
// The end of an outline file's text page.
constexpr char kOutlineFileTail[] = "<HR></BODY>\n</HTML>\n";

// What the file-information page tells of a file; known is false when its status could not be read.
struct PreviewFileInfo {
  bool known = false;
  long long size = 0;
  CString created;   // "%Y/%m/%d %H:%M", "" when the system keeps no such time
  CString modified;
};
PreviewFileInfo ReadPreviewFileInfo(const char* path);
Markup MakeFileInfoBody(const char* heading, const char* path, const PreviewFileInfo& info);

// Character sets a page can be read in when it declares none.
inline constexpr char kShiftJis[] = "Shift_JIS";
inline constexpr char kUtf8[] = "UTF-8";
// The character set of a page that declares none, from its first bytes: UTF-8 when they hold
// characters beyond ASCII and every one is well-formed UTF-8 (a Shift JIS text of more than a few
// characters almost never is), else Shift JIS. A character cut off by the end of the bytes counts
// as well-formed. Returns kUtf8 or kShiftJis.
const char* GuessPageCharset(std::string_view bytes);

// The outline path that a navigation to the program's own scheme names: the address after "kvn://"
// (lower case only), percent escapes decoded as UTF-8, trailing '/' and '\' removed. FALSE for any
// other address.
BOOL GetKvnLinkPath(std::string_view urlUtf8, CString& path);

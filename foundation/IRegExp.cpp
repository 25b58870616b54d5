#include "foundation/IRegExp.h"

#include <string>
#include <string_view>
#include <vector>

#include "foundation/IMatch.h"
#include "platform/com/RegExpReplacement.h"

namespace {

constexpr DISPID kPattern = 10001;
constexpr DISPID kIgnoreCase = 10002;
constexpr DISPID kGlobal = 10003;
constexpr DISPID kExecute = 10004;
constexpr DISPID kTest = 10005;

const BYTE kString[] = VTS_BSTR;
const BYTE kBool[] = VTS_BOOL;

}  // namespace

CString IRegExp::GetPattern() {
  CString result;
  InvokeHelper(kPattern, DISPATCH_PROPERTYGET, VT_BSTR, &result, nullptr);
  return result;
}

void IRegExp::SetPattern(LPCTSTR pattern) {
  InvokeHelper(kPattern, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kString, pattern);
}

BOOL IRegExp::GetIgnoreCase() {
  BOOL result = FALSE;
  InvokeHelper(kIgnoreCase, DISPATCH_PROPERTYGET, VT_BOOL, &result, nullptr);
  return result;
}

void IRegExp::SetIgnoreCase(BOOL ignoreCase) {
  InvokeHelper(kIgnoreCase, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kBool, ignoreCase);
}

BOOL IRegExp::GetGlobal() {
  BOOL result = FALSE;
  InvokeHelper(kGlobal, DISPATCH_PROPERTYGET, VT_BOOL, &result, nullptr);
  return result;
}

void IRegExp::SetGlobal(BOOL global) { InvokeHelper(kGlobal, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kBool, global); }

IMatchCollection IRegExp::Execute(LPCTSTR text) {
  LPDISPATCH result = nullptr;
  InvokeHelper(kExecute, DISPATCH_METHOD, VT_DISPATCH, &result, kString, text);
  return IMatchCollection(result, text ? text : "");
}

BOOL IRegExp::Test(LPCTSTR text) {
  BOOL result = FALSE;
  InvokeHelper(kTest, DISPATCH_METHOD, VT_BOOL, &result, kString, text);
  return result;
}

CString IRegExp::Replace(LPCTSTR source, LPCTSTR replacement) {
  if (!m_lpDispatch) return CString(source ? source : "");  // nothing found, nothing lost
  // The object would give the whole text back through UTF-16, where a byte that is no character
  // comes back as '?' and a character of which the code page has two forms in its other form: here
  // the matches alone are replaced, and every byte between them is copied as it stands. Only the
  // groups that the replacement names are spliced as their bytes too.
  const std::string_view text(source ? source : "");
  const std::string_view with(replacement ? replacement : "");
  IMatchCollection matches(Execute(text.data()));
  const LONG count = matches.GetCount();
  std::string out;
  std::vector<ReplacementPiece> pieces;
  std::size_t copied = 0;
  for (LONG i = 0; i < count; ++i) {
    IMatch match(matches.GetItem(i));
    const auto at = static_cast<std::size_t>(match.GetByteIndex());
    const auto length = static_cast<std::size_t>(match.GetValueByteLength());
    if (i == 0) pieces = SplitReplacement(with, with.find('$') == std::string_view::npos ? 0 : match.GetSubMatchCount());
    out.append(text.substr(copied, at - copied));
    for (const ReplacementPiece& piece : pieces) {
      switch (piece.kind) {
        case ReplacementPiece::Kind::kText: out.append(with.substr(piece.begin, piece.length)); break;
        case ReplacementPiece::Kind::kMatch: out.append(text.substr(at, length)); break;
        case ReplacementPiece::Kind::kBefore: out.append(text.substr(0, at)); break;
        case ReplacementPiece::Kind::kAfter: out.append(text.substr(at + length)); break;
        case ReplacementPiece::Kind::kGroup: {
          LONG groupAt = 0;
          LONG groupLength = 0;
          if (match.GetSubMatchBytes(piece.group - 1, &groupAt, &groupLength))
            out.append(text.substr(static_cast<std::size_t>(groupAt), static_cast<std::size_t>(groupLength)));
          break;
        }
      }
    }
    copied = at + length;
  }
  out.append(text.substr(copied));
  return CString(std::move(out));
}

BOOL IRegExp::TestLines(LPCTSTR text) {
  if (!text) return FALSE;
  const std::string whole(text);
  std::size_t start = 0;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // Neither CR nor LF is ever a trail byte of a double-byte character, so a byte walk is safe.
    if (whole[i] != '\n' && !(whole[i] == '\r' && i + 1 < whole.size() && whole[i + 1] == '\n')) continue;
    if (Test(whole.substr(start, i - start).c_str())) return TRUE;
    if (whole[i] == '\r') ++i;
    start = i + 1;
  }
  return start < whole.size() && Test(whole.substr(start).c_str());
}

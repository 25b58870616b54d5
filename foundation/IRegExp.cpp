#include "foundation/IRegExp.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/IMatch.h"
#include "platform/base/LeadByte.h"
#include "platform/com/RegExpReplacement.h"

namespace {

constexpr DISPID kPattern = 10001;
constexpr DISPID kIgnoreCase = 10002;
constexpr DISPID kGlobal = 10003;
constexpr DISPID kExecute = 10004;
constexpr DISPID kTest = 10005;

const BYTE kString[] = VTS_BSTR;
const BYTE kBool[] = VTS_BOOL;

// A replace's result, made of runs of whole characters: the text between matches, what a match
// and its groups matched, the replacement's own text. A run that ends in a lead byte standing
// alone would pair with a trail byte that the next run starts with, into a character that was in
// neither: that lead byte becomes '?', as the writers of other code pages write a byte that is
// no character.
class Spliced {
 public:
  explicit Spliced(std::string& out) : m_out(out) {}
  void Append(std::string_view run) {
    if (run.empty()) return;
    if (m_loneLead && IsTrailByte(run.front())) m_out.back() = '?';
    m_out.append(run);
    m_loneLead = IsLeadByte(run.back()) && StartsSjisChar(run, 0, run.size() - 1);
  }

 private:
  std::string& m_out;
  bool m_loneLead = false;
};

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
  Spliced spliced(out);
  std::vector<ReplacementPiece> pieces;
  std::size_t copied = 0;
  for (LONG i = 0; i < count; ++i) {
    IMatch match(matches.GetItem(i));
    const auto at = static_cast<std::size_t>(match.GetByteIndex());
    const auto length = static_cast<std::size_t>(match.GetValueByteLength());
    if (i == 0) pieces = SplitReplacement(with, with.find('$') == std::string_view::npos ? 0 : match.GetSubMatchCount());
    spliced.Append(text.substr(copied, at - copied));
    for (const ReplacementPiece& piece : pieces) {
      switch (piece.kind) {
        case ReplacementPiece::Kind::kText: spliced.Append(with.substr(piece.begin, piece.length)); break;
        case ReplacementPiece::Kind::kMatch: spliced.Append(text.substr(at, length)); break;
        case ReplacementPiece::Kind::kBefore: spliced.Append(text.substr(0, at)); break;
        case ReplacementPiece::Kind::kAfter: spliced.Append(text.substr(at + length)); break;
        case ReplacementPiece::Kind::kGroup: {
          LONG groupAt = 0;
          LONG groupLength = 0;
          if (match.GetSubMatchBytes(piece.group - 1, &groupAt, &groupLength))
            spliced.Append(text.substr(static_cast<std::size_t>(groupAt), static_cast<std::size_t>(groupLength)));
          break;
        }
      }
    }
    copied = at + length;
  }
  spliced.Append(text.substr(copied));
  return CString(std::move(out));
}

BOOL IRegExp::TestLines(LPCTSTR text) {
  if (!text) return FALSE;
  const std::string_view whole(text);
  return ForEachLine(whole, [&](const TextLine& line) {
    return Test(std::string(whole.substr(line.begin, line.end - line.begin)).c_str()) != FALSE;
  });
}

void IRegExp::AddLineMatches(std::string_view text, const TextLine& line, std::vector<std::pair<int, int>>& matches) {
  const std::string bytes(text.substr(line.begin, line.end - line.begin));
  IMatchCollection found(Execute(bytes.c_str()));
  const LONG count = found.GetCount();
  for (LONG i = 0; i < count; ++i) {
    IMatch match(found.GetItem(i));
    matches.emplace_back(static_cast<int>(line.begin) + match.GetByteIndex(), match.GetValueByteLength());
  }
}

std::vector<std::pair<int, int>> IRegExp::LineMatches(std::string_view text) {
  std::vector<std::pair<int, int>> matches;
  ForEachLine(text, [&](const TextLine& line) {
    AddLineMatches(text, line, matches);
    return false;
  });
  return matches;
}

CString IRegExp::ReplaceLines(std::string_view text, LPCTSTR replacement, RegExpLineMatcher* lines) {
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;
  ForEachLine(text, [&](const TextLine& line) {
    const std::string_view bytes = text.substr(line.begin, line.end - line.begin);
    if (lines && !lines->TestLine(bytes)) return false;
    // The object reads a text up to a NUL byte: what follows one is copied as it stands.
    const std::string searched(bytes.substr(0, bytes.find('\0')));
    out.append(text.substr(copied, line.begin - copied));
    out += Replace(searched.c_str(), replacement).str();
    copied = line.begin + searched.size();
    return false;
  });
  out.append(text.substr(copied));
  return CString(std::move(out));
}

CString IRegExp::ReplaceWhole(const CString& text, LPCTSTR replacement) {
  const std::string_view all = text.str();
  if (all.find('\0') == std::string_view::npos) return Replace(text, replacement);
  std::string out;
  out.reserve(all.size());
  for (size_t begin = 0;;) {
    const size_t zero = std::min(all.find('\0', begin), all.size());
    out += Replace(std::string(all.substr(begin, zero - begin)).c_str(), replacement).str();
    if (zero == all.size()) break;
    out += '\0';
    begin = zero + 1;
  }
  return CString(std::move(out));
}

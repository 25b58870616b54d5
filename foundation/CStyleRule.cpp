/*
 * Reads a style-sheet rule into comma-separated selector groups and a flat element list, and
 * prints it back. ParseRule gives the text before '{' to ParseName and the text up to the first
 * '}' to ParseDeclarations. There each declaration becomes a property/value element, while white
 * space, semicolons, comments between declarations and colonless text stay raw with their exact
 * bytes, so printing keeps the layout. SetStyle edits that list, and GetStyleText joins it again
 * and can give added declarations lines of their own.
 */
#include "foundation/CStyleRule.h"

#include <string>
#include <string_view>

#include "platform/base/LeadByte.h"

namespace {

constexpr const char* kWhite = " \t\r\n";

bool IsWhite(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

CStyleElement Raw(std::string_view text) {
  CStyleElement element;
  element.m_strProperty = CString(text);
  element.m_bRaw = 1;
  return element;
}

// Counts only raw runs of white space and ';', the kind that separates declarations; comments and
// colonless text do not count.
bool IsWhiteRaw(const CStyleElement& element) {
  if (!element.m_bRaw) return false;
  for (const char ch : element.m_strProperty.str()) {
    if (!IsWhite(ch) && ch != ';') return false;
  }
  return true;
}

// Splits at runs of white space, dropping empty pieces.
std::vector<CString> SplitWhite(const CString& text) {
  std::vector<CString> pieces;
  int start = 0;
  // The token returned together with start -1 is never pushed; "a  b" gives "a" and "b".
  CString piece = text.Tokenize(kWhite, start);
  while (start >= 0) {
    pieces.push_back(piece);
    piece = text.Tokenize(kWhite, start);
  }
  return pieces;
}

// Declarations between the braces: "property: value;" pieces, with the runs of white space and
// ';' between them and the comments kept as raw elements.
void ParseDeclarations(const std::string& s, std::vector<CStyleElement>& out) {
  const size_t n = s.size();
  const auto step = [&](size_t at) { return at + SjisCharLength(s, at); };
  const auto commentAt = [&](size_t at) { return at + 1 < n && s[at] == '/' && s[at + 1] == '*'; };
  size_t i = 0;
  while (i < n) {
    const size_t runStart = i;
    while (i < n && (IsWhite(s[i]) || s[i] == ';')) ++i;
    if (i > runStart) out.push_back(Raw(std::string_view(s).substr(runStart, i - runStart)));
    if (i >= n) break;
    if (commentAt(i)) {
      const size_t end = s.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? n : end + 2;
      out.push_back(Raw(std::string_view(s).substr(i, stop - i)));
      i = stop;
      continue;
    }
    const size_t propertyStart = i;
    while (i < n && s[i] != ':' && !commentAt(i)) i = step(i);
    if (i >= n || s[i] != ':') {
      // Text without a colon is no declaration; keep it as it was written.
      out.push_back(Raw(std::string_view(s).substr(propertyStart, i - propertyStart)));
      continue;
    }
    CString property(std::string_view(s).substr(propertyStart, i - propertyStart));
    property.Trim(kWhite);
    ++i;
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    const size_t valueStart = i;
    char quote = 0;
    // Quotes are tracked so a ';' inside them stays in the value: in 'content: "a;b"; color: red'
    // the value is "a;b" with its quotes.
    while (i < n) {
      const char ch = s[i];
      if (quote) {
        if (ch == quote) quote = 0;
      } else if (ch == '"' || ch == '\'') {
        quote = ch;
      } else if (ch == ';') {
        break;
      }
      i = step(i);
    }
    std::string_view value = std::string_view(s).substr(valueStart, i - valueStart);
    std::string_view tail;
    if (i < n) {
      // The ';' is not kept. GetStyleText writes one after each declaration, with ": " between
      // property and value, so "color:red;" prints as "color: red;".
      ++i;  // the ';'
    } else {
      // The last declaration may lack its ';': the white space after it stays raw.
      const size_t keep = value.find_last_not_of(kWhite);
      // Example: "red \r\n" at the end becomes the value "red" and the raw tail " \r\n"; an
      // all-white value gives cut 0 and goes wholly to the tail.
      const size_t cut = keep == std::string_view::npos ? 0 : keep + 1;
      tail = value.substr(cut);
      value = value.substr(0, cut);
    }
    CString trimmedValue(value);
    trimmedValue.Trim(" \t");
    if (!property.IsEmpty() || !trimmedValue.IsEmpty()) {
      CStyleElement declaration;
      declaration.m_strProperty = property;
      declaration.m_strValue = trimmedValue;
      out.push_back(declaration);
    }
    if (!tail.empty()) out.push_back(Raw(tail));
  }
}

}  // namespace

void CStyleSelector::Parse(const CString& source) {
  // The copy is taken before the reset, so a source that is one of this selector's own fields
  // survives it.
  CString text = source;
  text.Trim();
  *this = CStyleSelector();
  // '#' is looked for only where there is no '.', and it sets m_nID so GetText writes '#' again.
  // "a.ext:hover" gives element a, class ext and pseudo hover; "#top" gives no element and class
  // top.
  int mark = text.Find('.');
  if (mark < 0) {
    mark = text.Find('#');
    if (mark >= 0) m_nID = 1;
  }
  if (mark >= 0) {
    m_strElement = text.Left(mark);
    m_strClass = text.Mid(mark + 1);
    const int colon = m_strClass.Find(':');
    if (colon >= 0) {
      m_strPseudo = m_strClass.Mid(colon + 1);
      m_strClass = m_strClass.Left(colon);
    }
    return;
  }
  const int colon = text.Find(':');
  if (colon >= 0) {
    m_strElement = text.Left(colon);
    m_strPseudo = text.Mid(colon + 1);
  } else {
    m_strElement = text;
  }
}

CString CStyleSelector::GetText() const {
  CString text = m_strElement;
  if (!m_strClass.IsEmpty()) text += (m_nID ? "#" : ".") + m_strClass;
  if (!m_strPseudo.IsEmpty()) text += ":" + m_strPseudo;
  return text;
}

void CStyleSelectorArray::Parse(const CString& text) {
  m_selectors.clear();
  for (const CString& piece : SplitWhite(text)) {
    CStyleSelector selector;
    selector.Parse(piece);
    m_selectors.push_back(selector);
  }
}

CString CStyleSelectorArray::GetText() const {
  CString text;
  for (const CStyleSelector& selector : m_selectors) {
    if (!text.IsEmpty()) text += " ";
    text += selector.GetText();
  }
  return text;
}

void CStyleName::ParseName(const CString& text) {
  m_names.clear();
  int start = 0;
  // The <= also reads the piece after the last comma: "a, b" gives "a" and " b", and an empty
  // piece, as after a trailing comma, is dropped.
  while (start <= text.GetLength()) {
    int comma = text.Find(',', start);
    if (comma < 0) comma = text.GetLength();
    CStyleSelectorArray selector;
    selector.Parse(text.Mid(start, comma - start));
    if (!selector.m_selectors.empty()) m_names.push_back(selector);
    start = comma + 1;
  }
}

CString CStyleName::GetNameText() const {
  CString text;
  for (size_t i = 0; i < m_names.size(); ++i) {
    // The groups are joined with a bare ',', so "a, b" prints as "a,b".
    if (i > 0) text += ",";
    text += m_names[i].GetText();
  }
  return text;
}

bool CStyleRule::ParseRule(const CString& text) {
  const int open = text.Find('{');
  if (open < 0) return false;
  CString names = text.Left(open);
  names.Trim();
  ParseName(names);
  const int close = text.Find('}', open + 1);
  if (close < 0) return false;
  m_elements.clear();
  ParseDeclarations(text.Mid(open + 1, close - open - 1).str(), m_elements);
  return true;
}

void CStyleRule::SetStyle(const CString& property, const CString& value) {
  CString trimmed = value;
  trimmed.Trim(" \t");
  CString name = property;
  name.Trim(" \t");
  size_t found = m_elements.size();
  for (size_t i = 0; i < m_elements.size(); ++i) {
    if (!m_elements[i].m_bRaw && m_elements[i].m_strProperty.CompareNoCase(name) == 0) {
      found = i;
      break;
    }
  }
  // An empty value, or "" alone, removes the declaration; when there is no such declaration
  // nothing changes.
  if (trimmed.IsEmpty() || trimmed == "\"\"") {
    if (found == m_elements.size()) return;
    const bool added = m_elements[found].m_bAdded != 0;
    m_elements.erase(m_elements.begin() + static_cast<long>(found));
    // A parsed declaration takes one run of white space with it, so the lines around it keep their
    // layout: the run after it, or before it when the run after it closes the rule.
    if (added || found >= m_elements.size() || !IsWhiteRaw(m_elements[found])) return;
    // Example: removing color from [run "\r\n\t", color, run "\r\n\t", font, run "\r\n"] also
    // drops the run after it. Removing font instead finds the closing run "\r\n" last and drops
    // the run before font.
    if (found + 1 < m_elements.size()) {
      m_elements.erase(m_elements.begin() + static_cast<long>(found));
    } else if (found > 0 && IsWhiteRaw(m_elements[found - 1])) {
      m_elements.erase(m_elements.begin() + static_cast<long>(found - 1));
    }
    return;
  }
  if (found < m_elements.size()) {
    m_elements[found].m_strValue = trimmed;
    return;
  }
  CStyleElement declaration;
  declaration.m_strProperty = name;
  declaration.m_strValue = trimmed;
  // The declaration is appended after any raw tail. m_bAdded makes GetStyleText give it a line of
  // its own and keeps a later removal from taking white space.
  declaration.m_bAdded = 1;
  m_elements.push_back(declaration);
}

CString CStyleRule::GetStyleText(BOOL declarationsOnly, BOOL layout) {
  const bool arrange = layout && !declarationsOnly;
  CString text;
  if (!declarationsOnly) text = GetNameText() + " {";
  for (size_t i = 0; i < m_elements.size(); ++i) {
    const CStyleElement& element = m_elements[i];
    if (element.m_bRaw) {
      text += element.m_strProperty;
      continue;
    }
    // Example: "a {\r\n\tcolor: red;\r\n}" with font added prints "a {\r\n\tcolor: red;\r\n\tfont:
    // x;\r\n}". The tab follows the parsed run "\r\n", and the break before '}' comes from below.
    if (arrange && element.m_bAdded) text += i == 0 || m_elements[i - 1].m_bAdded ? "\r\n\t" : "\t";
    text += element.m_strProperty + ": " + element.m_strValue + ";";
  }
  // The break is stored as a raw element too. Later prints keep it, a later added declaration
  // follows it with only a tab, and the next call finds it last and adds no second one.
  if (arrange && !m_elements.empty() && m_elements.back().m_bAdded) {
    m_elements.push_back(Raw("\r\n"));
    text += "\r\n";
  }
  if (!declarationsOnly) text += "}";
  return text;
}

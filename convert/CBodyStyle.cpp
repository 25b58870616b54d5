#include "convert/CBodyStyle.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "convert/LinkBlocks.h"
#include "foundation/CHtmlElement.h"
#include "foundation/CStyleRule.h"
#include "foundation/WebText.h"
#include "platform/base/LeadByte.h"

namespace {

// A colour keeps its last six characters, so "#ff0000" gives "ff0000".
CString ColourAttribute(const char* tag, const char* name) {
  const CString value = CBodyStyle::GetAttribute(tag, name);
  return value.GetLength() > 6 ? value.Right(6) : value;
}

// The image as a CSS url(): a name of a file beside the pages by the rule of every link of the pages,
// in a string from which no quote, backslash, line end or '<' (which would end the style element)
// leads out. A double-byte character goes whole; a lead byte with no trail byte after it, which
// every reader shows as U+FFFD, is written as that, so that it takes no escape's backslash for its
// trail byte.
CString CssUrl(const char* image) {
  const std::string name = MakeLinkHref(image).str();
  std::string url = "url(\"";
  for (size_t at = 0; at < name.size();) {
    const size_t step = SjisStrictCharLength(name, at);
    const unsigned char ch = static_cast<unsigned char>(name[at]);
    if (step == 1 && (ch == '"' || ch == '\\' || ch == '<' || ch == '>' || ch < 0x20 || IsLeadByte(ch))) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%x ", IsLeadByte(ch) ? 0xFFFDu : ch);
      url += escape;
    } else {
      url.append(name, at, step);
    }
    at += step;
  }
  return CString(url + "\")");
}

// A margin as the tag writes it, a number, is in pixels; a number with a unit of its own keeps it.
// Anything else is no length and "" (not written).
CString CssLength(const CString& margin) {
  const std::string& text = margin.str();
  size_t number = text.starts_with('-') ? 1 : 0;
  const size_t digits = number;
  while (number < text.size() && (std::isdigit(static_cast<unsigned char>(text[number])) || text[number] == '.')) {
    ++number;
  }
  if (number == digits) return CString();
  size_t unit = number;
  while (unit < text.size() && (std::isalpha(static_cast<unsigned char>(text[unit])) || text[unit] == '%')) ++unit;
  if (unit != text.size()) return CString();
  return unit == number ? margin + "px" : margin;
}

}  // namespace

CString CBodyStyle::GetAttribute(const char* tag, const char* name) {
  // Read attribute by attribute, as a browser reads the tag: a name is never found inside another
  // attribute's value, and a quote or a blank after a stray lead byte is markup (the strict step).
  const std::string_view text(tag);
  const auto isBlank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
  const auto step = [&text](size_t at) { return at + SjisStrictCharLength(text, at); };
  size_t at = 0;
  while (at < text.size() && !isBlank(text[at]) && text[at] != '>') at = step(at);  // "<BODY"
  while (at < text.size() && text[at] != '>') {
    if (isBlank(text[at])) {
      ++at;
      continue;
    }
    const size_t nameStart = at;
    while (at < text.size() && !isBlank(text[at]) && text[at] != '=' && text[at] != '>') at = step(at);
    const std::string_view attribute = text.substr(nameStart, at - nameStart);
    while (at < text.size() && isBlank(text[at])) ++at;
    std::string_view value;
    if (at < text.size() && text[at] == '=') {
      ++at;
      while (at < text.size() && isBlank(text[at])) ++at;
      const bool quoted = at < text.size() && text[at] == '"';
      if (quoted) ++at;
      const size_t valueStart = at;
      while (at < text.size() && (quoted ? text[at] != '"' : !isBlank(text[at]) && text[at] != '>')) at = step(at);
      value = text.substr(valueStart, at - valueStart);
      if (quoted && at < text.size()) ++at;
    }
    if (CString(attribute).CompareNoCase(name) == 0) return UnescapeHtml(CString(value).GetString());
  }
  return CString();
}

void CBodyStyle::ParseBodyTag(const char* tag) {
  m_strBackground = GetAttribute(tag, "BACKGROUND");
  CString fixed = GetAttribute(tag, "BGPROPERTIES");
  fixed.MakeUpper();
  if (fixed == "FIXED") m_bFixed = 1;
  m_strBgColor = ColourAttribute(tag, "BGCOLOR");
  m_strText = ColourAttribute(tag, "TEXT");
  m_strLink = ColourAttribute(tag, "LINK");
  m_strVLink = ColourAttribute(tag, "VLINK");
  m_strALink = ColourAttribute(tag, "ALINK");
  m_strLeftMargin = GetAttribute(tag, "LEFTMARGIN");
  if (m_strLeftMargin.IsEmpty()) m_strLeftMargin = GetAttribute(tag, "MARGINWIDTH");
  m_strTopMargin = GetAttribute(tag, "TOPMARGIN");
  if (m_strTopMargin.IsEmpty()) m_strTopMargin = GetAttribute(tag, "MARGINHEIGHT");
}

CString CBodyStyle::MakeBodyTag(int asElement) const {
  // Every value escaped: a name holding a quote or '>' neither ends its attribute nor the tag.
  CString tag = "<BODY";
  const auto add = [&tag](const char* attribute, const char* prefix, const CString& value) {
    tag += CString(" ") + attribute + "=\"" + prefix + EscapeHtml(value) + "\"";
  };
  if (!m_strBackground.IsEmpty()) add("BACKGROUND", "", m_strBackground);
  if (m_bFixed == 1) tag += " BGPROPERTIES=\"FIXED\"";
  if (!m_strBgColor.IsEmpty()) add("BGCOLOR", "#", m_strBgColor);
  if (!m_strText.IsEmpty()) add("TEXT", "#", m_strText);
  if (!m_strLink.IsEmpty()) add("LINK", "#", m_strLink);
  if (!m_strVLink.IsEmpty()) add("VLINK", "#", m_strVLink);
  if (!m_strALink.IsEmpty()) add("ALINK", "#", m_strALink);
  if (!m_strTopMargin.IsEmpty()) {
    add("TOPMARGIN", "", m_strTopMargin);
    add("MARGINHEIGHT", "", m_strTopMargin);
  }
  if (!m_strLeftMargin.IsEmpty()) {
    add("LEFTMARGIN", "", m_strLeftMargin);
    add("MARGINWIDTH", "", m_strLeftMargin);
  }
  tag += ">";
  if (!asElement) return tag;
  CHtmlElement element(tag);
  element.SetCase(1);
  return element.GetStartTagText();
}

CString CBodyStyle::MakeStyleSheet(int format) const {
  CStyleRule body;
  body.ParseRule("body {\r\n}\r\n");
  if (!m_strBackground.IsEmpty()) body.SetStyle("background-image", CssUrl(m_strBackground));
  if (m_bFixed == 1) body.SetStyle("background-attachment", "fixed");
  if (!m_strBgColor.IsEmpty()) body.SetStyle("background-color", "#" + m_strBgColor);
  if (!m_strText.IsEmpty()) body.SetStyle("color", "#" + m_strText);
  // SetStyle leaves out an empty value: a margin that is no length.
  body.SetStyle("margin-top", CssLength(m_strTopMargin));
  body.SetStyle("margin-bottom", CssLength(m_strTopMargin));
  body.SetStyle("margin-left", CssLength(m_strLeftMargin));
  body.SetStyle("margin-right", CssLength(m_strLeftMargin));
  CString sheet = body.GetStyleText(FALSE, format);
  if (!m_strLink.IsEmpty()) {
    const std::pair<const char*, const CString*> links[] = {
        {"a:link", &m_strLink}, {"a:visited", &m_strVLink}, {"a:hover", &m_strALink}};
    for (const auto& [selector, colour] : links) {
      CStyleRule rule;
      rule.ParseRule(CString(selector) + " {\r\n}\r\n");
      if (!colour->IsEmpty()) rule.SetStyle("color", "#" + *colour);
      sheet += "\r\n" + rule.GetStyleText(FALSE, format);
    }
  }
  return sheet;
}

bool CBodyStyle::IsEmpty() const {
  return m_strBackground.IsEmpty() && m_strBgColor.IsEmpty() && m_strText.IsEmpty() && m_strLink.IsEmpty() &&
         m_strVLink.IsEmpty() && m_strALink.IsEmpty() && m_bFixed == 0 && m_strTopMargin.IsEmpty() &&
         m_strLeftMargin.IsEmpty();
}

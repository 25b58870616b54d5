#include "convert/CBodyStyle.h"

#include <cstdio>
#include <string>

#include "convert/LinkBlocks.h"
#include "foundation/CHtmlElement.h"
#include "foundation/CssValues.h"
#include "foundation/CStyleRule.h"
#include "foundation/PagePieces.h"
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

// A colour of the record as a rule's value: six hexadecimal digits after "#", else "" (not written).
CString Colour(const CString& digits) {
  return digits.GetLength() == 6 ? CssColor("#" + digits, "") : CString();
}

}  // namespace

CString CBodyStyle::GetAttribute(const char* tag, const char* name) {
  return UnescapeHtml(CHtmlElement(tag).GetAttribute(name));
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

namespace {

// A value in the tag: escaped as an attribute, so that a quote or '>' ends neither it nor the tag
// and a line end stays off the header's line; a backslash of its own at its end is a reference,
// as the reader takes a backslash before a quote for an escaped quote that ends the value.
std::string BodyValue(const CString& value) {
  std::string escaped = EscapeAttribute(value.str()).Bytes();
  const std::string& bytes = value.str();
  size_t last = 0;
  for (size_t at = 0; at < bytes.size(); at += SjisStrictCharLength(bytes, at)) last = at;
  if (!bytes.empty() && last == bytes.size() - 1 && bytes[last] == '\\') {
    escaped.pop_back();
    escaped += "&#92;";
  }
  return escaped;
}

}  // namespace

CString CBodyStyle::MakeBodyTag(int asElement) const {
  CString tag = "<BODY";
  const auto add = [&tag](const char* attribute, const char* prefix, const CString& value) {
    tag += CString(" ") + attribute + "=\"" + prefix + BodyValue(value) + "\"";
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
  // SetStyle leaves out an empty value: a colour that is no colour, a margin that is no length.
  body.SetStyle("background-color", Colour(m_strBgColor));
  body.SetStyle("color", Colour(m_strText));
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
      rule.SetStyle("color", Colour(*colour));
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

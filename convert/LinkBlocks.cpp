/*
 * Sorts an item's link by its form and extension, and from that kind builds its HTML block and
 * href, reads a linked text file, and rewrites links across a subtree. MakeLinkHtml, MakeLinkHref
 * and GetLinkText each branch on GetLinkKind's number.
 */
#include "convert/LinkBlocks.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/IRegExp.h"
#include "foundation/PathHelpers.h"
#include "foundation/PagePieces.h"
#include "model/ATREE.h"
#include "model/OutlineSearch.h"
#include "platform/base/RegularFile.h"
#include "foundation/WebText.h"

namespace {

bool OneOf(const CString& ext, std::initializer_list<const char*> list) {
  for (const char* e : list) {
    if (ext == e) return true;
  }
  return false;
}

}  // namespace

int GetLinkKind(const char* link) {
  const CString text(link);
  if (text.Find("://") >= 0) return 4;
  if (text.Left(7) == "mailto:") return 5;
  const CString ext = GetLowerDotExt(GetStoredNamePart(text));
  if (ext == ".kvn") return 0;
  if (OneOf(ext, {".txt", ".htm", ".html", ".css", ".log", ".c", ".cpp", ".java", ".pl", ".cgi", ".php", ".rb"})) {
    return 1;
  }
  if (OneOf(ext, {".gif", ".jpg", ".jpeg", ".png", ".bmp"})) return 2;
  return 3;
}

CString GetLinkText(const char* link) {
  if (GetLinkKind(link) != 1) return CString();
  FILE* file = OpenRegularFileStream(link);
  if (file == nullptr) return CString();
  std::string out;
  char buffer[2047];
  while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
    size_t length = std::strlen(buffer);
    // A read stops after LF, so what a Windows text-mode read would have seen is the same less CR.
    for (const char ch : {'\n', '\r', '\n'}) {
      if (length > 0 && buffer[length - 1] == ch) --length;
    }
    out.append(buffer, length);
    out += "\r\n";
  }
  std::fclose(file);
  return CString(std::move(out));
}

Markup MakeLinkHtml(const char* link) {
  // The link stands in an attribute, where its line ends are references too, and as text: it
  // never ends the attribute or makes an element.
  const Markup target = EscapeAttribute(MakeLinkHref(link).str());
  switch (GetLinkKind(link)) {
    case 1: {
      // The linked file's text shows as the file holds it, whatever it holds.
      PagePieces text;
      text.AddText(GetLinkText(link).str());
      text.BreakLines(Markup("<br/>\r\n"));
      return Markup("<div class=\"link\">\r\n") + text.Write() + "\r\n</div>";
    }
    case 2: return Markup("<div class=\"link\"><img src=\"") + target + "\" class=\"link\"></div>";
    case 4:
      return Markup("<div class=\"link\"><a href=\"") + target + "\" class=\"link\">" + EscapeText(link) +
             "</a></div>";
    case 5:
      return Markup("<div class=\"link\"><a href=\"") + target + "\" class=\"linkmail\">" +
             EscapeText(std::string_view(link).substr(7)) + "</a></div>";
    default:
      return Markup();
  }
}

CString MakeLinkHref(const char* link) {
  const int kind = GetLinkKind(link);
  // Only a kind 4 or 5 address whose scheme LeadsToDocument accepts is used as it stands; every
  // other link, file paths included, goes through RelativeHref.
  return (kind == 4 || kind == 5) && LeadsToDocument(AddressScheme(link)) ? CString(link) : RelativeHref(link);
}

int ReplaceLinkFileNames(ATREE& tree, int first, const char* find, const char* replace, int useRegExp) {
  const int end = tree.GetNextSibling(first, TRUE);
  int count = 0;
  IRegExp regExp;
  if (useRegExp) {
    // Without the regular-expression object nothing is replaced and 0 is returned.
    if (!regExp.CreateDispatch("VBScript.RegExp")) return 0;
    regExp.SetPattern(find);
    regExp.SetGlobal(TRUE);
    regExp.SetIgnoreCase(TRUE);
  }
  for (int i = first; i < end; ++i) {
    CString link = tree.GetLink(i).Get();
    if (link.IsEmpty()) continue;
    // In regular-expression mode, count is the number of items changed. An empty find puts replace
    // before each nonempty link and counts one each. Plain replacement counts every occurrence
    // replaced.
    if (useRegExp) {
      if (!regExp.TestLines(link)) continue;
      tree.SetLink(i, regExp.Replace(link, replace));
      ++count;
    } else if (*find == '\0') {
      tree.SetLink(i, CString(replace) + link);
      ++count;
    } else if (const int n = OutlineSearch::ReplaceAll(link, find, replace); n > 0) {
      tree.SetLink(i, link);
      count += n;
    }
  }
  // Called once after all links are set, and only when something changed.
  if (count > 0) tree.MakeTreeData();
  return count;
}

/*
 * Builds page markup from typed pieces. The escapers and the other friends of Markup wrap the
 * bytes they make through its private constructor. PagePieces keeps an ordered list of document
 * text, authored text, user tags and made markup, and every adding path goes through Add, which
 * joins neighbours of one kind and read, so a pass run through Rewrite reads a run whole. The line
 * passes touch every piece but made markup, and text is escaped only in WriteTo, after all passes
 * are done.
 */
#include "foundation/PagePieces.h"

#include <cstring>
#include <utility>

#include "foundation/CTextFile.h"
#include "foundation/FindBytes.h"
#include "foundation/ReplaceBytes.h"
#include "foundation/WebText.h"
#include "platform/base/LeadByte.h"

Markup EscapeText(std::string_view text) {
  std::string escaped;
  AppendEscapedHtml(escaped, text);
  return Markup(Markup::Made{}, std::move(escaped));
}

Markup EscapeAttribute(std::string_view value) {
  std::string escaped;
  AppendEscapedHtml(escaped, value);
  // CR is replaced before LF on bytes already escaped; the references added contain neither byte,
  // so neither replacement touches the other's output.
  return Markup(Markup::Made{}, ReplaceBytes(ReplaceBytes(escaped, "\r", "&#13;").str(), "\n", "&#10;").str());
}

Markup EscapeAngles(std::string_view html) {
  return Markup(Markup::Made{}, ReplaceBytes(ReplaceBytes(html, "<", "&lt;").str(), ">", "&gt;").str());
}

Markup EscapeStyleText(std::string_view style) {
  return Markup(Markup::Made{}, ReplaceBytes(style, "<", "\\3c ").str());
}

Markup AuthoredHtml(std::string_view html) { return Markup(Markup::Made{}, std::string(html)); }

ShippedResource::ShippedResource(const CString& shippedFolder, Markup::Literal fileName) {
  CTextFile file(shippedFolder + "/" + CString(std::string(fileName.view)), "rb");
  m_bytes = file.ReadAll().str();
  file.Close();
  m_loaded = true;
}

ShippedResource::ShippedResource(Loader load, Markup::Literal type, int id) {
  CString text;
  // Loaded() reports what load returned, while m_bytes is copied from text either way.
  m_loaded = load(std::string(type.view).c_str(), id, text);
  m_bytes = text.str();
}

Markup ShippedMarkup(const ShippedResource& resource) { return Markup(Markup::Made{}, resource.m_bytes); }

void NoteMadeTags(std::string_view out, size_t at, std::vector<MadeTag>& tags) {
  // Each tag is noted as [open, close + 1) in out's own positions, and the search resumes after
  // its '>', so a '<' inside a tag starts nothing. For example, out "ab<i>c</i>" with at 2 gives
  // {2,5} and {6,10}. A '<' with no '>' after it ends the scan.
  for (size_t open = out.find('<', at); open != std::string_view::npos; open = out.find('<', open + 1)) {
    const size_t close = out.find('>', open);
    if (close == std::string_view::npos) return;
    tags.push_back({open, close + 1});
    open = close;
  }
}

void Markup::Replace(Literal marker, const Markup& value) {
  // A single placeholder goes through FillPlaceholders, so the value is never searched for the
  // marker, even when it holds it.
  const Placeholder values[] = {{marker, value}};
  *this = FillPlaceholders(*this, values);
}

Markup FillPlaceholders(const Markup& text, std::span<const Placeholder> values) {
  const std::string& bytes = text.Bytes();
  std::string out;
  out.reserve(bytes.size());
  size_t copied = 0;
  size_t at = 0;
  // Tries the markers at each position in the order of values, and the first one that matches
  // wins. For example, "<b>%N%</b>" with "%N%" made "3" gives "<b>3</b>". An empty marker never
  // matches.
  while (at < bytes.size()) {
    const Placeholder* found = nullptr;
    for (const auto& value : values) {
      const std::string_view marker = value.marker.view;
      // Near the end, compare takes the shorter remainder, so a marker that would run past the
      // last byte does not match.
      if (!marker.empty() && bytes.compare(at, marker.size(), marker) == 0) {
        found = &value;
        break;
      }
    }
    if (found == nullptr) {
      ++at;
      continue;
    }
    // Copies the unmatched run since the last marker, then the value. The scan resumes after the
    // marker, so a value's bytes are never searched for markers.
    out.append(bytes, copied, at - copied);
    out += found->value.Bytes();
    at += found->marker.view.size();
    copied = at;
  }
  // The tail after the last marker, or the whole text when none matched.
  out.append(bytes, copied);
  return Markup(Markup::Made{}, std::move(out));
}

Markup Decimal(long long number) { return Markup(Markup::Made{}, std::to_string(number)); }

void PagePieces::Add(Piece piece) {
  // Empty pieces are dropped, so passes may add empty parts freely and no later pass sees one.
  if (piece.bytes.empty()) return;
  if (!m_pieces.empty()) {
    Piece& last = m_pieces.back();
    const bool text = piece.kind == Kind::kText || piece.kind == Kind::kAuthored;
    // Tags never join, so each user tag stays its own piece. Pieces of another read stay apart, so
    // a link's inert text does not merge into readable text beside it. Text "a" then text "b",
    // both kAll, leave one piece "ab".
    if ((text || piece.kind == Kind::kMarkup) && last.kind == piece.kind && last.read == piece.read) {
      last.bytes += piece.bytes;
      return;
    }
  }
  m_pieces.push_back(std::move(piece));
}

void PagePieces::AddPart(const Piece& from, std::string_view bytes, bool inert) {
  // inert makes the part Read::kNone, which IsRead rejects, so no later Rewrite hands it to a
  // pass.
  Add({from.kind, inert ? Read::kNone : from.read, std::string(bytes)});
}

void PagePieces::AddText(std::string_view text, bool inert) {
  Add({Kind::kText, inert ? Read::kNone : Read::kAll, std::string(text)});
}

void PagePieces::AddMarkup(const Markup& markup) { Add({Kind::kMarkup, Read::kAll, markup.Bytes()}); }

void PagePieces::AddAuthored(std::string_view html) {
  // '<' and '>' are never trail bytes: the user's tags are read where a browser reads them. The
  // text of the user's own links is linked already; every other pass reads it.
  bool inAnchor = false;
  // For example, "x<A href=y>z</a>w" becomes authored "x", tag "<A href=y>", authored "z" as
  // kAllButLinks, tag "</a>", and authored "w" as kAll. A tag with no '>' runs to the end of html.
  size_t at = 0;
  while (at < html.size()) {
    const size_t open = html.find('<', at);
    if (open == std::string_view::npos) {
      Add({Kind::kAuthored, inAnchor ? Read::kAllButLinks : Read::kAll, std::string(html.substr(at))});
      break;
    }
    Add({Kind::kAuthored, inAnchor ? Read::kAllButLinks : Read::kAll, std::string(html.substr(at, open - at))});
    const size_t close = html.find('>', open);
    const size_t end = close == std::string_view::npos ? html.size() : close + 1;
    const std::string_view tag = html.substr(open, end - open);
    // Only the tag's bytes are lower-cased, so start must be given in lower case.
    const auto startsNoCase = [&tag](const char* start) {
      for (size_t i = 0; start[i] != '\0'; ++i) {
        if (i >= tag.size()) return false;
        char ch = tag[i];
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        if (ch != start[i]) return false;
      }
      return true;
    };
    if (startsNoCase("<a ")) inAnchor = true;
    if (startsNoCase("</a>")) inAnchor = false;
    Add({Kind::kTag, Read::kAll, std::string(tag)});
    at = end;
  }
}

void PagePieces::Append(const PagePieces& more) {
  // Going through Add lets the first piece join the last one already here when kind and read
  // match.
  for (const Piece& piece : more.m_pieces) Add(piece);
}

namespace {

// Whether the piece's line ends are the text's: every piece but made markup. The user's own HTML
// has its line ends made line breaks wherever they stand, in its tags too.
bool IsText(const PagePieces::Piece& piece) { return piece.kind != PagePieces::Kind::kMarkup; }

}  // namespace

void PagePieces::DropFirstLine() {
  for (size_t k = 0; k < m_pieces.size(); ++k) {
    // Made markup is skipped while looking for the line end, but the pieces before the one holding
    // it are dropped whatever their kind.
    if (!IsText(m_pieces[k])) continue;
    const size_t at = FindLineBreak(m_pieces[k].bytes);
    if (at == std::string::npos) continue;
    // at + 2 takes the break's two bytes with the line. If the line ended a piece, that piece is
    // now empty and is removed below.
    m_pieces[k].bytes.erase(0, at + 2);
    m_pieces.erase(m_pieces.begin(), m_pieces.begin() + static_cast<std::ptrdiff_t>(k));
    if (m_pieces.front().bytes.empty()) m_pieces.erase(m_pieces.begin());
    return;
  }
}

void PagePieces::TrimLineEnds() {
  // Pieces are stripped from the back until one keeps other bytes or made markup is reached. For
  // example, text "a", markup "<br>", text "\r\n" becomes "a<br>".
  while (!m_pieces.empty() && IsText(m_pieces.back())) {
    std::string& bytes = m_pieces.back().bytes;
    while (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n')) bytes.pop_back();
    if (!bytes.empty()) return;
    m_pieces.pop_back();
  }
}

void PagePieces::BreakLines(const Markup& lineEnd) {
  // Every text's line ends, a link's too: CR and LF are never trail bytes, so a stray lead byte
  // before them stands alone, as the escaper and the page's readers take it.
  PagePieces out;
  // The result is built in a fresh PagePieces, so Add joins the parts and drops the empty ones. A
  // lone CR or LF is not broken.
  for (Piece& piece : m_pieces) {
    if (!IsText(piece)) {
      out.Add(std::move(piece));
      continue;
    }
    const std::string_view bytes = piece.bytes;
    size_t copied = 0;
    // For example, "a\r\nb" becomes text "a", lineEnd, text "b". A piece that is only "\r\n"
    // leaves lineEnd alone, since its empty parts are dropped.
    for (size_t at = FindBytes(bytes, "\r\n"); at != std::string_view::npos; at = FindBytes(bytes, "\r\n", copied)) {
      out.Add({piece.kind, piece.read, std::string(bytes.substr(copied, at - copied))});
      out.AddMarkup(lineEnd);
      copied = at + 2;
    }
    out.Add({piece.kind, piece.read, std::string(bytes.substr(copied))});
  }
  m_pieces = std::move(out.m_pieces);
}

std::string PagePieces::ShownText() const {
  std::string shown;
  for (const Piece& piece : m_pieces) {
    if (piece.kind == Kind::kText) shown += piece.bytes;
    // Authored text has its references read back to characters, while tags and made markup add
    // nothing.
    if (piece.kind == Kind::kAuthored) shown += UnescapeHtml(piece.bytes.c_str()).str();
  }
  return shown;
}

void PagePieces::WriteTo(std::string& out, std::vector<MadeTag>* madeTags) const {
  for (const Piece& piece : m_pieces) {
    if (piece.kind == Kind::kText) {
      AppendEscapedHtml(out, piece.bytes);
    } else {
      // at is where this piece starts in out, so NoteMadeTags reads only these bytes but gives
      // positions that count what out already held.
      const size_t at = out.size();
      out += piece.bytes;
      if (madeTags != nullptr && piece.kind == Kind::kMarkup) NoteMadeTags(out, at, *madeTags);
    }
  }
}

Markup PagePieces::Write() const {
  std::string out;
  WriteTo(out);
  return Markup(Markup::Made{}, std::move(out));
}

namespace {

const char kAddressChars[] =
    "!#$%&'(*+-./0123456789:;=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ\\^_abcdefghijklmnopqrstuvwxyz~";

// Whether an address runs on over the byte. In text an address runs as far as it does in the
// written page, where '"', '<' and '>' are entities of address characters.
bool RunsOver(char ch, bool text) {
  // strchr also finds the string's terminating NUL, so without this check a NUL byte would count
  // as an address character.
  if (ch == '\0') return false;
  if (text && (ch == '"' || ch == '<' || ch == '>')) return true;
  return std::strchr(kAddressChars, ch) != nullptr;
}

void LinkPrefix(PagePieces& pieces, std::string_view prefix, bool newWindow) {
  const bool mail = prefix == "mailto:";
  pieces.Rewrite([&](PagePieces::Piece& piece, PagePieces& out) {
    // Text of a link the user wrote goes on unchanged, keeping its read.
    if (piece.read == PagePieces::Read::kAllButLinks) {
      out.AddPart(piece, piece.bytes);
      return;
    }
    const bool text = piece.kind == PagePieces::Kind::kText;
    const std::string& s = piece.bytes;
    size_t copied = 0;
    for (size_t i = 0; i < s.size();) {
      // The scan steps whole characters, so a prefix is never matched starting on a trail byte.
      if (s.compare(i, prefix.size(), prefix) != 0) {
        // The strict step: an address's first letter after a stray lead byte is read as the
        // page's readers read it.
        i += SjisStrictCharLength(s, i);
        continue;
      }
      size_t end = i;
      while (end < s.size() && RunsOver(s[end], text)) ++end;
      const std::string_view address = std::string_view(s).substr(i, end - i);
      out.AddPart(piece, std::string_view(s).substr(copied, i - copied));
      // Document text is escaped for the attribute, while authored bytes are already HTML and go
      // in as written.
      Markup start = Markup("<a href=\"") + (text ? EscapeAttribute(address) : AuthoredHtml(address)) + "\"";
      if (newWindow) start += " target=\"_blank\"";
      out.AddMarkup(start + ">");
      // 7 is the length of "mailto:", so a mail link shows the bare address. Being inert, the
      // link's text is passed over by the later prefixes.
      out.AddPart(piece, mail ? address.substr(7) : address, true);
      out.AddMarkup(Markup("</a>"));
      i = copied = end;
    }
    out.AddPart(piece, std::string_view(s).substr(copied));
  });
}

}  // namespace

void LinkAddresses(PagePieces& pieces, bool newWindow) {
  // Each prefix is a full pass over the pieces. Text linked by an earlier pass is inert, so a
  // later prefix never links it again.
  for (const char* prefix : {"http://", "https://", "ftp://", "mailto:"}) LinkPrefix(pieces, prefix, newWindow);
}

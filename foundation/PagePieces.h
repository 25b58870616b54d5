#pragma once
// A page as its writers build it: markup, which only the escapers and the writers' own literals
// make, and the pieces of a text on its way into a page, each either text of the document or
// markup made for it. The passes that make markup of a text (popups, line breaks, links, images,
// the wiki's marks and tables) read the text pieces only and put markup pieces between them; a
// text piece is escaped once, for the place it lands in, when the page is written. No step reads
// made markup for its tags, so nothing a document holds can end a tag or an attribute.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/CString.h"

// Bytes that are markup of the page. A document's string becomes markup only escaped (a text piece
// as it is written, EscapeAttribute) or, where the user asks for HTML of their own, through
// AuthoredHtml; the program's own markup is a Literal, which only a constant converts to, so that
// appending a title or a text to markup does not compile.
class Markup {
 public:
  struct Literal {
    // consteval: a string the program computes or reads is not a literal.
    consteval Literal(const char* text) : view(text) {}  // NOLINT(google-explicit-constructor)
    std::string_view view;
  };

  Markup() = default;
  Markup(Literal literal) : m_bytes(literal.view) {}  // NOLINT(google-explicit-constructor)
  Markup& operator+=(const Markup& more) {
    m_bytes += more.m_bytes;
    return *this;
  }
  Markup& operator+=(Literal more) {
    m_bytes += more.view;
    return *this;
  }
  const std::string& Bytes() const { return m_bytes; }
  // Every marker of the program's own (a literal) made the value.
  void Replace(Literal marker, const Markup& value);

 private:
  struct Made {};
  Markup(Made, std::string bytes) : m_bytes(std::move(bytes)) {}
  friend Markup EscapeText(std::string_view text);
  friend Markup EscapeAttribute(std::string_view value);
  friend Markup EscapeStyleText(std::string_view style);
  friend Markup EscapeAngles(std::string_view html);
  friend Markup AuthoredHtml(std::string_view html);
  friend Markup ShippedMarkup(const class ShippedResource& resource);
  friend Markup Decimal(long long number);
  friend class PagePieces;
  // The one-page export's article composer, which writes its pages of made markup and escaped text
  // alone, each cut by the wrapper between the tags it made.
  friend class CTextExporter;
  friend Markup FillPlaceholders(const Markup& text, std::span<const struct Placeholder> values);

  std::string m_bytes;
};

inline Markup operator+(Markup markup, const Markup& more) { return markup += more; }
inline Markup operator+(Markup markup, Markup::Literal more) { return markup += more; }

// Element text: & < > " ' as entities, so that it shows as typed.
Markup EscapeText(std::string_view text);
// A value between double quotes: & < > " ' as entities, as element text has them, and CR and LF
// as references, so that a value of
// several lines is one attribute that no pass over line ends reaches.
Markup EscapeAttribute(std::string_view value);
// Text inside a style element or a style sheet: each '<' as the escape CSS reads alike ("\3c "),
// so that it cannot end the element and start another. A value that must be of a kind (a length, a
// colour) is checked for its kind before (CssValues.h).
Markup EscapeStyleText(std::string_view style);
// HTML the user wrote shown as it reads in a text editor: its '<' and '>' as entities, the rest
// (its references too) as written.
Markup EscapeAngles(std::string_view html);
// HTML the user wrote to stand in the page as it is: an insert file, a text with the escape off.
Markup AuthoredHtml(std::string_view html);
// What the program carries, read whole: a file of the folder of its shipped files, or a text
// resource built into it; the name a literal of the program's.
class ShippedResource {
 public:
  // Throws CPelkoFileException when the file cannot be read.
  ShippedResource(const CString& shippedFolder, Markup::Literal fileName);
  // Through the loader of the program's text resources; Loaded() false when it has no such one.
  using Loader = bool (*)(const char* type, int id, CString& text);
  ShippedResource(Loader load, Markup::Literal type, int id);
  bool Loaded() const { return m_loaded; }

 private:
  friend Markup ShippedMarkup(const ShippedResource& resource);
  std::string m_bytes;
  bool m_loaded = false;
};
// The markup of a resource the program carries.
Markup ShippedMarkup(const ShippedResource& resource);
// A number in decimal.
Markup Decimal(long long number);
// Every placeholder (a marker of the program's) of the text made its value in one pass, so that
// no value is read again for placeholders.
struct Placeholder {
  Markup::Literal marker;
  Markup value;
};
Markup FillPlaceholders(const Markup& text, std::span<const Placeholder> values);

// Where a tag of made markup stands in written bytes: start at its '<', end after its '>'.
struct MadeTag {
  size_t start;
  size_t end;
};
// The tags of made markup written at out[at..] noted. Made markup's values are escaped, so each
// '<' starts a tag that the next '>' ends.
void NoteMadeTags(std::string_view out, size_t at, std::vector<MadeTag>& tags);

class PagePieces {
 public:
  enum class Kind : unsigned char {
    kText,      // text of the document: escaped for its place when written
    kAuthored,  // text between the tags of HTML the user wrote: written as it stands
    kTag,       // a tag of HTML the user wrote: written as it stands, read by no pass
    kMarkup,    // markup a writer made
  };
  // Which passes read a text piece.
  enum class Read {
    kAll,
    kAllButLinks,  // the text of a link the user wrote: no address in it is linked again
    kNone,         // a link's text a pass made, a footnote's number
  };
  struct Piece {
    Kind kind;
    Read read = Read::kAll;
    std::string bytes;
  };

  void AddText(std::string_view text, bool inert = false);
  // HTML the user wrote: its tags, and the text between them as authored text.
  void AddAuthored(std::string_view html);
  void AddMarkup(const Markup& markup);
  // A piece that a pass cut from a piece of these, of its kind and read as it was, or the
  // markup it made; neighbouring texts of one kind join, so that a pass reads them whole.
  // inert: the part is read by no further pass.
  void AddPart(const Piece& from, std::string_view bytes, bool inert = false);
  void Append(const PagePieces& more);

  // Whether a pass reads the piece: text that passes read.
  static bool IsRead(const Piece& piece) {
    return (piece.kind == Kind::kText || piece.kind == Kind::kAuthored) && piece.read != Read::kNone;
  }
  // Each piece a pass reads handed to change(piece, out), which adds to out what it becomes;
  // every other piece stays as it is.
  template <typename Change>
  void Rewrite(Change change) {
    PagePieces out;
    for (Piece& piece : m_pieces) {
      if (IsRead(piece)) {
        change(piece, out);
      } else {
        out.Add(std::move(piece));
      }
    }
    m_pieces = std::move(out.m_pieces);
  }

  // Everything before the first line end of the text left out; nothing when there is none.
  void DropFirstLine();
  // The line ends at the end of the text left out.
  void TrimLineEnds();
  // Each CR LF of the text made the markup.
  void BreakLines(const Markup& lineEnd);

  // What a reader of the page shows of the pieces: the text as typed, authored text with its
  // references read, no tag.
  std::string ShownText() const;
  Markup Write() const;
  // Written at the end of out; where madeTags is given, the tags of made markup are noted in it.
  void WriteTo(std::string& out, std::vector<MadeTag>* madeTags = nullptr) const;

  bool IsEmpty() const { return m_pieces.empty(); }
  const std::vector<Piece>& Items() const { return m_pieces; }

 private:
  void Add(Piece piece);

  std::vector<Piece> m_pieces;
};

// Each http://, https://, ftp:// and mailto: address in the text made a link; with newWindow the
// link opens a new window. A link's text is read by no further pass.
void LinkAddresses(PagePieces& pieces, bool newWindow);

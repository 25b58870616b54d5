#pragma once
// A row title as it is put together from line-art pieces and title parts, left to right: the row
// keeps it as pieces and one title after them as long as it has that shape, else as its bytes.
// Whoever builds titles, a full rebuild or an update of a few rows, builds them alike, so that the
// same title is always kept in the same form.
#include <string>
#include <string_view>

#include "model/RowTitle.h"

// The line art left of the rows a change rebuilds, as bytes and, when a row can keep it as
// pieces, as those pieces.
struct TitlePrefix {
  std::string bytes;
  RowTitle::Pieces pieces;
  bool asPieces = true;
};

struct TitleBuild {
  RowTitle::Pieces pieces;
  std::string_view title;
  bool asPieces = true;
  std::string bytes;

  void Start(const TitlePrefix& prefix) {
    asPieces = prefix.asPieces;
    title = std::string_view();
    if (asPieces) {
      pieces = prefix.pieces;
    } else {
      bytes = prefix.bytes;
    }
  }
  void AddPiece(RowTitle::Piece piece) {
    if (asPieces && pieces.Add(piece)) return;
    if (asPieces) ToBytes();
    bytes += RowTitle::BytesOf(piece);
  }
  // A title part; an empty one (an item without a title) draws nothing, but as any part before
  // the last it still ends the shape of pieces and one title.
  void AddPart(std::string_view part, bool lastPart) {
    if (asPieces && !lastPart) ToBytes();
    if (asPieces) {
      title = part;
    } else {
      bytes += part;
    }
  }
  void WriteTo(RowTitle& to) const {
    if (asPieces) {
      to.SetPieces(pieces, title);
    } else {
      to.SetBytes(bytes);
    }
  }

 private:
  // The title takes another shape: its bytes so far are the pieces'.
  void ToBytes() {
    asPieces = false;
    bytes.clear();
    pieces.AppendBytes(bytes);
  }
};

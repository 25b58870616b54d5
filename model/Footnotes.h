#pragma once
// Footnotes inside tree texts: a stretch between the start and end marks of the text-output
// options. The export cuts them out into a numbered list; HTML shows them as popup spans.
// Footnote numbers are positions in the list, so they run on across trees until it is emptied.
#include <string>

#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"

class ATREE;
class PagePieces;
class CTextRoom;
class CTextOutputOptions;

// The text with each footnote replaced by its reference number; the footnotes go to list.
// Empty start and end marks mean that the text holds no footnotes.
CString ExtractFootnotes(const CTextOutputOptions& options, CStringArray& list, const char* text);
// The same appended to out, for a writer that builds its file in one buffer; numberedBefore
// footnotes gathered elsewhere stand before the list's, and the references count on after them.
void AppendExtractedFootnotes(std::string& out, const CTextOutputOptions& options, CStringArray& list,
                              const char* text, int numberedBefore = 0);
// How many footnotes ExtractFootnotes finds in the text.
int CountFootnotes(const CTextOutputOptions& options, const char* text);
// The gathered footnotes as one numbered block ("" when there are none); empties the list.
CString GetFootnoteText(const CTextOutputOptions& options, CStringArray& list);
// The same appended to out.
void AppendFootnoteText(std::string& out, const CTextOutputOptions& options, CStringArray& list);
// Part of that block, for a writer that makes a long one in pieces: the footnotes from .. to - 1
// of the list, which stays as it is, after the block's start when first and before its end when
// last, numbered on after numberedBefore footnotes of the block that the list does not hold.
void AppendFootnoteBlockPart(std::string& out, const CTextOutputOptions& options, const CStringArray& list, int from,
                             int to, bool first, bool last, int numberedBefore = 0);
void AppendFootnoteText(CTextRoom& out, const CTextOutputOptions& options, CStringArray& list);
// Each footnote as a popup span whose title is the note and whose text is its number (from 1 for
// each call), the text around the spans text of the page with escape, else HTML the user wrote.
void AppendPopupPieces(PagePieces& out, const CTextOutputOptions& options, const char* text, bool escape);
// The same written and appended to out, for writers that put every text through one reused buffer.
void AppendPopupSpans(std::string& out, const CTextOutputOptions& options, const char* text, bool escape = false);
// Rewrites every item's text with its footnotes made references and the footnote blocks put in
// where the footnote position of the settings places them.
void ConvertFootnotes(ATREE& tree, const CTextOutputOptions& options);

#pragma once
// The RTF export: a run of trees written as a rich-text document, each title in the font of its
// level, the body in the default font, page-break markers before the trees the settings choose,
// the footnote blocks of the text export, and the A4 paper marker at the end. An RTF file is
// streamed: its articles are composed and escaped a slice at a time on every core and written in
// order, so that the export holds a few slices, never the document; so is the plain text written
// to any other name. The document itself is built in the rich-text control where it is shown.
#include "convert/CREditCtrl.h"
#include "platform/base/WinTypes.h"

class ATREE;
class CFont;
class CTextOutputOptions;

constexpr int kRtfLevelFonts = 7;  // levels 0 to 5, and one font for every deeper level

// Trees first .. end - 1 into the control, with the options as the caller loaded them; levelFonts
// holds kRtfLevelFonts fonts. Settings "RtfOut"/"PageFeed" and "FontLevelRel" choose the page
// breaks and whether levels count from the first tree.
void ExportRtf(const ATREE& tree, const CTextOutputOptions& options, int first, int end, const CFont* levelFonts,
               CREditCtrl& control);

// The same trees written to path as plain text, as the control saves them in that form: the trees'
// text alone, without the page and paper markers, which only RTF makes words of; the fonts and the
// colour make no difference to it. Written as it is composed, a slice at a time. FALSE, with the
// message shown, when the file could not be written; an old file at the path then stays as it was.
BOOL ExportRtfTextFile(const ATREE& tree, const CTextOutputOptions& options, int first, int end,
                       const CFont* levelFonts, const CFont& paneFont, COLORREF color, const char* path);

// The same trees written to path as the RTF file that the control, its default font paneFont in
// color, would save of them. FALSE, with the message shown, when the file could not be written: an
// old file at the path then stays as it was, as it does where the export throws.
BOOL ExportRtfFile(const ATREE& tree, const CTextOutputOptions& options, int first, int end, const CFont* levelFonts,
                   const CFont& paneFont, COLORREF color, const char* path);

#pragma once
// The rich-text document: text in runs of character formats, a selection, a default format, and a
// writer that streams the whole as RTF (Shift JIS text as \'xx escapes under the Japanese charset)
// or as plain text. Two plain-text markers that the exporter inserts, "\page\" and
// "\paperw11907\paperh16840\", become the RTF words for a page break and A4 paper on the way out.
// The RTF export builds it where it writes plain text, whose markers may span inserts; an RTF file
// it streams without one, in the same words (RtfExportWords.h).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "convert/CCharFormat.h"
#include "foundation/KeptRooms.h"
#include "foundation/PageBlock.h"
#include "platform/desktop/CFont.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#define SF_TEXT 0x0001
#define SF_RTF 0x0002

class CExportWriter;

class CREditCtrl {
 private:
  // The text from start up to the next run's start, at text, in a format of m_formats. Runs are
  // kept as the text was inserted, never joined: the RTF writer escapes each on its own.
  struct Run {
    long start;
    const char* text;
    uint32_t format;
  };
  // The memory of a document, kept from one to the next: an export makes a document, writes it and
  // drops it, and memory handed back to the system would cost the next one every page again (a
  // fault and a page of zeroes each, as much as building it where faults are dear).
  struct Rooms {
    std::vector<PageBlock> blocks;  // spare text blocks, a block's size each
    std::vector<Run, PageAllocator<Run>> runs;  // empty, with its room
    // The runs emptied; the room of the runs and of as many blocks as fit in mostBytes kept.
    void Reuse(size_t mostBytes);
  };

 public:
  CREditCtrl();
  ~CREditCtrl();
  CREditCtrl(const CREditCtrl&) = delete;
  CREditCtrl& operator=(const CREditCtrl&) = delete;

  // Positions are byte offsets into the whole text; -1 as end means the end of the text.
  void SetSel(long start, long end);
  CString GetText() const;
  // Replaces the selection by the text, which takes the format of the character before it; the
  // caret ends after the text.
  void ReplaceSel(std::string_view text);

  // The format common to the whole selection: a mask bit is set only where every selected
  // character agrees (for an empty selection, the format of the character before the caret).
  CCharFormat GetSelectionCharFormat() const;
  // The attributes named by the mask go to every selected character.
  void SetSelectionCharFormat(const CHARFORMAT& format);
  const CCharFormat& GetDefaultCharFormat() const { return m_cfDefault; }
  void SetDefaultCharFormat(const CHARFORMAT& format);

  void SetDefaultFont(const CFont& font, COLORREF color);
  void SetSelectionFont(const CFont& font);
  void SetSelectionColor(COLORREF color);
  void ToggleSelectionBold();
  void SetSelectionBold(BOOL on);
  // Replaces the selection by the text in the given font, or without one in the font of the
  // default format, and leaves the caret after it.
  void InsertText(std::string_view text, const CFont* font = nullptr);

  // Writes the document: format -1 follows the extension ("rtf" in any case gives RTF, anything
  // else plain text), 0 is RTF, any other value plain text. FALSE, with the message shown, when
  // the file cannot be created or written; an existing file at the path then stays as it was.
  BOOL SaveFile(const char* path, int format = -1);
  // The whole document as the writer streams it in the given form (SF_RTF or SF_TEXT).
  std::string StreamOut(int streamFormat) const;

  BOOL GetModify() const { return m_bModified; }
  void SetModify(BOOL modified) { m_bModified = modified; }

 private:
  // Index of the run that starts at pos, splitting the run that holds it.
  size_t SplitAt(long pos);
  // Index of the first run that ends after pos.
  size_t RunEndingAfter(long pos) const;
  long RunEnd(size_t run) const { return run + 1 < m_runs.size() ? m_runs[run + 1].start : m_nLength; }
  std::string_view RunText(size_t run) const {
    return {m_runs[run].text, static_cast<size_t>(RunEnd(run) - m_runs[run].start)};
  }
  // A copy of the text in the store, where it stays while the control lives.
  const char* Store(std::string_view text);
  const CHARFORMAT& FormatBefore(long pos) const;
  uint32_t FormatBeforeId(long pos);
  // The index of the format in m_formats, added when it is new.
  uint32_t Intern(const CHARFORMAT& format);
  // A format's fields, without the bytes between them, as a key that needs no memory of its own:
  // every insert of a large export looks one up.
  using FormatKey =
      std::array<char, sizeof(CHARFORMAT::cbSize) + sizeof(CHARFORMAT::dwMask) + sizeof(CHARFORMAT::dwEffects) +
                           sizeof(CHARFORMAT::yHeight) + sizeof(CHARFORMAT::yOffset) +
                           sizeof(CHARFORMAT::crTextColor) + sizeof(CHARFORMAT::bCharSet) +
                           sizeof(CHARFORMAT::bPitchAndFamily) + sizeof(CHARFORMAT::szFaceName)>;
  struct FormatKeyHash {
    size_t operator()(const FormatKey& key) const { return std::hash<std::string_view>()({key.data(), key.size()}); }
  };
  // The character format of a font, made once per font: each insert of the export names one. The
  // index is its place in m_fontFormats.
  size_t FontFormatIndex(const CFont& font);
  const CCharFormat& FormatOfFont(const CFont& font) { return m_fontFormats[FontFormatIndex(font)].second; }
  // The format of text appended after a run of format before in font format fontIndex.
  uint32_t AppendedFormat(uint32_t before, size_t fontIndex);
  // The whole document, into out; with a file, each piece is handed on to it as it is made, and
  // the runs of a large document are escaped a slice at a time on every core.
  void ComposeRtf(std::string& out, CExportWriter* file) const;
  void ComposeText(std::string& out, CExportWriter* file) const;
  // Runs first .. end - 1 as RTF into out, each format in the words formatWords gives it; with a
  // file, each piece is handed on to it as it is made, and false once it could not be written.
  bool AppendRuns(std::string& out, size_t first, size_t end, const std::vector<std::string>& formatWords,
                  CExportWriter* file) const;

  static CKeptRooms<Rooms>& KeptRooms();
  PageBlock TakeBlock();

  CKeptRooms<Rooms>::Lease m_rooms;
  // The texts of the runs, in blocks that never move or grow: a large document is written into
  // memory once, with no copy as it grows. A text of a block or more has one of its own.
  std::vector<PageBlock> m_blocks;
  std::vector<PageBlock> m_longTexts;
  char* m_pBlockFree = nullptr;  // the room left in the block being filled
  size_t m_nBlockFree = 0;
  // The runs in order, in the kept room: it grows only past the largest document that gave it back.
  std::vector<Run, PageAllocator<Run>>& m_runs;
  std::vector<CHARFORMAT> m_formats;
  std::unordered_map<FormatKey, uint32_t, FormatKeyHash> m_formatIds;
  // The formats of the fonts met, keyed on their LOGFONT; the screen's resolution that they
  // depend on is taken as it stood when each was made.
  std::vector<std::pair<LOGFONT, CCharFormat>> m_fontFormats;
  // The formats that appends took after a run of one format in one font format, the last few met:
  // an export appends a few hundred thousand times in a handful of formats, and each would make its
  // format and look it up again.
  struct AppendFormat {
    uint32_t before;
    size_t fontIndex;
    uint32_t format;
  };
  std::vector<AppendFormat> m_appendFormats;
  CCharFormat m_cfDefault;
  CFont m_font;  // the last font made from the default format
  bool m_bFontStale = true;  // the default format changed since m_font was made
  long m_nLength = 0;
  long m_nSelStart = 0;
  long m_nSelEnd = 0;
  BOOL m_bModified = FALSE;
};

#include "app/CWordListBox.h"

#include <wx/dc.h>
#include <wx/renderer.h>

#include <algorithm>
#include <string_view>

#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "foundation/TextSearch.h"
#include "platform/base/CodePage.h"
#include "platform/base/ColorRef.h"
#include "app/WordMarks.h"

namespace {

// What a row is measured by besides its own line: a Japanese character and a low one.
constexpr const char* kJapaneseSample = "漢_";

COLORREF ReadColor(const IntSetting& colour) { return static_cast<COLORREF>(ReadSetting(colour)); }

}  // namespace

CWordListBox::CWordListBox()
    : m_crBack(ReadColor(Settings::WordListBox::BackColors)),
      m_crBackSelected(ReadColor(Settings::WordListBox::BackColors2)),
      m_crText(ReadColor(Settings::WordListBox::StrColor)),
      m_crTextSelected(ReadColor(Settings::WordListBox::StrColor2)),
      // The marks are read from the text colour's key: a stored text colour sets them as well.
      m_crMark(ReadColor(Settings::WordListBox::StrColorMark)),
      m_crMarkSelected(ReadColor(Settings::WordListBox::StrColorMarkSelected)) {}

BOOL CWordListBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  return wxVListBox::Create(parent, id, pos, size, wxBORDER_SUNKEN) ? TRUE : FALSE;
}

int CWordListBox::AddString(const char* text) {
  m_lines.emplace_back(text);
  SetItemCount(m_lines.size());
  return GetCount() - 1;
}

void CWordListBox::DrawLine(wxDC& dc, const wxRect& rect, size_t index) const {
  const bool selected = IsSelected(index);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ColorRefToWx(selected ? m_crBackSelected : m_crBack)));
  dc.DrawRectangle(rect);
  dc.SetFont(GetFont());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxColour text = ColorRefToWx(selected ? m_crTextSelected : m_crText);
  const wxColour mark = ColorRefToWx(selected ? m_crMarkSelected : m_crMark);

  const CString& line = m_lines[index];
  std::vector<WordRun> runs;
  if (m_bMarkWords && !m_strWord.IsEmpty()) {
    runs = MarkWordRuns(line, line.GetLength(), [&](int start, int* length) {
      return FindTextOptPtr(line, m_strWord, start, m_nSearchOptions, length);
    });
  } else if (!line.IsEmpty()) {
    runs.push_back(WordRun{0, line.GetLength(), false});
  }
  // Each run is laid out on its own, and a run of Japanese alone takes the ascent of the fallback
  // font: every run stands on the baseline of the whole line.
  int lineHeight = 0;
  int lineDescent = 0;
  dc.GetTextExtent(CP932ToWx(line.str()), nullptr, &lineHeight, &lineDescent);
  const int baseline = rect.y + lineHeight - lineDescent;
  int x = rect.x;
  for (const WordRun& run : runs) {
    const wxString piece = CP932ToWx(std::string_view(line.GetString() + run.offset, static_cast<size_t>(run.length)));
    wxCoord width = 0;
    wxCoord height = 0;
    wxCoord descent = 0;
    dc.GetTextExtent(piece, &width, &height, &descent);
    dc.SetTextForeground(run.marked ? mark : text);
    dc.DrawText(piece, x, baseline - (height - descent));
    x += width;
  }
  if (IsCurrent(index) && HasFocus())
    wxRendererNative::Get().DrawFocusRect(const_cast<CWordListBox*>(this), dc, rect);
}

void CWordListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t index) const { DrawLine(dc, rect, index); }

void CWordListBox::OnDrawItem(wxDC&, const wxRect&, size_t) const {}

wxCoord CWordListBox::OnMeasureItem(size_t index) const {
  // A laid-out line is higher than the list font's character height (its Japanese comes from the
  // fallback font, with an ascent and descent of its own): a row of the character height cuts off
  // what lies lowest, an underscore. Rows are as high as a line with Japanese in it, so that they
  // stay even, or as the line itself where that is higher still.
  int sample = 0;
  int own = 0;
  GetTextExtent(CP932ToWx(kJapaneseSample), nullptr, &sample);
  GetTextExtent(CP932ToWx(m_lines[index].str()), nullptr, &own);
  return std::max({GetCharHeight(), sample, own});
}

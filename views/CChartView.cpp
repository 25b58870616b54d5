/*
 * Shows the document's tree as a box chart on a scrolled canvas. Each paint, print, bitmap copy
 * and SVG copy goes through OnDraw. OnDraw lays the tree out again for the given device context
 * and paints it, and the size of that layout becomes the canvas's scroll extent. The menu handlers
 * change a member, store the same value as a setting and call Changed, which reaches OnUpdate and
 * repaints. Create must run before OnInitialUpdate, because the font setup and the scroll setup
 * both use m_canvas.
 */
#include "views/CChartView.h"

#include <cstdio>

#include <wx/clipbrd.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filename.h>
#include <wx/fontdlg.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "app/CKestavonApp.h"
#include "app/CKestavonDoc.h"
#include "foundation/CPelkoInifile.h"
#include "foundation/SettingAccess.h"
#include "foundation/SettingsTable.h"
#include "platform/framework/CPreviewFrame.h"
#include "platform/framework/CWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/desktop/MessageBox.h"
#include "resources/CommandIds.h"
#include "views/CChartSetDlg.h"

namespace {

// The chart's drawing surface: it scrolls over the chart and paints it through the view.
class CChartCanvas : public wxScrolledCanvas {
 public:
  // The canvas keeps a raw pointer back to the view. It is created as a child of the view, so it
  // is destroyed with the view.
  CChartCanvas(wxWindow* parent, CChartView* view) : wxScrolledCanvas(parent, wxID_ANY), m_view(view) {
    SetBackgroundColour(*wxWHITE);
    SetScrollRate(10, 10);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      // DoPrepareDC shifts the origin by the scroll position, so OnDraw works in chart coordinates
      // whatever part is visible.
      DoPrepareDC(dc);
      m_view->OnDraw(dc);
    });
  }

 private:
  CChartView* m_view;
};

// A printout that always has exactly one page, which holds the whole chart.
class CChartPrintout : public wxPrintout {
 public:
  explicit CChartPrintout(CChartView* view) : wxPrintout("Kestavon"), m_view(view) {}
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
  }
  bool OnPrintPage(int) override {
    wxDC* dc = GetDC();
    if (!dc) return false;
    int x = 0;
    int y = 0;
    // The printer's dots per inch let PrintChart scale the chart to a fixed physical size.
    GetPPIPrinter(&x, &y);
    m_view->PrintChart(*dc, wxSize(x, y));
    return true;
  }

 private:
  CChartView* m_view;
};

// Pairs a colour menu command with the setting that stores its colour. The setting is held by
// reference, so it must outlive the table.
struct ColorCommand {
  int id;
  const IntSetting& setting;
};
const ColorCommand kColorCommands[] = {{ID_CHART_COLOR_LINE, Settings::View::ChartColorLine},
                                       {ID_CHART_COLOR_BOX, Settings::View::ChartColorBox},
                                       {ID_CHART_COLOR_TEXT, Settings::View::ChartColorText}};

}  // namespace

// Each range macro sends every ID between its two bounds to the handler. OnChoice ignores IDs it
// doesn't know, while OnColor treats any unknown ID in its range as the text colour.
wxBEGIN_EVENT_TABLE(CChartView, CView)
  EVT_MENU_RANGE(ID_CHART_BOX_SQUARE, ID_CHART_LINE_STRAIGHT, CChartView::OnChoice)
  EVT_MENU_RANGE(ID_CHART_WIDE, ID_CHART_TALL, CChartView::OnChoice)
  EVT_UPDATE_UI_RANGE(ID_CHART_BOX_SQUARE, ID_CHART_LINE_STRAIGHT, CChartView::OnUpdateChoice)
  EVT_UPDATE_UI_RANGE(ID_CHART_WIDE, ID_CHART_TALL, CChartView::OnUpdateChoice)
  EVT_MENU(ID_SETTINGS_FONT, CChartView::OnFont)
  EVT_MENU_RANGE(ID_CHART_COLOR_LINE, ID_CHART_COLOR_TEXT, CChartView::OnColor)
  EVT_MENU(ID_CHART_SETTINGS, CChartView::OnSettings)
  EVT_MENU(ID_EDIT_COPY, CChartView::OnCopyBitmap)
  EVT_MENU(ID_CHART_COPY_WMF, CChartView::OnCopySvg)
  EVT_MENU(ID_FILE_PAGE_SETUP, CChartView::OnPageSetup)
  EVT_MENU(ID_FILE_PRINT, CChartView::OnPrint)
  EVT_MENU(ID_FILE_PRINT_PREVIEW, CChartView::OnPrintPreview)
  EVT_MENU(ID_FILE_CLOSE, CChartView::OnFileClose)
  EVT_UPDATE_UI(ID_SETTINGS_FONT, CChartView::OnUpdateEnabled)
  EVT_UPDATE_UI_RANGE(ID_CHART_COLOR_LINE, ID_CHART_COLOR_TEXT, CChartView::OnUpdateEnabled)
  EVT_UPDATE_UI(ID_CHART_SETTINGS, CChartView::OnUpdateEnabled)
  EVT_UPDATE_UI(ID_EDIT_COPY, CChartView::OnUpdateEnabled)
  EVT_UPDATE_UI(ID_CHART_COPY_WMF, CChartView::OnUpdateEnabled)
  EVT_UPDATE_UI(ID_FILE_PAGE_SETUP, CChartView::OnUpdateEnabled)
  EVT_UPDATE_UI(ID_FILE_PRINT, CChartView::OnUpdateEnabled)
  EVT_UPDATE_UI(ID_FILE_PRINT_PREVIEW, CChartView::OnUpdateEnabled)
wxEND_EVENT_TABLE()

CChartView::CChartView() = default;

CChartView::~CChartView() = default;

BOOL CChartView::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (!CView::Create(parent, id, pos, size)) return FALSE;
  // The canvas fills the whole view through the sizer.
  m_canvas = new CChartCanvas(this, this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_canvas, 1, wxEXPAND);
  SetSizer(sizer);
  return TRUE;
}

const ATREE* CChartView::GetTree() const {
  auto* doc = dynamic_cast<CKestavonDoc*>(GetDocument());
  // A document that isn't a CKestavonDoc yields null, and OnDraw then paints nothing.
  return doc ? &doc->GetTree() : nullptr;
}

void CChartView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  // Loads the print margins from the "ChartPrint" section. The canvas starts at 1000 x 1000 until
  // the first paint measures the real chart.
  m_margins.Load("ChartPrint");
  m_sizeTotal = wxSize(1000, 1000);
  m_canvas->SetVirtualSize(m_sizeTotal);
  m_nBoxShape = ReadSetting(Settings::View::Box);
  m_nLineStyle = ReadSetting(Settings::View::Line);
  m_nChart = ReadSetting(Settings::View::Chart);
  m_nBoxWidth = ReadSetting(Settings::View::ChartWidth);
  m_bTreeText = ReadSetting(Settings::View::ChartTreeText);
  m_bTreeBox = ReadSetting(Settings::View::ChartTreeBox);
  // Colours are stored as int settings and cast back to COLORREF.
  m_crText = static_cast<COLORREF>(ReadSetting(Settings::View::ChartColorText));
  m_crLine = static_cast<COLORREF>(ReadSetting(Settings::View::ChartColorLine));
  m_crBox = static_cast<COLORREF>(ReadSetting(Settings::View::ChartColorBox));
  CreateChartFont();
}

void CChartView::CreateChartFont() {
  // Reads the font from the "CFont" section, which OnFont writes to. "SYSTEM", 16 and FW_NORMAL
  // are the values used when the section has none.
  ApplicationSettings().ReadFont(m_font, "CFont", "SYSTEM", 16, FW_NORMAL);
  SetFont(m_font.GetWxFont());
  // The font is set on both the view and the canvas, and the canvas is then repainted.
  m_canvas->SetFont(m_font.GetWxFont());
  m_canvas->Refresh();
}

void CChartView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
  if (hint == 1) return;
  CView::OnUpdate(sender, hint, hintObject);
  m_canvas->Refresh();
}

ChartColors CChartView::Colors() const {
  return ChartColors{m_nBoxShape, m_bTreeText, m_bTreeBox, m_crText, m_crLine, m_crBox};
}

void CChartView::OnDraw(wxDC& dc) {
  const ATREE* tree = GetTree();
  // An m_nChart outside the two known layouts, for example from a damaged setting, leaves the
  // surface blank.
  if (!tree || (m_nChart != kChartTall && m_nChart != kChartWide)) return;
  // The context's own font is restored afterwards, because printer, memory and SVG contexts are
  // also drawn through here.
  const wxFont old = dc.GetFont();
  dc.SetFont(m_font.GetWxFont());
  CDCChartMeasurer measurer(dc);
  // The layout is measured with this context, so text sizes match the screen or the printer being
  // drawn on. m_layout keeps whichever layout was drawn last.
  m_layout = LayoutChart(*tree, ChartOptions{m_nChart, m_nLineStyle, m_nBoxWidth}, measurer);
  PaintChart(dc, m_layout, *tree, Colors(), measurer);
  dc.SetFont(old);
  // Every context updates m_sizeTotal, not only the screen. For example, a first layout of 640 x
  // 380 differs from 1000 x 1000, so the scroll extent shrinks.
  const wxSize size(m_layout.width, m_layout.height);
  if (size != m_sizeTotal) {
    m_sizeTotal = size;
    // Scrolling follows after this paint, not inside it.
    CallAfter([this] { m_canvas->SetVirtualSize(m_sizeTotal); });
  }
}

void CChartView::PrintChart(wxDC& dc, const wxSize& printerPPI) {
  const wxSize pixels = dc.GetSize();
  // The rectangle starts as the whole page in device pixels, and m_margins narrows it to the
  // printable area.
  RECT rect{0, 0, pixels.x, pixels.y};
  m_margins.GetPrintRect(dc, rect);
  dc.SetDeviceOrigin(rect.left, rect.top);
  // At 300 dots per inch the scale is 3.0, so a chart 500 units wide prints 1500 dots, that is 5
  // inches.
  dc.SetUserScale(printerPPI.x / 100.0, printerPPI.y / 100.0);
  OnDraw(dc);
}

void CChartView::Changed() {
  // With a document, every view is updated with hint 0, which repaints this one through OnUpdate.
  if (CDocument* doc = GetDocument()) doc->UpdateAllViews(nullptr);
  else m_canvas->Refresh();
}

void CChartView::OnChoice(wxCommandEvent& event) {
  switch (event.GetId()) {
    // The member and the setting change together, so the next OnInitialUpdate reads back the same
    // choice. An ID that matches no case returns before Changed.
    case ID_CHART_BOX_SQUARE: m_nBoxShape = 0; WriteSetting(Settings::View::Box, 0); break;
    case ID_CHART_BOX_ROUND: m_nBoxShape = 1; WriteSetting(Settings::View::Box, 1); break;
    case ID_CHART_LINE_SLANT: m_nLineStyle = 0; WriteSetting(Settings::View::Line, 0); break;
    case ID_CHART_LINE_STRAIGHT: m_nLineStyle = 1; WriteSetting(Settings::View::Line, 1); break;
    case ID_CHART_TALL: m_nChart = kChartTall; WriteSetting(Settings::View::Chart, kChartTall); break;
    case ID_CHART_WIDE: m_nChart = kChartWide; WriteSetting(Settings::View::Chart, kChartWide); break;
    default: return;
  }
  Changed();
}

void CChartView::OnUpdateChoice(wxUpdateUIEvent& event) {
  switch (event.GetId()) {
    // The checks mark the current choice in each group of two.
    case ID_CHART_BOX_SQUARE: event.Check(m_nBoxShape == 0); break;
    case ID_CHART_BOX_ROUND: event.Check(m_nBoxShape == 1); break;
    case ID_CHART_LINE_SLANT: event.Check(m_nLineStyle == 0); break;
    case ID_CHART_LINE_STRAIGHT: event.Check(m_nLineStyle == 1); break;
    case ID_CHART_TALL: event.Check(m_nChart == kChartTall); break;
    case ID_CHART_WIDE: event.Check(m_nChart == kChartWide); break;
    default: break;
  }
}

// These commands stay enabled even when there is no tree to show.
void CChartView::OnUpdateEnabled(wxUpdateUIEvent& event) { event.Enable(true); }

void CChartView::OnFont(wxCommandEvent&) {
  wxFontData data;
  data.SetInitialFont(m_font.GetWxFont());
  wxFontDialog dialog(this, data);
  if (dialog.ShowModal() != wxID_OK) return;
  CFont chosen;
  // If the chosen font can't be converted, nothing is written and the chart keeps its font.
  if (!chosen.CreateFromWxFont(dialog.GetFontData().GetChosenFont())) return;
  LOGFONT lf{};
  chosen.GetLogFont(&lf);
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = 48;
  // The chart keeps no character set of its own.
  WriteSetting(InSection(Settings::Font::FaceName, "CFont"), lf.lfFaceName);
  // lfHeight is stored as the size that CreateChartFont reads back.
  WriteSetting(InSection(Settings::Font::Size, "CFont"), lf.lfHeight);
  WriteSetting(InSection(Settings::Font::Weight, "CFont"), lf.lfWeight);
  WriteSetting(InSection(Settings::Font::Italic, "CFont"), lf.lfItalic);
  WriteSetting(InSection(Settings::Font::Underline, "CFont"), lf.lfUnderline);
  // The font is read back from the settings, so the chart shows what was stored.
  CreateChartFont();
  Changed();
}

void CChartView::OnColor(wxCommandEvent& event) {
  // Any command other than the line or box colour edits the text colour.
  COLORREF* field = event.GetId() == ID_CHART_COLOR_LINE  ? &m_crLine
                    : event.GetId() == ID_CHART_COLOR_BOX ? &m_crBox
                                                          : &m_crText;
  wxColourData data;
  // Opens the dialog with its custom-colour part shown, starting at the current colour.
  data.SetChooseFull(true);
  data.SetColour(ColorRefToWx(*field));
  wxColourDialog dialog(this, &data);
  // Cancelling leaves both the colour and its setting unchanged.
  if (dialog.ShowModal() != wxID_OK) return;
  *field = WxToColorRef(dialog.GetColourData().GetColour());
  // The setting is found by command ID. An ID missing from the table changes only the member.
  for (const ColorCommand& command : kColorCommands)
    if (command.id == event.GetId()) WriteSetting(command.setting, static_cast<int>(*field));
  Changed();
}

void CChartView::OnSettings(wxCommandEvent&) {
  CChartSetDlg dialog(this);
  dialog.m_nWidth = m_nBoxWidth;
  dialog.m_bTreeBox = m_bTreeBox;
  dialog.m_bTreeText = m_bTreeText;
  // The view's fields and settings change only when the dialog ends with OK.
  if (dialog.DoModal() != IDOK) return;
  m_nBoxWidth = dialog.m_nWidth;
  m_bTreeText = dialog.m_bTreeText;
  m_bTreeBox = dialog.m_bTreeBox;
  WriteSetting(Settings::View::ChartWidth, m_nBoxWidth);
  WriteSetting(Settings::View::ChartTreeText, m_bTreeText);
  WriteSetting(Settings::View::ChartTreeBox, m_bTreeBox);
  Changed();
}

BOOL CChartView::CopyAsBitmap() {
  wxBitmap bitmap;
  // m_sizeTotal is the last drawing's size, or 1000 x 1000 before any paint. A zero dimension
  // leaves the bitmap invalid, and the user sees the message.
  if (m_sizeTotal.x > 0 && m_sizeTotal.y > 0) bitmap.Create(m_sizeTotal);
  if (!bitmap.IsOk()) {
    AfxMessageBox("ビットマップが作成できませんでした");
    return FALSE;
  }
  {
    // The memory context lives in its own scope, so its destructor releases the bitmap before the
    // clipboard gets it.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    OnDraw(dc);
  }
  // GTK hands bitmaps over the clipboard as PNG.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  // A clipboard that can't be opened fails without a message. Once set, the clipboard owns the
  // data object.
  if (!wxTheClipboard->Open()) return FALSE;
  wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
  wxTheClipboard->Close();
  return TRUE;
}

BOOL CChartView::CopyAsSvg() {
  // No metafile here: the vector copy is an SVG picture, written through a private file.
  const wxString path = wxFileName::CreateTempFileName("kestachart");
  if (path.empty()) return FALSE;
  {
    // The SVG file is written when this context is destroyed at the end of the scope. That must
    // happen before the file is read back.
    wxSVGFileDC dc(path, m_sizeTotal.x, m_sizeTotal.y, 72, "Kestavon");
    OnDraw(dc);
  }
  wxFile file(path);
  wxMemoryBuffer bytes;
  const wxFileOffset length = file.IsOpened() ? file.Length() : 0;
  // The whole file is read into the buffer, and UngetWriteBuf records how many bytes were filled.
  // An unreadable or empty file leaves the buffer empty.
  if (length > 0) file.Read(bytes.GetWriteBuf(static_cast<size_t>(length)), static_cast<size_t>(length));
  if (length > 0) bytes.UngetWriteBuf(static_cast<size_t>(length));
  file.Close();
  // The temporary file is removed before the clipboard check, so it is removed on failure too.
  wxRemoveFile(path);
  if (bytes.GetDataLen() == 0 || !wxTheClipboard->Open()) return FALSE;
  // The copy is put on the clipboard under the SVG MIME type.
  auto* data = new wxCustomDataObject(wxDataFormat("image/svg+xml"));
  data->SetData(bytes.GetDataLen(), bytes.GetData());
  wxTheClipboard->SetData(data);
  wxTheClipboard->Close();
  return TRUE;
}

void CChartView::OnCopyBitmap(wxCommandEvent&) { CopyAsBitmap(); }

void CChartView::OnCopySvg(wxCommandEvent&) { CopyAsSvg(); }

void CChartView::OnPageSetup(wxCommandEvent&) { m_margins.PageSetup(this); }

void CChartView::OnPrint(wxCommandEvent&) {
  wxPrinter printer;
  CChartPrintout printout(this);
  // Printing shows the printer dialog first. The printout can live on the stack because Print
  // returns only when printing is done.
  printer.Print(this, &printout, true);
}

void CChartView::OnPrintPreview(wxCommandEvent&) {
  // One printout is for the preview and one for printing from the preview. The preview owns both,
  // so deleting a preview that failed frees them too.
  auto* preview = new wxPrintPreview(new CChartPrintout(this), new CChartPrintout(this));
  if (!preview->IsOk()) {
    delete preview;
    return;
  }
  auto* frame = new CPreviewFrame(preview, AfxGetMainFrameWindow(), CP932ToWx("印刷プレビュー"));
  // The preview frame must be initialized before it is shown.
  frame->Initialize();
  frame->Show();
}

// The chart is one more window of the outline: closing it leaves the document and its other
// windows alone. Only when it is the document's last window does the document close, asking
// whether to save it.
void CChartView::OnFileClose(wxCommandEvent&) {
  // Without a parent frame the command does nothing.
  if (CFrameWnd* frame = GetParentFrame()) frame->GetFrameWindow()->Close();
}

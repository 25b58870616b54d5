/*
 * Hosts an editing control from a separately loaded library inside a wx panel and offers its
 * dispatch members as plain calls. RegisterControlLibrary makes the class available. Create then
 * builds the panel, creates the control by class id, asks it for exact strings, gives it a site
 * that reports user mode, connects an event sink and activates it in place, keeping the control's
 * window for resizing. Destroyed undoes those steps in reverse, both after a failed activation and
 * in the destructor. Strings go out through TextArgument and come back through TextResult, so both
 * directions use the exact conversion.
 */
#include "textarea/CWrila.h"

#include <filesystem>
#include <system_error>

#include "platform/base/CodePage.h"
#include "platform/com/Bstr.h"
#include "platform/com/COleDispatchException.h"
#include "platform/com/ComActivation.h"
#include "platform/com/ComObject.h"
#include "platform/com/ControlSite.h"
#include "platform/com/EventSink.h"
#include "platform/com/Guid.h"
#include "platform/desktop/MessageBox.h"
#include "platform/framework/CWinApp.h"

namespace {

// The VTS_ names are string literals, so a list such as VTS_I4 VTS_PI4 joins into one literal at
// compile time; this only retypes it to the byte pointer InvokeHelper takes.
const BYTE* Params(const char* types) { return reinterpret_cast<const BYTE*>(types); }

// Every string goes to the control and comes back in the exact form, which this host asks for on
// creation: an edit keeps every byte the user did not touch, a stray lead byte and a character of
// which the code page has two forms included, and so do comment marks, names and link addresses.
CComVariant TextArgument(const char* text) {
  // A null pointer is sent as an empty string, so every string setter accepts null; the result is
  // a VT_BSTR variant made by the exact conversion, the counterpart of TextResult.
  CComVariant value;
  value.vt = VT_BSTR;
  value.bstrVal = BstrFromUTF16(CP932ToUTF16Exact(text ? text : ""));
  return value;
}

// The host as the control sees it: always in user mode, so the control edits instead of showing
// itself for design.
class WrilaSite : public ComObject<IControlSite> {
 public:
  // Answers only IUnknown and IControlSite, both with the same pointer; any other id gets
  // E_NOINTERFACE with *object already nulled, and a success adds the reference the caller then
  // owns.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IControlSite)) return E_NOINTERFACE;
    *object = static_cast<IControlSite*>(this);
    AddRef();
    return S_OK;
  }
  // Only the user-mode ambient property is answered, always TRUE; every other id gets
  // DISP_E_MEMBERNOTFOUND, which tells the control that the host does not supply it.
  HRESULT GetAmbientProperty(DISPID id, VARIANT* value) override {
    if (!value) return E_POINTER;
    if (id != DISPID_AMBIENT_USERMODE) return DISP_E_MEMBERNOTFOUND;
    value->vt = VT_BOOL;
    value->boolVal = VARIANT_TRUE;
    return S_OK;
  }
};

// lib/libWrila12.so beside the bin/ folder of the running program (not of a redirected program folder:
// the library goes with the binary).
std::filesystem::path ControlLibraryPath() {
  std::error_code error;
  // The error_code overload does not throw: on failure exe is empty, so are its parent paths, and
  // the result is the relative lib/libWrila12.so. Example: /usr/local/bin/prog gives
  // /usr/local/lib/libWrila12.so.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return exe.parent_path().parent_path() / "lib" / "libWrila12.so";
}

}  // namespace

// The control window does not follow the panel by itself; OnSizeChanged resizes it on every size
// event.
CWrila::CWrila() { Bind(wxEVT_SIZE, &CWrila::OnSizeChanged, this); }

// Destroyed checks and nulls each member pointer, so running it here after a failed Create has
// already run it skips what is gone.
CWrila::~CWrila() { Destroyed(); }

const CLSID& CWrila::GetClsid() { return CLSID_Edit; }

BOOL CWrila::RegisterControlLibrary() {
  // Registered at every start, as an installer registers at every install: a control that came with
  // an update may bring classes (its property pages) that an earlier registration did not know.
  const std::filesystem::path library = ControlLibraryPath();
  std::error_code error;
  // The error_code overload of exists does not throw: a path that cannot be checked counts as
  // absent and falls through to the probe below.
  if (std::filesystem::exists(library, error) && SUCCEEDED(RegisterServerLibrary(library.string().c_str())))
    return TRUE;
  // Without the library beside the program, a registration made elsewhere may still serve.
  IUnknown* factory = nullptr;
  // Only a probe: getting the class factory in-process proves some registration serves CLSID_Edit;
  // the factory is released at once and nothing is kept.
  if (FAILED(CoGetClassObject(CLSID_Edit, CLSCTX_INPROC_SERVER, nullptr, IID_IUnknown,
                              reinterpret_cast<void**>(&factory))))
    return FALSE;
  factory->Release();
  return TRUE;
}

BOOL CWrila::Create(wxWindow* parent, wxWindowID id, const wxRect& rect) {
  // wxWANTS_CHARS keeps keys such as Tab and Enter for this window instead of dialog navigation; a
  // failure here leaves no window at all.
  if (!wxPanel::Create(parent, id, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE | wxWANTS_CHARS)) return FALSE;
  // If the class cannot be created, the panel already exists but holds no dispatch, so HasControl
  // answers false.
  if (!m_driver.CreateDispatch(GetClsid())) return FALSE;
  // Put before any string is sent, so every later string put and get uses the exact form that
  // TextArgument and TextResult expect.
  m_driver.SetProperty(DISPID_EDIT_EXACTSTRINGS, VT_BOOL, TRUE);
  // Without the in-place interface the dispatch is released at once, so HasControl turns false
  // again and no half-made control remains.
  if (FAILED(m_driver.m_lpDispatch->QueryInterface(IID_IInPlaceControl, reinterpret_cast<void**>(&m_pInPlace)))) {
    m_driver.ReleaseDispatch();
    return FALSE;
  }
  // The site is set before activation, so the control can already ask it for user mode when it
  // activates.
  WrilaSite* site = new WrilaSite;
  m_pInPlace->SetControlSite(site);
  site->Release();  // the control holds it now
  // The lambda reads m_handler on each event, so a handler set after Create, as CWrilaView sets
  // it, still receives every later event; with none set, events are dropped.
  m_pSink = new EventSink(DIID__IEditEvents, [this](DISPID event, std::span<const VARIANT> args) {
    if (!m_handler) return;
    // A handler that fails ends alone, never the program, and its user is told here: the control
    // that fired the event only learns of a status.
    try {
      m_handler(event, args);
    } catch (...) {
      // When the report does not handle the exception, it is rethrown to the sink's caller.
      if (!AfxReportException(MB_ICONSTOP)) throw;
    }
  });
  // Connected before activation, so the sink is in place for anything the control fires from then
  // on.
  m_pSink->Connect(m_driver.m_lpDispatch);
  const wxSize size = GetClientSize();
  // The control fills the panel's client area from its origin; later sizes come through
  // OnSizeChanged.
  const RECT position = {0, 0, size.x, size.y};
  // Either failure runs the full teardown, which also releases the dispatch, so FALSE here leaves
  // HasControl false, like the earlier failures.
  if (FAILED(m_pInPlace->InPlaceActivate(this, position)) || FAILED(m_pInPlace->GetControlWindow(&m_pControlWindow))) {
    Destroyed();
    return FALSE;
  }
  return TRUE;
}

void CWrila::Destroyed() {
  // The sink goes first, so no event reaches the handler while the control is being taken down.
  if (m_pSink) {
    m_pSink->Disconnect();
    m_pSink->Release();
    m_pSink = nullptr;
  }
  if (m_pInPlace) {
    m_pInPlace->InPlaceDeactivate();
    // The site is cleared before the interface is released, so the control no longer refers to it.
    m_pInPlace->SetControlSite(nullptr);
    m_pInPlace->Release();
    m_pInPlace = nullptr;
  }
  // The window belonged to the control; only the pointer is dropped, and OnSizeChanged then skips
  // resizing.
  m_pControlWindow = nullptr;
  // Released last, after the interfaces that were obtained from it.
  m_driver.ReleaseDispatch();
}

// A new handler takes effect from the next event; an empty one makes the sink lambda return at
// once.
void CWrila::SetEventHandler(EventHandler handler) { m_handler = std::move(handler); }

// Both outputs go as VTS_PI4 references to local LONGs that start at 0, so an output the call does
// not write comes back as 0; the inputs go by value.
void CWrila::Convert(DISPID id, long inV, long inH, long* outV, long* outH) {
  LONG v = 0;
  LONG h = 0;
  m_driver.InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_I4 VTS_I4 VTS_PI4 VTS_PI4),
                        static_cast<LONG>(inV), static_cast<LONG>(inH), &v, &h);
  *outV = v;
  *outH = h;
}

void CWrila::OnSizeChanged(wxSizeEvent& event) {
  // Null without a control, so nothing is resized then; Skip lets the panel's other size handling
  // run as well.
  if (m_pControlWindow) m_pControlWindow->SetSize(GetClientSize());
  event.Skip();
}

CString CWrila::TextResult(const VARIANT& value) {
  // Any non-string variant gives an empty string; a BSTR goes back through the exact conversion,
  // the inverse of TextArgument.
  return value.vt == VT_BSTR ? UTF16ToCP932Exact(BstrView(value.bstrVal)) : CString();
}

// Read as a VARIANT rather than a bare string, so that TextResult can check the type before
// converting.
CString CWrila::GetText() { return TextResult(Get<CComVariant>(DISPID_TEXT, VT_VARIANT)); }
void CWrila::SetText(const char* text) { SetString(DISPID_TEXT, text); }

void CWrila::SetString(DISPID id, const char* text) {
  // Every string property put takes this path, so each one is converted exactly and sent as a
  // variant holding a BSTR.
  const CComVariant value = TextArgument(text);
  m_driver.SetProperty(id, VT_VARIANT, &value);
}

void CWrila::SetAppearance(short value) { m_driver.SetProperty(DISPID_APPEARANCE, VT_I2, value); }

void CWrila::SetReadOnly(BOOL value) { m_driver.SetProperty(DISPID_EDIT_READONLY, VT_BOOL, value); }

// Get zero-initialises its value, so this answers FALSE whenever the property call leaves it
// unwritten.
BOOL CWrila::GetOverwrite() { return Get<BOOL>(DISPID_EDIT_OVERWRITE, VT_BOOL); }
void CWrila::SetOverwrite(BOOL value) { m_driver.SetProperty(DISPID_EDIT_OVERWRITE, VT_BOOL, value); }

void CWrila::SetWrapMode(short value) { m_driver.SetProperty(DISPID_EDIT_WRAPMODE, VT_I2, value); }

short CWrila::GetTabSpace() { return Get<short>(DISPID_EDIT_TABSPACE, VT_I2); }
void CWrila::SetTabSpace(short value) { m_driver.SetProperty(DISPID_EDIT_TABSPACE, VT_I2, value); }

CComVariant CWrila::GetBackColors() { return Get<CComVariant>(DISPID_EDIT_BACKCOLORS, VT_VARIANT); }

// Read as IUnknown and then asked for IDispatch; the IUnknown reference is released here, and the
// caller owns the one QueryInterface adds, or gets null when either step yields nothing.
IDispatch* CWrila::GetAccelList() {
  IUnknown* list = nullptr;
  m_driver.GetProperty(DISPID_EDIT_ACCELLIST, VT_UNKNOWN, &list);
  if (!list) return nullptr;
  IDispatch* dispatch = nullptr;
  list->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
  list->Release();
  return dispatch;
}

BOOL CWrila::GetModified() { return Get<BOOL>(DISPID_EDIT_MODIFIED, VT_BOOL); }
void CWrila::SetModified(BOOL value) { m_driver.SetProperty(DISPID_EDIT_MODIFIED, VT_BOOL, value); }

// flags is a bit mask of the events wanted, such as CWrilaView's kEventMask of four EVENT_ bits.
void CWrila::NeedEvents(long flags) {
  m_driver.InvokeHelper(DISPID_EDIT_NEEDEVENTS, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_I4), static_cast<LONG>(flags));
}
void CWrila::LoadProperties() { m_driver.InvokeHelper(DISPID_EDIT_LOADPROPERTIES, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }
void CWrila::SaveProperties() { m_driver.InvokeHelper(DISPID_EDIT_SAVEPROPERTIES, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }
void CWrila::ExecCommand(long command) {
  m_driver.InvokeHelper(DISPID_EDIT_EXECCOMMAND, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_I4), static_cast<LONG>(command));
}

void CWrila::SetAppName(const char* name) { SetString(DISPID_EDIT_APPNAME, name); }
void CWrila::SetPropTitle(const char* title) { SetString(DISPID_EDIT_PROPTITLE, title); }
void CWrila::SetPropPages(long pages) { m_driver.SetProperty(DISPID_EDIT_PROPPAGES, VT_I4, static_cast<LONG>(pages)); }
void CWrila::SetRegKey(const char* key) { SetString(DISPID_EDIT_REGKEY, key); }
void CWrila::SetCommentBegin(const char* mark) { SetString(DISPID_EDIT_COMMENTBEGIN, mark); }
void CWrila::SetCommentEnd(const char* mark) { SetString(DISPID_EDIT_COMMENTEND, mark); }

// status stays 0 when the call leaves it unwritten, which the view's Enabled test reads as neither
// supported nor enabled.
short CWrila::QueryStatus(long command) {
  short status = 0;
  m_driver.InvokeHelper(DISPID_EDIT_QUERYSTATUS, DISPATCH_METHOD, VT_I2, &status, Params(VTS_I4), static_cast<LONG>(command));
  return status;
}

// logical picks logical lines (TRUE) or display rows (FALSE) for v, and h is the column; the view
// passes FALSE to place its menu below the caret's display row.
void CWrila::GetCaretPos(BOOL logical, long* v, long* h) {
  LONG row = 0;
  LONG column = 0;
  m_driver.InvokeHelper(DISPID_EDIT_GETCARETPOS, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_BOOL VTS_PI4 VTS_PI4), logical,
                        &row, &column);
  *v = row;
  *h = column;
}

void CWrila::GetScrollPos(long* v, long* h) {
  LONG row = 0;
  LONG column = 0;
  m_driver.InvokeHelper(DISPID_EDIT_GETSCROLLPOS, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_PI4 VTS_PI4), &row, &column);
  *v = row;
  *h = column;
}
// Takes the same row and column pair that GetScrollPos gives, so a read, an added offset and a put
// scroll by that many rows or columns, as LineScroll and the wheel handler do.
void CWrila::SetScrollPos(long v, long h) {
  m_driver.InvokeHelper(DISPID_EDIT_SETSCROLLPOS, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_I4 VTS_I4), static_cast<LONG>(v),
                        static_cast<LONG>(h));
}

CString CWrila::GetSelText() { return TextResult(Get<CComVariant>(DISPID_EDIT_SELTEXT, VT_VARIANT)); }
void CWrila::SetSelText(const char* text) { SetString(DISPID_EDIT_SELTEXT, text); }

// Start and length are serial offsets into the text; CWrilaCtrl::GetSel adds them to get the end,
// so start 10 and length 5 give end 15.
long CWrila::GetSelStart() { return Get<LONG>(DISPID_EDIT_SELSTART, VT_I4); }
void CWrila::SetSelStart(long offset) { m_driver.SetProperty(DISPID_EDIT_SELSTART, VT_I4, static_cast<LONG>(offset)); }

long CWrila::GetSelLength() { return Get<LONG>(DISPID_EDIT_SELLENGTH, VT_I4); }
void CWrila::SetSelLength(long length) { m_driver.SetProperty(DISPID_EDIT_SELLENGTH, VT_I4, static_cast<LONG>(length)); }

CString CWrila::GetLineText(BOOL logical, long y, BOOL withLineEnd) {
  CComVariant text;
  // y counts lines in the numbering that logical selects; withLineEnd decides whether the line end
  // comes with the text.
  m_driver.InvokeHelper(DISPID_EDIT_GETLINETEXT, DISPATCH_METHOD, VT_VARIANT, &text, Params(VTS_BOOL VTS_I4 VTS_BOOL), logical,
                        static_cast<LONG>(y), withLineEnd);
  return TextResult(text);
}

long CWrila::GetLines(BOOL logical) {
  LONG count = 0;
  m_driver.InvokeHelper(DISPID_EDIT_GETLINES, DISPATCH_METHOD, VT_I4, &count, Params(VTS_BOOL), logical);
  return count;
}

long CWrila::LineFromChar(BOOL logical, long index) {
  LONG line = 0;
  m_driver.InvokeHelper(DISPID_EDIT_LINEFROMCHAR, DISPATCH_METHOD, VT_I4, &line, Params(VTS_BOOL VTS_I4), logical,
                        static_cast<LONG>(index));
  return line;
}

long CWrila::LineIndex(BOOL logical, long line) {
  LONG index = 0;
  m_driver.InvokeHelper(DISPID_EDIT_LINEINDEX, DISPATCH_METHOD, VT_I4, &index, Params(VTS_BOOL VTS_I4), logical,
                        static_cast<LONG>(line));
  return index;
}

// CY is the fixed-point currency type scaled by 10000, so CWrilaCtrl::SetFont sends a height of 12
// as int64 120000.
void CWrila::SetFontSize(CY size) { m_driver.SetProperty(DISPID_EDIT_FONTSIZE, VT_CY, size); }

void CWrila::SetFontCharset(short charset) { m_driver.SetProperty(DISPID_EDIT_FONTCHARSET, VT_I2, charset); }

void CWrila::SetFontName(const char* name) { SetString(DISPID_EDIT_FONTNAME, name); }

// Device coordinates are the control window's client pixels, as ShowContextMenu treats them with
// ClientToScreen; the view side is a row and column pair.
void CWrila::DevToView(long devV, long devH, long* viewV, long* viewH) {
  Convert(DISPID_EDIT_DEVTOVIEW, devV, devH, viewV, viewH);
}

// The reverse of DevToView through the same Convert shape: the view position goes in and the
// device position comes out.
void CWrila::ViewToDev(long viewV, long viewH, long* devV, long* devH) {
  Convert(DISPID_EDIT_VIEWTODEV, viewV, viewH, devV, devH);
}

/*
 * Provides the COM object around the edit control. It answers its interfaces, turns the control's
 * events into dispatch calls to connected sinks, routes property and method calls by DISPID
 * through the member map, and persists the properties to a stream or to a property bag. m_control
 * calls back through m_object to fire events, while the host's entry points into the control's
 * work run inside CallGuarded. The stream form is positional: a version word, the two extent
 * words, then each property of PersistedProperties() in order, so Save and Load must walk the same
 * list. The bag form stores each value under its member name, so a missing name is simply skipped.
 */
#include "control/component/CEditObject.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "control/component/EditMembers.h"
#include "control/component/WrilaModule.h"
#include "platform/com/Bstr.h"
#include "platform/com/TaskMemory.h"
#include "platform/desktop/VirtualKeys.h"

// Events: narrow texts become COM strings, in the host's form, just before the call.
namespace {
// A null text becomes a VT_BSTR holding a null string, which FireContextMenu passes when there is
// no link; otherwise the text is converted by ToHostBstr.
CComVariant StringArg(const CEditControl& control, const CRefString* text) {
  CComVariant value;
  value.vt = VT_BSTR;
  value.bstrVal = text ? control.ToHostBstr(*text) : nullptr;
  return value;
}
CComVariant LongArg(long number) {
  CComVariant value;
  value.vt = VT_I4;
  value.lVal = number;
  return value;
}
}  // namespace

// The single argument is 1 when modified and 0 otherwise.
void CEditControl::FireOnModified(bool modified) {
  const CComVariant arg = LongArg(modified ? 1 : 0);
  m_object->Fire(DISPID_EVENT_ONMODIFIED, &arg, 1);
}
void CEditControl::FireChange() { m_object->Fire(DISPID_EVENT_CHANGE); }
void CEditControl::FireLinkURL(const CRefString& url) {
  const CComVariant arg = StringArg(*this, &url);
  m_object->Fire(DISPID_EVENT_ONLINKURL, &arg, 1);
}
void CEditControl::FireLinkMailTo(const CRefString& address) {
  const CComVariant arg = StringArg(*this, &address);
  m_object->Fire(DISPID_EVENT_ONLINKMAILTO, &arg, 1);
}
void CEditControl::FireContextMenu(int x, int y, const CRefString* link) {
  // The arguments are built in the order x, y, link, and all three are passed in that array.
  const CComVariant args[3] = {LongArg(x), LongArg(y), StringArg(*this, link)};
  m_object->Fire(DISPID_EVENT_ONCONTEXTMENU, args, 3);
}
void CEditControl::FireProperties() { m_object->Fire(DISPID_EVENT_ONPROPERTIES); }
void CEditControl::FireSelChanged() { m_object->Fire(DISPID_EVENT_ONSELCHANGED); }
void CEditControl::FireCaretMoved() { m_object->Fire(DISPID_EVENT_ONCARETMOVED); }
void CEditControl::FireScroll() { m_object->Fire(DISPID_EVENT_ONSCROLL); }
void CEditControl::FirePropChanged() { m_object->Fire(DISPID_EVENT_ONPROPCHANGED); }
bool CEditControl::ShowPropertyFrame() { return m_object->ShowPropertyFrame() == S_OK; }

CEditObject::CEditObject() : m_live(WrilaModule()), m_events(this, DIID__IEditEvents), m_control(this), m_dual(this) {}

// The control's window is destroyed before the site reference is released.
CEditObject::~CEditObject() {
  m_control.DestroyControl();
  if (m_site) m_site->Release();
}

// Each match goes through Answer. IUnknown and IDispatch both resolve to the object's IDispatch
// base, and IEdit to m_dual's interface; any other IID leaves *object null and returns
// E_NOINTERFACE.
HRESULT CEditObject::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch))
    return Answer(iid, iid, static_cast<IDispatch*>(this), object);
  if (IsEqualIID(iid, IID_IEdit)) return Answer(iid, iid, m_dual.Interface(), object);
  if (IsEqualIID(iid, IID_IConnectionPointContainer))
    return Answer(iid, iid, static_cast<IConnectionPointContainer*>(this), object);
  if (IsEqualIID(iid, IID_IPersistStreamInit)) return Answer(iid, iid, static_cast<IPersistStreamInit*>(this), object);
  if (IsEqualIID(iid, IID_IInPlaceControl)) return Answer(iid, iid, static_cast<IInPlaceControl*>(this), object);
  if (IsEqualIID(iid, IID_IPersistPropertyBag))
    return Answer(iid, iid, static_cast<IPersistPropertyBag*>(this), object);
  if (IsEqualIID(iid, IID_IControlKeyboard)) return Answer(iid, iid, static_cast<IControlKeyboard*>(this), object);
  if (IsEqualIID(iid, IID_ISpecifyPropertyPages))
    return Answer(iid, iid, static_cast<ISpecifyPropertyPages*>(this), object);
  return E_NOINTERFACE;
}

// _IEditEvents is the only connection point; any other IID gives CONNECT_E_NOCONNECTION with
// *point null.
HRESULT CEditObject::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (!IsEqualIID(iid, DIID__IEditEvents)) return CONNECT_E_NOCONNECTION;
  return m_events.QueryInterface(IID_IConnectionPoint, reinterpret_cast<void**>(point));
}

// The new site is AddRef'd before the old one is released, so passing the same site again never
// drops its last reference here. A null site just releases the old one.
HRESULT CEditObject::SetControlSite(IControlSite* site) {
  if (site) site->AddRef();
  if (m_site) m_site->Release();
  m_site = site;
  return S_OK;
}

// The members below that do work of the control are called by the host, the other binary, outside
// the dispatch: they are guarded as the dispatch is.
HRESULT CEditObject::InPlaceActivate(wxWindow* parent, const RECT& position) {
  return CallGuarded([&]() -> HRESULT {
    if (!parent) return E_INVALIDARG;
    // Activating an already active control succeeds without creating a second window.
    if (IsActive()) return S_OK;
    // The RECT becomes a position and a size: width is right minus left, height is bottom minus
    // top.
    return m_control.CreateControl(parent, wxPoint(position.left, position.top),
                                   wxSize(position.right - position.left, position.bottom - position.top))
               ? S_OK
               : E_FAIL;
  });
}

// Not guarded: it only destroys the control's window and always reports S_OK.
HRESULT CEditObject::InPlaceDeactivate() {
  m_control.DestroyControl();
  return S_OK;
}

HRESULT CEditObject::GetControlWindow(wxWindow** window) {
  if (!window) return E_POINTER;
  *window = m_control.GetWindow();
  // E_FAIL while no window exists, for example before InPlaceActivate or after InPlaceDeactivate.
  return *window ? S_OK : E_FAIL;
}

HRESULT CEditObject::TranslateAccelerator(const MSG* msg, wxWindow* target) {
  return CallGuarded([&]() -> HRESULT {
    if (!msg) return E_POINTER;
    // S_OK when the control consumed the key, S_FALSE to leave it to the host.
    return m_control.PreTranslateKey(msg->message, msg->wParam, target) ? S_OK : S_FALSE;
  });
}

HRESULT CEditObject::GetPages(CAUUID* pages) {
  if (!pages) return E_POINTER;
  // All twelve pages in a fixed order, whatever bits m_propPages holds; the frame below uses its
  // own, filtered list.
  static const CLSID* const kMapPages[] = {&CLSID_TextPage,     &CLSID_DesignPage,   &CLSID_MarginPage,
                                           &CLSID_FilePage,     &CLSID_KinsokuPage,  &CLSID_FaceWrapPage,
                                           &CLSID_HilitePage,   &CLSID_CommentPage,  &CLSID_ShowMarkPage,
                                           &CLSID_LinkPage,     &CLSID_ShowPage,     &CLSID_KeyboardPage};
  // The count starts at 0 and rises as each CLSID is copied into the array the caller must free.
  pages->cElems = 0;
  pages->pElems = nullptr;
  return CallGuarded([&] {
    pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID) * std::size(kMapPages)));
    for (const CLSID* page : kMapPages) pages->pElems[pages->cElems++] = *page;
    return S_OK;
  });
}

HRESULT CEditObject::ShowPropertyFrame() {
  // The frame's pages in the order the property bits give them.
  static constexpr struct {
    long bit;
    const CLSID* page;
  } kFramePages[] = {{PROPPAGE_MARGIN, &CLSID_MarginPage},       {PROPPAGE_FILE, &CLSID_FilePage},
                     {PROPPAGE_KINSOKU, &CLSID_KinsokuPage},     {PROPPAGE_FACEWRAP, &CLSID_FaceWrapPage},
                     {PROPPAGE_HILITE, &CLSID_HilitePage},       {PROPPAGE_COMMENT, &CLSID_CommentPage},
                     {PROPPAGE_SHOW, &CLSID_ShowPage},           {PROPPAGE_SHOWMARK, &CLSID_ShowMarkPage},
                     {PROPPAGE_LINK, &CLSID_LinkPage},           {PROPPAGE_KEYBOARD, &CLSID_KeyboardPage}};
  std::vector<CLSID> pages;
  for (const auto& entry : kFramePages)
    if (m_control.m_propPages & entry.bit) pages.push_back(*entry.page);
  if (pages.empty()) return S_FALSE;
  // The host's ambient locale, converted to VT_I4, is used when the site answers; otherwise the
  // user default is used.
  LCID locale = LOCALE_USER_DEFAULT;
  CComVariant ambient;
  if (m_site && SUCCEEDED(m_site->GetAmbientProperty(DISPID_AMBIENT_LOCALEID, &ambient))) {
    CComVariant number;
    if (SUCCEEDED(VariantChangeType(&number, &ambient, 0, VT_I4))) locale = static_cast<LCID>(number.lVal);
  }
  const std::u16string caption = m_control.m_propTitle;
  // The frame edits this one object, passed as its IDispatch base.
  IUnknown* self = static_cast<IDispatch*>(this);
  // The control's own client origin is the top left of its position in the container.
  return OleCreatePropertyFrame(m_control.GetWindow(), 0, 0, caption.c_str(), 1, &self,
                                static_cast<ULONG>(pages.size()), pages.data(), locale);
}

// A host that does not answer the ambient user mode is taken to be in design mode.
bool CEditObject::InUserMode() const {
  // With no site, or a site that does not answer, or an answer that will not convert to VT_BOOL,
  // the result is false.
  if (!m_site) return false;
  CComVariant mode;
  if (FAILED(m_site->GetAmbientProperty(DISPID_AMBIENT_USERMODE, &mode))) return false;
  CComVariant flag;
  if (FAILED(VariantChangeType(&flag, &mode, 0, VT_BOOL))) return false;
  return flag.boolVal != VARIANT_FALSE;
}

std::span<const DispatchName> CEditObject::Names() const { return EditMemberNames(); }

// Methods answer only to DISPATCH_METHOD. A put on a read-only property is reported as not found.
// Only a successful put sets m_dirty. Properties can be read with either DISPATCH_PROPERTYGET or
// DISPATCH_METHOD.
HRESULT CEditObject::InvokeMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                  UINT* argErr) {
  const EditMember* member = FindEditMember(id);
  if (!member) return DISP_E_MEMBERNOTFOUND;
  if (member->kind == EditMemberKind::Method) {
    if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    return CallMethod(id, params, result, argErr);
  }
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    if (member->kind == EditMemberKind::ReadOnlyProperty) return DISP_E_MEMBERNOTFOUND;
    const HRESULT hr = PutProperty(id, params, argErr);
    if (SUCCEEDED(hr)) m_dirty = true;
    return hr;
  }
  if (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) return GetProperty(id, result);
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT CEditObject::PutProperty(DISPID id, DISPPARAMS* params, UINT* argErr) {
  const EditMember* member = FindEditMember(id);
  if (!member) return DISP_E_MEMBERNOTFOUND;
  CComVariant value;
  HRESULT hr = S_OK;
  // Only the argument named DISPID_PROPERTYPUT is taken, and VariantCopyInd follows a VT_BYREF to
  // its value. Every other type goes through DispGetPutValue, which converts to member->vt.
  if (member->vt == VT_VARIANT) {
    // The colour arrays take the VARIANT as it comes.
    UINT slot = 0;
    bool found = false;
    for (; slot < params->cNamedArgs; ++slot) {
      if (params->rgdispidNamedArgs && params->rgdispidNamedArgs[slot] == DISPID_PROPERTYPUT) {
        found = true;
        break;
      }
    }
    if (!found) return DISP_E_PARAMNOTFOUND;
    hr = VariantCopyInd(&value, &params->rgvarg[slot]);
  } else {
    hr = DispGetPutValue(params, member->vt, &value, argErr);
  }
  if (FAILED(hr)) return hr;
  return PutValue(id, value);
}

// Persistence: the version word, the extent, then each property of the map as its type and value.
namespace {

// Load refuses, with E_FAIL, any stream whose first four bytes differ from this value.
constexpr std::uint32_t kStreamVersion = 0x300;

HRESULT WriteBytes(IStream* stream, const void* data, ULONG size) {
  ULONG written = 0;
  const HRESULT hr = stream->Write(data, size, &written);
  // A write that succeeds but writes fewer bytes than asked is reported as STG_E_READFAULT.
  return FAILED(hr) ? hr : written == size ? S_OK : STG_E_READFAULT;
}
HRESULT ReadBytes(IStream* stream, void* data, ULONG size) {
  ULONG read = 0;
  const HRESULT hr = stream->Read(data, size, &read);
  return FAILED(hr) ? hr : read == size ? S_OK : STG_E_READFAULT;
}

// Each value is its two-byte VARTYPE, then 2 bytes for VT_BOOL and VT_I2, 4 for VT_I4, 8 for
// VT_CY. A VT_BSTR is a 4-byte byte count that includes a closing zero, the UTF-16 text, then that
// zero: "ab" is written as count 6, 4 bytes of text and 2 zero bytes. Any other type fails with
// DISP_E_BADVARTYPE after its type word is written.
HRESULT WriteValue(IStream* stream, const VARIANT& value) {
  const std::uint16_t vt = value.vt;
  HRESULT hr = WriteBytes(stream, &vt, 2);
  if (FAILED(hr)) return hr;
  switch (value.vt) {
    case VT_BOOL:
    case VT_I2:
      return WriteBytes(stream, &value.iVal, 2);
    case VT_I4:
      return WriteBytes(stream, &value.lVal, 4);
    case VT_CY:
      return WriteBytes(stream, &value.cyVal.int64, 8);
    case VT_BSTR: {
      // A null BSTR has length 0, so it is written as count 2 followed by the zero alone.
      const std::uint32_t bytes = SysStringLen(value.bstrVal) * 2 + 2;
      hr = WriteBytes(stream, &bytes, 4);
      if (SUCCEEDED(hr) && bytes > 2) hr = WriteBytes(stream, value.bstrVal, bytes - 2);
      const char16_t zero = 0;
      return FAILED(hr) ? hr : WriteBytes(stream, &zero, 2);
    }
    default:
      return DISP_E_BADVARTYPE;
  }
}

HRESULT ReadValue(IStream* stream, CComVariant* value) {
  std::uint16_t vt = 0;
  HRESULT hr = ReadBytes(stream, &vt, 2);
  if (FAILED(hr)) return hr;
  // vt is set only once the whole payload has been read, so a failed read leaves value cleared.
  VariantClear(value);
  switch (vt) {
    case VT_BOOL:
    case VT_I2:
      hr = ReadBytes(stream, &value->iVal, 2);
      break;
    case VT_I4:
      hr = ReadBytes(stream, &value->lVal, 4);
      break;
    case VT_CY:
      hr = ReadBytes(stream, &value->cyVal.int64, 8);
      break;
    case VT_BSTR: {
      std::uint32_t bytes = 0;
      hr = ReadBytes(stream, &bytes, 4);
      if (FAILED(hr)) return hr;
      // A length that is odd, too short or absurd is a damaged stream, not an allocation.
      if (bytes < 2 || bytes % 2 || bytes > (1u << 26)) return STG_E_READFAULT;
      std::u16string text(bytes / 2, u'\0');
      hr = ReadBytes(stream, text.data(), bytes);
      if (FAILED(hr)) return hr;
      text.pop_back();
      value->bstrVal = BstrFromUTF16(text);
      break;
    }
    default:
      return DISP_E_BADVARTYPE;
  }
  if (SUCCEEDED(hr)) value->vt = vt;
  return hr;
}

}  // namespace

HRESULT CEditObject::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_Edit;
  return S_OK;
}

// Stops at the first property that fails to be read or written. m_dirty is cleared only on full
// success with clearDirty.
HRESULT CEditObject::Save(IStream* stream, BOOL clearDirty) {
  return CallGuarded([&]() -> HRESULT {
    if (!stream) return E_POINTER;
    HRESULT hr = WriteBytes(stream, &kStreamVersion, 4);
    if (SUCCEEDED(hr)) hr = WriteBytes(stream, &m_extentX, 4);
    if (SUCCEEDED(hr)) hr = WriteBytes(stream, &m_extentY, 4);
    for (DISPID id : PersistedProperties()) {
      if (FAILED(hr)) return hr;
      CComVariant value;
      hr = GetProperty(id, &value);
      if (SUCCEEDED(hr)) hr = WriteValue(stream, value);
    }
    if (SUCCEEDED(hr) && clearDirty) m_dirty = false;
    return hr;
  });
}

HRESULT CEditObject::Load(IStream* stream) {
  return CallGuarded([&]() -> HRESULT {
    if (!stream) return E_POINTER;
    std::uint32_t version = 0;
    HRESULT hr = ReadBytes(stream, &version, 4);
    if (FAILED(hr)) return hr;
    // A wrong version changes nothing. A failure later returns at once, with the extent and
    // earlier properties already applied and m_dirty unchanged.
    if (version != kStreamVersion) return E_FAIL;
    std::uint32_t extent[2] = {};
    hr = ReadBytes(stream, extent, 8);
    if (FAILED(hr)) return hr;
    m_extentX = extent[0];
    m_extentY = extent[1];
    for (DISPID id : PersistedProperties()) {
      CComVariant value;
      hr = ReadValue(stream, &value);
      if (FAILED(hr)) return hr;
      hr = PutPersisted(id, value);
      if (FAILED(hr)) return hr;
    }
    m_dirty = false;
    return S_OK;
  });
}

// Converts the stored value to the member's declared type first, so a stream or bag holding, for
// example, VT_I4 for a VT_BOOL property still loads; a failed conversion gives
// DISP_E_TYPEMISMATCH.
HRESULT CEditObject::PutPersisted(DISPID id, const VARIANT& value) {
  CComVariant typed;
  if (FAILED(VariantChangeType(&typed, &value, 0, FindEditMember(id)->vt))) return DISP_E_TYPEMISMATCH;
  return PutValue(id, typed);
}

namespace {
// Widens each byte to one char16_t, which keeps ASCII names unchanged.
std::u16string BagName(const char* name) { return std::u16string(name, name + std::strlen(name)); }
}  // namespace

// The extent is written as "_cx" and "_cy", and each property under its member name, stopping at
// the first failure.
HRESULT CEditObject::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
  return CallGuarded([&]() -> HRESULT {
    if (!bag) return E_POINTER;
    CComVariant extent;
    extent.vt = VT_I4;
    extent.lVal = static_cast<LONG>(m_extentX);
    HRESULT hr = bag->Write(u"_cx", &extent);
    extent.lVal = static_cast<LONG>(m_extentY);
    if (SUCCEEDED(hr)) hr = bag->Write(u"_cy", &extent);
    for (DISPID id : PersistedProperties()) {
      if (FAILED(hr)) return hr;
      CComVariant value;
      hr = GetProperty(id, &value);
      if (SUCCEEDED(hr)) hr = bag->Write(BagName(FindEditMember(id)->name).c_str(), &value);
    }
    if (SUCCEEDED(hr) && clearDirty) m_dirty = false;
    return hr;
  });
}

HRESULT CEditObject::Load(IPropertyBag* bag) {
  return CallGuarded([&]() -> HRESULT {
    if (!bag) return E_POINTER;
    // E_INVALIDARG from Read is taken to mean the name is absent, which keeps the current value.
    for (std::uint32_t* extent : {&m_extentX, &m_extentY}) {
      CComVariant value;
      value.vt = VT_I4;
      const HRESULT hr = bag->Read(extent == &m_extentX ? u"_cx" : u"_cy", &value);
      if (hr == E_INVALIDARG) continue;
      if (FAILED(hr)) return hr;
      *extent = static_cast<std::uint32_t>(value.lVal);
    }
    for (DISPID id : PersistedProperties()) {
      const EditMember* member = FindEditMember(id);
      CComVariant value;
      // Setting vt before Read asks the bag for the member's own type.
      value.vt = member->vt;
      HRESULT hr = bag->Read(BagName(member->name).c_str(), &value);
      if (hr == E_INVALIDARG) continue;  // a bag of an older host leaves the rest as it is
      if (FAILED(hr)) return hr;
      hr = PutPersisted(id, value);
      if (FAILED(hr)) return hr;
    }
    m_dirty = false;
    return S_OK;
  });
}

// The size is measured by actually saving into a memory stream and seeking to its end. FALSE keeps
// m_dirty untouched. If Save fails, Seek is skipped and *size is 0.
HRESULT CEditObject::GetSizeMax(std::uint64_t* size) {
  return CallGuarded([&]() -> HRESULT {
    if (!size) return E_POINTER;
    std::vector<BYTE> none;
    IStream* stream = nullptr;
    HRESULT hr = CreateMemoryStream(none, &stream);
    if (FAILED(hr)) return hr;
    hr = Save(stream, FALSE);
    std::uint64_t end = 0;
    if (SUCCEEDED(hr)) hr = stream->Seek(0, STREAM_SEEK_END, &end);
    stream->Release();
    *size = end;
    return hr;
  });
}

HRESULT CreateEditObject(REFIID iid, void** object) {
  auto* made = new CEditObject;
  const HRESULT hr = made->QueryInterface(iid, object);
  made->Release();
  return hr;
}

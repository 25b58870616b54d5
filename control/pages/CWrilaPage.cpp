/*
 * Implements a property page that holds the edit objects it is given and a site to report to.
 * SetObjects keeps each object that answers IID_IEdit, and Activate builds the panel from
 * CreateControls and fills it from the first object. From then on any checkbox, radio, text or
 * choice change marks the page dirty, and Apply hands every object to ApplyTo. Values move through
 * IDispatch, with strings converted in the form each object reports.
 */
#include "control/pages/CWrilaPage.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include <memory>
#include <string_view>

#include "control/ControlRoutines.h"
#include "control/component/WrilaInterfaces.h"
#include "control/component/WrilaModule.h"
#include "control/window/ShowErrorInfo.h"
#include "platform/com/Bstr.h"

CWrilaPage::CWrilaPage(const char* title) : m_live(WrilaModule()), m_title(title) {}

CWrilaPage::~CWrilaPage() {
  Deactivate();
  SetObjects(0, nullptr);
  SetPageSite(nullptr);
}

HRESULT CWrilaPage::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyPage)) {
    return Answer(iid, iid, static_cast<IPropertyPage*>(this), object);
  }
  return E_NOINTERFACE;
}

HRESULT CWrilaPage::SetPageSite(IPropertyPageSite* site) {
  // AddRef before Release, so setting the site already held never drops its count to zero.
  if (site) site->AddRef();
  if (m_site) m_site->Release();
  m_site = site;
  return S_OK;
}

// The page's members are called by the property frame of whichever binary shows it: each gives a
// status for whatever it throws, as the control's own members do.

HRESULT CWrilaPage::SetObjects(ULONG count, IUnknown** objects) {
  // Old objects are released before the null check, so even a failing call leaves the page holding
  // none.
  for (IDispatch* edit : m_objects) edit->Release();
  m_objects.clear();
  if (count && !objects) return E_POINTER;
  return CallGuarded([&] {
    // Room for every object before the first reference is taken: none is held without its place.
    m_objects.reserve(count);
    for (ULONG i = 0; i < count; ++i) {
      IDispatch* edit = nullptr;
      // Objects that do not answer IID_IEdit are skipped without an error.
      if (objects[i] && SUCCEEDED(objects[i]->QueryInterface(IID_IEdit, reinterpret_cast<void**>(&edit)))) {
        m_objects.push_back(edit);
      }
    }
    return S_OK;
  });
}

HRESULT CWrilaPage::Activate(wxWindow* parent, const RECT&, BOOL) {
  if (!parent) return E_POINTER;
  // Any earlier panel is destroyed first, so activating twice leaves one panel.
  Deactivate();
  const HRESULT hr = CallGuarded([&] {
    m_page = new wxPanel(parent, wxID_ANY);
    m_page->SetSizer(CreateControls(m_page));
    const auto changed = [this](wxCommandEvent& event) {
      event.Skip();
      OnControlChanged();
    };
    m_page->Bind(wxEVT_CHECKBOX, changed);
    m_page->Bind(wxEVT_RADIOBUTTON, changed);
    m_page->Bind(wxEVT_TEXT, changed);
    m_page->Bind(wxEVT_CHOICE, changed);
    // Only the first object's values are shown; Apply writes to all of them.
    if (!m_objects.empty()) Fill(m_objects.front());
    UpdateEnabling();
    // Set last: changes raised while filling reach OnControlChanged with m_filled still false and
    // do not mark the page dirty.
    m_filled = true;
    return S_OK;
  });
  // A page half built is no page: the frame shows none rather than one with values missing.
  if (FAILED(hr)) Deactivate();
  return hr;
}

HRESULT CWrilaPage::Deactivate() {
  m_filled = false;
  if (m_page) m_page->Destroy();
  m_page = nullptr;
  return S_OK;
}

HRESULT CWrilaPage::GetPageInfo(PROPPAGEINFO* info) {
  if (!info) return E_POINTER;
  return CallGuarded([&] {
    // All three made before the record is touched: a failure leaves it as it was.
    BstrPtr title(BstrFromCP932(m_title.GetString()));
    BstrPtr doc(BstrFromCP932("Your Help String"));
    BstrPtr help(BstrFromCP932("Help File Name"));
    info->pszTitle = title.release();
    info->size = SIZE{0, 0};  // the page's sizer decides
    info->pszDocString = doc.release();
    info->pszHelpFile = help.release();
    return S_OK;
  });
}

HRESULT CWrilaPage::GetPageWindow(wxWindow** window) {
  if (!window) return E_POINTER;
  *window = m_page;
  return m_page ? S_OK : E_FAIL;
}

HRESULT CWrilaPage::Apply() {
  return CallGuarded([&] {
    for (IDispatch* edit : m_objects) {
      // Stops at the first failure: objects already written keep the new values and the page stays
      // dirty.
      if (FAILED(ApplyTo(edit))) {
        ShowErrorInfo(m_page);
        return E_FAIL;
      }
    }
    m_dirty = false;
    if (m_site) m_site->OnStatusChange(PROPPAGESTATUS_CLEAN);
    return S_OK;
  });
}

void CWrilaPage::OnControlChanged() {
  if (!m_filled) return;
  UpdateEnabling();
  SetDirty();
}

void CWrilaPage::SetDirty() {
  m_dirty = true;
  if (m_site) m_site->OnStatusChange(PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE);
}

wxWindow* CWrilaPage::Page() const { return m_page; }

namespace {

HRESULT GetValue(IDispatch* edit, DISPID id, VARTYPE vt, CComVariant* value) {
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  CComVariant result;
  // A property get with no arguments; the result is then coerced to vt, so a conversion that fails
  // fails the read.
  HRESULT hr = edit->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
  if (FAILED(hr)) return hr;
  return VariantChangeType(value, &result, 0, vt);
}

}  // namespace

bool CWrilaPage::GetLong(IDispatch* edit, DISPID id, long* value) {
  CComVariant result;
  // On failure *value is left untouched, so callers may set a default first.
  if (FAILED(GetValue(edit, id, VT_I4, &result))) return false;
  *value = result.lVal;
  return true;
}

bool CWrilaPage::GetBool(IDispatch* edit, DISPID id, bool* value) {
  CComVariant result;
  if (FAILED(GetValue(edit, id, VT_BOOL, &result))) return false;
  *value = result.boolVal != VARIANT_FALSE;
  return true;
}

bool CWrilaPage::GetText(IDispatch* edit, DISPID id, CString* value) {
  CComVariant result;
  if (FAILED(GetValue(edit, id, VT_BSTR, &result))) return false;
  *value = FromEdit(edit, result.bstrVal);
  return true;
}

namespace {

HostStrings FormOf(IDispatch* edit) {
  CComVariant result;
  // Asked anew on every conversion; a failed read or false gives Plain.
  const bool exact = SUCCEEDED(GetValue(edit, DISPID_EDIT_EXACTSTRINGS, VT_BOOL, &result)) && result.boolVal != 0;
  return exact ? HostStrings::Exact : HostStrings::Plain;
}

}  // namespace

CString CWrilaPage::FromEdit(IDispatch* edit, BSTR text) {
  // A null BSTR, COM's empty string, is read as empty.
  const std::unique_ptr<char[]> narrow = BSTRToAnsi(text ? text : u"", FormOf(edit));
  return CString(narrow.get());
}

BSTR CWrilaPage::ToEdit(IDispatch* edit, const CString& text) {
  return BstrFromUTF16(AnsiToBSTR(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())), FormOf(edit)));
}

CWrilaPage::Puts& CWrilaPage::Puts::Value(DISPID id, const VARIANT& value) {
  // After a failure later puts are skipped, and m_hr keeps the first failure for the chain's
  // caller.
  if (FAILED(m_hr)) return *this;
  VARIANT arg = value;
  DISPID named = DISPID_PROPERTYPUT;
  // A property put's value must be passed as the named argument DISPID_PROPERTYPUT; the shallow
  // copy leaves ownership with the caller's variant.
  DISPPARAMS params = {&arg, &named, 1, 1};
  m_hr = m_edit->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
  return *this;
}

CWrilaPage::Puts& CWrilaPage::Puts::Short(DISPID id, long value) {
  CComVariant arg;
  arg.vt = VT_I2;
  // Truncates to 16 bits: 70000 arrives as 4464.
  arg.iVal = static_cast<short>(value);
  return Value(id, arg);
}

CWrilaPage::Puts& CWrilaPage::Puts::Long(DISPID id, long value) {
  CComVariant arg;
  arg.vt = VT_I4;
  arg.lVal = static_cast<LONG>(value);
  return Value(id, arg);
}

CWrilaPage::Puts& CWrilaPage::Puts::Bool(DISPID id, bool value) {
  CComVariant arg;
  arg.vt = VT_BOOL;
  arg.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return Value(id, arg);
}

CWrilaPage::Puts& CWrilaPage::Puts::Text(DISPID id, const CString& value) {
  CComVariant arg;
  arg.vt = VT_BSTR;
  // The new BSTR belongs to arg and is freed when arg goes out of scope.
  arg.bstrVal = ToEdit(m_edit, value);
  return Value(id, arg);
}

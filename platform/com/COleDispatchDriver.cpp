/*
 * Calls members of an IDispatch object from a C-style variadic list. InvokeHelper wraps
 * InvokeHelperV, which turns the list into variants through TakeArguments, guided by a
 * zero-terminated string of type bytes, reverses them into the order Invoke expects, and calls the
 * object. A failed call becomes an exception through RaiseFailure. A result is converted to the
 * asked type, and StoreResult writes it into the caller's variable. The driver holds one dispatch
 * pointer, which it releases when it is replaced only if it was attached with autoRelease.
 */
#include "platform/com/COleDispatchDriver.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/com/Bstr.h"
#include "platform/com/COleDispatchException.h"
#include "platform/com/ComActivation.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Variant.h"

namespace {

// Combined with a base type byte: VT_I4 | 0x40 takes a pointer from the list and passes it as
// VT_I4 | VT_BYREF.
constexpr BYTE kByRef = 0x40;  // marks a by-reference type in a parameter string

// Builds the argument array (last argument first) from the variadic list.
std::vector<CComVariant> TakeArguments(const BYTE* paramInfo, va_list args) {
  std::vector<CComVariant> list;
  // A null paramInfo, as GetProperty passes, gives an empty list. Each type byte takes exactly one
  // va_arg in order, so the string must match the arguments the caller passed.
  for (const BYTE* p = paramInfo; p && *p; ++p) {
    CComVariant arg;
    const BYTE type = *p;
    if (type & kByRef) {
      arg.vt = static_cast<VARTYPE>((type & ~kByRef) | VT_BYREF);
      arg.byref = va_arg(args, void*);
    } else {
      arg.vt = type;
      switch (type) {
        // A short passed through ... is promoted to int, so it is read as int and narrowed back.
        case VT_I2: arg.iVal = static_cast<std::int16_t>(va_arg(args, int)); break;
        case VT_I4: arg.lVal = va_arg(args, LONG); break;
        case VT_R8: arg.dblVal = va_arg(args, double); break;
        case VT_DATE: arg.date = va_arg(args, DATE); break;
        case VT_CY: arg.cyVal = va_arg(args, CY); break;
        case VT_ERROR: arg.scode = va_arg(args, SCODE); break;
        // Any nonzero value becomes VARIANT_TRUE, the only true value a VARIANT_BOOL has.
        case VT_BOOL: arg.boolVal = va_arg(args, BOOL) ? VARIANT_TRUE : VARIANT_FALSE; break;
        case VT_BSTR: {
          const char* text = va_arg(args, const char*);
          // A null text is passed as a non-null empty string; BstrFromCP932 throws std::bad_alloc
          // rather than give a null string.
          arg.bstrVal = BstrFromCP932(text ? text : "");
          break;
        }
        case VT_DISPATCH:
        case VT_UNKNOWN:
          arg.punkVal = va_arg(args, IUnknown*);
          // The argument takes its own reference, so the caller's pointer keeps the reference it
          // had.
          if (arg.punkVal) arg.punkVal->AddRef();
          break;
        case VT_VARIANT: {
          const VARIANT* value = va_arg(args, const VARIANT*);
          // The destination is set to empty before VariantCopy writes into it; a null pointer
          // passes VT_EMPTY.
          arg.vt = VT_EMPTY;
          if (value) VariantCopy(&arg, value);
          break;
        }
        default:
          throw COleDispatchException(DISP_E_BADVARTYPE, CString());
      }
    }
    list.push_back(std::move(arg));
  }
  return list;
}

// The exception for a failed call: the object's record when it filled one, else the thread's error
// object, else the status alone. An object that ran out of memory raises std::bad_alloc here, as the
// caller's own allocation would have.
[[noreturn]] void RaiseFailure(HRESULT hr, EXCEPINFO* info) {
  // DISP_E_EXCEPTION means the object filled the record; a deferred fill-in is run first so that
  // its texts exist before they are read.
  if (hr == DISP_E_EXCEPTION) {
    if (info->pfnDeferredFillIn) info->pfnDeferredFillIn(info);
    // The record's strings are freed however this ends, the taking of its texts included.
    const std::unique_ptr<EXCEPINFO, void (*)(EXCEPINFO*)> taken(info, ClearExcepInfo);
    // The unique_ptr clears the record on both throws, including when copying its texts into the
    // exception throws.
    if (info->scode == E_OUTOFMEMORY) throw std::bad_alloc();
    throw COleDispatchException(*info);
  }
  CString description;
  IErrorInfo* errorInfo = nullptr;
  // When there is no error object the description stays empty, and COleDispatchException then
  // takes the status's own text from TextOfStatus.
  if (GetErrorInfo(0, &errorInfo) == S_OK && errorInfo) {
    BSTR text = nullptr;
    if (SUCCEEDED(errorInfo->GetDescription(&text))) description = CP932FromBstr(text);
    // Freed whether or not GetDescription succeeded; SysFreeString of a null string does nothing.
    SysFreeString(text);
    errorInfo->Release();
  }
  ThrowCallFailure(hr, description);
}

// ret must point to the variable vtRet names: a CString for VT_BSTR, a BOOL for VT_BOOL, a VARIANT
// for VT_VARIANT.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* ret) {
  switch (vtRet) {
    case VT_I2: *static_cast<std::int16_t*>(ret) = result.iVal; break;
    case VT_I4: *static_cast<LONG*>(ret) = result.lVal; break;
    case VT_R8: *static_cast<double*>(ret) = result.dblVal; break;
    case VT_DATE: *static_cast<DATE*>(ret) = result.date; break;
    case VT_CY: *static_cast<CY*>(ret) = result.cyVal; break;
    case VT_ERROR: *static_cast<SCODE*>(ret) = result.scode; break;
    case VT_BOOL: *static_cast<BOOL*>(ret) = result.boolVal != VARIANT_FALSE; break;
    case VT_BSTR: *static_cast<CString*>(ret) = CP932FromBstr(result.bstrVal); break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      *static_cast<IUnknown**>(ret) = result.punkVal;  // the caller takes over the reference
      // Reset without being cleared, so the result gives up the pointer without releasing the
      // reference it just handed over.
      VariantInit(&result);
      break;
    case VT_VARIANT:
      *static_cast<VARIANT*>(ret) = result;
      // The whole variant, with anything it owns, now belongs to the caller's VARIANT.
      VariantInit(&result);
      break;
    // For any other type ret is left unchanged.
    default: break;
  }
}

}  // namespace

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid) {
  // The old pointer goes first, so a failed creation leaves the driver with no object.
  ReleaseDispatch();
  IDispatch* dispatch = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
    return FALSE;
  AttachDispatch(dispatch, TRUE);
  return TRUE;
}

BOOL COleDispatchDriver::CreateDispatch(LPCTSTR progId) {
  CLSID clsid;
  // A null progId fails without a lookup.
  if (!progId || FAILED(CLSIDFromProgID(progId, &clsid))) return FALSE;
  return CreateDispatch(clsid);
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH dispatch, BOOL autoRelease) {
  ReleaseDispatch();
  m_lpDispatch = dispatch;
  m_bAutoRelease = autoRelease;
}

void COleDispatchDriver::ReleaseDispatch() {
  // A pointer attached without autoRelease is only forgotten, and the reference stays with whoever
  // attached it.
  if (m_lpDispatch && m_bAutoRelease) m_lpDispatch->Release();
  m_lpDispatch = nullptr;
}

// va_end must follow va_start on every path, so an exception is caught only to end the list before
// it is rethrown.
void COleDispatchDriver::InvokeHelper(DISPID id, WORD flags, VARTYPE vtRet, void* ret, const BYTE* paramInfo, ...) {
  va_list args;
  va_start(args, paramInfo);
  try {
    InvokeHelperV(id, flags, vtRet, ret, paramInfo, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

void COleDispatchDriver::InvokeHelperV(DISPID id, WORD flags, VARTYPE vtRet, void* ret, const BYTE* paramInfo,
                                       va_list args) {
  // With no object the call does nothing: no arguments are read and ret is not touched.
  if (!m_lpDispatch) return;
  std::vector<CComVariant> forward = TakeArguments(paramInfo, args);
  // Invoke takes the last argument first: f(a, b) is passed as {b, a}.
  std::vector<VARIANT> reversed(forward.rbegin(), forward.rend());  // shallow: forward keeps ownership
  // A property put must name its value DISPID_PROPERTYPUT, the one named argument.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  CComVariant result;
  EXCEPINFO info;
  std::memset(&info, 0, sizeof info);
  UINT argErr = 0;
  const HRESULT hr = m_lpDispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                          vtRet == VT_EMPTY ? nullptr : &result, &info, &argErr);
  // Values written back through by-reference arguments belong to the caller's variables.
  if (FAILED(hr)) RaiseFailure(hr, &info);
  // Nothing is converted or stored when no result was asked for or there is nowhere to put it.
  if (vtRet == VT_EMPTY || !ret) return;
  // VT_VARIANT takes whatever came back; any other type is converted in place, so a VT_I4 result
  // asked for as VT_BSTR arrives as its digits.
  if (vtRet != VT_VARIANT && result.vt != vtRet) {
    const HRESULT converted = VariantChangeType(&result, &result, 0, vtRet);
    if (FAILED(converted)) ThrowCallFailure(converted);
  }
  StoreResult(result, vtRet, ret);
}

// No arguments: paramInfo is null.
void COleDispatchDriver::GetProperty(DISPID id, VARTYPE vtProp, void* value) {
  InvokeHelper(id, DISPATCH_PROPERTYGET, vtProp, value, nullptr);
}

void COleDispatchDriver::SetProperty(DISPID id, VARTYPE vtProp, ...) {
  va_list args;
  va_start(args, vtProp);
  // The value is the single argument of type vtProp, and the zero ends the type string.
  const BYTE paramInfo[2] = {static_cast<BYTE>(vtProp), 0};
  try {
    InvokeHelperV(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, paramInfo, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

/*
 * Reads arguments out of a dispatch argument block, turns a caught C++ exception into a dispatch
 * status with an exception record, and answers name lookups from a fixed table. DispGetParam and
 * DispGetPutValue both look for a named argument through FindNamed first, then convert the slot
 * they settle on with ConvertSlot. Positional arguments are counted from the end of rgvarg,
 * because the block holds them in reverse. StatusOfCaughtException rethrows the exception in
 * flight and fills the record through FillExcepInfo; ClearExcepInfo frees the strings that fill
 * stored.
 */
#include "platform/com/Dispatch.h"

#include <cstring>
#include <new>

#include "platform/com/Bstr.h"
#include "platform/com/COleDispatchException.h"

namespace {

// Converts rgvarg[slot] into a freshly initialised result. Every failure except overflow is
// reported as a type mismatch, and *argErr receives the slot index rather than the declared
// position.
HRESULT ConvertSlot(DISPPARAMS* params, UINT slot, VARTYPE vt, VARIANT* result, UINT* argErr) {
  VariantInit(result);
  const HRESULT hr = VariantChangeType(result, &params->rgvarg[slot], 0, vt);
  if (FAILED(hr)) {
    if (argErr) *argErr = slot;
    return hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH;
  }
  return S_OK;
}

// Named arguments come first in rgvarg, in the order of their ids.
bool FindNamed(DISPPARAMS* params, DISPID id, UINT* slot) {
  for (UINT i = 0; i < params->cNamedArgs; ++i) {
    if (params->rgdispidNamedArgs && params->rgdispidNamedArgs[i] == id) {
      *slot = i;
      return true;
    }
  }
  return false;
}

}  // namespace

HRESULT DispGetParam(DISPPARAMS* params, UINT position, VARTYPE vt, VARIANT* result, UINT* argErr) {
  if (!params || !result) return E_INVALIDARG;
  UINT slot = 0;
  // A named argument whose id equals the position takes precedence over the positional argument.
  if (FindNamed(params, static_cast<DISPID>(position), &slot)) return ConvertSlot(params, slot, vt, result, argErr);
  // Example: with cArgs 3 and cNamedArgs 1 there are 2 positional arguments; position 0 maps to
  // slot 2, position 1 to slot 1, and slot 0 holds the named one.
  const UINT positional = params->cArgs - params->cNamedArgs;
  if (position >= positional) return DISP_E_PARAMNOTFOUND;
  return ConvertSlot(params, params->cArgs - 1 - position, vt, result, argErr);
}

HRESULT DispGetPutValue(DISPPARAMS* params, VARTYPE vt, VARIANT* result, UINT* argErr) {
  if (!params || !result) return E_INVALIDARG;
  UINT slot = 0;
  // A put value is found only by name; there is no positional fallback.
  if (!FindNamed(params, DISPID_PROPERTYPUT, &slot)) return DISP_E_PARAMNOTFOUND;
  return ConvertSlot(params, slot, vt, result, argErr);
}

HRESULT FillExcepInfo(EXCEPINFO* info, const char* source, const char* description, SCODE scode) {
  if (info) {
    // Both texts made before the record is touched: a failed allocation leaves it as it was.
    BstrPtr sourceText(BstrFromCP932(source ? source : ""));
    BstrPtr descriptionText(BstrFromCP932(description ? description : ""));
    std::memset(info, 0, sizeof *info);
    info->bstrSource = sourceText.release();
    info->bstrDescription = descriptionText.release();
    info->scode = scode;
  }
  return DISP_E_EXCEPTION;
}

HRESULT StatusOfCaughtException(EXCEPINFO* info) noexcept {
  try {
    try {
      // Rethrows the exception currently being handled, so this must run inside a catch. The inner
      // handlers sort the exception; the outer handlers catch what FillExcepInfo itself throws.
      throw;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (const COleDispatchException& error) {
      // A dispatch error carrying E_OUTOFMEMORY comes back as that bare status, with no record
      // filled.
      if (error.m_scError == E_OUTOFMEMORY) return E_OUTOFMEMORY;
      return FillExcepInfo(info, error.m_strSource, error.m_strDescription, error.m_scError);
    } catch (const CException& error) {
      return FillExcepInfo(info, "", error.GetErrorMessage(), E_FAIL);
    }
  } catch (const std::bad_alloc&) {
    // No room left for the record's texts.
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

void ClearExcepInfo(EXCEPINFO* info) {
  if (!info) return;
  SysFreeString(info->bstrSource);
  SysFreeString(info->bstrDescription);
  SysFreeString(info->bstrHelpFile);
  std::memset(info, 0, sizeof *info);
}

HRESULT GetIDsOfNamesFromTable(std::span<const DispatchName> table, LPOLESTR* names, UINT count, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  HRESULT hr = S_OK;
  // Every id starts as unknown, so names that are not matched stay DISPID_UNKNOWN.
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  // Only the member name is looked up; named arguments are not supported.
  for (UINT i = 1; i < count; ++i) hr = DISP_E_UNKNOWNNAME;
  const OLECHAR* name = names[0];
  for (const DispatchName& entry : table) {
    std::size_t k = 0;
    // Case folding covers ASCII letters only; the table's narrow characters are widened through
    // unsigned char before comparing.
    for (; entry.name[k] && name[k]; ++k) {
      auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
      if (fold(static_cast<char16_t>(static_cast<unsigned char>(entry.name[k]))) != fold(name[k])) break;
    }
    // Both names must end at the same point, so "Get" does not match "GetItem".
    if (entry.name[k] == '\0' && name[k] == 0) {
      ids[0] = entry.id;
      return hr;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

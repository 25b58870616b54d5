/*
 * Implements one-dimensional automation arrays as a header plus a separate zeroed data block of
 * cbElements-sized slots, with indices counted from the lower bound. Element copies and frees go
 * through CopyElement and FreeElement, which duplicate strings, AddRef interfaces and deep-copy
 * VARIANTs, so the array owns what it holds. Callers create an array, then get and put elements or
 * bracket direct data access with AccessData and UnaccessData; Destroy refuses while that lock
 * count is nonzero.
 */
#include "platform/com/SafeArray.h"

#include <cstring>
#include <memory>

#include "platform/base/RawMemory.h"
#include "platform/com/Bstr.h"

namespace {

// Bytes per slot; 0 marks an unsupported type, which makes SafeArrayCreate return null.
ULONG ElementSize(VARTYPE vt) {
  switch (vt) {
    case VT_UI1: return 1;
    case VT_I2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_ERROR: return 4;
    case VT_R8: case VT_CY: case VT_DATE: return 8;
    case VT_BSTR: case VT_DISPATCH: case VT_UNKNOWN: return sizeof(void*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

// The offset is counted from the lower bound, not from zero: with lLbound 1 and 4-byte elements,
// index 3 is at byte 8. Callers check InBounds first.
void* ElementAt(SAFEARRAY* array, LONG index) {
  return static_cast<char*>(array->pvData) +
         static_cast<std::size_t>(index - array->rgsabound[0].lLbound) * array->cbElements;
}

bool InBounds(SAFEARRAY* array, LONG index) {
  const SAFEARRAYBOUND& b = array->rgsabound[0];
  // Works in 64 bits so index minus bound cannot overflow; with lLbound -5 and 3 elements, -5 to
  // -3 pass, while -2 gives 3 and fails.
  return index >= b.lLbound && static_cast<std::int64_t>(index) - b.lLbound < static_cast<std::int64_t>(b.cElements);
}

// Copies one element into raw storage that holds nothing yet.
HRESULT CopyElement(VARTYPE vt, void* dest, const void* src, ULONG size) {
  switch (vt) {
    case VT_BSTR: {
      // The length-based copy keeps embedded nulls; a null string stays null.
      BSTR text = *static_cast<const BSTR*>(src);
      *static_cast<BSTR*>(dest) = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
      return S_OK;
    }
    case VT_VARIANT:
      // Dest starts as raw bytes, so it is made VT_EMPTY before VariantCopy, which clears its
      // destination first.
      VariantInit(static_cast<VARIANT*>(dest));
      return VariantCopy(static_cast<VARIANT*>(dest), static_cast<const VARIANT*>(src));
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      // The new holder takes its own reference.
      IUnknown* object = *static_cast<IUnknown* const*>(src);
      if (object) object->AddRef();
      *static_cast<IUnknown**>(dest) = object;
      return S_OK;
    }
    default:
      // Plain value types are copied byte for byte.
      std::memcpy(dest, src, size);
      return S_OK;
  }
}

void FreeElement(VARTYPE vt, void* element) {
  switch (vt) {
    case VT_BSTR: SysFreeString(*static_cast<BSTR*>(element)); break;
    case VT_VARIANT: VariantClear(static_cast<VARIANT*>(element)); break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (IUnknown* object = *static_cast<IUnknown**>(element)) object->Release();
      break;
    default: break;
  }
}

// Releases every element, then the data block, then the header; used by Destroy and, through
// ArrayFree, by a copy that fails.
void FreeArray(SAFEARRAY* array) {
  for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i)
    FreeElement(array->vt, static_cast<char*>(array->pvData) + static_cast<std::size_t>(i) * array->cbElements);
  FreeRaw(array->pvData);
  FreeRaw(array);
}

struct ArrayFree {
  void operator()(SAFEARRAY* array) const { FreeArray(array); }
};

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds) {
  const ULONG size = ElementSize(vt);
  if (dims != 1 || !bounds || size == 0) return nullptr;
  // An empty array still gets one slot, so the data block is never zero bytes: 0 elements of VT_I4
  // allocate 4 bytes.
  const std::size_t dataBytes = static_cast<std::size_t>(bounds[0].cElements ? bounds[0].cElements : 1) * size;
  // The data block is held here until the header exists, so it is freed if the header allocation
  // throws.
  std::unique_ptr<void, decltype(&FreeRaw)> data(AllocateRaw(dataBytes), &FreeRaw);
  auto* array = static_cast<SAFEARRAY*>(AllocateRaw(sizeof(SAFEARRAY)));
  std::memset(array, 0, sizeof(SAFEARRAY));
  array->cDims = 1;
  array->cbElements = size;
  array->rgsabound[0] = bounds[0];
  array->vt = vt;
  // Zeroed storage is a valid empty value for every element type (VT_EMPTY, null string, null pointer).
  std::memset(data.get(), 0, dataBytes);
  array->pvData = data.release();
  return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements) {
  const SAFEARRAYBOUND bound = {elements, lowerBound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  // Locked by AccessData; the caller must call UnaccessData first.
  if (array->cLocks) return DISP_E_ARRAYISLOCKED;
  FreeArray(array);
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy) {
  if (!copy) return E_POINTER;
  *copy = nullptr;
  if (!array) return S_OK;
  // Elements not yet copied are zeroed, so a copy that fails midway frees what it made.
  std::unique_ptr<SAFEARRAY, ArrayFree> made(SafeArrayCreate(array->vt, 1, array->rgsabound));
  // Null here means the source's element type is one that Create rejects.
  if (!made) return E_INVALIDARG;
  for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i) {
    const std::size_t offset = static_cast<std::size_t>(i) * array->cbElements;
    const HRESULT hr = CopyElement(array->vt, static_cast<char*>(made->pvData) + offset,
                                   static_cast<char*>(array->pvData) + offset, array->cbElements);
    // Returning here lets made free the partial copy.
    if (FAILED(hr)) return hr;
  }
  *copy = made.release();
  return S_OK;
}

UINT SafeArrayGetElemsize(SAFEARRAY* array) { return array ? array->cbElements : 0; }

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dim != 1) return DISP_E_BADINDEX;
  *bound = array->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dim != 1) return DISP_E_BADINDEX;
  *bound = static_cast<LONG>(array->rgsabound[0].lLbound + static_cast<std::int64_t>(array->rgsabound[0].cElements) - 1);
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* index, void* value) {
  if (!array || !index || !value) return E_INVALIDARG;
  if (!InBounds(array, *index)) return DISP_E_BADINDEX;
  // Value is treated as empty storage: a BSTR or interface written there is a new string or
  // reference that the caller must free.
  return CopyElement(array->vt, value, ElementAt(array, *index), array->cbElements);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* index, const void* value) {
  if (!array || !index) return E_INVALIDARG;
  if (!InBounds(array, *index)) return DISP_E_BADINDEX;
  // Strings and interfaces may be null, meaning a null element; other types need a source to copy
  // from.
  if (array->vt != VT_BSTR && array->vt != VT_DISPATCH && array->vt != VT_UNKNOWN && !value) return E_INVALIDARG;
  // A string element is given as the BSTR itself, an interface as the pointer, others by address.
  const void* source = value;
  if (array->vt == VT_BSTR || array->vt == VT_DISPATCH || array->vt == VT_UNKNOWN) source = &value;
  // The copy is built aside first, so a failing VariantCopy leaves the old element in place.
  std::unique_ptr<char[]> fresh(new char[array->cbElements]);
  const HRESULT hr = CopyElement(array->vt, fresh.get(), source, array->cbElements);
  if (FAILED(hr)) return hr;
  void* slot = ElementAt(array, *index);
  FreeElement(array->vt, slot);
  // The bytes move ownership into the slot; the buffer is then deleted without freeing its
  // contents.
  std::memcpy(slot, fresh.get(), array->cbElements);
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (!array || !data) return E_INVALIDARG;
  // Each call must be paired with UnaccessData; while the count is nonzero, Destroy refuses.
  ++array->cLocks;
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  // An unpaired call is refused rather than wrapping the count below zero.
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

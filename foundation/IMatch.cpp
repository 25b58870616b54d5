#include "foundation/IMatch.h"

#include "foundation/SearchedText.h"

namespace {

constexpr DISPID kValue = 0;
constexpr DISPID kFirstIndex = 10001;
constexpr DISPID kLength = 10002;
constexpr DISPID kSubMatches = 10003;
constexpr DISPID kCount = 1;

const BYTE kIndex[] = VTS_I4;

}  // namespace

CString IMatch::GetValue() {
  CString result;
  InvokeHelper(kValue, DISPATCH_PROPERTYGET, VT_BSTR, &result, nullptr);
  return result;
}

LONG IMatch::GetFirstIndex() {
  LONG result = 0;
  InvokeHelper(kFirstIndex, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
  return result;
}

LONG IMatch::GetLength() {
  LONG result = 0;
  InvokeHelper(kLength, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
  return result;
}

LONG IMatch::GetByteIndex(LPCTSTR text) {
  m_firstIndex = GetFirstIndex();
  m_text = SearchedTextMap(text ? text : "");
  return m_text->CharToByte(m_firstIndex);  // never past the text's end, whatever text is given
}

LONG IMatch::GetValueByteLength() {
  if (!m_text) {
    m_text = KeptSearchedTextMap();
    if (!m_text) return 0;
    m_firstIndex = GetFirstIndex();
  }
  return m_text->CharToByte(m_firstIndex + GetLength()) - m_text->CharToByte(m_firstIndex);
}

LONG IMatch::GetSubMatchCount() {
  LPDISPATCH groups = nullptr;
  InvokeHelper(kSubMatches, DISPATCH_PROPERTYGET, VT_DISPATCH, &groups, nullptr);
  COleDispatchDriver collection(groups);
  LONG count = 0;
  collection.InvokeHelper(kCount, DISPATCH_PROPERTYGET, VT_I4, &count, nullptr);
  return count;
}

CString IMatch::GetSubMatch(LONG index) {
  LPDISPATCH groups = nullptr;
  InvokeHelper(kSubMatches, DISPATCH_PROPERTYGET, VT_DISPATCH, &groups, nullptr);
  COleDispatchDriver collection(groups);
  CString value;
  collection.InvokeHelper(kValue, DISPATCH_PROPERTYGET, VT_BSTR, &value, kIndex, index);
  return value;
}

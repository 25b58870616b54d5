/*
 * Reads a match's properties through IDispatch by DISPID and turns its character positions into
 * byte offsets through the SearchedText it shares with its collection. Without that text, every
 * byte helper gives 0 or false.
 */
#include "foundation/IMatch.h"

namespace {

constexpr DISPID kValue = 0;
constexpr DISPID kFirstIndex = 10001;
constexpr DISPID kLength = 10002;
constexpr DISPID kSubMatches = 10003;
constexpr DISPID kSubMatchFirstIndex = 10101;
constexpr DISPID kSubMatchLength = 10102;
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

LONG IMatch::GetByteIndex() { return m_text ? m_text->CharToByte(GetFirstIndex()) : 0; }

LONG IMatch::GetValueByteLength() {
  if (!m_text) return 0;
  const LONG first = GetFirstIndex();
  const LONG start = m_text->CharToByte(first);  // the first character first: the walk goes forward
  return m_text->CharToByte(first + GetLength()) - start;
}

LONG IMatch::GetSubMatchCount() {
  LPDISPATCH groups = nullptr;
  InvokeHelper(kSubMatches, DISPATCH_PROPERTYGET, VT_DISPATCH, &groups, nullptr);
  COleDispatchDriver collection(groups);
  LONG count = 0;
  // The groups come as a collection object of their own, and its Count, DISPID 1, is the number of
  // groups.
  collection.InvokeHelper(kCount, DISPATCH_PROPERTYGET, VT_I4, &count, nullptr);
  return count;
}

bool IMatch::GetSubMatchBytes(LONG index, LONG* byteIndex, LONG* byteLength) {
  // Starts at -1, so a group with no position, or a call that leaves first unset, returns false
  // with the outputs untouched.
  LONG first = -1;
  InvokeHelper(kSubMatchFirstIndex, DISPATCH_PROPERTYGET, VT_I4, &first, kIndex, index);
  if (first < 0 || !m_text) return false;
  LONG length = 0;
  InvokeHelper(kSubMatchLength, DISPATCH_PROPERTYGET, VT_I4, &length, kIndex, index);
  *byteIndex = m_text->CharToByte(first);
  *byteLength = m_text->CharToByte(first + length) - *byteIndex;
  return true;
}

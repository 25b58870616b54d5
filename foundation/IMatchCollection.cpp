/*
 * Holds the IMatchCollection interface queried from the dispatch that Execute returned, plus a
 * copy of the searched text that each match it hands out shares. Calls on a collection without the
 * interface raise, through E_POINTER.
 */
#include "foundation/IMatchCollection.h"

#include <utility>

#include "platform/com/COleDispatchException.h"

IMatchCollection::IMatchCollection(LPDISPATCH dispatch, std::string_view text) {
  if (!dispatch) return;
  dispatch->QueryInterface(VBScript_RegExp_55::IID_IMatchCollection, reinterpret_cast<void**>(&m_collection));
  // Only the queried pointer is kept; when the query fails, it stays null.
  dispatch->Release();
  // The text is surely what was searched only now: it is kept before the caller can change it.
  try {
    if (GetCount() > 0) m_text = std::make_shared<SearchedText>(text);
  } catch (...) {
    if (m_collection) m_collection->Release();
    throw;
  }
}

IMatchCollection::IMatchCollection(IMatchCollection&& other) noexcept
    : m_collection(std::exchange(other.m_collection, nullptr)), m_text(std::move(other.m_text)) {}

IMatchCollection& IMatchCollection::operator=(IMatchCollection&& other) noexcept {
  if (this != &other) {
    if (m_collection) m_collection->Release();
    m_collection = std::exchange(other.m_collection, nullptr);
    m_text = std::move(other.m_text);
  }
  return *this;
}

IMatchCollection::~IMatchCollection() {
  if (m_collection) m_collection->Release();
}

IMatch IMatchCollection::GetItem(LONG index) {
  LPDISPATCH match = nullptr;
  const HRESULT hr = m_collection ? m_collection->get_Item(index, &match) : E_POINTER;
  if (FAILED(hr)) ThrowCallFailure(hr);
  return IMatch(match, m_text);
}

LONG IMatchCollection::GetCount() {
  LONG count = 0;
  const HRESULT hr = m_collection ? m_collection->get_Count(&count) : E_POINTER;
  if (FAILED(hr)) ThrowCallFailure(hr);
  return count;
}

/*
 * A connection point holding one list of event sinks, each kept as the interface m_iid. Advise
 * appends a sink and gives its position plus one as the cookie. Unadvise nulls that slot, so the
 * other cookies keep their meaning. Fire calls each live sink in turn, and the destructor releases
 * the sinks still held.
 */
#include "platform/com/ConnectionPoint.h"

#include <new>

ConnectionPoint::~ConnectionPoint() {
  for (IDispatch* sink : m_sinks)
    if (sink) sink->Release();
}

HRESULT ConnectionPoint::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IConnectionPoint)) return E_NOINTERFACE;
  *object = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = m_iid;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = m_container;
  // m_container must be set: the caller gets its own reference.
  m_container->AddRef();
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!sink || !cookie) return E_POINTER;
  *cookie = 0;
  IDispatch* events = nullptr;
  // The sink's m_iid interface is what is kept, with its own reference, not the pointer that was
  // passed.
  if (FAILED(sink->QueryInterface(m_iid, reinterpret_cast<void**>(&events))) || !events)
    return CONNECT_E_CANNOTCONNECT;
  try {
    m_sinks.push_back(events);
  } catch (const std::bad_alloc&) {
    events->Release();
    return E_OUTOFMEMORY;
  }
  *cookie = static_cast<DWORD>(m_sinks.size());
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
  // Slots are never reused, so an old cookie never reaches a newer sink, and a second Unadvise of
  // one cookie fails.
  if (cookie == 0 || cookie > m_sinks.size() || !m_sinks[cookie - 1]) return CONNECT_E_NOCONNECTION;
  IDispatch* sink = m_sinks[cookie - 1];
  m_sinks[cookie - 1] = nullptr;
  sink->Release();
  return S_OK;
}

void ConnectionPoint::Fire(DISPID id, const VARIANT* args, UINT count) {
  std::vector<VARIANT> reversed;
  // Reversed as DISPPARAMS wants: args {a, b} go as {b, a}.
  for (UINT i = count; i > 0; --i) reversed.push_back(args[i - 1]);
  // By index: a sink may advise or unadvise others while it is called.
  for (std::size_t i = 0; i < m_sinks.size(); ++i) {
    IDispatch* sink = m_sinks[i];
    if (!sink) continue;
    // The extra reference keeps the sink alive if it unadvises itself while it is called.
    sink->AddRef();
    // A fresh block per sink: a callee that rewrites a slot does not change what the next one gets.
    std::vector<VARIANT> block = reversed;
    DISPPARAMS params = {block.empty() ? nullptr : block.data(), nullptr, count, 0};
    // The status is ignored: a failing sink does not stop the others.
    sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    sink->Release();
  }
}

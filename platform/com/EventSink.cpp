/*
 * Connects a host's handler to an object's events. Connect finds the source's connection point for
 * the event interface and advises this sink there. It keeps the point and cookie until Disconnect
 * unadvises and releases them. Events arrive at Invoke, which hands the handler the arguments in
 * their declared order.
 */
#include "platform/com/EventSink.h"

#include <vector>

EventSink::EventSink(REFIID eventInterface, Handler handler) : m_iid(eventInterface), m_handler(std::move(handler)) {}

HRESULT EventSink::Connect(IUnknown* source) {
  if (!source) return E_POINTER;
  // Any earlier connection is dropped first, so the sink is advised at one point at most.
  Disconnect();
  IConnectionPointContainer* container = nullptr;
  HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  if (FAILED(hr)) return hr;
  IConnectionPoint* point = nullptr;
  hr = container->FindConnectionPoint(m_iid, &point);
  container->Release();
  if (FAILED(hr)) return hr;
  // On success, the reference to the point returned by FindConnectionPoint passes to m_point.
  hr = point->Advise(static_cast<IDispatch*>(this), &m_cookie);
  if (FAILED(hr)) {
    point->Release();
    return hr;
  }
  m_point = point;
  return S_OK;
}

void EventSink::Disconnect() {
  if (m_point) {
    IConnectionPoint* point = m_point;
    // m_point is cleared before the outgoing calls, so the sink already counts as disconnected
    // while they run.
    m_point = nullptr;
    point->Unadvise(m_cookie);
    point->Release();
    m_cookie = 0;
  }
}

HRESULT EventSink::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // The event interface's iid is answered with the IDispatch pointer, which satisfies
  // ConnectionPoint's Advise.
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch) && !IsEqualIID(iid, m_iid))
    return E_NOINTERFACE;
  *object = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

HRESULT EventSink::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT EventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT EventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }

HRESULT EventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO* excepInfo, UINT*) {
  if (!m_handler) return S_OK;
  // The source is the other binary: nothing the host throws may reach it. A host that wants its
  // user told of a failed handler tells it inside the handler.
  try {
    std::vector<VARIANT> args;
    if (params)
      for (UINT i = params->cArgs; i > 0; --i) args.push_back(params->rgvarg[i - 1]);
    m_handler(id, args);
  } catch (...) {
    return StatusOfCaughtException(excepInfo);
  }
  return S_OK;
}

/*
 * A class factory made by CreateClassFactory: it hands creation to a given function and reports
 * LockServer calls to the module it was given.
 */
#include "platform/com/ComModule.h"

#include "platform/com/ComObject.h"

namespace {

class ClassFactory : public ComObject<IClassFactory> {
 public:
  ClassFactory(ComCreateFunc create, ComModule* module) : m_create(create), m_module(module) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // IUnknown and IClassFactory are both answered with this; Answer gives E_NOINTERFACE for any
    // other id.
    if (IsEqualIID(iid, IID_IUnknown)) return Answer(iid, iid, this, object);
    return Answer(iid, IID_IClassFactory, this, object);
  }

  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Aggregation is refused before the creation function runs.
    if (outer) return CLASS_E_NOAGGREGATION;
    // The caller may be the other binary: a failed allocation is a status, never an exception.
    return CallGuarded([&] { return m_create(iid, object); });
  }

  HRESULT LockServer(BOOL lock) override {
    // With no module, LockServer does nothing and still reports success.
    if (m_module) {
      if (lock)
        m_module->Lock();
      else
        m_module->Unlock();
    }
    return S_OK;
  }

 private:
  ComCreateFunc m_create;
  ComModule* m_module;
};

}  // namespace

IClassFactory* CreateClassFactory(ComCreateFunc create, ComModule* module) { return new ClassFactory(create, module); }

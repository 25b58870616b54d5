/*
 * Implements IEnumVARIANT over a snapshot of variants. CreateEnumVARIANT copies the caller's array
 * once into a shared vector. Each enumerator, and each clone made from it, reads that vector and
 * keeps only its own position, so clones advance independently of each other.
 */
#include "platform/com/EnumVariant.h"

#include <memory>

#include "platform/com/ComObject.h"

namespace {

class VariantEnumerator : public ComObject<IEnumVARIANT> {
 public:
  VariantEnumerator(std::shared_ptr<const std::vector<CComVariant>> items, std::size_t position)
      : m_items(std::move(items)), m_position(position) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IUnknown)) return Answer(iid, iid, this, object);
    return Answer(iid, IID_IEnumVARIANT, this, object);
  }

  HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) override {
    // A caller may omit fetched only when it asks for at most one item.
    if (!items || (!fetched && count > 1)) return E_POINTER;
    ULONG done = 0;
    // A copy that fails gives back those made before it and leaves the position where it was.
    const HRESULT hr = CallGuarded([&] {
      // Stops at count items or at the end of the snapshot, whichever comes first.
      for (; done < count && m_position + done < m_items->size(); ++done) {
        VariantInit(&items[done]);
        const HRESULT copied = VariantCopy(&items[done], &(*m_items)[m_position + done]);
        if (FAILED(copied)) return copied;
      }
      return S_OK;
    });
    if (FAILED(hr)) {
      for (ULONG i = 0; i < done; ++i) VariantClear(&items[i]);
      return hr;
    }
    // The position moves only after every copy has succeeded.
    m_position += done;
    if (fetched) *fetched = done;
    // Example: 2 items left and count 5 gives fetched 2 and S_FALSE.
    return done == count ? S_OK : S_FALSE;
  }

  HRESULT Skip(ULONG count) override {
    // Next and Skip both clamp the position, and Clone copies it unchanged, so the position never
    // passes size() and this subtraction cannot wrap.
    const std::size_t left = m_items->size() - m_position;
    const std::size_t step = count < left ? count : left;
    m_position += step;
    return step == count ? S_OK : S_FALSE;
  }

  HRESULT Reset() override {
    m_position = 0;
    return S_OK;
  }

  HRESULT Clone(IEnumVARIANT** copy) override {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    // The clone shares the same snapshot and starts at this enumerator's current position.
    return CallGuarded([&] { return *copy = new VariantEnumerator(m_items, m_position), S_OK; });
  }

 private:
  std::shared_ptr<const std::vector<CComVariant>> m_items;
  std::size_t m_position;
};

}  // namespace

HRESULT CreateEnumVARIANT(const VARIANT* items, ULONG count, IEnumVARIANT** enumerator) {
  if (!enumerator || (!items && count)) return E_POINTER;
  // The snapshot owns copies of the variants, so the caller's array may change or be freed after
  // this returns.
  auto copies = std::make_shared<std::vector<CComVariant>>();
  copies->reserve(count);
  for (ULONG i = 0; i < count; ++i) copies->emplace_back(items[i]);
  *enumerator = new VariantEnumerator(std::move(copies), 0);
  return S_OK;
}

/*
 * Provides the scriptable collections that the edit control exchanges with its host: face words,
 * highlight rules and key bindings, each as an item class and a list class. Items are plain
 * property holders reached through typed methods or through InvokeMember by dispatch id, and
 * ItemBase shares the string and short-valued property handling. ListObject keeps items in a map
 * ordered by a key that its traits take from each item at Add time, and it refuses empty and
 * duplicate keys. Items are handed out by one-based position, by string where the traits allow, or
 * through an enumerator over a snapshot.
 */
#include "control/component/WrilaCollections.h"

#include <map>
#include <string>
#include <vector>

#include "control/component/WrilaModule.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/EnumVariant.h"

namespace {

// Any nonzero short counts as true.
VARIANT_BOOL AsBool(short value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// Reads the put value of an item property, or the single argument of a list method.
HRESULT PutArg(DISPPARAMS* params, VARTYPE vt, CComVariant* value, UINT* argErr) {
  return DispGetPutValue(params, vt, value, argErr);
}

template <class Interface>
class ItemBase : public DispatchObject<Interface> {
 public:
  // Answers IUnknown, IDispatch and the item's own interface through the one Interface pointer;
  // any other id leaves *object null.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, m_iid)) {
      *object = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }

 protected:
  // The given id is the one QueryInterface accepts besides IUnknown and IDispatch.
  explicit ItemBase(REFIID iid) : m_iid(iid) {}
  // A property of the item by dispatch id: a get fills result, a put reads the value.
  HRESULT StringMember(std::u16string& field, WORD flags, DISPPARAMS* params, VARIANT* result, UINT* argErr) {
    // A put replaces the stored text. Any call without the put flag is treated as a get.
    if (flags & DISPATCH_PROPERTYPUT) {
      CComVariant value;
      if (const HRESULT hr = PutArg(params, VT_BSTR, &value, argErr); FAILED(hr)) return hr;
      field = std::u16string(BstrView(value.bstrVal));
      return S_OK;
    }
    // The get returns a new BSTR that the caller owns.
    result->vt = VT_BSTR;
    result->bstrVal = BstrFromUTF16(field);
    return S_OK;
  }
  // Serves both flags and numbers. asBool chooses whether a get returns VT_BOOL or VT_I2. A put
  // always reads the value as VT_I2.
  HRESULT FlagMember(short& field, bool asBool, WORD flags, DISPPARAMS* params, VARIANT* result, UINT* argErr) {
    if (flags & DISPATCH_PROPERTYPUT) {
      CComVariant value;
      if (const HRESULT hr = PutArg(params, VT_I2, &value, argErr); FAILED(hr)) return hr;
      // The value is stored as given, so VARIANT_TRUE is kept as -1.
      field = value.iVal;
      return S_OK;
    }
    result->vt = asBool ? VT_BOOL : VT_I2;
    if (asBool) result->boolVal = AsBool(field);
    else result->iVal = field;
    return S_OK;
  }

 private:
  ComModuleObject m_live{WrilaModule()};
  IID m_iid;
};

constexpr DispatchName kFaceItemNames[] = {{"String", DISPID_ITEM_STRING}, {"Enable", DISPID_FACEITEM_ENABLE}};

class FaceItem : public ItemBase<IFaceItem> {
 public:
  FaceItem() : ItemBase(IID_IFaceItem) {}
  // Clears *value first, so a failure inside the guard leaves it null.
  HRESULT get_String(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return CallGuarded([&] { return *value = BstrFromUTF16(m_string), S_OK; });
  }
  HRESULT put_String(BSTR value) override {
    return CallGuarded([&] { return m_string = std::u16string(BstrView(value)), S_OK; });
  }
  HRESULT get_Enable(VARIANT_BOOL* value) override { return value ? (*value = AsBool(m_enable), S_OK) : E_POINTER; }
  // Stores the VARIANT_BOOL unchanged, so true is kept as -1 and AsBool reads any nonzero as true.
  HRESULT put_Enable(VARIANT_BOOL value) override { return m_enable = value, S_OK; }

 protected:
  std::span<const DispatchName> Names() const override { return kFaceItemNames; }
  HRESULT InvokeMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT* argErr) override {
    if (id == DISPID_ITEM_STRING) return StringMember(m_string, flags, params, result, argErr);
    if (id == DISPID_FACEITEM_ENABLE) return FlagMember(m_enable, true, flags, params, result, argErr);
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  std::u16string m_string;
  // Kept as a short so FlagMember can serve it.
  short m_enable = 0;
};

// Names returns this table so that dispatch names resolve to the ids that InvokeMember switches
// on.
constexpr DispatchName kHiliteItemNames[] = {{"String", DISPID_ITEM_STRING},       {"Case", DISPID_HILITEITEM_CASE},
                                             {"InsideTag", DISPID_HILITEITEM_INSIDETAG},
                                             {"RightAll", DISPID_HILITEITEM_RIGHTALL}, {"Word", DISPID_HILITEITEM_WORD},
                                             {"Color", DISPID_HILITEITEM_COLOR}};

class HiliteItem : public ItemBase<IHiliteItem> {
 public:
  HiliteItem() : ItemBase(IID_IHiliteItem) {}
  HRESULT get_String(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return CallGuarded([&] { return *value = BstrFromUTF16(m_string), S_OK; });
  }
  HRESULT put_String(BSTR value) override {
    return CallGuarded([&] { return m_string = std::u16string(BstrView(value)), S_OK; });
  }
  HRESULT get_Case(VARIANT_BOOL* value) override { return GetFlag(m_case, value); }
  HRESULT put_Case(VARIANT_BOOL value) override { return m_case = value, S_OK; }
  HRESULT get_InsideTag(VARIANT_BOOL* value) override { return GetFlag(m_insideTag, value); }
  HRESULT put_InsideTag(VARIANT_BOOL value) override { return m_insideTag = value, S_OK; }
  HRESULT get_RightAll(VARIANT_BOOL* value) override { return GetFlag(m_rightAll, value); }
  HRESULT put_RightAll(VARIANT_BOOL value) override { return m_rightAll = value, S_OK; }
  HRESULT get_Word(VARIANT_BOOL* value) override { return GetFlag(m_word, value); }
  HRESULT put_Word(VARIANT_BOOL value) override { return m_word = value, S_OK; }
  HRESULT get_Color(short* value) override { return value ? (*value = m_color, S_OK) : E_POINTER; }
  // No range check here; PutList pins the colour when the list is put into the control.
  HRESULT put_Color(short value) override { return m_color = value, S_OK; }

 protected:
  std::span<const DispatchName> Names() const override { return kHiliteItemNames; }
  HRESULT InvokeMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT* argErr) override {
    switch (id) {
      case DISPID_ITEM_STRING:
        return StringMember(m_string, flags, params, result, argErr);
      case DISPID_HILITEITEM_CASE:
        return FlagMember(m_case, true, flags, params, result, argErr);
      case DISPID_HILITEITEM_INSIDETAG:
        return FlagMember(m_insideTag, true, flags, params, result, argErr);
      case DISPID_HILITEITEM_RIGHTALL:
        return FlagMember(m_rightAll, true, flags, params, result, argErr);
      case DISPID_HILITEITEM_WORD:
        return FlagMember(m_word, true, flags, params, result, argErr);
      case DISPID_HILITEITEM_COLOR:
        // Colour uses FlagMember with asBool false, so it is read and written as a short number.
        return FlagMember(m_color, false, flags, params, result, argErr);
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  static HRESULT GetFlag(short field, VARIANT_BOOL* value) { return value ? (*value = AsBool(field), S_OK) : E_POINTER; }
  std::u16string m_string;
  short m_color = 0, m_word = 0, m_rightAll = 0, m_insideTag = 0, m_case = 0;
};

constexpr DispatchName kAccelItemNames[] = {
    {"Flags", DISPID_ACCELITEM_FLAGS}, {"Key", DISPID_ACCELITEM_KEY}, {"Command", DISPID_ACCELITEM_COMMAND}};

class AccelItem : public ItemBase<IAccelItem> {
 public:
  AccelItem() : ItemBase(IID_IAccelItem) {}
  HRESULT get_Flags(short* value) override { return value ? (*value = m_flags, S_OK) : E_POINTER; }
  HRESULT put_Flags(short value) override { return m_flags = value, S_OK; }
  HRESULT get_Key(short* value) override { return value ? (*value = m_key, S_OK) : E_POINTER; }
  HRESULT put_Key(short value) override { return m_key = value, S_OK; }
  HRESULT get_Command(short* value) override { return value ? (*value = m_command, S_OK) : E_POINTER; }
  HRESULT put_Command(short value) override { return m_command = value, S_OK; }

 protected:
  std::span<const DispatchName> Names() const override { return kAccelItemNames; }
  HRESULT InvokeMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT* argErr) override {
    if (id == DISPID_ACCELITEM_FLAGS) return FlagMember(m_flags, false, flags, params, result, argErr);
    if (id == DISPID_ACCELITEM_KEY) return FlagMember(m_key, false, flags, params, result, argErr);
    if (id == DISPID_ACCELITEM_COMMAND) return FlagMember(m_command, false, flags, params, result, argErr);
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  // All three are shorts. PutList widens key and command to WORD and keeps the low byte of the
  // flags.
  short m_flags = 0, m_key = 0, m_command = 0;
};

constexpr DispatchName kListNames[] = {
    {"Item", DISPID_LIST_ITEM}, {"Add", DISPID_LIST_ADD}, {"Count", DISPID_LIST_COUNT}, {"_NewEnum", DISPID_NEWENUM}};

// A list ordered by its key; Traits says how an item's key is made and whether it may be stored.
template <class ListInterface, class ItemInterface, class Traits>
class ListObject : public DispatchObject<ListInterface> {
 public:
  using Key = typename Traits::Key;
  // The list holds one reference for each stored item; it is taken in Add and dropped here.
  ~ListObject() override {
    for (auto& entry : m_items) entry.second->Release();
  }
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Traits::ListIid names the one list interface, besides IUnknown and IDispatch, that this list
    // answers.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, Traits::ListIid())) {
      *object = static_cast<ListInterface*>(this);
      this->AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT Item(VARIANT index, VARIANT* item) override {
    return CallGuarded([&]() -> HRESULT {
      if (!item) return E_POINTER;
      VariantInit(item);
      ItemInterface* found = nullptr;
      if (index.vt == VT_I4 || index.vt == VT_I2) {
        // Positions are one-based in key order, so 1 is the smallest key. Zero or a position past
        // the count gives E_INVALIDARG.
        const long position = index.vt == VT_I4 ? index.lVal : index.iVal;
        if (position < 1 || position > static_cast<long>(m_items.size())) return E_INVALIDARG;
        auto it = m_items.begin();
        // Walks the map step by step, so a lookup by position takes time linear in the position.
        std::advance(it, position - 1);
        found = it->second;
      } else if (index.vt == VT_BSTR && Traits::kStringKeys) {
        auto it = m_items.find(Traits::KeyOfString(index.bstrVal));
        if (it == m_items.end()) return E_INVALIDARG;
        found = it->second;
      } else {
        return E_INVALIDARG;
      }
      item->vt = VT_DISPATCH;
      // The variant receives a new IDispatch reference to the stored item.
      return found->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&item->pdispVal));
    });
  }
  HRESULT Add(ItemInterface* item) override {
    return CallGuarded([&]() -> HRESULT {
      if (!item) return E_POINTER;
      Key key{};
      // The traits refuse an item that has no usable key, and that refusal is passed back to the
      // caller.
      if (const HRESULT hr = Traits::KeyOf(item, &key); FAILED(hr)) return hr;
      // An item whose key is already present is refused with E_FAIL, and the first item stays.
      if (m_items.count(key)) return E_FAIL;
      m_items.emplace(key, item);
      // The reference is taken only after the insert has succeeded.
      item->AddRef();
      return S_OK;
    });
  }
  HRESULT get_Count(LONG* count) override { return count ? (*count = static_cast<LONG>(m_items.size()), S_OK) : E_POINTER; }
  HRESULT get__NewEnum(IUnknown** enumerator) override {
    return CallGuarded([&]() -> HRESULT {
      if (!enumerator) return E_POINTER;
      *enumerator = nullptr;
      // A snapshot: the enumerator gets the items as they are now, so later Adds do not appear in
      // it.
      std::vector<CComVariant> items(m_items.size());
      std::size_t i = 0;
      for (auto& entry : m_items) {
        items[i].vt = VT_DISPATCH;
        if (FAILED(entry.second->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&items[i].pdispVal)))) {
          // An item that fails the IDispatch query is enumerated as VT_EMPTY, which ReadItems
          // treats as a failed list.
          items[i].vt = VT_EMPTY;
        }
        ++i;
      }
      IEnumVARIANT* made = nullptr;
      const HRESULT hr = CreateEnumVARIANT(items.data(), static_cast<ULONG>(items.size()), &made);
      if (FAILED(hr)) return hr;
      *enumerator = made;
      return S_OK;
    });
  }

 protected:
  std::span<const DispatchName> Names() const override { return kListNames; }
  HRESULT InvokeMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT* argErr) override {
    switch (id) {
      case DISPID_LIST_ITEM: {
        CComVariant index;
        if (params->cArgs < 1) return DISP_E_BADPARAMCOUNT;
        // Takes the last entry of rgvarg, which is the first argument because dispatch arguments
        // are stored in reverse order. VariantCopyInd follows a by-reference variant.
        VariantCopyInd(&index, &params->rgvarg[params->cArgs - 1]);
        return Item(index, result);
      }
      case DISPID_LIST_ADD: {
        CComVariant value;
        // The added object must answer the list's item interface; any other dispatch object is
        // rejected with E_INVALIDARG.
        if (const HRESULT hr = DispGetParam(params, 0, VT_DISPATCH, &value, argErr); FAILED(hr)) return hr;
        ItemInterface* item = nullptr;
        if (!value.pdispVal ||
            FAILED(value.pdispVal->QueryInterface(Traits::ItemIid(), reinterpret_cast<void**>(&item))))
          return E_INVALIDARG;
        const HRESULT hr = Add(item);
        // Add took its own reference, so this releases only the one from the query.
        item->Release();
        return hr;
      }
      case DISPID_LIST_COUNT:
        result->vt = VT_I4;
        return get_Count(&result->lVal);
      case DISPID_NEWENUM:
        result->vt = VT_UNKNOWN;
        return get__NewEnum(&result->punkVal);
      default:
        (void)flags;
        return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  ComModuleObject m_live{WrilaModule()};
  std::map<Key, ItemInterface*> m_items;
};

// Words and rules are kept by their string, ordered by UTF-16 code units.
template <class ItemInterface>
struct StringKeyTraits {
  using Key = std::u16string;
  static constexpr bool kStringKeys = true;
  static Key KeyOfString(BSTR text) { return std::u16string(BstrView(text)); }
  static HRESULT KeyOf(ItemInterface* item, Key* key) {
    BSTR text = nullptr;
    const HRESULT hr = item->get_String(&text);
    BstrPtr owned(text);
    // Empty text is refused as a key, so every stored word or rule has text.
    if (FAILED(hr) || SysStringLen(text) == 0) return E_INVALIDARG;
    *key = std::u16string(BstrView(text));
    return S_OK;
  }
};
struct FaceTraits : StringKeyTraits<IFaceItem> {
  static REFIID ListIid() { return IID_IFaceList; }
  static REFIID ItemIid() { return IID_IFaceItem; }
};
struct HiliteTraits : StringKeyTraits<IHiliteItem> {
  static REFIID ListIid() { return IID_IHiliteList; }
  static REFIID ItemIid() { return IID_IHiliteItem; }
};
// Key bindings are kept by key and flags: Key x 65536 + Flags, compared as a signed number.
struct AccelTraits {
  using Key = std::int32_t;
  static constexpr bool kStringKeys = false;
  // Never called, because kStringKeys is false and Item rejects string indexes first.
  static Key KeyOfString(BSTR) { return 0; }
  static REFIID ListIid() { return IID_IAccelList; }
  static REFIID ItemIid() { return IID_IAccelItem; }
  static HRESULT KeyOf(IAccelItem* item, Key* key) {
    short flags = 0, code = 0;
    if (FAILED(item->get_Flags(&flags))) flags = 0;
    if (FAILED(item->get_Key(&code))) code = 0;
    // Both flags and key must be nonzero; a failing getter counts as zero.
    if (flags == 0 || code == 0) return E_INVALIDARG;
    *key = static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(code)) << 16) |
                                     static_cast<std::uint16_t>(flags));
    return S_OK;
  }
};

using FaceList = ListObject<IFaceList, IFaceItem, FaceTraits>;
using HiliteList = ListObject<IHiliteList, IHiliteItem, HiliteTraits>;
using AccelList = ListObject<IAccelList, IAccelItem, AccelTraits>;

template <class Object>
HRESULT CreateAndAnswer(REFIID iid, void** object) {
  // Destroying the object after a failed query depends on the reference count this object starts
  // with; on success, the caller holds the only other reference.
  auto* made = new Object;
  const HRESULT hr = made->QueryInterface(iid, object);
  made->Release();
  return hr;
}

}  // namespace

// Each New function returns the object with the reference from construction, which the caller
// owns.
IFaceItem* NewFaceItem() { return new FaceItem; }
IFaceList* NewFaceList() { return new FaceList; }
IHiliteItem* NewHiliteItem() { return new HiliteItem; }
IHiliteList* NewHiliteList() { return new HiliteList; }
IAccelItem* NewAccelItem() { return new AccelItem; }
IAccelList* NewAccelList() { return new AccelList; }

HRESULT CreateFaceItem(REFIID iid, void** object) { return CreateAndAnswer<FaceItem>(iid, object); }
HRESULT CreateFaceList(REFIID iid, void** object) { return CreateAndAnswer<FaceList>(iid, object); }
HRESULT CreateHiliteItem(REFIID iid, void** object) { return CreateAndAnswer<HiliteItem>(iid, object); }
HRESULT CreateHiliteList(REFIID iid, void** object) { return CreateAndAnswer<HiliteList>(iid, object); }
HRESULT CreateAccelItem(REFIID iid, void** object) { return CreateAndAnswer<AccelItem>(iid, object); }
HRESULT CreateAccelList(REFIID iid, void** object) { return CreateAndAnswer<AccelList>(iid, object); }

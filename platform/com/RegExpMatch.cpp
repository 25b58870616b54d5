/*
 * Builds the objects that RegExp.Execute returns from the engine's list of matches.
 * MatchCollection copies every match's and group's text out of the subject once, into a
 * FoundMatches, so the subject need not outlive it. Match objects are made only when Item or
 * _NewEnum asks for them. Each one holds a reference to its collection and reads its entry from
 * the collection's FoundMatches. SubMatches is built on each request from copies of a match's
 * group texts, and it shares its Item, Count and _NewEnum handling with the collection through
 * InvokeCollection.
 */
#include "platform/com/RegExpMatch.h"

#include <optional>
#include <new>
#include <string>
#include <utility>

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/EnumVariant.h"

using namespace VBScript_RegExp_55;

namespace {

// Both MatchCollection and SubMatches use these names, with Item as the default member
// (DISPID_VALUE).
constexpr DispatchName kCollectionNames[] = {
    {"Item", DISPID_VALUE}, {"Count", DISPID_COLLECTION_COUNT}, {"_NewEnum", DISPID_NEWENUM}};
constexpr DispatchName kMatchNames[] = {{"Value", DISPID_VALUE},
                                        {"FirstIndex", DISPID_MATCH_FIRSTINDEX},
                                        {"Length", DISPID_MATCH_LENGTH},
                                        {"SubMatches", DISPID_MATCH_SUBMATCHES},
                                        {"SubMatchFirstIndex", DISPID_MATCH_SUBMATCHFIRSTINDEX},
                                        {"SubMatchLength", DISPID_MATCH_SUBMATCHLENGTH}};

// Item (by index from 0), Count and _NewEnum over a list of values, as the sub-matches offer them.
HRESULT InvokeCollection(const std::vector<CComVariant>& items, DISPID id, WORD flags, DISPPARAMS* params,
                         VARIANT* result, UINT* argErr) {
  // A member is reached only by a call or a property get, so a put of Item or Count is refused as
  // not found.
  if ((flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0) return DISP_E_MEMBERNOTFOUND;
  switch (id) {
    case DISPID_VALUE: {
      CComVariant index;
      // DispGetParam converts the first argument to a 4-byte integer, so a script may pass any
      // value that converts. A missing or unconvertible argument fails here.
      const HRESULT hr = DispGetParam(params, 0, VT_I4, &index, argErr);
      if (FAILED(hr)) return hr;
      // Indices run from 0 to Count - 1. A negative index is refused before the cast, because the
      // cast would turn it into a huge size.
      if (index.lVal < 0 || static_cast<std::size_t>(index.lVal) >= items.size()) return E_INVALIDARG;
      return VariantCopy(result, &items[static_cast<std::size_t>(index.lVal)]);
    }
    case DISPID_COLLECTION_COUNT:
      result->vt = VT_I4;
      result->lVal = static_cast<LONG>(items.size());
      return S_OK;
    case DISPID_NEWENUM: {
      IEnumVARIANT* enumerator = nullptr;
      // An empty list passes no array, only a count of zero.
      const HRESULT hr = CreateEnumVARIANT(items.empty() ? nullptr : items.data(),
                                           static_cast<ULONG>(items.size()), &enumerator);
      if (FAILED(hr)) return hr;
      result->vt = VT_UNKNOWN;
      result->punkVal = enumerator;
      return S_OK;
    }
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

class SubMatches : public DispatchObject<IDispatch> {
 public:
  // Owns copies of its values and holds no reference to the match or the collection.
  explicit SubMatches(std::vector<CComVariant> items) : m_items(std::move(items)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Besides IUnknown and IDispatch, the only other identifier handed to Answer is
    // IID_ISubMatches.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) return Answer(iid, iid, this, object);
    return Answer(iid, IID_ISubMatches, this, object);
  }

 protected:
  std::span<const DispatchName> Names() const override { return kCollectionNames; }
  HRESULT InvokeMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                       UINT* argErr) override {
    return InvokeCollection(m_items, id, flags, params, result, argErr);
  }

 private:
  std::vector<CComVariant> m_items;
};

// A null string from the conversion is taken as memory run out and thrown as std::bad_alloc.
CComVariant TextValue(std::u16string_view text) {
  CComVariant value;
  value.vt = VT_BSTR;
  value.bstrVal = BstrFromUTF16(text);
  if (!value.bstrVal) throw std::bad_alloc();
  return value;
}

// What a search found: each match's span and its groups', and their texts, in a few blocks for
// all of them. A long text may hold hundreds of thousands of matches: the match objects are made
// as they are asked for, each a view of its entry here.
class FoundMatches {
 public:
  // Example: with subject "abcab", pattern "(a)(x)?b" and Global on, the matches are "ab" at 0 and
  // at 3. Each has group 1 "a", and group 2 takes no part. m_texts becomes "abaaba" and m_textAt
  // becomes {0, 3}.
  FoundMatches(std::u16string_view subject, std::vector<RegExpFound> found) : m_found(std::move(found)) {
    m_textAt.reserve(m_found.size());
    for (const RegExpFound& hit : m_found) {
      m_textAt.push_back(m_texts.size());
      m_texts.append(subject.substr(static_cast<std::size_t>(hit.match.index), static_cast<std::size_t>(hit.match.length)));
      for (const std::optional<RegExpSpan>& group : hit.groups) {
        if (group)
          m_texts.append(subject.substr(static_cast<std::size_t>(group->index), static_cast<std::size_t>(group->length)));
      }
    }
  }

  std::size_t Count() const { return m_found.size(); }
  const RegExpFound& At(std::size_t index) const { return m_found[index]; }
  std::u16string_view Value(std::size_t index) const {
    // A match's own text opens its block in m_texts, so it starts at m_textAt[index] and runs for
    // the match's length.
    return std::u16string_view(m_texts).substr(m_textAt[index], static_cast<std::size_t>(m_found[index].match.length));
  }
  // A group that took no part is Empty, one that matched nothing an empty string.
  std::vector<CComVariant> Groups(std::size_t index) const {
    std::vector<CComVariant> groups;
    // The group texts follow the match's text in group order, and groups that took no part are
    // skipped. For the second match in the example, at starts at 3 + 2 = 5, where its "a" lies.
    std::size_t at = m_textAt[index] + static_cast<std::size_t>(m_found[index].match.length);
    for (const std::optional<RegExpSpan>& group : m_found[index].groups) {
      // A group that took no part has no text in m_texts, so at stays where it is and the value is
      // left Empty.
      if (!group) {
        groups.emplace_back();
        continue;
      }
      groups.push_back(TextValue(std::u16string_view(m_texts).substr(at, static_cast<std::size_t>(group->length))));
      at += static_cast<std::size_t>(group->length);
    }
    return groups;
  }

 private:
  std::vector<RegExpFound> m_found;
  std::u16string m_texts;             // each match's text, then its groups' that took part
  std::vector<std::size_t> m_textAt;  // where each match's texts begin
};

class Match : public DispatchObject<IDispatch> {
 public:
  // Holds the collection (a reference) while it lives.
  Match(IMatchCollection* owner, const FoundMatches& found, std::size_t index)
      : m_owner(owner), m_found(found), m_index(index) {
    // The reference keeps the collection, and with it the FoundMatches that m_found refers to,
    // alive for as long as this match lives.
    m_owner->AddRef();
  }
  ~Match() override { m_owner->Release(); }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) return Answer(iid, iid, this, object);
    return Answer(iid, IID_IMatch, this, object);
  }

 protected:
  std::span<const DispatchName> Names() const override { return kMatchNames; }
  HRESULT InvokeMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT* argErr) override {
    if ((flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0) return DISP_E_MEMBERNOTFOUND;
    // Every property reads the same entry, which was fixed when the match was made.
    const RegExpFound& hit = m_found.At(m_index);
    switch (id) {
      case DISPID_VALUE:
        result->vt = VT_BSTR;
        result->bstrVal = BstrFromUTF16(m_found.Value(m_index));
        return S_OK;
      case DISPID_MATCH_FIRSTINDEX:
        result->vt = VT_I4;
        result->lVal = hit.match.index;
        return S_OK;
      case DISPID_MATCH_LENGTH:
        result->vt = VT_I4;
        result->lVal = hit.match.length;
        return S_OK;
      case DISPID_MATCH_SUBMATCHES:
        result->vt = VT_DISPATCH;
        // Each request builds a new SubMatches from fresh copies of the group texts.
        result->pdispVal = new SubMatches(m_found.Groups(m_index));
        return S_OK;
      case DISPID_MATCH_SUBMATCHFIRSTINDEX:
      case DISPID_MATCH_SUBMATCHLENGTH: {
        CComVariant index;
        const HRESULT hr = DispGetParam(params, 0, VT_I4, &index, argErr);
        if (FAILED(hr)) return hr;
        // Sub-match indices count from 0, so index 0 is group 1.
        if (index.lVal < 0 || static_cast<std::size_t>(index.lVal) >= hit.groups.size()) return E_INVALIDARG;
        const std::optional<RegExpSpan>& span = hit.groups[static_cast<std::size_t>(index.lVal)];
        result->vt = VT_I4;
        // Both properties give -1 for a group that took no part. A group that matched nothing
        // gives its index and a length of 0.
        result->lVal = !span ? -1 : id == DISPID_MATCH_SUBMATCHFIRSTINDEX ? span->index : span->length;
        return S_OK;
      }
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  IMatchCollection* m_owner;
  const FoundMatches& m_found;  // the owner's
  std::size_t m_index;
};

class MatchCollection : public DispatchObject<IMatchCollection> {
 public:
  MatchCollection(std::u16string_view subject, std::vector<RegExpFound> found) : m_found(subject, std::move(found)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) return Answer(iid, iid, this, object);
    return Answer(iid, IID_IMatchCollection, this, object);
  }

  HRESULT get_Item(LONG index, IDispatch** match) override {
    if (!match) return E_POINTER;
    *match = nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= m_found.Count()) return E_INVALIDARG;
    // No C++ exception may leave the object.
    *match = new (std::nothrow) Match(this, m_found, static_cast<std::size_t>(index));
    return *match ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(m_found.Count());
    return S_OK;
  }
  HRESULT get__NewEnum(IUnknown** enumerator) override {
    if (!enumerator) return E_POINTER;
    *enumerator = nullptr;
    try {
      // Item makes one match at a time, but here every match object is made at once, each with its
      // own reference to the collection.
      std::vector<CComVariant> items(m_found.Count());
      for (std::size_t i = 0; i < items.size(); ++i) {
        // The new is done before vt is set. If it throws, this entry stays Empty, and the entries
        // already filled release their matches when items is destroyed.
        items[i].pdispVal = new Match(this, m_found, i);
        items[i].vt = VT_DISPATCH;
      }
      IEnumVARIANT* made = nullptr;
      const HRESULT hr = CreateEnumVARIANT(items.empty() ? nullptr : items.data(), static_cast<ULONG>(items.size()), &made);
      *enumerator = made;
      return hr;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

 protected:
  std::span<const DispatchName> Names() const override { return kCollectionNames; }
  HRESULT InvokeMember(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                       UINT* argErr) override {
    if ((flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0) return DISP_E_MEMBERNOTFOUND;
    HRESULT hr = S_OK;
    switch (id) {
      case DISPID_VALUE: {
        CComVariant index;
        hr = DispGetParam(params, 0, VT_I4, &index, argErr);
        // get_Item writes straight into the result. vt is set only on success, so a failure never
        // marks the result as holding an object.
        if (SUCCEEDED(hr)) hr = get_Item(index.lVal, &result->pdispVal);
        if (SUCCEEDED(hr)) result->vt = VT_DISPATCH;
        return hr;
      }
      case DISPID_COLLECTION_COUNT:
        result->vt = VT_I4;
        // vt is set first because get_Count always succeeds once it is given a place to write.
        return get_Count(&result->lVal);
      case DISPID_NEWENUM:
        hr = get__NewEnum(&result->punkVal);
        if (SUCCEEDED(hr)) result->vt = VT_UNKNOWN;
        return hr;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  FoundMatches m_found;
};

}  // namespace

IMatchCollection* CreateMatchCollection(std::u16string_view subject, std::vector<RegExpFound> found) {
  return new MatchCollection(subject, std::move(found));
}

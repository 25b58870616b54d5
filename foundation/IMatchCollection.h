#pragma once
// The matches of IRegExp::Execute, read through the collection's own interface. The collection owns
// the text that was searched, kept when the search ran, through which each of its matches turns its
// characters into the text's bytes.
#include <memory>
#include <string_view>

#include "foundation/IMatch.h"
#include "foundation/SearchedText.h"
#include "platform/com/ComTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/RegExpObject.h"

class IMatchCollection {
 public:
  // No matches: the calls of an empty collection raise.
  IMatchCollection() = default;
  IMatchCollection(IMatchCollection&& other) noexcept;
  IMatchCollection& operator=(IMatchCollection&& other) noexcept;
  ~IMatchCollection();

  // The match at the index from 0. A failure status raises COleDispatchException carrying it.
  IMatch GetItem(LONG index);
  LONG GetCount();

 private:
  friend class IRegExp;
  // Takes over the reference to the collection that Execute returned for text.
  IMatchCollection(LPDISPATCH dispatch, std::string_view text);

  VBScript_RegExp_55::IMatchCollection* m_collection = nullptr;
  std::shared_ptr<SearchedText> m_text;  // kept when there is a match
};

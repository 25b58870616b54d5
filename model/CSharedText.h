#pragma once
// A long item text held once by the item and all its copies (see CDirData::SetText). Its readers
// take the text as a CString, so the value keeps one; the count beside it costs nothing next to a
// text of thousands of bytes. Changing it means taking it out and putting a new one in, never
// changing the shared bytes, so an undo snapshot keeps what it saw.
#include <atomic>
#include <utility>

#include "model/SharedBlock.h"
#include "platform/base/CString.h"

class CSharedText {
 public:
  CSharedText() = default;
  explicit CSharedText(CString&& text) : m_rep(text.IsEmpty() ? nullptr : new Rep(std::move(text))) {}

  const CString& Get() const { return m_rep.Get() ? m_rep.Get()->text : Nothing(); }
  bool IsEmpty() const { return m_rep.Get() == nullptr; }
  void Empty() { *this = CSharedText(); }

  // The text moved out when this handle is its only holder, copied when others hold it too; the
  // handle is empty afterwards.
  CString Take() {
    CString value;
    if (m_rep.IsSoleHolder()) {
      value = std::move(m_rep.Get()->text);
    } else {
      value = Get();
    }
    Empty();
    return value;
  }

  // Whether two values hold the very same bytes, not merely equal ones.
  bool SharesWith(const CSharedText& other) const { return m_rep.Get() == other.m_rep.Get(); }

 private:
  struct Rep {
    explicit Rep(CString&& value) : text(std::move(value)) {}
    static void Free(Rep* rep) { delete rep; }
    std::atomic<int> refs{1};
    CString text;  // changed by no one while shared: a sole holder may only move it out
  };

  static const CString& Nothing() {
    static const CString empty;
    return empty;
  }

  SharedBlock<Rep> m_rep;
};

#pragma once
// A member that belongs to the object holding it alone: a copy of that object starts with a fresh
// one, and an assignment to it keeps its own. For caches, for a lock, for a count of the holder's
// own holders and for what one object's work carries from call to call, so that the object's other
// members can be copied by the compiler.
// A move of the holder is the same object in a new place: the member moves along (an outline's lock
// follows the outline). A member that cannot move (an atomic count) starts afresh there, as in a copy.
#include <type_traits>
#include <utility>

template <class T>
class NotCopied : public T {
 public:
  NotCopied() = default;
  NotCopied(const NotCopied&) : T() {}
  NotCopied(NotCopied&& other) noexcept(
      std::is_nothrow_move_constructible_v<T>) requires std::is_move_constructible_v<T>
      : T(std::move(static_cast<T&>(other))) {}
  NotCopied& operator=(const NotCopied&) { return *this; }
  NotCopied& operator=(NotCopied&& other) noexcept(
      std::is_nothrow_move_assignable_v<T>) requires std::is_move_assignable_v<T> {
    T::operator=(std::move(static_cast<T&>(other)));
    return *this;
  }
};

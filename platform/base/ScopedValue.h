#pragma once
// Gives a variable a value for as long as the scope lives, and its old value back however the scope
// ends: a flag that says "inside this call" never stays set when the call throws.
#include <utility>

template <class T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : m_variable(variable), m_old(std::exchange(variable, std::move(value))) {}
  ~ScopedValue() { m_variable = std::move(m_old); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& m_variable;
  T m_old;
};

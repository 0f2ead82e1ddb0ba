#pragma once
// A checkable weak handle to a GameObject or a Component: Get() gives the target while it lives and
// null from the moment it is destroyed. Anything kept across frames is kept as a Ref.
#include <type_traits>

#include "platform/core/ObjectLife.h"

namespace af {

template <class T>
class Ref {
 public:
  Ref() = default;
  // Implicit, so that a pointer can be kept as a Ref where it is stored, and a Ref to a derived type
  // passes for a Ref to its base.
  Ref(T* target) : target_(target), life_(target ? WeakLife(target->Life()) : WeakLife()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : target_(other.target_), life_(other.life_) {}

  T* Get() const { return IsAlive(life_) ? target_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  void Reset() {
    target_ = nullptr;
    life_.reset();
  }

  // Two refs are equal when they name the same target; every dead ref equals the empty one.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  template <class U>
  friend class Ref;
  T* target_ = nullptr;
  WeakLife life_;
};

}  // namespace af

#pragma once
// A value that tells its subscribers when it changes. Subscribing delivers the current value at
// once, so a view can bind to a model field with one call and never miss the initial state.
#include <functional>
#include <utility>

#include "platform/core/Disposable.h"
#include "platform/core/ObserverList.h"

namespace af {

template <class T>
class ReactiveProperty {
 public:
  ReactiveProperty() : value_{} {}
  explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;
  // A moved-from property keeps no subscribers; it may be assigned to or destroyed.
  ReactiveProperty(ReactiveProperty&&) noexcept = default;
  ReactiveProperty& operator=(ReactiveProperty&&) noexcept = default;

  const T& Value() const { return value_; }

  // Setting an equal value is silent, so writing a field every frame costs the views nothing.
  void SetValue(const T& value) {
    if (value_ != value) {
      value_ = value;
      Notify();
    }
  }

  void SetValueAndForceNotify(const T& value) {
    value_ = value;
    Notify();
  }

  // The observer is registered before it receives the current value, so a change it makes from
  // inside that first call reaches it too.
  [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onNext, bool skipCurrent = false) {
    Disposable d = observers_.Add(onNext);
    if (!skipCurrent) {
      T current = value_;
      onNext(current);
    }
    return d;
  }

  std::size_t SubscriberCount() const { return observers_.Count(); }

 private:
  // Observers get a copy, so one that changes the value or destroys the property leaves the
  // others a valid argument.
  void Notify() {
    T current = value_;
    observers_.ForEach([&current](const std::function<void(const T&)>& fn) { fn(current); });
  }

  T value_;
  ObserverList<std::function<void(const T&)>> observers_;
};

}  // namespace af

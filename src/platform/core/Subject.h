#pragma once
// An event source without a current value: OnNext reaches every subscriber at that moment.
// Subject<Unit> is the form for events that carry nothing.
#include <concepts>
#include <functional>
#include <utility>

#include "platform/core/Disposable.h"
#include "platform/core/ObserverList.h"

namespace af {

struct Unit {
  friend constexpr bool operator==(Unit, Unit) = default;
};

template <class T>
class Subject {
 public:
  Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  Subject(Subject&&) noexcept = default;
  Subject& operator=(Subject&&) noexcept = default;

  void OnNext(const T& value) {
    if (completed_) return;
    observers_.ForEach([&value](const Observer& o) {
      if (o.next) o.next(value);
    });
  }
  void OnNext() requires std::same_as<T, Unit> { OnNext(Unit{}); }

  // Ends the stream: completion handlers run once, and later values are dropped. The list is moved
  // out first because a completion handler may destroy the subject.
  void OnCompleted() {
    if (completed_) return;
    completed_ = true;
    ObserverList<Observer> ending = std::move(observers_);
    ending.ForEach([](const Observer& o) {
      if (o.completed) o.completed();
    });
  }

  // Subscribing to a completed subject only reports the completion.
  [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onNext,
                                     std::function<void()> onCompleted = {}) {
    if (completed_) {
      if (onCompleted) onCompleted();
      return {};
    }
    return observers_.Add(Observer{std::move(onNext), std::move(onCompleted)});
  }
  [[nodiscard]] Disposable Subscribe(std::function<void()> onNext,
                                     std::function<void()> onCompleted = {}) requires std::same_as<T, Unit> {
    return Subscribe([fn = std::move(onNext)](const Unit&) { fn(); }, std::move(onCompleted));
  }

  bool IsCompleted() const { return completed_; }
  bool HasObservers() const { return !observers_.Empty(); }

 private:
  struct Observer {
    std::function<void(const T&)> next;
    std::function<void()> completed;
  };
  ObserverList<Observer> observers_;
  bool completed_ = false;
};

}  // namespace af

#pragma once
// The subscriber list behind reactive properties, subjects and the message bus. Notification walks a
// snapshot, so observers may subscribe, dispose or destroy the list itself from inside a callback.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Disposable.h"

namespace af {

template <class Observer>
class ObserverList {
 public:
  ObserverList() : state_(std::make_shared<State>()) {}
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;
  ObserverList(ObserverList&&) noexcept = default;
  ObserverList& operator=(ObserverList&&) noexcept = default;
  ~ObserverList() { Clear(); }

  // The returned handle holds only weak references, so either side may outlive the other.
  [[nodiscard]] Disposable Add(Observer observer) {
    if (!state_) state_ = std::make_shared<State>();
    auto entry = std::make_shared<Entry>(Entry{std::move(observer), true});
    state_->entries.push_back(entry);
    return Disposable([weakState = std::weak_ptr<State>(state_), weakEntry = std::weak_ptr<Entry>(entry)] {
      auto e = weakEntry.lock();
      if (!e) return;
      e->active = false;
      if (auto s = weakState.lock()) std::erase(s->entries, e);
    });
  }

  // Calls fn(observer) for every observer registered when the walk began and not disposed since.
  // Only locals are touched after the first call, so the list may be destroyed by an observer.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    if (!state_ || state_->entries.empty()) return;
    std::vector<std::shared_ptr<Entry>> snapshot = state_->entries;
    for (const auto& e : snapshot) {
      if (e->active) fn(e->observer);
    }
  }

  // Ends every subscription; handles still held elsewhere become no-ops.
  void Clear() {
    if (!state_) return;
    for (auto& e : state_->entries) e->active = false;
    state_->entries.clear();
  }

  std::size_t Count() const { return state_ ? state_->entries.size() : 0; }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    Observer observer;
    bool active;
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
  };
  std::shared_ptr<State> state_;
};

}  // namespace af

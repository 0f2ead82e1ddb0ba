#pragma once
// The process-wide message bus. Text messages are matched by exact name, typed messages by their
// C++ type; handlers run inside the Publish call, in the order they subscribed.
#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "platform/core/Disposable.h"
#include "platform/core/ObserverList.h"

namespace af {

class MessageBroker {
 public:
  MessageBroker() = default;
  MessageBroker(const MessageBroker&) = delete;
  MessageBroker& operator=(const MessageBroker&) = delete;

  static MessageBroker& Default();

  // Drops every handler; handles still held elsewhere become no-ops. Tests call it between cases.
  void Reset();

  void Publish(std::string_view message);
  [[nodiscard]] Disposable Receive(std::string_view message, std::function<void()> handler);

  // Anything that reads as text goes to the text overloads, so Publish("Name") never becomes a typed
  // message keyed by a char array.
  template <class T>
  requires(!std::convertible_to<const T&, std::string_view>) void Publish(const T& message) {
    auto it = typed_.find(std::type_index(typeid(T)));
    if (it == typed_.end()) return;
    const void* p = &message;
    it->second.ForEach([p](const std::function<void(const void*)>& fn) { fn(p); });
  }

  template <class T>
  requires(!std::convertible_to<const T&, std::string_view>) [[nodiscard]] Disposable
      Receive(std::function<void(const T&)> handler) {
    return typed_[std::type_index(typeid(T))].Add(
        [fn = std::move(handler)](const void* p) { fn(*static_cast<const T*>(p)); });
  }

  std::size_t HandlerCount(std::string_view message) const;
  template <class T>
  std::size_t HandlerCount() const {
    auto it = typed_.find(std::type_index(typeid(T)));
    return it == typed_.end() ? 0 : it->second.Count();
  }

 private:
  // Node-based maps keep each list at a fixed address while handlers add new names re-entrantly.
  std::map<std::string, ObserverList<std::function<void()>>, std::less<>> text_;
  std::map<std::type_index, ObserverList<std::function<void(const void*)>>> typed_;
};

}  // namespace af

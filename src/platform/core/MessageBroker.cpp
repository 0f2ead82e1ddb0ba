#include "platform/core/MessageBroker.h"

namespace af {

MessageBroker& MessageBroker::Default() {
  static MessageBroker broker;
  return broker;
}

void MessageBroker::Reset() {
  // A publish walk in progress holds its own snapshot, so a handler may call this too; the handlers
  // after it in that walk are skipped because their subscriptions have ended.
  text_.clear();
  typed_.clear();
}

void MessageBroker::Publish(std::string_view message) {
  auto it = text_.find(message);
  if (it == text_.end()) return;
  it->second.ForEach([](const std::function<void()>& fn) { fn(); });
}

Disposable MessageBroker::Receive(std::string_view message, std::function<void()> handler) {
  auto it = text_.find(message);
  if (it == text_.end())
    it = text_.emplace(std::string(message), ObserverList<std::function<void()>>()).first;
  return it->second.Add(std::move(handler));
}

std::size_t MessageBroker::HandlerCount(std::string_view message) const {
  auto it = text_.find(message);
  return it == text_.end() ? 0 : it->second.Count();
}

}  // namespace af

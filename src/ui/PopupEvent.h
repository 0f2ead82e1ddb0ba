#pragma once
// A popup control's action: a list of handlers run in order of appending. Handlers are read when
// the control is tapped, so a caller may replace the default action or append to it.
#include <functional>
#include <vector>

namespace af {

class PopupEvent {
 public:
  using Handler = std::function<void()>;
  void Append(Handler h) { handlers_.push_back(std::move(h)); }
  void Replace(Handler h) {
    handlers_.clear();
    if (h) handlers_.push_back(std::move(h));
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  void Invoke() const {
    auto snapshot = handlers_;
    for (auto& h : snapshot)
      if (h) h();
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace af

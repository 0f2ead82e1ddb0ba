#pragma once
// A move-only handle that ends a subscription, timer or similar registration when it is
// disposed or destroyed. CompositeDisposable gathers several and ends them together.
#include <functional>
#include <utility>
#include <vector>

namespace af {

class Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> onDispose) : onDispose_(std::move(onDispose)) {}
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;
  Disposable(Disposable&& other) noexcept : onDispose_(std::exchange(other.onDispose_, nullptr)) {}
  Disposable& operator=(Disposable&& other) noexcept {
    if (this != &other) {
      Dispose();
      onDispose_ = std::exchange(other.onDispose_, nullptr);
    }
    return *this;
  }
  ~Disposable() { Dispose(); }

  void Dispose() {
    if (auto fn = std::exchange(onDispose_, nullptr)) fn();
  }
  bool IsDisposed() const { return !onDispose_; }
  // Gives up ownership without ending the registration.
  void Release() { onDispose_ = nullptr; }

 private:
  std::function<void()> onDispose_;
};

class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  CompositeDisposable(CompositeDisposable&&) noexcept = default;
  CompositeDisposable& operator=(CompositeDisposable&&) noexcept = default;
  ~CompositeDisposable() { Dispose(); }

  void Add(Disposable d) { items_.push_back(std::move(d)); }
  // Disposes in reverse order of addition, as nested registrations expect.
  void Dispose() {
    while (!items_.empty()) {
      Disposable d = std::move(items_.back());
      items_.pop_back();
      d.Dispose();
    }
  }
  std::size_t Count() const { return items_.size(); }

 private:
  std::vector<Disposable> items_;
};

}  // namespace af

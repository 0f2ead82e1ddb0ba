#pragma once
// Wraps one player record and notes whether anybody touched it since the last save, so the save
// points write only what may have changed. Any access through Value counts as a touch.
#include <utility>

namespace af {

class ICacheAccessObservable {
 public:
  virtual ~ICacheAccessObservable() = default;
  virtual bool AccessedAfterSave() const = 0;
  virtual void SetAccessedAfterSave(bool accessed) = 0;
  virtual void ResetAccess() = 0;
};

template <class T>
class EntityObserver : public ICacheAccessObservable {
 public:
  T& Value() {
    accessedAfterSave_ = true;
    return value_;
  }
  void SetValue(T value) {
    accessedAfterSave_ = true;
    value_ = std::move(value);
  }
  // Reads without counting as a touch (for the save path itself and for diagnostics).
  const T& Peek() const { return value_; }

  bool AccessedAfterSave() const override { return accessedAfterSave_; }
  void SetAccessedAfterSave(bool accessed) override { accessedAfterSave_ = accessed; }
  void ResetAccess() override { accessedAfterSave_ = false; }

 private:
  bool accessedAfterSave_ = false;
  T value_{};
};

}  // namespace af

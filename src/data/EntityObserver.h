#pragma once
// Wraps one player record and notes whether anybody touched it since the last save. Any access through
// Value counts as a touch, a read as much as a write: the test is coarse on purpose, so no change made
// through a reference can be missed. The wrapper may hold no record (a row that was missing or did not
// convert); Value then hands out a record at its zero values.
#include <optional>
#include <utility>

#include "data/ICacheAccessObservable.h"

namespace af {

template <class T>
class EntityObserver : public ICacheAccessObservable {
 public:
  EntityObserver() = default;

  T& Value() {
    accessedAfterSave_ = true;
    return value_;
  }
  void SetValue(T value) {
    accessedAfterSave_ = true;
    value_ = std::move(value);
    hasValue_ = true;
  }
  // Replaces the record by the result of a read: none leaves the wrapper without a record.
  void SetValue(std::optional<T> value) {
    accessedAfterSave_ = true;
    hasValue_ = value.has_value();
    value_ = value ? std::move(*value) : T{};
  }
  // Reads without counting as a touch (for the save path itself and for diagnostics).
  const T& Peek() const { return value_; }
  bool HasValue() const { return hasValue_; }

  bool AccessedAfterSave() const override { return accessedAfterSave_; }
  void SetAccessedAfterSave(bool accessed) override { accessedAfterSave_ = accessed; }
  void ResetAccess() override { accessedAfterSave_ = false; }

 private:
  bool accessedAfterSave_ = false;
  bool hasValue_ = false;
  T value_{};
};

}  // namespace af

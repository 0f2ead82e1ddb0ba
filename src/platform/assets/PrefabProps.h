#pragma once
// The properties of one component in a prefab file, as its factory reads them. Every getter takes
// the value to use when the key is absent or has the wrong type, so a factory never fails on a
// missing property; `Has` tells a factory that must insist.
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/JsonValue.h"
#include "platform/core/Types.h"

namespace af {

class PrefabProps {
 public:
  PrefabProps() = default;
  explicit PrefabProps(const JsonValue* object) : object_(object) {}

  bool Has(std::string_view key) const;
  float Float(std::string_view key, float fallback = 0.f) const;
  int Int(std::string_view key, int fallback = 0) const;
  bool Bool(std::string_view key, bool fallback = false) const;
  std::string String(std::string_view key, std::string_view fallback = {}) const;
  // [x, y] / [x, y, z] arrays.
  Vector2 Vec2(std::string_view key, Vector2 fallback = {}) const;
  Vector3 Vec3(std::string_view key, Vector3 fallback = {}) const;
  // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with components in 0..1.
  Color ColorValue(std::string_view key, Color fallback = {1, 1, 1, 1}) const;
  std::vector<std::string> Strings(std::string_view key) const;
  // A nested object, or an empty view when absent.
  PrefabProps Object(std::string_view key) const;
  // An array of objects; entries that are not objects are skipped.
  std::vector<PrefabProps> Objects(std::string_view key) const;
  // The raw value, for factories that read something unusual; null when absent.
  const JsonValue* Raw(std::string_view key) const;
  // The object these properties read; its address identifies the component entry for caches.
  const JsonValue* Json() const { return object_; }

 private:
  const JsonValue* object_ = nullptr;
};

}  // namespace af

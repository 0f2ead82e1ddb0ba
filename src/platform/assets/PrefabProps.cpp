/*
 * Typed reads over one JSON object that the view points to but does not own. The getters go
 * through Raw, check the value's kind and return the caller's fallback on a mismatch, without
 * logging or converting between kinds. Vectors and array colours share Numbers, which accepts an
 * array as a whole or not at all. Views returned by Object and Objects point into the same
 * document and must not outlive it.
 */
#include "platform/assets/PrefabProps.h"

#include <cmath>

namespace af {

namespace {

// Returns -1 for a character that is not a hex digit, which ColorValue tests for.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads an array of between minCount and maxCount numbers into `out`.
bool Numbers(const JsonValue* v, size_t minCount, size_t maxCount, float* out) {
  if (!v || !v->IsArray() || v->items.size() < minCount || v->items.size() > maxCount) return false;
  // All items are checked before the first write, so a rejected array leaves `out` untouched.
  for (const auto& item : v->items)
    if (item.kind != JsonValue::Kind::Number) return false;
  for (size_t i = 0; i < v->items.size(); ++i) out[i] = static_cast<float>(v->items[i].number);
  return true;
}

}  // namespace

const JsonValue* PrefabProps::Raw(std::string_view key) const {
  return object_ ? object_->Find(key) : nullptr;
}

// True for a present key of any kind, so a getter may still return its fallback afterwards.
bool PrefabProps::Has(std::string_view key) const {
  return Raw(key) != nullptr;
}

float PrefabProps::Float(std::string_view key, float fallback) const {
  const JsonValue* v = Raw(key);
  return v && v->kind == JsonValue::Kind::Number ? static_cast<float>(v->number) : fallback;
}

int PrefabProps::Int(std::string_view key, int fallback) const {
  const JsonValue* v = Raw(key);
  if (!v || v->kind != JsonValue::Kind::Number || !std::isfinite(v->number)) return fallback;
  // The range is checked before the conversion because an out-of-range result would not fit an
  // int; such values give the fallback instead of being clamped.
  if (v->number > 2147483647.0 || v->number < -2147483648.0) return fallback;
  // Rounds to nearest with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int>(std::lround(v->number));
}

bool PrefabProps::Bool(std::string_view key, bool fallback) const {
  const JsonValue* v = Raw(key);
  return v && v->kind == JsonValue::Kind::Bool ? v->boolean : fallback;
}

std::string PrefabProps::String(std::string_view key, std::string_view fallback) const {
  const JsonValue* v = Raw(key);
  return v && v->kind == JsonValue::Kind::String ? v->text : std::string(fallback);
}

Vector2 PrefabProps::Vec2(std::string_view key, Vector2 fallback) const {
  float n[2];
  return Numbers(Raw(key), 2, 2, n) ? Vector2(n[0], n[1]) : fallback;
}

Vector3 PrefabProps::Vec3(std::string_view key, Vector3 fallback) const {
  float n[3];
  return Numbers(Raw(key), 3, 3, n) ? Vector3(n[0], n[1], n[2]) : fallback;
}

Color PrefabProps::ColorValue(std::string_view key, Color fallback) const {
  const JsonValue* v = Raw(key);
  if (!v) return fallback;
  if (v->kind == JsonValue::Kind::String) {
    const std::string& t = v->text;
    if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return fallback;
    float c[4] = {0, 0, 0, 1};
    // Takes one pair of digits per channel: "#FF8000" runs three times and gives 1, 128/255 (about
    // 0.502) and 0, with alpha left at 1. Nine characters run a fourth time for alpha.
    for (size_t i = 0; i * 2 + 1 < t.size(); ++i) {
      int hi = HexDigit(t[1 + i * 2]), lo = HexDigit(t[2 + i * 2]);
      if (hi < 0 || lo < 0) return fallback;
      c[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return {c[0], c[1], c[2], c[3]};
  }
  // Alpha is preset to 1, and a three-number array does not overwrite it.
  float n[4] = {0, 0, 0, 1};
  if (!Numbers(v, 3, 4, n)) return fallback;
  return {n[0], n[1], n[2], n[3]};
}

std::vector<std::string> PrefabProps::Strings(std::string_view key) const {
  std::vector<std::string> out;
  const JsonValue* v = Raw(key);
  if (!v || !v->IsArray()) return out;
  // Other kinds are dropped, so positions can shift: ["a", 3, "b"] gives "a", "b".
  for (const auto& item : v->items)
    if (item.kind == JsonValue::Kind::String) out.push_back(item.text);
  return out;
}

PrefabProps PrefabProps::Object(std::string_view key) const {
  const JsonValue* v = Raw(key);
  // The empty view has a null object, for which Raw finds nothing, so reads through it give their
  // fallbacks.
  return v && v->IsObject() ? PrefabProps(v) : PrefabProps();
}

std::vector<PrefabProps> PrefabProps::Objects(std::string_view key) const {
  std::vector<PrefabProps> out;
  const JsonValue* v = Raw(key);
  if (!v || !v->IsArray()) return out;
  for (const auto& item : v->items)
    if (item.IsObject()) out.emplace_back(&item);
  return out;
}

}  // namespace af

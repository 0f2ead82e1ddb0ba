#include "data/records/FieldTable.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace af::field_table {
namespace {

bool IsIntegral(double d) {
  return std::isfinite(d) && std::trunc(d) == d;
}

}  // namespace

bool ReadInto(const FieldValue& v, int32_t& out) {
  int64_t wide = 0;
  if (!ReadInto(v, wide)) return false;
  if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(wide);
  return true;
}

bool ReadInto(const FieldValue& v, int64_t& out) {
  if (const auto* i = std::get_if<int64_t>(&v)) {
    out = *i;
    return true;
  }
  if (const auto* d = std::get_if<double>(&v)) {
    // 2^63 is exactly representable as a double, and no double lies strictly between it and the largest
    // int64, so the half-open range is the exact set of doubles that convert without overflow.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (!IsIntegral(*d) || *d < -kTwoTo63 || *d >= kTwoTo63) return false;
    out = static_cast<int64_t>(*d);
    return true;
  }
  return false;
}

bool ReadInto(const FieldValue& v, float& out) {
  if (const auto* i = std::get_if<int64_t>(&v)) {
    out = static_cast<float>(*i);
    return true;
  }
  if (const auto* d = std::get_if<double>(&v)) {
    // A finite double beyond the float range has no float to become (the conversion is undefined);
    // infinities and NaN carry over as they are.
    if (std::isfinite(*d) && std::fabs(*d) > FLT_MAX) return false;
    out = static_cast<float>(*d);
    return true;
  }
  return false;
}

bool ReadInto(const FieldValue& v, bool& out) {
  if (const auto* b = std::get_if<bool>(&v)) {
    out = *b;
    return true;
  }
  if (const auto* i = std::get_if<int64_t>(&v)) {
    if (*i != 0 && *i != 1) return false;
    out = *i == 1;
    return true;
  }
  return false;
}

bool ReadInto(const FieldValue& v, OptionalText& out) {
  if (std::holds_alternative<std::monostate>(v)) {
    out.reset();
    return true;
  }
  if (const auto* s = std::get_if<std::string>(&v)) {
    out = *s;
    return true;
  }
  return false;
}

FieldValue ToValue(int32_t v) {
  return FieldValue{int64_t{v}};
}
FieldValue ToValue(int64_t v) {
  return FieldValue{v};
}
FieldValue ToValue(float v) {
  return FieldValue{static_cast<double>(v)};
}
FieldValue ToValue(bool v) {
  return FieldValue{v};
}
FieldValue ToValue(const OptionalText& v) {
  return v ? FieldValue{*v} : FieldValue{std::monostate{}};
}

}  // namespace af::field_table

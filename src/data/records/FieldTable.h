#pragma once
// Builds a record type's field table from a single list of its fields, so that the declared members,
// their order and the column table cannot drift apart. A record writes its fields once, as an X-macro of
// F(type, name, column) entries, and expands that list twice: AF_RECORD_FIELDS declares the members in
// list order, AF_RECORD_FIELD_TABLE defines `static std::span<const FieldInfo> Fields()` in the same order.
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "data/records/FieldInfo.h"
#include "data/records/OptionalText.h"

namespace af::field_table {

// Checked conversions from a storage value into a field of each stored type. Each returns false and leaves
// `out` untouched when the value does not fit (see FieldInfo::Set for the rules).
bool ReadInto(const FieldValue& v, int32_t& out);
bool ReadInto(const FieldValue& v, int64_t& out);
bool ReadInto(const FieldValue& v, float& out);
bool ReadInto(const FieldValue& v, bool& out);
bool ReadInto(const FieldValue& v, OptionalText& out);

FieldValue ToValue(int32_t v);
FieldValue ToValue(int64_t v);
FieldValue ToValue(float v);
FieldValue ToValue(bool v);
FieldValue ToValue(const OptionalText& v);

template <class T>
constexpr FieldKind KindOf() {
  if constexpr (std::is_enum_v<T>) {
    static_assert(std::is_same_v<std::underlying_type_t<T>, int32_t>,
                  "enumeration fields are stored as int32");
    return FieldKind::Int32;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return FieldKind::Int32;
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return FieldKind::Int64;
  } else if constexpr (std::is_same_v<T, float>) {
    return FieldKind::Float32;
  } else if constexpr (std::is_same_v<T, bool>) {
    return FieldKind::Bool;
  } else {
    static_assert(std::is_same_v<T, OptionalText>,
                  "a record field is int32, int64, float, bool, OptionalText or an int32 enum");
    return FieldKind::Text;
  }
}

template <class M>
struct MemberTraits;
template <class C, class T>
struct MemberTraits<T C::*> {
  using Class = C;
  using Type = T;
};

// The record pointer handed to Get and Set must point at the record type itself (not at a base subobject).
template <auto Member>
FieldValue GetField(const void* record) {
  using Traits = MemberTraits<decltype(Member)>;
  const auto& field = static_cast<const typename Traits::Class*>(record)->*Member;
  if constexpr (std::is_enum_v<typename Traits::Type>) {
    return ToValue(static_cast<int32_t>(field));
  } else {
    return ToValue(field);
  }
}

template <auto Member>
bool SetField(void* record, const FieldValue& v) {
  using Traits = MemberTraits<decltype(Member)>;
  auto& field = static_cast<typename Traits::Class*>(record)->*Member;
  if constexpr (std::is_enum_v<typename Traits::Type>) {
    // Any int32 is kept, also one that names no enumerator: master data may carry kinds this build
    // does not know, and the record must store back what it read.
    int32_t raw = 0;
    if (!ReadInto(v, raw)) return false;
    field = static_cast<typename Traits::Type>(raw);
    return true;
  } else {
    return ReadInto(v, field);
  }
}

template <auto Member>
constexpr FieldInfo MakeField(std::string_view name, std::string_view column) {
  using Traits = MemberTraits<decltype(Member)>;
  return FieldInfo{name, column, KindOf<typename Traits::Type>(), &GetField<Member>, &SetField<Member>};
}

}  // namespace af::field_table

// Every field starts at zero, false or absent.
#define AF_RECORD_DECLARE_FIELD(type, name, column) type name{};
#define AF_RECORD_FIELD_INFO(type, name, column) ::af::field_table::MakeField<&Self::name>(#name, column),

#define AF_RECORD_FIELDS(LIST) LIST(AF_RECORD_DECLARE_FIELD)

#define AF_RECORD_FIELD_TABLE(Record, LIST)                                    \
  static std::span<const ::af::FieldInfo> Fields() {                           \
    using Self = Record;                                                       \
    static constexpr ::af::FieldInfo kFields[] = {LIST(AF_RECORD_FIELD_INFO)}; \
    return kFields;                                                            \
  }

#pragma once
// Names and values of the shared enumerations, generated from one X-macro list per enumeration so the
// enumerators, their numbers and their names cannot drift. The names are a wire format: analytics events
// write them exactly as they are declared.
//
// An enumeration list is written as X(Name, value) entries; AF_ENUM_ENUMERATORS(LIST) expands it into the
// enumerators and AF_ENUM_NAMES(Type, LIST) registers the names for ToString, EnumFromInt and EnumFromName.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace af {

template <class E>
struct EnumEntry {
  E Value;
  std::string_view Name;
};

// Specialised by AF_ENUM_NAMES for every named enumeration.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::Entries;
};

template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
  return EnumNames<E>::Entries;
}

// The declared name of a value; empty for a number that names no enumerator.
template <NamedEnum E>
constexpr std::string_view ToString(E value) {
  for (const auto& entry : EnumEntries<E>()) {
    if (entry.Value == value) return entry.Name;
  }
  return {};
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromInt(int32_t value) {
  for (const auto& entry : EnumEntries<E>()) {
    if (static_cast<int32_t>(entry.Value) == value) return entry.Value;
  }
  return std::nullopt;
}

// Names compare exactly (case-sensitive), as every reader of the wire format does.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& entry : EnumEntries<E>()) {
    if (entry.Name == name) return entry.Value;
  }
  return std::nullopt;
}

}  // namespace af

#define AF_ENUM_ENUMERATOR(name, value) name = value,
#define AF_ENUM_ENTRY(name, value) {Self::name, #name},

#define AF_ENUM_ENUMERATORS(LIST) LIST(AF_ENUM_ENUMERATOR)

// Use at namespace scope `af`, after the enumeration is declared.
#define AF_ENUM_NAMES(Type, LIST)                                       \
  template <>                                                           \
  struct EnumNames<Type> {                                              \
    using Self = Type;                                                  \
    static constexpr EnumEntry<Self> Entries[] = {LIST(AF_ENUM_ENTRY)}; \
  };

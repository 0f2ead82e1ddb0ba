#pragma once
// The three tabs of the upgrade popup; the value names appear in the popup's title.
#include <cstdint>
#include <string_view>

namespace af {

enum class ShopTabType : int32_t { Worker = 0, Player = 1, Trolley = 2 };

constexpr std::string_view ShopTabTypeName(ShopTabType type) {
  switch (type) {
    case ShopTabType::Worker:
      return "Worker";
    case ShopTabType::Player:
      return "Player";
    case ShopTabType::Trolley:
      return "Trolley";
  }
  return "";
}

}  // namespace af

/*
 * Compile-time folder names from which callers build resource paths. The values are views of
 * string literals, so they live for the whole run and need no allocation. None ends in a slash, so
 * the joining code has to put one between folder and name.
 */
#pragma once
// Resource folders; a resource is loaded by joining a folder with a record's name ("Prefabs/Food/" + name).
#include <string_view>

namespace af {

struct ResourcesData {
  static constexpr std::string_view PopupPath = "Prefabs/Popup";
  static constexpr std::string_view SkinPath = "Prefabs/Skin";
  static constexpr std::string_view BgPath = "Prefabs/Bg";
  static constexpr std::string_view Debug = "Prefabs/Debug";
  static constexpr std::string_view InGame = "Prefabs/InGame";
  static constexpr std::string_view Block = "Prefabs/Block";
  static constexpr std::string_view FieldPath = "Prefabs/Field";
  static constexpr std::string_view FoodPath = "Prefabs/Food";
  static constexpr std::string_view SE = "SE";
  static constexpr std::string_view EffectPath = "Prefabs/Effect";
  static constexpr std::string_view RewardItemPath = "Prefabs/RewardItem";
  static constexpr std::string_view TrolleyPath = "Prefabs/Trolley";
  static constexpr std::string_view UIPath = "Prefabs/Ui";
  // Materials, sprites and sounds sit outside Prefabs, so each value carries its full folder and
  // no common root may be prepended.
  static constexpr std::string_view MaterialPath = "Materials/InGame";
  static constexpr std::string_view SkinThumbPath = "Sprites/Skin";
  static constexpr std::string_view UISpritePath = "Sprites/UI";
  static constexpr std::string_view RewardItemThumbPath = "Sprites/RewardItem";
  static constexpr std::string_view BGM = "BGM";
};

}  // namespace af

#pragma once
// Names under which the scenes are loaded.
#include <string_view>

namespace af {

struct GlobalSceneName {
  static constexpr std::string_view Loading = "Loading";  // the boot scene
  static constexpr std::string_view InGame = "InGame";    // the game scene
  static constexpr std::string_view Skin = "Skin";        // the skin screen
};

}  // namespace af

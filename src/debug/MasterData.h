#pragma once
// The master-data page: the player's environment and game-master version, and loading the master of
// another environment (stored for the next boot, which starts at once).
#include <string>
#include <string_view>

#include "debug/Menu.h"

namespace af::debug_menu {

class MasterData : public Menu {
 public:
  MasterData() { Title = "マスタ"; }
  void Show() override;
  static std::string EnvTitle();
  static std::string VersionTitle();
  // Stores `env` as the environment to load, asks for a fresh master, and boots again.
  static void LoadMaster(std::string_view env);
};

}  // namespace af::debug_menu

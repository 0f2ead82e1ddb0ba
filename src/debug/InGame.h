#pragma once
// The in-game page: its two entries are placeholders and change nothing.
#include "debug/Menu.h"

namespace af::debug_menu {

class InGame : public Menu {
 public:
  InGame() { Title = "インゲーム"; }
  void Show() override;
};

}  // namespace af::debug_menu

#pragma once
// The player page: moving between stages, playing the stage again, setting the coins, diamonds,
// stage and upgrade levels to a typed number. The stage entries act on the running stage.
#include <cstdint>

#include "base/GlobalAntEnum.h"
#include "debug/Menu.h"

namespace af::debug_menu {

class Player : public Menu {
 public:
  Player() { Title = "プレイヤー情報"; }
  void Show() override;

  // The entries' work, by themselves.
  static void MoveStage(GlobalAntEnum::TransitionScene direction);
  static void Retry();
  static void SetCoin(int32_t coin);
  static void SetDiamond(int32_t diamond);
  static void ChangeCurrentStage(int32_t stageOrderId);
};

}  // namespace af::debug_menu

#pragma once
// The shop walk: entered when the leader walks into the upgrade area, it stops the player's control,
// walks the leader and its truck to the upgrade counter in front of the nest and turns them toward
// it. The upgrade popup gives the control back when it closes.
#include "ingame/character/BaseCharacterState.h"
#include "platform/core/Routine.h"

namespace af {

class UpgradeCharacterState : public BaseCharacterState {
 public:
  // The fixed place of the upgrade counter, the same on every field, and where the truck waits.
  static constexpr Vector3 kCounterPosition{7.17f, 0.08f, -14.04f};
  static constexpr Vector3 kTruckPosition{7.f, 0.08f, -11.36f};
  static constexpr Vector3 kCounterFacing{0.f, 195.f, 0.f};
  static constexpr float kWalkTime = 1.f;
  static constexpr float kTurnTime = 0.2f;

  void OnStart() override;

 private:
  Routine ShopWalk();
};

}  // namespace af

#pragma once
// Standing still: plays "idle" and starts running as soon as there is a direction.
#include "ingame/character/BaseCharacterState.h"

namespace af {

class IdleCharacterState : public BaseCharacterState {
 public:
  void OnStart() override;
  void OnUpdate(Vector2 direction) override;
};

}  // namespace af

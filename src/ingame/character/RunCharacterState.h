#pragma once
// Running where the joystick points: plays "run", moves every frame and stands again when the
// direction is released.
#include "ingame/character/BaseCharacterState.h"

namespace af {

class RunCharacterState : public BaseCharacterState {
 public:
  void OnStart() override;
  void OnUpdate(Vector2 direction) override;

 private:
  float _gravity = 9.8f;
};

}  // namespace af

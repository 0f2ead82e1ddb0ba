#pragma once
// The stage-clear pose: the leader turns to face the camera and dances. Registered with the others;
// nothing enters it yet.
#include "ingame/character/BaseCharacterState.h"

namespace af {

class ClearCharacterState : public BaseCharacterState {
 public:
  void OnStart() override;
};

}  // namespace af

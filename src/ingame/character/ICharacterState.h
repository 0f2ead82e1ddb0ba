#pragma once
// One state of the leader's state machine: entered (OnStart), run every frame while the leader may
// move (OnUpdate with the joystick direction) and left (OnEnd).
#include "platform/core/Types.h"

namespace af {

struct CharacterStateArguments;

class ICharacterState {
 public:
  virtual ~ICharacterState() = default;
  virtual void Init(const CharacterStateArguments& arguments) = 0;
  virtual void OnStart() = 0;
  virtual void OnUpdate(Vector2 direction) = 0;
  virtual void OnEnd() = 0;
};

}  // namespace af

/*
 * Hands over to Run on a nonzero direction without moving the leader, which is left to Run's
 * updates.
 */
#include "ingame/character/IdleCharacterState.h"

#include "ingame/character/CharacterModel.h"

namespace af {

void IdleCharacterState::OnStart() {
  Play("idle");
}

void IdleCharacterState::OnUpdate(Vector2 direction) {
  if (_model && !CharacterModel::IsZero(direction)) _model->SetCharacterState(CharacterModel::StateType::Run);
}

}  // namespace af

/*
 * Moves before it tests for a release, so Move also receives the zero direction before Idle takes
 * over.
 */
#include "ingame/character/RunCharacterState.h"

#include "ingame/character/CharacterModel.h"

namespace af {

void RunCharacterState::OnStart() {
  Play("run");
}

void RunCharacterState::OnUpdate(Vector2 direction) {
  Move(direction, _gravity);
  if (_model && CharacterModel::IsZero(direction)) _model->SetCharacterState(CharacterModel::StateType::Idle);
}

}  // namespace af

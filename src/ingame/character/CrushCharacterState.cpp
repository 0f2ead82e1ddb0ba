#include "ingame/character/CrushCharacterState.h"

#include "ingame/character/CharacterModel.h"
#include "platform/animation/Animator.h"

namespace af {

void CrushCharacterState::OnStart() {
  SetLayerWeight(kCrushLayer, 1.f);
}

void CrushCharacterState::OnUpdate(Vector2 direction) {
  if (!_model) return;
  Move(direction, _gravity);
  if (CharacterModel::IsZero(direction)) {
    _model->SetCharacterState(CharacterModel::StateType::Idle);
    // Idle has taken over and played its own motion; the stalled pose below belongs to this state.
    if (_model->CurrentCharacterState() != this) return;
  }
  if (_model->SpeedReactiveProperty.Value() == 0.f) {
    SetLayerWeight(kCrushLayer, 0.f);
    // Restarting the clip every frame would freeze it on its first pose.
    Animator* animator = _animator.Get();
    if (animator && animator->CurrentStateName() != "crush") animator->Play("crush");
  }
}

void CrushCharacterState::OnEnd() {
  SetLayerWeight(kCrushLayer, 0.f);
}

}  // namespace af

#pragma once
// The common part of the leader's five states: a component on the leader that keeps the model, the
// animation controller and the character mover, with empty entry, update and exit, and the moving
// step shared by the running and crushing states.
#include <memory>

#include "ingame/character/CharacterStateArguments.h"
#include "ingame/character/ICharacterState.h"
#include "platform/core/Component.h"

namespace af {

class BaseCharacterState : public Component, public ICharacterState {
 public:
  void Init(const CharacterStateArguments& arguments) override;
  void OnStart() override {}
  void OnUpdate(Vector2 direction) override { (void)direction; }
  void OnEnd() override {}

 protected:
  // Plays a state of the leader's animation controller, when it has one.
  void Play(const char* stateName);
  void SetLayerWeight(int layer, float weight);
  // One frame of walking: on the ground the leader steps along the forward it had before this
  // frame's turn and turns toward the direction; off the ground it only falls.
  void Move(Vector2 direction, float gravity);

  std::shared_ptr<CharacterModel> _model;
  Ref<Animator> _animator;
  Ref<::af::CharacterMover> _characterMover;
};

}  // namespace af

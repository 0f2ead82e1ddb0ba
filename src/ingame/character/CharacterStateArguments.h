#pragma once
// What every state of the leader needs: the model, the character mover and the animation controller.
#include <memory>

#include "platform/core/Ref.h"

namespace af {

class Animator;
class CharacterModel;
class CharacterMover;

struct CharacterStateArguments {
  std::shared_ptr<::af::CharacterModel> Model;
  // Either may be missing: without a mover the leader is moved by its transform on the ground plane,
  // without an animation controller the states play nothing.
  Ref<::af::CharacterMover> CharacterMover;
  Ref<Animator> AnimationDriver;
};

}  // namespace af

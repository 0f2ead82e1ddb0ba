#pragma once
// The motions every ant model plays (the leader, the crowd and the truck ants): the named states of
// its animation controller, built from the model's "Body" and "Head" parts. Layer 0 holds "idle",
// "run", "crush", "dance", "Idle" and "Swing"; layer 1 holds the crushing head-butt that is laid over
// the running motion while the ant pushes into food, off (weight 0) until a state turns it on.
#include "platform/animation/Animator.h"

namespace af {

class GameObject;

struct AntAnimationStates {
  static constexpr int kCrushLayer = 1;

  // Adds the states to `animator`, posing `model` (the object whose children are Body and Head).
  static void Build(Animator& animator, GameObject& model);
};

}  // namespace af

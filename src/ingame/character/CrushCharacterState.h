#pragma once
// Pushing into food: the crushing motion of animation layer 1 runs over the running motion while the
// leader moves; brought to a standstill by a food too strong for it, it plays "crush" instead.
#include "ingame/character/BaseCharacterState.h"

namespace af {

class CrushCharacterState : public BaseCharacterState {
 public:
  // The layer of the leader's animation controller that holds the crushing motion.
  static constexpr int kCrushLayer = 1;

  void OnStart() override;
  void OnUpdate(Vector2 direction) override;
  void OnEnd() override;

 private:
  float _gravity = 9.8f;
};

}  // namespace af

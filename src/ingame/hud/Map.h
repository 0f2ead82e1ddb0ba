#pragma once
// The nest's map sign: once the next stage is unlocked its ring grows and fades back and forth
// every half second, so the player sees where to go on.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"

namespace af {

class GameObject;
class MeshRenderer;

class Map : public Component {
 public:
  static constexpr float kPulseScale = 3.5f;
  static constexpr float kPulseAlpha = 0.5f;
  static constexpr float kPulseTime = 0.5f;

  // The part that pulses in size, and the highlight whose alpha pulses.
  Ref<GameObject> _map;
  Ref<MeshRenderer> _unlockMap;

  // The sign's highlight child pulses: its size and its renderer's alpha.
  void SetHighlight(GameObject& highlight);
  void ShowUnlockMap();
  bool IsPulsing() const { return _scaleTween.IsActive(); }

 private:
  Tween _scaleTween;
  Tween _alphaTween;
};

}  // namespace af

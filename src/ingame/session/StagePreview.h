#pragma once
// The game scene as it stands before the stage session exists: the field, its surroundings, the
// nest and a few foods from their prefabs, the leader walking where the joystick points, and the
// follow camera. The stage session replaces it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class FixedJoystick;
class GameObject;

class StagePreview : public Component {
 public:
  static constexpr float kLeaderSpeed = 6.f;  // world units per second

  // Builds the scene under new root objects and returns the preview component.
  static StagePreview* Build();

  GameObject* Leader() const { return leader_.Get(); }
  FixedJoystick* Joystick() const { return joystick_.Get(); }

 protected:
  void Update() override;

 private:
  Ref<GameObject> leader_;
  Ref<FixedJoystick> joystick_;
};

}  // namespace af

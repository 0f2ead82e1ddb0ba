#pragma once
// The game scene "InGame": the nest with its exchange, upgrade counter, map sign, entrance and exit
// and the two locked buildings, the leader with its crowd and truck, the trade referee, the follow
// camera, the joystick canvas and the session's presenter with its stage factory and HUD. The field,
// background and foods come from the master names when the presenter starts and has the stage built.
#include "platform/core/Ref.h"

namespace af {

class FixedJoystick;
class GameObject;
class InGamePresenter;
class VirtualCamera;

struct InGameScene {
  // Where the leader starts, between the nest and the field.
  static constexpr float kLeaderStartZ = -6.f;

  struct Built {
    InGamePresenter* Presenter = nullptr;
    GameObject* Leader = nullptr;
    FixedJoystick* Joystick = nullptr;
    VirtualCamera* PlayerCamera = nullptr;
  };
  // Creates the scene's objects; the session starts on the next frame's Start.
  static Built Build();
};

}  // namespace af

#pragma once
// Puts the HUD into a freshly built game scene: builds the HUD canvas for the session's view, hangs
// the warning blinker over the leader, makes dropped reward items field pickups that open their
// panel when touched, and gives the nest's map sign its unlock pulse.
#include "app/scenes/InGameScene.h"

namespace af {

void InstallHud(const InGameScene::Built& built);

}  // namespace af

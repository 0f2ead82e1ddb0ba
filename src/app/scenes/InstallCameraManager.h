#pragma once
// Puts the camera manager into a freshly built game scene: the scene's follow camera becomes the
// leader camera, four more virtual cameras are placed on the upgrade counter, the nest, the map sign
// and the exchange, and the leader's and the session's camera hooks are filled in.
#include "app/scenes/InGameScene.h"

namespace af {

class CameraManager;

// Seconds of the blend from one live camera to the next.
inline constexpr float kCameraBlendTime = 0.8f;

CameraManager* InstallCameraManager(InGameScene::Built& built);

}  // namespace af

#pragma once
// Dresses the game scene's leader in the worn skin and item, and its crowd where the skin says so.
#include "app/scenes/InGameScene.h"

namespace af {

void InstallSkinLook(const InGameScene::Built& built);

}  // namespace af

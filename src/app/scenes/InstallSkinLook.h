#pragma once
// The skin screen's part in the game scene: the leader dressed in the worn skin and item (and its
// crowd where the skin says so); the HUD button to the skin screen, the keys and the box game, all
// hidden during the tutorial.
#include "app/scenes/InGameScene.h"

namespace af {

class SkinEntryButton;
class Tutorial;

void InstallSkinLook(const InGameScene::Built& built);
SkinEntryButton* InstallSkinEntry(InGamePresenter& presenter, Tutorial* tutorial, GameObject* leader);

}  // namespace af

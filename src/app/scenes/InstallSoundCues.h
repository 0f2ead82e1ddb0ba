#pragma once
// Puts the sound cues into a freshly built game scene and has them follow the leader's load.
#include "app/scenes/InGameScene.h"

namespace af {

class SoundCues;

SoundCues* InstallSoundCues(InGameScene::Built& built);

}  // namespace af

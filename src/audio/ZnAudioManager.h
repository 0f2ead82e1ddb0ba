#pragma once
// The audio manager singleton: the one place music and effects are played from. Created on first
// use through GAM and kept for the whole run.
#include "boot/ZnSingletonComponent.h"

namespace af {

class ZnAudioManager : public ZnSingletonComponent<ZnAudioManager> {
 public:
  // Makes the manager's object (the "Prefabs/Zn/ZnAudioManager" template) and returns it.
  static ZnAudioManager* CreateFromTemplate();
};

}  // namespace af

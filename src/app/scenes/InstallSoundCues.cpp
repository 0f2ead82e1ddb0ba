#include "app/scenes/InstallSoundCues.h"

#include "audio/SoundCues.h"
#include "ingame/stack/TruckStack.h"
#include "platform/core/GameObject.h"

namespace af {

SoundCues* InstallSoundCues(InGameScene::Built& built) {
  auto* cues = GameObject::Create("SoundCues")->AddComponent<SoundCues>();
  // The truck's stack is part of the leader's template, so it exists before the session starts.
  if (built.Leader)
    if (auto* stack = built.Leader->GetComponentInChildren<TruckStack>(true))
      cues->WatchLoad(stack->StackCountReactiveProperty);
  return cues;
}

}  // namespace af

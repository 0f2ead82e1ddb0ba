#pragma once
// The leader's calls into parts that later work builds: the cameras, the tutorial and the trolleys.
// Each hook is empty until its owner fills it in, and an empty hook does nothing (or answers the
// neutral value), so the leader plays the same whether they exist or not.
#include <functional>
#include <memory>

#include "base/GlobalAntEnum.h"

namespace af {

class BaseStack;
class GameObject;
class Material;

struct CharacterHooks {
  // CameraManager.ShowCamera: the leader walked into the upgrade area.
  static inline std::function<void(GlobalAntEnum::CameraType)> ShowCamera;
  // Tutorial.SetTutorialArrowColor: tints the leader's tutorial arrow and gives its material.
  static inline std::function<std::shared_ptr<Material>(GameObject& arrow)> SetTutorialArrowColor;
  // The trolley whose loading box `stackObject` is: when it trades (is unlocked) it starts unloading
  // `from` into itself and answers true; a locked trolley, or none, answers false.
  static inline std::function<bool(GameObject& stackObject, BaseStack& from)> UnloadIntoTrolley;
  // Publishes the RewardItem component of a touched field reward item on the message bus (the
  // session opens its popup).
  static inline std::function<void(GameObject& rewardItem)> PublishRewardItem;

  // Tutorial.BreakableFragmentWhenZeroSpeed, read through the food's hook so that food and leader
  // always agree.
  static bool BreakableFragmentWhenZeroSpeed();
  // Empties every hook; for tests and scene teardown.
  static void Reset();
};

}  // namespace af

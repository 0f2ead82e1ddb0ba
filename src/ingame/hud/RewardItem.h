#pragma once
// A reward item dropped on the field: what it is, and whether it was dropped to be shown (a small
// touch box that wakes after "reward_item_on_collider_time") or to be collected at once from afar
// (a 10-unit box, awake as soon as it lands). The leader's touch publishes it and the session opens
// its popup. Also the typed message the touch publishes.
#include "data/records/RewardItemRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Disposable.h"

namespace af {

class RewardItem : public Component {
 public:
  static constexpr float kCollectFromAfarSize = 10.f;

  ::af::RewardItemEntity RewardItemEntity;
  bool IsShowReward = false;

  void Init(const ::af::RewardItemEntity& record, bool isShowReward);

 private:
  Disposable _enableTimer;
};

}  // namespace af

/*
 * Prepares a dropped item's touch box in one of two ways: large and enabled at once, or sized by a
 * parameter and enabled by a timer. Init stores the record first, so it is kept even when the
 * object has no box collider.
 */
#include "ingame/hud/RewardItem.h"

#include <algorithm>

#include "base/Service.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TimerManager.h"
#include "platform/physics/Collider.h"
#include "services/ParameterService.h"

namespace af {

void RewardItem::Init(const ::af::RewardItemEntity& record, bool isShowReward) {
  RewardItemEntity = record;
  IsShowReward = isShowReward;
  auto* box = GetGameObject().GetComponent<BoxCollider>();
  if (!box) return;
  // The template keeps the volume disabled; turning it on reports an entry for a leader already there.
  box->SetEnabled(false);
  if (!isShowReward) {
    box->Size = Vector3(kCollectFromAfarSize);
    box->SetEnabled(true);
    return;
  }
  box->Size = Vector3(Param("reward_item_collider_scale"));
  // The delay goes through whole milliseconds and a negative one counts as zero: 0.5 becomes 500
  // and then a timer of 0.5 s.
  const int32_t ms = ParameterService::ToInt32(Param("reward_item_on_collider_time") * 1000.f);
  Ref<BoxCollider> ref(box);
  _enableTimer =
      TimerManager::Default().Timer(static_cast<float>(std::max(0, ms)) / 1000.f, WeakLife(Life()), [ref] {
        if (BoxCollider* b = ref.Get()) b->SetEnabled(true);
      });
}

}  // namespace af

#pragma once
// One progress reward of a stage order: the slot's kind and amount at its threshold fraction, and
// the granting of it. Granting stores the reward (coins and diamonds through the player service, the
// next stage through the "UnLockStage" message) and answers the text the unlock popup shows.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/GlobalAntEnum.h"
#include "base/SharedEnums.h"

namespace af {

struct StageOrderEntity;

struct ProgressReward {
  ProgressRewardType RewardType = ProgressRewardType::None;
  int32_t Count = 0;
  float Rate = 0.f;

  // The reward of the slot that `clearType` names (Progress1 is slot 1); none for another clear
  // type or a slot of kind None.
  static std::optional<ProgressReward> Of(const StageOrderEntity& order, GlobalAntEnum::ClearType clearType);

  // Grants the reward and answers its popup text. A diamond reward with `multiplier` set hands the
  // base amount over to it (already credited) and answers no text: the multiplier popup takes over.
  std::string Grant(const std::function<void(int32_t count)>& multiplier = nullptr) const;
};

}  // namespace af

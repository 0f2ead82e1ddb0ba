#pragma once
// Which reward items the player has opened for good. Ownership lives in the catalogue's player
// reward-item list; each opening is stored before it returns.
#include <cstdint>

namespace af {

class ZnDataManagerModel;

class RewardItemService {
 public:
  explicit RewardItemService(ZnDataManagerModel& model);

  // Records the item as opened unless it is already, and stores the reward-item rows.
  void CreatePlayerRewardItem(int32_t rewardItemId);
  bool IsPlayerUnlock(int32_t id) const;

 private:
  ZnDataManagerModel& model_;
};

}  // namespace af

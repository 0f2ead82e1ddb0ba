/*
 * Records opened reward items as rows of the player's list, where the same lookup answers
 * ownership queries and keeps a second opening from adding a row.
 */
#include "services/RewardItemService.h"

#include "data/ZnDataManagerModel.h"

namespace af {

RewardItemService::RewardItemService(ZnDataManagerModel& model) : model_(model) {}

void RewardItemService::CreatePlayerRewardItem(int32_t rewardItemId) {
  if (IsPlayerUnlock(rewardItemId)) return;
  PlayerRewardItemEntity row{};
  // The index is taken before Add, so the row enters the list with its Id set.
  row.Id = model_.PlayerRewardItemList.CreateIndex();
  row.RewardItemId = rewardItemId;
  model_.PlayerRewardItemList.Add(row);
  model_.SavePlayerRewardItemData();
}

bool RewardItemService::IsPlayerUnlock(int32_t id) const {
  return model_.PlayerRewardItemList.Contains(
      [id](const PlayerRewardItemEntity& r) { return r.RewardItemId == id; });
}

}  // namespace af

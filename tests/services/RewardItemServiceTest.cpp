// The reward-item service over a real store: an opening is stored at once (the table is made by the
// first one) and an opened item is not added again.
#include "services/RewardItemService.h"

#include <gtest/gtest.h>

#include <set>

#include "ServiceTestSupport.h"

namespace af {
namespace {

using service_test::StoreFixture;

class RewardItemServiceTest : public StoreFixture {};

TEST_F(RewardItemServiceTest, OpeningIsStoredOnceAndOwnershipIsKept) {
  RewardItemService items(Model());
  EXPECT_FALSE(items.IsPlayerUnlock(4));
  items.CreatePlayerRewardItem(4);
  items.CreatePlayerRewardItem(1);
  items.CreatePlayerRewardItem(4);
  EXPECT_TRUE(items.IsPlayerUnlock(4));
  EXPECT_TRUE(items.IsPlayerUnlock(1));
  EXPECT_EQ(Model().PlayerRewardItemList.Count(), 2u);

  auto stored = Stored();
  std::set<int32_t> ids, rowIds;
  for (const auto& row : stored->model.PlayerRewardItemList.ReusableCache()) {
    ids.insert(row.RewardItemId);
    rowIds.insert(row.Id);
  }
  EXPECT_EQ(ids, (std::set<int32_t>{1, 4}));
  EXPECT_EQ(rowIds.size(), 2u);
  // A service over the reloaded catalogue sees the same ownership and adds nothing twice.
  RewardItemService reloaded(stored->model);
  EXPECT_TRUE(reloaded.IsPlayerUnlock(1));
  reloaded.CreatePlayerRewardItem(1);
  EXPECT_EQ(stored->model.PlayerRewardItemList.Count(), 2u);
}

}  // namespace
}  // namespace af

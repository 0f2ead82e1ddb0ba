// The autoplay bot, the long-run player, in the whole game played headless: it moves on to the next
// stage once nothing is left to take (after spending what its coins buy), and it leaves the upgrade
// counter for good after shopping instead of walking back into it.
#include <gtest/gtest.h>

#include "app/bot/AutoplayStats.h"
#include "base/Service.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/exchange/Nest.h"
#include "ingame/exchange/UpgradeShop.h"
#include "ingame/food/Food.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/stack/Block.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progression/UpgradePopup.h"
#include "services/PlayerService.h"
#include "support/GameFixture.h"

namespace af {
namespace {

class Bot : public test::GameFixture {};

TEST_F(Bot, MovesOnOnceNothingIsLeftToTakeAfterSpendingItsCoins) {
  Boot(true);
  Seconds(2.f);
  // A stage played out: no food, no loose block, the next-stage button shown; coins for upgrades.
  for (Food* food : World::Get().FindObjectsOfType<Food>()) World::Get().Destroy(&food->GetGameObject());
  for (GameObject* block : World::Get().FindGameObjectsWithTag("Block"))
    if (!block->GetTransform().Parent()) World::Get().Destroy(block);
  Presenter()->Model->IsShowNextStageButtonProgress.SetValue(true);
  Service::Player().AddCoin(400);
  const int32_t bought = AutoplayStats::Get().Purchases;
  for (int i = 0; i < 30 * 90 && Service::Player().PlayerStageOrderId() == 1; ++i) Frames(1);
  EXPECT_EQ(Service::Player().PlayerStageOrderId(), 2) << "the bot waited for a delivery that never comes";
  EXPECT_GT(AutoplayStats::Get().Purchases, bought) << "it spends its coins first";
}

TEST_F(Bot, LeavesTheCounterAfterShoppingAndDoesNotWalkBackIn) {
  Boot(true);
  Seconds(1.f);
  Service::Player().AddCoin(300);
  auto* popup = World::Get().FindObjectOfType<UpgradePopup>(true);
  Nest* nest = World::Get().FindObjectOfType<Nest>();
  ASSERT_NE(nest, nullptr);
  const Vector3 counter = nest->UpgradeShop->GetTransform().Position();
  // Dropped right at the counter, with all the food beyond it.
  Leader()->GetTransform().SetPosition({counter.x, 0.f, counter.z - 1.f});
  int opens = 0;
  bool wasOpen = false;
  for (int i = 0; i < 30 * 60; ++i) {
    Frames(1);
    if (popup->IsOpen() && !wasOpen) ++opens;
    wasOpen = popup->IsOpen();
  }
  EXPECT_GE(opens, 1);
  EXPECT_EQ(AutoplayStats::Get().TriggerLoops, 0);
  // Each opening after the first comes from a planned visit with something to buy.
  EXPECT_LE(opens, 1 + AutoplayStats::Get().Purchases);
  EXPECT_LE(opens, 4);
}

}  // namespace
}  // namespace af

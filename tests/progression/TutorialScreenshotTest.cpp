// A first session drawn for real, offscreen, with the bot playing it: the start with the ground
// arrow, the full load with the arrow to the exchange, the exchange revealed, the shop with the
// arrow and the hand, the look at the map, and the end of the tutorial after the first purchase
// (tutorial_*.png in the test temporary folder).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "app/bot/AutoplayBot.h"
#include "base/Service.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterView.h"
#include "ingame/exchange/Exchange.h"
#include "ingame/exchange/Nest.h"
#include "ingame/exchange/UpgradeShop.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progression/BaseTab.h"
#include "progression/Tutorial.h"
#include "progression/UpgradeLine.h"
#include "progression/UpgradePopup.h"
#include "services/PlayerService.h"
#include "support/ScreenshotGame.h"

namespace af {
namespace {

class GlesRendererTutorial : public ::testing::Test {
 protected:
  void TearDown() override { ProcessState::Reset(); }
  bool PlayUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30.f); ++i) {
      if (done()) return true;
      game_.Frames(1);
    }
    return done();
  }
  void Shot(const char* name) {
    Bitmap image = game_.Capture(std::string("tutorial_") + name + ".png");
    EXPECT_GT(image.Width, 0) << name;
  }
  bool LeaderArrowShown() {
    CharacterPresenter* leader = InGameInstance::I()->PlayerPresenter.Get();
    GameObject* arrow = leader ? leader->_view->_arrowObject.Get() : nullptr;
    return arrow && arrow->ActiveSelf();
  }
  test::ScreenshotGame game_;
};

TEST_F(GlesRendererTutorial, AFirstSessionShowsEachStepOnScreen) {
  if (auto err = game_.Boot(540, 960, true); !err.empty()) GTEST_SKIP() << "no game drawn here: " << err;
  ::af::Tutorial* t = World::Get().FindObjectOfType<::af::Tutorial>(true);
  ASSERT_NE(t, nullptr);
  Exchange* exchange = t->_nest->Exchange.Get();
  CharacterPresenter* leader = InGameInstance::I()->PlayerPresenter.Get();
  game_.Frames(18);
  EXPECT_TRUE(t->IsGroundArrowShown());
  Shot("1_start");

  // The bot fills the first load; the arrow points at the exchange once the look at it is over.
  ASSERT_TRUE(PlayUntil([&] { return t->_currentTutorialStep >= 2 && LeaderArrowShown(); }, 120.f));
  // From here a player's hand: the bot would be at the counter before the hand is seen.
  if (auto* bot = World::Get().FindObjectOfType<AutoplayBot>()) World::Get().Destroy(bot);
  Vector2 steer{0.f, 0.f};
  leader->SetDirectionSource([&steer] { return steer; });
  game_.Seconds(3.5f);
  Shot("2_full_load_to_exchange");

  auto toward = [&](const Vector3& goal) {
    const Vector3 at = leader->GetTransform().Position();
    Vector2 d{goal.x - at.x, goal.z - at.z};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return len > 0.3f ? Vector2(d.x / len, d.y / len) : Vector2(0.f, 0.f);
  };
  const Vector3 pad = exchange->GetTransform().Position();
  ASSERT_TRUE(PlayUntil(
      [&] {
        steer = toward(pad);
        return exchange->_normal.front()->ActiveSelf() && Service::Player().IsTutorialExchange();
      },
      60.f));
  game_.Seconds(0.3f);
  Shot("3_exchange_revealed");

  steer = {0.f, 0.f};
  ASSERT_TRUE(PlayUntil([&] { return t->IsHandShown(); }, 20.f));
  // Out of the exchange, towards the counter, stopping short of it.
  steer = {0.5f, -0.86f};
  game_.Seconds(0.9f);
  steer = {0.f, 0.f};
  game_.Seconds(1.f);
  Shot("4_shop_arrow_and_hand");

  // Into the counter and the first purchase.
  auto* popup = World::Get().FindObjectOfType<UpgradePopup>(true);
  const Vector3 counter = t->_nest->UpgradeShop->GetTransform().Position();
  ASSERT_TRUE(PlayUntil(
      [&] {
        steer = toward(counter);
        return popup->IsOpen();
      },
      20.f));
  steer = {0.f, 0.f};
  game_.Seconds(1.5f);
  bool bought = false;
  for (ShopTabType tab : {ShopTabType::Player, ShopTabType::Worker})
    if (BaseTab* page = popup->Tab(tab))
      for (const auto& cell : page->Cells())
        if (!bought && page->BuyWithCoins(cell.Line.LineType())) bought = true;
  ASSERT_TRUE(bought);
  popup->Close();
  game_.Seconds(2.f);
  EXPECT_TRUE(t->_isFinish);
  Shot("5_tutorial_over");

  // The bot plays on to the map's share of the stage.
  GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>();
  ASSERT_TRUE(PlayUntil([&] { return t->_currentTutorialStep >= 4; }, 600.f));
  game_.Seconds(0.8f);
  Shot("6_map_step");
}

}  // namespace
}  // namespace af

// The game screen at the window sizes players have (portrait phones and tablets, landscape desktops):
// every counter and button of the HUD is wholly inside the window and clear of the others, and the
// sound settings open from the HUD with the counters dimmed under them. Written as hud_*.png and
// sound_*.png in the test temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ProcessState.h"
#include "base/Service.h"
#include "ingame/ants/MinionAnt.h"
#include "ingame/ants/MinionAnts.h"
#include "ingame/hud/FloatingNumbers.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/UpgradeCell.h"
#include "progression/UpgradePopup.h"
#include "progression/WorkerTab.h"
#include "services/PlayerService.h"
#include "support/ScreenshotGame.h"
#include "support/WidgetShares.h"
#include "ui/SettingPanel.h"
#include "ui/SoundPopup.h"
#include "ui/ZnPopupManager.h"

namespace af {
namespace {

using test::Share;
using test::Window;

// The widget of that name, shown or not.
RectTransform* FindRect(std::string_view name) {
  for (RectTransform* rect : World::Get().FindObjectsOfType<RectTransform>(true))
    if (rect->GetGameObject().Name() == name) return rect;
  return nullptr;
}

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

class GlesRendererHudLayout : public ::testing::TestWithParam<Window> {
 protected:
  void SetUp() override {
    if (auto err = game_.Boot(GetParam().Width, GetParam().Height); !err.empty())
      GTEST_SKIP() << "no game drawn here: " << err;
    game_.Seconds(3.f);  // the stage's opening camera move is over
  }
  void TearDown() override { ProcessState::Reset(); }

  test::ScreenshotGame game_;
};

TEST_P(GlesRendererHudLayout, EveryCounterAndButtonIsInsideTheWindowAndClearOfTheOthers) {
  Bitmap image = game_.Capture(std::string("hud") + GetParam().Suffix + ".png");
  EXPECT_GT(image.Width, 0);
  // Shown now, or shown later in the same place ("FULL!", the next-stage button).
  const char* names[] = {"WalletPanel",   "SoundButton",    "StageNum", "StageProgress",
                         "BlockCapacity", "RewardExchange", "FullText", "NextStageButton"};
  std::vector<std::pair<std::string, UiRect>> placed;
  for (const char* name : names) {
    RectTransform* rect = FindRect(name);
    ASSERT_NE(rect, nullptr) << name;
    const UiRect r = Share(*rect);
    EXPECT_GE(r.x, 0.f) << name;
    EXPECT_GE(r.y, 0.f) << name;
    EXPECT_LE(r.Max().x, 1.f) << name;
    EXPECT_LE(r.Max().y, 1.f) << name;
    // Big enough to read and to press: at least 2 % of the window's shorter side high.
    const float minShare = 0.02f * static_cast<float>(std::min(GetParam().Width, GetParam().Height)) /
                           static_cast<float>(GetParam().Height);
    EXPECT_GE(r.height, minShare) << name;
    placed.emplace_back(name, r);
  }
  // "FULL!" and the next-stage button appear over the play, not over the counters.
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_FALSE(Overlap(placed[i].second, placed[j].second))
          << placed[i].first << " / " << placed[j].first;
}

TEST_P(GlesRendererHudLayout, TheSoundSettingsOpenFromTheHudWithTheCountersDimmedUnderThem) {
  auto* manager = ZnPopupManager::Instance();
  ASSERT_NE(manager, nullptr);
  SettingPanel* panel = manager->Setting();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->_soundBtn.Get(), nullptr);
  ASSERT_TRUE(panel->_soundBtn->GetGameObject().ActiveInHierarchy()) << "in every time zone";
  EXPECT_FALSE(manager->AreCountersDimmed());
  EXPECT_TRUE(panel->_soundBtn->Click());
  game_.Seconds(1.f);
  auto* popup = World::Get().FindObjectOfType<SoundPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(manager->AreCountersDimmed()) << "the popup has the top of the screen to itself";
  EXPECT_FALSE(panel->_soundBtn->GetGameObject().ActiveInHierarchy());
  Bitmap image = game_.Capture(std::string("sound") + GetParam().Suffix + ".png");
  EXPECT_GT(image.Width, 0);
  GameObject* window = World::Get().Find("Window");
  ASSERT_NE(window, nullptr);
  const UiRect r = Share(*window->GetComponent<RectTransform>());
  EXPECT_GE(r.x, 0.f);
  EXPECT_GE(r.y, 0.f);
  EXPECT_LE(r.Max().x, 1.f);
  EXPECT_LE(r.Max().y, 1.f);

  ASSERT_NE(popup->_closeBtn.Get(), nullptr);
  EXPECT_TRUE(popup->_closeBtn->Click());
  game_.Seconds(1.f);
  EXPECT_EQ(World::Get().FindObjectOfType<SoundPopup>(), nullptr);
  EXPECT_FALSE(manager->AreCountersDimmed());
  EXPECT_TRUE(panel->_soundBtn->GetGameObject().ActiveInHierarchy());
}

TEST_P(GlesRendererHudLayout, TheUpgradePopupFitsTheWindowAndEveryLineSaysItsPrice) {
  auto* popup = World::Get().FindObjectOfType<UpgradePopup>(true);
  ASSERT_NE(popup, nullptr);
  popup->Show();
  game_.Seconds(1.f);
  Bitmap image = game_.Capture(std::string("upgrade") + GetParam().Suffix + ".png");
  EXPECT_GT(image.Width, 0);
  int lines = 0;
  for (UpgradeCell* cell : World::Get().FindObjectsOfType<UpgradeCell>()) {
    if (!cell->GetGameObject().ActiveInHierarchy()) continue;
    ++lines;
    const UiRect r = Share(*cell->GetGameObject().GetComponent<RectTransform>());
    EXPECT_GE(r.x, 0.f);
    EXPECT_GE(r.y, 0.f);
    EXPECT_LE(r.Max().x, 1.f);
    EXPECT_LE(r.Max().y, 1.f);
    // A new player affords nothing yet: the price is shown beside the video button.
    const bool priceShown =
        (cell->_priceTag.Get() && cell->_priceTag->ActiveInHierarchy()) ||
        (cell->_upgradeButton.Get() && cell->_upgradeButton->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(priceShown) << cell->GetGameObject().Name();
  }
  EXPECT_EQ(lines, 3) << "the first tab's three lines";
}

// A purchase's payoff as a player sees it: the shop before, then "LEVEL UP!" and the sparks at the
// leader, the wallet's new count, the crowd grown (purchase_before / purchase_after).
class GlesRendererPurchase : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto err = game_.Boot(540, 960); !err.empty()) GTEST_SKIP() << "no game drawn here: " << err;
    game_.Seconds(3.f);
  }
  void TearDown() override { ProcessState::Reset(); }

  test::ScreenshotGame game_;
};

TEST_F(GlesRendererPurchase, APurchaseShowsItsPayoff) {
  Service::Player().AddCoin(500);
  auto* popup = World::Get().FindObjectOfType<UpgradePopup>(true);
  ASSERT_NE(popup, nullptr);
  popup->Show();
  game_.Seconds(1.f);
  game_.Capture("purchase_before.png");
  auto* worker = static_cast<WorkerTab*>(popup->Tab(ShopTabType::Worker));
  ASSERT_NE(worker, nullptr);
  auto* numbers = World::Get().FindObjectOfType<FloatingNumbers>();
  ASSERT_NE(numbers, nullptr);
  const int bursts = numbers->BurstsMade();
  ASSERT_TRUE(worker->BuyWithCoins(GlobalAntEnum::UpgradeType::AntNumber));
  popup->Close();
  game_.Seconds(0.35f);
  Bitmap after = game_.Capture("purchase_after.png");
  EXPECT_GT(after.Width, 0);
  EXPECT_EQ(numbers->BurstsMade(), bursts + 1);
  EXPECT_NE(World::Get().Find("UpgradeBurst"), nullptr);
  // The ants the purchase adds walk into the crowd from outside it.
  auto* crowd = World::Get().FindObjectOfType<MinionAnts>();
  ASSERT_NE(crowd, nullptr);
  const auto walking = [crowd] {
    int n = 0;
    for (const auto& ant : crowd->AntList())
      if (ant && ant->GetGameObject().ActiveInHierarchy() && ant->IsFormationing()) ++n;
    return n;
  };
  EXPECT_GT(walking(), 0);
  game_.Seconds(0.4f);
  game_.Capture("purchase_walk_in.png");
  game_.Seconds(2.5f);
  EXPECT_EQ(walking(), 0) << "every new ant has reached its place";
}

INSTANTIATE_TEST_SUITE_P(Windows, GlesRendererHudLayout,
                         ::testing::Values(Window{540, 960, "_540x960"}, Window{720, 1280, "_720x1280"},
                                           Window{1080, 1920, "_1080x1920"}, Window{1280, 720, "_1280x720"},
                                           Window{1920, 1080, "_1920x1080"}),
                         [](const auto& info) { return std::string(info.param.Suffix + 1); });

}  // namespace
}  // namespace af

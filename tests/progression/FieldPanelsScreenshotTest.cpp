// The field panels drawn for real in the game scene, offscreen: the reward-item panel for a video
// offer and for the tutorial's free pickup, the countdown cells with two items running and a restart
// button, the diamond multiplier mid-countdown, the trolley panel (free and for diamonds), the map
// panel on a first play and on a replay, and the locked panel. Each is written as field_*.png in the
// test temporary folder, for a portrait and a landscape window; every button a player must press is
// inside the window and above the bottom banner.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/hud/RewardItem.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/session/InGameView.h"
#include "ingame/shared/HitGimmick.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "progression/LockedPopup.h"
#include "progression/MapPopup.h"
#include "progression/RewardItemCountDown.h"
#include "progression/RewardItemPopup.h"
#include "progression/RewardMultiplierPopup.h"
#include "progression/TrolleyPopup.h"
#include "services/PlayerService.h"
#include "services/RewardItemService.h"
#include "services/StageService.h"
#include "support/ScreenshotGame.h"
#include "support/WidgetShares.h"

namespace af {
namespace {

using test::Share;
using test::Window;

using G = GlobalAntEnum::GimmickType;
using H = GlobalAntEnum::HitType;

InGameView* View() {
  InGamePresenter* presenter = InGameInstance::I()->InGamePresenter.Get();
  return presenter->_view.Get();
}

RewardItem* Pickup(int32_t id, bool isShowReward) {
  const RewardItemEntity* found = nullptr;
  for (const auto& item : GD::M().RewardItemList)
    if (item.Id == id) found = &item;
  EXPECT_NE(found, nullptr) << id;
  if (!found) return nullptr;
  GameObject* obj = Resources::Instantiate("Prefabs/RewardItem/" + found->Name.value_or(""), nullptr);
  if (!obj) obj = GameObject::Create("Pickup");
  auto* reward = obj->GetComponent<RewardItem>();
  if (!reward) reward = obj->AddComponent<RewardItem>();
  reward->Init(*found, isShowReward);
  return reward;
}

GameObject* TrolleyArea() {
  auto areas = World::Get().FindGameObjectsWithTag("Trolley");
  return areas.empty() ? nullptr : areas.front();
}

class GlesRendererFieldPanels : public ::testing::TestWithParam<Window> {
 protected:
  void SetUp() override {
    if (auto err = game_.Boot(GetParam().Width, GetParam().Height); !err.empty())
      GTEST_SKIP() << "no game drawn here: " << err;
    game_.Seconds(3.f);  // the stage's opening camera move is over
    // The banner as a player sees it once the advert network is up (a first start may open the
    // first stage before it is).
    Service::Ad().IsMaxInitialized = true;
    Service::Ad().ShowBannerBottom();
    game_.Frames(2);
  }
  void TearDown() override { ProcessState::Reset(); }

  // The picture, and every active button under `panel` inside the window and above the banner.
  void Look(const std::string& name, GameObject& panel) {
    game_.Seconds(1.5f);
    const std::string file = "field_" + name + GetParam().Suffix + ".png";
    Bitmap image = game_.Capture(file);
    EXPECT_GT(image.Width, 0) << file;
    // The banner's top edge, as a share of the window's height.
    float bannerTop = 0.f;
    if (GameObject* banner = World::Get().Find("Banner"))
      if (auto* rect = banner->GetComponent<RectTransform>()) bannerTop = Share(*rect).Max().y;
    EXPECT_GT(bannerTop, 0.05f);
    int buttons = 0;
    for (Button* button : panel.GetComponentsInChildren<Button>()) {
      // What a player can press; a cell's hidden button waits off the edge, unpressable.
      if (!button->GetGameObject().ActiveInHierarchy() || !button->IsInteractableInHierarchy()) continue;
      auto* rect = button->GetGameObject().GetComponent<RectTransform>();
      const UiRect r = Share(*rect);
      ++buttons;
      EXPECT_GE(r.x, 0.f) << name << " " << button->GetGameObject().Name();
      EXPECT_LE(r.Max().x, 1.f) << name << " " << button->GetGameObject().Name();
      EXPECT_GE(r.y, bannerTop) << name << " " << button->GetGameObject().Name();
      EXPECT_LE(r.Max().y, 1.f) << name << " " << button->GetGameObject().Name();
    }
    EXPECT_GT(buttons, 0) << name;
  }

  // Loads the game scene again and waits for its session on stage order `order`.
  void Reload(int32_t order) {
    SceneManager::LoadScene("InGame");
    for (int i = 0; i < 300; ++i) {
      game_.Frames(1);
      InGameInstance* instance = InGameInstance::I();
      InGamePresenter* presenter = instance ? instance->InGamePresenter.Get() : nullptr;
      if (presenter && presenter->Model && presenter->Model->StageConfig.StageOrder().Id == order) break;
    }
    game_.Seconds(3.f);
    ASSERT_EQ(InGameInstance::I()->InGamePresenter->Model->StageConfig.StageOrder().Id, order);
  }

  test::ScreenshotGame game_;
};

TEST_P(GlesRendererFieldPanels, EveryPanelIsWhollyInTheWindowAndClearOfTheBanner) {
  auto& player = Service::Player();
  player.AddDiamond(100);

  // A shown pickup: the video and the diamond offers.
  RewardItem* magnet = Pickup(3, true);
  ASSERT_NE(magnet, nullptr);
  View()->ShowRewardItemPopup(*magnet);
  auto* rewardPopup = World::Get().FindObjectOfType<RewardItemPopup>(true);
  ASSERT_NE(rewardPopup, nullptr);
  EXPECT_TRUE(rewardPopup->_rewardBtn->GetGameObject().ActiveSelf());
  EXPECT_TRUE(rewardPopup->_diamondBtn->GetGameObject().ActiveSelf());
  Look("reward_item_video", rewardPopup->GetGameObject());
  rewardPopup->Hide();

  // The tutorial's pickup: free, with the pointing hand.
  RewardItem* capacity = Pickup(2, false);
  game_.Seconds(0.5f);
  View()->ShowRewardItemPopup(*capacity);
  EXPECT_TRUE(rewardPopup->_freeBtn->GetGameObject().ActiveSelf());
  Look("reward_item_free", rewardPopup->GetGameObject());
  rewardPopup->OnClickFree();

  // Two items running (the free one and power), and the magnet kept for good offering its restart.
  game_.Seconds(0.5f);
  InGameInstance::I()->InGamePresenter->SetRewardItem(GlobalAntEnum::RewardType::InfinityPower, true);
  Service::RewardItem().CreatePlayerRewardItem(3);
  auto* column = World::Get().FindObjectOfType<RewardItemCountDown>(true);
  ASSERT_NE(column, nullptr);
  RewardItemCountDownCell* magnetCell = column->Cell(GlobalAntEnum::RewardType::Magnet);
  magnetCell->StartRoutine(magnetCell->ShowRewardBtn());
  game_.Seconds(2.f);
  EXPECT_TRUE(magnetCell->IsRewardButtonShown());
  Look("countdown_cells", column->GetGameObject());

  // The diamond multiplier, two seconds into its countdown.
  auto* multiplier = World::Get().FindObjectOfType<RewardMultiplierPopup>(true);
  ASSERT_NE(multiplier, nullptr);
  multiplier->Init(5);
  multiplier->ShowMultiplyPopup(nullptr, nullptr);
  game_.Seconds(0.5f);
  Look("multiplier", multiplier->GetGameObject());
  multiplier->OnClickNoThanks();
  game_.Seconds(1.2f);

  // The locked shop.
  GameObject* area = GameObject::Create("Area");
  View()->ShowGimmickHitUI(HitGimmick(G::Shop, H::Enter, area));
  Look("locked", World::Get().FindObjectOfType<LockedPopup>(true)->GetGameObject());
  View()->HideGimmickHitUI(HitGimmick(G::Shop, H::Exit, area));

  // The map on a first play.
  View()->ShowGimmickHitUI(HitGimmick(G::Map, H::Enter, area));
  auto* map = World::Get().FindObjectOfType<MapPopup>(true);
  EXPECT_FALSE(map->_prevBtn->GetGameObject().ActiveSelf());
  EXPECT_FALSE(map->_nextBtn->Interactable());
  Look("map_first", map->GetGameObject());

  // Stage 3, which has a trolley: its first release free, then for diamonds.
  player.SetPlayerStageOrderId(3);
  Reload(3);
  GameObject* trolleyArea = TrolleyArea();
  ASSERT_NE(trolleyArea, nullptr) << "stage 3 has no trolley";
  auto* trolley = World::Get().FindObjectOfType<TrolleyPopup>(true);
  View()->ShowGimmickHitUI(HitGimmick(G::Trolley, H::Enter, trolleyArea));
  EXPECT_TRUE(trolley->_freeBtn->GetGameObject().ActiveSelf());
  Look("trolley_free", trolley->GetGameObject());
  trolley->Hide();
  game_.Seconds(0.5f);
  player.SetIsTutorialTrolley(true);
  View()->ShowGimmickHitUI(HitGimmick(G::Trolley, H::Enter, trolleyArea));
  EXPECT_TRUE(trolley->_diamondBtn->GetGameObject().ActiveSelf());
  Look("trolley_diamond", trolley->GetGameObject());
  View()->HideGimmickHitUI(HitGimmick(G::Trolley, H::Exit, trolleyArea));

  // The map while replaying stage 2, the newest being 3.
  Service::Stage().RetryStageOrder = 2;
  Reload(2);
  View()->ShowGimmickHitUI(HitGimmick(G::Map, H::Enter, GameObject::Create("Area")));
  map = World::Get().FindObjectOfType<MapPopup>(true);
  EXPECT_FALSE(map->_prevBtn->GetGameObject().ActiveSelf());
  EXPECT_TRUE(map->_nextBtn->Interactable());
  Look("map_replay", map->GetGameObject());
}

INSTANTIATE_TEST_SUITE_P(Windows, GlesRendererFieldPanels,
                         ::testing::Values(Window{540, 960, ""}, Window{1280, 720, "_landscape"}));

}  // namespace
}  // namespace af

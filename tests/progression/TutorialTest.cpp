// The first stage's tutorial in the whole game played headless: each step's entry and what it
// shows as the bot plays a first stage, the stages and switches where it does not run, a purchase
// outside it, a tutorial resumed after a restart at each step, and the upgrade counter's area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/character/CharacterHooks.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterView.h"
#include "ingame/exchange/Exchange.h"
#include "ingame/exchange/Nest.h"
#include "ingame/exchange/UpgradeShop.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "progression/Tutorial.h"
#include "progression/UpgradePopup.h"
#include "services/ABTestService.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "support/GameFixture.h"
#include "support/OutsideDoubles.h"

namespace af {
namespace {

using Camera = GlobalAntEnum::CameraType;

bool Shown(const std::vector<Ref<GameObject>>& looks) {
  for (const auto& look : looks)
    if (look && look.Get()->ActiveSelf()) return true;
  return false;
}

class TutorialGame : public test::GameFixture {
 protected:
  void TearDown() override {
    CharacterHooks::ShowCamera = nullptr;
    GameFixture::TearDown();
  }
  ::af::Tutorial* Tut() { return World::Get().FindObjectOfType<::af::Tutorial>(true); }
  Exchange* TheExchange() { return Tut()->_nest->Exchange.Get(); }
  UpgradeShop* TheShop() { return Tut()->_nest->UpgradeShop.Get(); }
  bool LeaderArrowShown() {
    GameObject* arrow = Leader()->_view->_arrowObject.Get();
    return arrow && arrow->ActiveSelf();
  }
  // Records the cameras asked for, and still shows them.
  void RecordCameras() {
    auto shown = CharacterHooks::ShowCamera;
    CharacterHooks::ShowCamera = [this, shown](Camera type) {
      cameras_.push_back(type);
      if (shown) shown(type);
    };
  }
  // Plays until `done` or `seconds` of game time have passed; false when it never came.
  bool PlayUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30.f); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  void SetSwitch(const char* key, bool on) {
    for (auto& row : GD::M().ABTestList)
      if (row.Keyword && *row.Keyword == key) row.IsTest = on;
    Service::ABTest().CacheMasterData();
  }
  void Reload() {
    SceneManager::LoadScene("InGame");
    Frames(5);
    ASSERT_NE(Presenter(), nullptr);
    Frames(30);
  }

  std::vector<Camera> cameras_;
};

TEST_F(TutorialGame, AFirstStageLeadsFromTheFoodToTheExchangeTheShopAndTheMap) {
  Boot(true);
  ::af::Tutorial* t = Tut();
  ASSERT_NE(t, nullptr);
  RecordCameras();
  EXPECT_FALSE(t->_isFinish);
  EXPECT_EQ(t->_currentTutorialStep, 1);
  EXPECT_TRUE(t->IsGroundArrowShown());
  EXPECT_TRUE(Shown(TheExchange()->_locked));
  EXPECT_FALSE(Shown(TheExchange()->_normal));
  EXPECT_TRUE(Shown(TheShop()->_locked));
  EXPECT_FALSE(LeaderArrowShown());
  EXPECT_TRUE(::af::Tutorial::BreakableFragmentWhenZeroSpeed);  // the in-tutorial switch of the content

  InGameModel* model = Presenter()->Model.get();
  ASSERT_TRUE(PlayUntil([&] { return model->BlockCount.Value() >= 1; }, 60.f));
  EXPECT_FALSE(t->IsGroundArrowShown());

  // The first full load: a look at the exchange, the way there, the exchange open.
  ASSERT_TRUE(PlayUntil([&] { return t->_currentTutorialStep >= 2; }, 120.f));
  EXPECT_EQ(cameras_.front(), Camera::Exchange);
  EXPECT_TRUE(LeaderArrowShown());
  ASSERT_TRUE(PlayUntil([&] { return Shown(TheExchange()->_normal); }, 30.f));

  // The first exchange pays the tutorial's coin: on to the shop, with the hand.
  ASSERT_TRUE(PlayUntil([&] { return Service::Player().IsTutorialExchange(); }, 120.f));
  ASSERT_TRUE(PlayUntil([&] { return t->_currentTutorialStep >= 3; }, 10.f));
  EXPECT_TRUE(Shown(TheShop()->_normal));
  EXPECT_FALSE(Shown(TheShop()->_locked));
  EXPECT_TRUE(t->IsHandShown());

  // The first purchase ends it: no hand, no arrow, food breaks at zero speed.
  ASSERT_TRUE(PlayUntil([&] { return Service::Player().IsTutorialShop(); }, 120.f));
  EXPECT_TRUE(t->_isFinish);
  EXPECT_FALSE(t->IsHandShown());
  EXPECT_TRUE(::af::Tutorial::BreakableFragmentWhenZeroSpeed);

  // At the map's share of the stage: a look at the map and the arrow to it.
  ASSERT_GT(t->_changeMapArrowBlockCount, 0);
  ASSERT_TRUE(PlayUntil([&] { return model->BlockCount.Value() >= t->_changeMapArrowBlockCount; }, 600.f));
  Frames(2);
  EXPECT_TRUE(LeaderArrowShown());
  EXPECT_NE(std::find(cameras_.begin(), cameras_.end(), Camera::Map), cameras_.end());
  EXPECT_EQ(t->_currentTutorialStep, 4);
}

TEST_F(TutorialGame, OtherStagesAndTheSwitchOffRunNoneAndAPurchaseThereChangesNothing) {
  Boot();
  Service::Player().SetPlayerStageOrderId(2);
  Boot();
  ::af::Tutorial* t = Tut();
  EXPECT_TRUE(t->_isFinish);
  EXPECT_FALSE(t->IsGroundArrowShown());
  EXPECT_TRUE(Shown(TheExchange()->_normal));
  EXPECT_TRUE(Shown(TheShop()->_normal));
  EXPECT_FALSE(::af::Tutorial::BreakableFragmentWhenZeroSpeed);  // the switch outside the tutorial
  // A purchase on a later stage is no tutorial's end.
  World::Get().FindObjectOfType<UpgradePopup>(true)->SetFinishTutorialHook();
  EXPECT_FALSE(::af::Tutorial::BreakableFragmentWhenZeroSpeed);

  // Stage 1 with the tutorial switched off plays like any other stage.
  Service::Player().SetPlayerStageOrderId(1);
  SetSwitch("enable_tutorial", false);
  Reload();
  t = Tut();
  EXPECT_TRUE(t->_isFinish);
  EXPECT_FALSE(t->IsGroundArrowShown());
  EXPECT_TRUE(Shown(TheExchange()->_normal));
  EXPECT_FALSE(Shown(TheExchange()->_locked));
}

TEST_F(TutorialGame, ARestartResumesAtTheStepTheStoredFlagsSay) {
  // Killed after the first exchange: the exchange stays open, the goal is the shop.
  Boot();
  Service::Player().SetIsTutorialExchange(true);
  Boot();
  ::af::Tutorial* t = Tut();
  EXPECT_FALSE(t->_isFinish);
  EXPECT_EQ(t->_currentTutorialStep, 2);
  EXPECT_FALSE(t->IsGroundArrowShown());
  EXPECT_TRUE(Shown(TheExchange()->_normal));
  EXPECT_TRUE(Shown(TheShop()->_locked));
  Service::Player().AddCoin(ParamInt("tutorial_shop_coin"));
  t->CheckShopTutorial();
  EXPECT_TRUE(Shown(TheShop()->_normal));
  EXPECT_TRUE(t->IsHandShown());
  EXPECT_EQ(t->_currentTutorialStep, 3);

  // Killed after the first purchase: nothing points back at the exchange or the shop.
  Service::Player().SetIsTutorialShop(true);
  Boot();
  t = Tut();
  EXPECT_TRUE(t->_isFinish);
  EXPECT_FALSE(t->IsGroundArrowShown());
  EXPECT_FALSE(t->IsHandShown());
  EXPECT_FALSE(LeaderArrowShown());
  EXPECT_TRUE(Shown(TheExchange()->_normal));
  EXPECT_TRUE(Shown(TheShop()->_normal));
  EXPECT_TRUE(::af::Tutorial::BreakableFragmentWhenZeroSpeed);
  t->CheckShopTutorial();
  EXPECT_FALSE(t->IsHandShown());
}

// Counts the full-screen adverts asked for.
class CountedAds : public test::NullAd {
 public:
  int Asked = 0;
  void ShowFullScreenAd(std::function<void()> callback, std::function<void()>) override {
    ++Asked;
    if (callback) callback();
  }
  using IAdService::ShowFullScreenAd;
};

TEST_F(TutorialGame, ClosingTheShopAtItsStepStartsTheTutorialsOwnAdverts) {
  Boot();
  for (auto& row : GD::M().ParameterList)
    if (row.Keyword && *row.Keyword == "ad_timer_after_tutorial") row.Number = 60.f;
  Service::Param().CacheMasterData();
  Reload();
  ::af::Tutorial* t = Tut();
  ASSERT_FLOAT_EQ(t->_adTimerAfterTutorial, 60.f);
  auto ads = std::make_shared<CountedAds>();
  std::shared_ptr<IAdService> game = Service::Slots().Ad;
  Service::Slots().Ad = ads;
  t->_currentTutorialStep = 3;
  t->CheckUpgradeTutorial();
  EXPECT_EQ(t->_currentTutorialStep, 4);
  Seconds(0.5f);
  EXPECT_EQ(ads->Asked, 0);
  Seconds(0.7f);
  EXPECT_EQ(ads->Asked, 1);  // a second after the shop closed
  Seconds(60.f);
  EXPECT_EQ(ads->Asked, 2);
  Seconds(60.f);
  EXPECT_EQ(ads->Asked, 3);
  // Only from the shop step: closing it again later starts nothing more.
  t->CheckUpgradeTutorial();
  Seconds(1.5f);
  EXPECT_EQ(ads->Asked, 3);
  Service::Slots().Ad = game;
}

TEST_F(TutorialGame, AnArrowAtTheLeadersOwnPlaceKeepsAFiniteTurn) {
  Boot();
  GameObject* arrow = Leader()->_view->_arrowObject.Get();
  ASSERT_NE(arrow, nullptr);
  GameObject* here = GameObject::Create("Here");
  here->GetTransform().SetPosition(arrow->GetTransform().Position());
  Leader()->SetTutorialArrow(here, true);
  Frames(3);
  const Quaternion q = arrow->GetTransform().Rotation();
  for (float v : {q.w, q.x, q.y, q.z}) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(TutorialGame, TheCounterOpensFromItsFrontAndNotAgainUntilLeft) {
  Boot();
  UpgradePopup* popup = World::Get().FindObjectOfType<UpgradePopup>(true);
  CharacterPresenter* leader = Leader();
  Vector2 steer{0.f, 0.f};
  leader->SetDirectionSource([&steer] { return steer; });
  // The counter's own model, where a player walking up to it stops.
  Transform* model = TheShop()->GetTransform().Find("Counter");
  ASSERT_NE(model, nullptr);
  const Vector3 counter = model->Position();
  // From the camera's side of the counter (lower z), walking straight at it: it opens before the
  // leader is past the counter's front.
  leader->GetTransform().SetPosition({counter.x, 0.f, counter.z - 5.f});
  Frames(2);
  steer = {0.f, 1.f};
  float openedAtZ = 1e9f;
  ASSERT_TRUE(PlayUntil(
      [&] {
        if (popup->IsOpen() && openedAtZ > 1e8f) openedAtZ = leader->GetTransform().Position().z;
        return popup->IsOpen();
      },
      6.f))
      << "no shop from the front";
  EXPECT_LT(openedAtZ, counter.z - 0.5f);
  steer = {0.f, 0.f};
  Seconds(2.f);
  popup->Close();
  // Standing in the area (or just out of it) does not open it again.
  Seconds(3.f);
  EXPECT_FALSE(popup->IsOpen());
  // Out of the area and back in: it opens again.
  steer = {0.f, -1.f};
  Seconds(2.5f);
  EXPECT_FALSE(popup->IsOpen());
  steer = {0.f, 1.f};
  EXPECT_TRUE(PlayUntil([&] { return popup->IsOpen(); }, 6.f));
  // From the side too.
  popup->Close();
  steer = {-1.f, 0.f};
  Seconds(3.f);
  leader->GetTransform().SetPosition({counter.x - 6.f, 0.f, counter.z});
  Frames(2);
  steer = {1.f, 0.f};
  float openedAtX = 1e9f;
  EXPECT_TRUE(PlayUntil(
      [&] {
        if (popup->IsOpen() && openedAtX > 1e8f) openedAtX = leader->GetTransform().Position().x;
        return popup->IsOpen();
      },
      6.f))
      << "no shop from the side";
  EXPECT_LT(openedAtX, counter.x - 1.2f);
}

}  // namespace
}  // namespace af

// The panels the trigger areas open, in the whole game played headless: the reward-item panel's
// three ways to start an item, the countdown every running item shares, the trolley's free first
// release and its paid ones, the map's way back and on, and a replayed stage that never demotes the
// newest one. Rewarded videos wait for the test to answer them.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/exchange/RewardExchange.h"
#include "ingame/hud/RewardItem.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/session/InGameView.h"
#include "ingame/shared/HitGimmick.h"
#include "ingame/stack/TruckStack.h"
#include "ingame/vehicles/Trolley.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/MapPopup.h"
#include "progression/RewardItemCountDown.h"
#include "progression/RewardItemPopup.h"
#include "progression/TrolleyPopup.h"
#include "services/GlobalEventName.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "services/RewardItemService.h"
#include "services/ShopService.h"
#include "services/StageService.h"
#include "support/GameFixture.h"
#include "support/OutsideDoubles.h"

namespace af {
namespace {

using G = GlobalAntEnum::GimmickType;
using H = GlobalAntEnum::HitType;
using RT = GlobalAntEnum::RewardType;

// What the panels report.
class PanelEvents : public test::NullAnalytics {
 public:
  // One short line per report, in order of arrival, so a test can compare the whole list and catch
  // a missing, extra or repeated report. "drop 3 on 1" is reward type 3 released from a pickup on
  // stage order 1.
  std::vector<std::string> Sent;
  void SendReleaseRewardItemEvent(GlobalAntEnum::ReleaseRewardType release, RT reward,
                                  int32_t order) override {
    // Every release type other than Drop is written as "ui".
    Sent.push_back(std::string(release == GlobalAntEnum::ReleaseRewardType::Drop ? "drop " : "ui ") +
                   std::to_string(static_cast<int>(reward)) + " on " + std::to_string(order));
  }
  void SendUsedDiamondEvent(GlobalAntEnum::DiamondUseType type) override {
    Sent.push_back(type == GlobalAntEnum::DiamondUseType::Trolley ? "gems trolley" : "gems item");
  }
  void SendReleaseTrolleyEvent(int32_t order) override {
    Sent.push_back("trolley on " + std::to_string(order));
  }
  void SendPrevStageEvent() override { Sent.push_back("prev"); }
};

// A null reference counts as not shown. Only the button's own active flag is read, not its
// parents', so tests check separately whether the panel is open.
bool Shown(const Ref<Button>& button) {
  return button && button.Get()->GetGameObject().ActiveSelf();
}

// Plays the real game with its advert and analytics services swapped for doubles. A test starts
// with Play, opens panels through the view as a trigger area would, then answers the video
// requests itself and reads the reports from events_.
class FieldPanels : public test::GameFixture {
 protected:
  // The game's own advert and analytics services stay alive under the doubles: the scene's advert
  // cards hold on to them until the scene goes.
  void TearDown() override {
    // The game's own services go back first, so the base tears the scene down with the services it
    // was built with.
    RestoreServices();
    GameFixture::TearDown();
  }
  void UseDoubles() {
    // Any earlier swap is undone first. Otherwise a second call would save the doubles as if they
    // were the game's own services, and the real ones would be lost.
    RestoreServices();
    // The video double is new on each call, so no unanswered request carries over, while the event
    // list is kept and spans reboots.
    videos_ = std::make_shared<test::ScriptedVideos>();
    if (!events_) events_ = std::make_shared<PanelEvents>();
    ad_ = Service::Slots().Ad;
    analytics_ = Service::Slots().Analytics;
    Service::Slots().Ad = videos_;
    Service::Slots().Analytics = events_;
  }
  // Can be called at any time: with nothing saved it leaves the slots alone, and after a restore
  // both saved pointers are empty.
  void RestoreServices() {
    if (ad_) Service::Slots().Ad = std::move(ad_);
    if (analytics_) Service::Slots().Analytics = std::move(analytics_);
    ad_.reset();
    analytics_.reset();
  }
  // Starts the game again on the saved progress, as a player's next run would. Services, panels
  // and scene objects fetched before this belong to the old run and must be fetched again.
  void Reboot() {
    RestoreServices();
    Boot();
    UseDoubles();
    Seconds(1.f);
  }
  // Boots the game on stage order `order` with the test's videos and analytics.
  void Play(int32_t order = 1) {
    // The stage order is written through the player service, which needs a booted game. So another
    // stage takes two boots: one to store the order and a second to start on it.
    if (order != 1) {
      RestoreServices();
      Boot();
      Service::Player().SetPlayerStageOrderId(order);
    }
    RestoreServices();
    Boot();
    UseDoubles();
    Seconds(1.f);
  }
  InGameView* View() { return Presenter()->_view.Get(); }
  template <typename T>
  T* Find() {
    return World::Get().FindObjectOfType<T>(true);
  }
  // Builds a pickup from its row in the reward table: id 1 is power, 2 capacity, 3 magnet and 4
  // minions. With isShowReward true the panel makes its video and gem offers; with false it is the
  // tutorial's free pickup. An unknown id records a failure and returns null, so callers must use
  // ids from the table.
  RewardItem* Pickup(int32_t id, bool isShowReward) {
    for (const auto& item : GD::M().RewardItemList)
      if (item.Id == id) {
        GameObject* obj = Resources::Instantiate("Prefabs/RewardItem/" + item.Name.value_or(""), nullptr);
        auto* reward = obj->GetComponent<RewardItem>();
        reward->Init(item, isShowReward);
        return reward;
      }
    ADD_FAILURE() << "no reward item " << id;
    return nullptr;
  }
  int32_t Price(int32_t id) {
    for (const auto& item : GD::M().RewardItemList)
      if (item.Id == id) return item.Diamond;
    // An unknown id gives 0, which the caller's check for a price above 1 turns into a failure.
    return 0;
  }
  // Runs frames until the session plays stage order `order`.
  void WaitForStage(int32_t order) {
    // The scene change takes a number of frames and the presenter can be null meanwhile, so both
    // it and its model are checked on each pass. After 900 frames the wait gives up and the
    // asserts below report it.
    for (int i = 0; i < 900; ++i) {
      Frames(1);
      InGamePresenter* p = Presenter();
      if (p && p->Model && p->Model->StageConfig.StageOrder().Id == order) break;
    }
    // A failed assert leaves only this helper, not the test that called it.
    ASSERT_NE(Presenter(), nullptr);
    ASSERT_EQ(Presenter()->Model->StageConfig.StageOrder().Id, order);
    Seconds(0.5f);
  }
  // Reads the stage service's flag for one item. Minions is the default case, so any type other
  // than these four would read the minions flag too.
  bool Running(RT type) {
    auto& s = Service::Stage();
    switch (type) {
      case RT::InfinityPower:
        return s.IsInfinityPowerReactiveProperty();
      case RT::InfinityCapacity:
        return s.IsInfinityCapacityReactiveProperty();
      case RT::Magnet:
        return s.IsMagnetReactiveProperty();
      default:
        return s.IsMinionsReactiveProperty();
    }
  }

  // Holds the video requests until a test calls Succeed or Fail. It is replaced at every boot, so
  // tests reach it through this member and keep no copy.
  std::shared_ptr<test::ScriptedVideos> videos_;
  std::shared_ptr<PanelEvents> events_;
  // The game's own services while the doubles sit in their slots; null while no swap is in place.
  std::shared_ptr<IAdService> ad_;
  std::shared_ptr<IAnalyticsService> analytics_;
};

TEST_F(FieldPanels, AVideoStartsTheItemOnceKeepsItForGoodAndAFailedOneChangesNothing) {
  Play();
  RewardItem* magnet = Pickup(3, true);
  View()->ShowRewardItemPopup(*magnet);
  RewardItemPopup* popup = Find<RewardItemPopup>();
  ASSERT_TRUE(popup->IsOpen());
  EXPECT_EQ(popup->_title->Value, "Magnet");
  EXPECT_FALSE(popup->_desc->Value.empty());
  // No gems: the video only.
  EXPECT_TRUE(Shown(popup->_rewardBtn));
  EXPECT_FALSE(Shown(popup->_diamondBtn));
  EXPECT_FALSE(Shown(popup->_freeBtn));
  EXPECT_TRUE(Shown(popup->_closeBtn));

  ASSERT_TRUE(popup->_rewardBtn->Click());
  // The first request is still unanswered, so the second press is refused and only one request is
  // recorded.
  EXPECT_FALSE(popup->_rewardBtn->Click());  // one video at a time
  ASSERT_EQ(videos_->Requests.size(), 1u);
  // A failed video must leave everything as it was: no item running, nothing unlocked, the pickup
  // still lying there and the panel open for another try.
  videos_->Fail();
  EXPECT_FALSE(Running(RT::Magnet));
  EXPECT_FALSE(Service::RewardItem().IsPlayerUnlock(3));
  EXPECT_TRUE(magnet->GetGameObject().ActiveSelf());
  EXPECT_TRUE(popup->IsOpen());

  ASSERT_TRUE(popup->_rewardBtn->Click());
  videos_->Succeed();
  videos_->Succeed();  // a network that answers twice starts nothing twice
  EXPECT_TRUE(Running(RT::Magnet));
  EXPECT_TRUE(Service::RewardItem().IsPlayerUnlock(3));
  EXPECT_FALSE(magnet->GetGameObject().ActiveSelf());
  EXPECT_FALSE(popup->IsOpen());
  // A single report, although the network answered twice and an earlier video failed.
  EXPECT_EQ(events_->Sent, std::vector<std::string>{"drop 3 on 1"});
  EXPECT_EQ(Service::Stage().RewardItemTimeValue(), ParamInt("reward_item_duration_time"));

  // A video watched while its panel closed (the leader walked out) still gives its item, once.
  RewardItem* minions = Pickup(4, true);
  View()->ShowRewardItemPopup(*minions);
  ASSERT_TRUE(popup->_rewardBtn->Click());
  // Sends the exit event of the pickup's own area while the video is still pending, which closes
  // the panel before the answer comes.
  View()->HideGimmickHitUI(HitGimmick(G::RewardItem, H::Exit, &minions->GetGameObject()));
  EXPECT_FALSE(popup->IsOpen());
  videos_->Succeed();
  EXPECT_TRUE(Running(RT::Minions));
  EXPECT_FALSE(minions->GetGameObject().ActiveSelf());
  EXPECT_EQ(events_->Sent, (std::vector<std::string>{"drop 3 on 1", "drop 4 on 1"}));
}

TEST_F(FieldPanels, GemsStartAnItemOnlyWhenPaid) {
  Play();
  const int32_t price = Price(1);
  // A price above 1 leaves room for a balance that is one short and still not zero.
  ASSERT_GT(price, 1);
  auto& player = Service::Player();
  // Brings the balance to one below the price whatever it was before. With a price of 50 and 20
  // gems held, it adds 29 to reach 49.
  player.AddDiamond(price - 1 - player.Diamond());
  RewardItem* power = Pickup(1, true);
  View()->ShowRewardItemPopup(*power);
  RewardItemPopup* popup = Find<RewardItemPopup>();
  EXPECT_FALSE(Shown(popup->_diamondBtn));
  // A press that cannot be paid (the button hidden, reached anyway) changes nothing.
  popup->OnClickDiamond();
  EXPECT_EQ(player.Diamond(), price - 1);
  EXPECT_FALSE(Running(RT::InfinityPower));
  EXPECT_FALSE(Service::RewardItem().IsPlayerUnlock(1));
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_TRUE(events_->Sent.empty());

  popup->Hide();
  // One more gem makes the balance exactly the price, the smallest amount that has to bring the
  // gem button out.
  player.AddDiamond(1);
  View()->ShowRewardItemPopup(*power);
  ASSERT_TRUE(Shown(popup->_diamondBtn));
  EXPECT_EQ(popup->_diamondText->Value, std::to_string(price));
  ASSERT_TRUE(popup->_diamondBtn->Click());
  // Zero shows that the price was taken exactly once.
  EXPECT_EQ(player.Diamond(), 0);
  EXPECT_TRUE(Running(RT::InfinityPower));
  EXPECT_TRUE(Service::RewardItem().IsPlayerUnlock(1));
  EXPECT_FALSE(power->GetGameObject().ActiveSelf());
  // A purchase with gems is reported as gems spent and adds no "drop" line, unlike a video.
  EXPECT_EQ(events_->Sent, std::vector<std::string>{"gems item"});
}

TEST_F(FieldPanels, TheTutorialPickupIsFreeAndHoldsTheLeaderUntilPressed) {
  Play();
  RewardItem* capacity = Pickup(2, false);
  View()->ShowRewardItemPopup(*capacity);
  RewardItemPopup* popup = Find<RewardItemPopup>();
  EXPECT_TRUE(Shown(popup->_freeBtn));
  EXPECT_FALSE(Shown(popup->_rewardBtn));
  EXPECT_FALSE(Shown(popup->_diamondBtn));
  // With no close button and the leader held, the free button is the only way on, so pressing it
  // has to give back both movement and the Play status.
  EXPECT_FALSE(Shown(popup->_closeBtn));
  EXPECT_TRUE(popup->_tutorial->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Leader()->Model->IsMove);
  EXPECT_EQ(Presenter()->Model->GameStatus.Value(), GameStatus::Tutorial);
  Seconds(0.5f);
  EXPECT_NE(popup->_tutorial->AnchoredPosition, RewardItemPopup::kTutorialFrom);  // the hand moves

  ASSERT_TRUE(popup->_freeBtn->Click());
  EXPECT_TRUE(Running(RT::InfinityCapacity));
  EXPECT_TRUE(Leader()->Model->IsMove);
  EXPECT_EQ(Presenter()->Model->GameStatus.Value(), GameStatus::Play);
  EXPECT_FALSE(popup->_tutorial->GetGameObject().ActiveSelf());
  EXPECT_FALSE(popup->IsOpen());
  // Unlimited capacity works as a very large stack limit, so the check asks for at least a million
  // and not for an exact number.
  EXPECT_GE(Leader()->Model->Stack->MaxStackCount, 1000000);

  // A later pickup can be closed again.
  Seconds(0.5f);
  View()->ShowRewardItemPopup(*Pickup(3, true));
  EXPECT_TRUE(Shown(popup->_closeBtn));
}

TEST_F(FieldPanels, EveryRunningItemEndsAtTheSharedZeroAndAKeptOneOffersItsRestart) {
  Play();
  const int32_t duration = ParamInt("reward_item_duration_time");
  // The test lets 8 seconds pass before the second item starts, so the countdown has to be longer
  // than that.
  ASSERT_GT(duration, 10);
  // Makes the magnet a kept item without starting it, so that at the end it differs from power,
  // which is only running.
  Service::RewardItem().CreatePlayerRewardItem(3);
  InGamePresenter* session = Presenter();
  session->SetRewardItem(RT::InfinityPower, true);
  Seconds(8.f);
  // About 8 seconds are gone; asking for more than 5 leaves room for the countdown's whole-second
  // steps.
  EXPECT_LT(Service::Stage().RewardItemTimeValue(), duration - 5);
  // Another item gives every running one the full time again.
  session->SetRewardItem(RT::Magnet, true);
  EXPECT_EQ(Service::Stage().RewardItemTimeValue(), duration);
  Seconds(1.f);
  RewardItemCountDown* column = Find<RewardItemCountDown>();
  RewardItemCountDownCell* powerCell = column->Cell(RT::InfinityPower);
  RewardItemCountDownCell* magnetCell = column->Cell(RT::Magnet);
  EXPECT_TRUE(powerCell->_isShowCountDown);
  EXPECT_TRUE(magnetCell->_isShowCountDown);
  EXPECT_FALSE(column->Cell(RT::Minions)->_isShowCountDown);
  // One second after the restart the cell shows the shared time less one, in the same text format
  // the game uses.
  EXPECT_EQ(magnetCell->_countDown->Value, RewardExchange::CountDownText(duration - 1));

  // About one second of the countdown has already passed, so waiting its full length goes safely
  // beyond zero.
  Seconds(static_cast<float>(duration));
  for (RT type : {RT::InfinityPower, RT::InfinityCapacity, RT::Magnet, RT::Minions}) {
    EXPECT_FALSE(Running(type)) << static_cast<int>(type);
    EXPECT_FALSE(column->Cell(type)->_isShowCountDown) << static_cast<int>(type);
  }
  // The power boost must be gone without a trace: the leader is back to the power bought in the
  // shop.
  EXPECT_EQ(Leader()->Model->PowerReactiveProperty.Value(), Service::Shop().GetNowPower());
  // Only the item kept for good offers its restart.
  EXPECT_TRUE(magnetCell->IsRewardButtonShown());
  EXPECT_FALSE(powerCell->IsRewardButtonShown());
  // The restart also costs a video, and only its success sets the item running with the full time.
  ASSERT_TRUE(magnetCell->_rewardBtn->Click());
  videos_->Succeed();
  EXPECT_TRUE(Running(RT::Magnet));
  EXPECT_EQ(Service::Stage().RewardItemTimeValue(), duration);
  // Starting items directly through the session reported nothing, so the restart is the only
  // entry, marked "ui" because it came from the cell and not from a pickup.
  EXPECT_EQ(events_->Sent, std::vector<std::string>{"ui 3 on 1"});
  Seconds(1.f);
  EXPECT_TRUE(magnetCell->_isShowCountDown);
  EXPECT_FALSE(magnetCell->IsRewardButtonShown());
}

TEST_F(FieldPanels, TheFirstTrolleyIsFreeAndLaterOnesArePaidOnlyWhenPaid) {
  Play(3);
  std::vector<GameObject*> areas = World::Get().FindGameObjectsWithTag("Trolley");
  ASSERT_FALSE(areas.empty());
  GameObject* area = areas.front();
  // The tag is on the trigger area, and the trolley is found by searching upward from it.
  Trolley* trolley = area->GetComponentInParent<Trolley>();
  ASSERT_NE(trolley, nullptr);
  // IsTrade is false while the trolley is locked and turns true on release. The test starts with a
  // locked trolley and the free release not yet used.
  ASSERT_FALSE(trolley->IsTrade);
  auto& player = Service::Player();
  ASSERT_FALSE(player.IsTutorialTrolley());

  View()->ShowGimmickHitUI(HitGimmick(G::Trolley, H::Enter, area));
  TrolleyPopup* popup = Find<TrolleyPopup>();
  EXPECT_TRUE(Shown(popup->_freeBtn));
  EXPECT_FALSE(Shown(popup->_rewardBtn));
  EXPECT_FALSE(Shown(popup->_closeBtn));
  // The free offer cannot be closed, so the leader is held until the button is pressed.
  EXPECT_FALSE(Leader()->Model->IsMove);
  ASSERT_TRUE(popup->_freeBtn->Click());
  EXPECT_TRUE(trolley->IsTrade);
  EXPECT_TRUE(player.IsTutorialTrolley());
  EXPECT_TRUE(Leader()->Model->IsMove);
  // Walking out sends the released trolley off.
  View()->HideGimmickHitUI(HitGimmick(G::Trolley, H::Exit, area));
  EXPECT_FALSE(popup->_isOpen);

  // The next session builds its trolleys locked again: now a video or gems.
  Reboot();
  auto& replayer = Service::Player();  // the new run's
  // The area, trolley and panel from before the reboot belong to the old scene, so all three are
  // looked up again.
  area = World::Get().FindGameObjectsWithTag("Trolley").front();
  trolley = area->GetComponentInParent<Trolley>();
  popup = Find<TrolleyPopup>();
  const int32_t price = TrolleyPopup::Price();
  ASSERT_GT(price, 1);
  replayer.AddDiamond(price - 1 - replayer.Diamond());
  View()->ShowGimmickHitUI(HitGimmick(G::Trolley, H::Enter, area));
  EXPECT_FALSE(Shown(popup->_freeBtn));
  EXPECT_TRUE(Shown(popup->_rewardBtn));
  EXPECT_FALSE(Shown(popup->_diamondBtn));
  EXPECT_TRUE(Shown(popup->_closeBtn));
  popup->OnClickDiamond();  // cannot be paid: nothing changes
  EXPECT_EQ(replayer.Diamond(), price - 1);
  EXPECT_FALSE(trolley->IsTrade);
  EXPECT_TRUE(popup->_isOpen);
  ASSERT_TRUE(popup->_rewardBtn->Click());
  // The failed video leaves the trolley locked and the button ready, so the next press can ask for
  // another video.
  videos_->Fail();
  EXPECT_FALSE(trolley->IsTrade);
  ASSERT_TRUE(popup->_rewardBtn->Click());
  videos_->Succeed();
  EXPECT_TRUE(trolley->IsTrade);
  EXPECT_FALSE(popup->_isOpen);
  // The event list spans the reboot, so the free release and the video release together produced
  // just this one report.
  EXPECT_EQ(events_->Sent, std::vector<std::string>{"trolley on 3"});
}

TEST_F(FieldPanels, TheMapOpensTheNextStageWithItsRewardAndNotBefore) {
  Play();
  View()->ShowGimmickHitUI(HitGimmick(G::Map, H::Enter, GameObject::Create("Area")));
  MapPopup* map = Find<MapPopup>();
  EXPECT_FALSE(Shown(map->_prevBtn));  // no stage before the first
  EXPECT_FALSE(map->_nextBtn->Interactable());
  const StageOrderEntity& order = Presenter()->Model->StageConfig.StageOrder();
  // The title is checked only when the stage's first reward is a new stage, because the text is
  // built from that reward's progress rate. A rate of 0.25 gives "Stage release at 25%", as %.7g
  // drops trailing zeros.
  if (order.RewardType1 == ProgressRewardType::Stage) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "Stage release at %.7g%%", order.ProgressRate1 * 100.f);
    EXPECT_EQ(map->_title->Value, expected);
  }
  // Publishes the unlock message directly instead of playing up to it. The map is already open, so
  // it has to change its button and title while shown.
  MessageBroker::Default().Publish(GlobalEventName::UnLockStage);
  EXPECT_TRUE(map->_nextBtn->Interactable());
  EXPECT_EQ(map->_title->Value, "NextStage");
  ASSERT_TRUE(map->_nextBtn->Click());
  // The click only starts the change of scene; the stored stage order is checked once the new
  // session is running.
  WaitForStage(2);
  EXPECT_EQ(Service::Player().PlayerStageOrderId(), 2);
}

TEST_F(FieldPanels, ReplayingNeverDemotesTheNewestStageOrItsProgress) {
  Play(5);
  // Progress is stored after the first session has started, so a reboot is needed for a session to
  // load it.
  Service::Player().SetPlayerStageProgress(4);
  Reboot();
  ASSERT_EQ(Presenter()->Model->NowProgress, 4);

  // Back one stage with the map's video.
  View()->ShowGimmickHitUI(HitGimmick(G::Map, H::Enter, GameObject::Create("Area")));
  MapPopup* map = Find<MapPopup>();
  ASSERT_TRUE(Shown(map->_prevBtn));
  ASSERT_TRUE(map->_prevBtn->Click());
  // The step back also waits for a video, and the replay starts only once that succeeds.
  videos_->Succeed();
  EXPECT_EQ(events_->Sent, std::vector<std::string>{"prev"});
  WaitForStage(4);
  View()->ShowGimmickHitUI(HitGimmick(G::Map, H::Enter, GameObject::Create("Area")));
  map = Find<MapPopup>();
  EXPECT_FALSE(Shown(map->_prevBtn));  // a replay goes back no further from the map
  EXPECT_TRUE(map->_nextBtn->Interactable());
  EXPECT_EQ(View()->_stageNum->Value, "Stage4");

  // Another step back, as the session allows it, then Next.
  Presenter()->ChangeStage(GlobalAntEnum::TransitionScene::Prev);
  WaitForStage(3);
  // While stage 3 is being played, the player's record still names 5 as the newest stage, with its
  // progress of 4.
  EXPECT_EQ(Service::Player().PlayerStageOrderId(), 5);
  EXPECT_EQ(Service::Player().PlayerStageProgress(), 4);
  View()->ShowGimmickHitUI(HitGimmick(G::Map, H::Enter, GameObject::Create("Area")));
  ASSERT_TRUE(Find<MapPopup>()->_nextBtn->Click());
  // Next leaves the replay and goes straight from stage 3 to the newest one, 5, without passing
  // through 4.
  WaitForStage(5);
  // 0 means that no replay is under way.
  EXPECT_EQ(Service::Stage().RetryStageOrder, 0);
  EXPECT_EQ(Service::Player().PlayerStageOrderId(), 5);
  EXPECT_EQ(Service::Player().PlayerStageProgress(), 4);
  // The new session took up the stored progress again, so the two replays cost the player nothing.
  EXPECT_EQ(Presenter()->Model->NowProgress, 4);
  EXPECT_EQ(View()->_stageNum->Value, "Stage5");
}

}  // namespace
}  // namespace af

// The whole game, headless, on the default content: the bot crushes food and exchanges blocks for
// coins, a restart resumes the stage at its saved tenth with the coins kept, a stage change runs
// once however often it is asked for, and the joystick steers the leader of the real scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/bot/AutoplayStats.h"
#include "base/Service.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/stack/TruckStack.h"
#include "platform/core/MainLoop.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "services/GlobalEventName.h"
#include "services/PlayerService.h"
#include "support/GameFixture.h"

namespace af {
namespace {

class SessionScenario : public test::GameFixture {
 protected:
  Vector3 LeaderAt() { return Leader()->GetTransform().Position(); }
};

TEST_F(SessionScenario, TheBotExchangesBlocksForCoinsAndARestartResumesAtTheSavedTenth) {
  Boot(true);
  ASSERT_EQ(Service::Player().Coin(), 0);
  Seconds(60);
  const auto& stats = AutoplayStats::Get();
  auto* model = Presenter()->Model.get();
  ASSERT_EQ(model->StageConfig.StageOrder().Id, 1) << "still the first stage";
  EXPECT_GT(model->BlockCount.Value(), 30);
  EXPECT_GT(stats.BlocksExchanged, 20);
  // Every block pays at least the stage's lowest coin rate (each load's sum is truncated: under a coin
  // a load, and far fewer than ten loads in a minute), and the progress rewards add coins of their own:
  // with what went on the bot's purchases, the coins are at least what the exchange took.
  float lowestRate = 1e9f;
  for (const auto& content : model->StageConfig.StageContentList())
    lowestRate = std::min(lowestRate, content.CoinRate);
  EXPECT_GE(Service::Player().Coin() + stats.CoinsSpent,
            static_cast<int64_t>(static_cast<float>(stats.BlocksExchanged) * lowestRate) - 10);
  EXPECT_GT(stats.Purchases, 0) << "the bot buys as it goes";
  const int32_t tenths = model->NowProgress;
  const int32_t coins = Service::Player().Coin();
  ASSERT_GT(tenths, 0);
  EXPECT_EQ(Service::Player().PlayerStageProgress(), tenths);

  Boot(false);
  auto* resumed = Presenter()->Model.get();
  EXPECT_EQ(resumed->NowProgress, tenths);
  EXPECT_EQ(resumed->BlockCount.Value(), resumed->ProgressBlockCountList()[tenths - 1]);
  EXPECT_EQ(Service::Player().Coin(), coins);
  EXPECT_EQ(Leader()->Model->Stack->StackCount(), 0) << "the foods are whole again and the load is empty";
}

TEST_F(SessionScenario, AStageChangeRunsOnceHoweverOftenItIsAsked) {
  Boot(false);
  auto* first = Presenter();
  first->ChangeStage(GlobalAntEnum::TransitionScene::Next);
  first->ChangeStage(GlobalAntEnum::TransitionScene::Next);
  EXPECT_TRUE(first->IsChangingStage());
  EXPECT_FALSE(Leader()->Model->IsMove) << "input stops at once";
  for (int i = 0; i < 200 && Presenter() == first; ++i) MainLoop::Get().RunFrame();
  for (int i = 0; i < 200 && (!Presenter() || Presenter() == first); ++i) MainLoop::Get().RunFrame();
  ASSERT_NE(Presenter(), nullptr);
  EXPECT_EQ(Service::Player().PlayerStageOrderId(), 2);
  EXPECT_EQ(Presenter()->Model->StageConfig.StageOrder().Id, 2);
  EXPECT_EQ(Service::Player().PlayerStageProgress(), 0);
  Seconds(1);
  EXPECT_EQ(Service::Player().PlayerStageOrderId(), 2) << "the second request did not run later";
}

// The crushing under way when the button is pressed goes on for a moment (blocks of a broken fragment
// land over a tenth of a second, and the change waits for its fade): what lands then belongs to no stage.
TEST_F(SessionScenario, BlocksLandingDuringAStageChangeLeaveTheNextStageAtItsStart) {
  Boot(false);
  auto* first = Presenter();
  const int32_t total = first->Model->TotalBlockCount;
  for (int i = 0; i < total * 85 / 100; ++i) MessageBroker::Default().Publish(GlobalEventName::Block);
  ASSERT_EQ(Service::Player().PlayerStageProgress(), 8);
  first->ChangeStage(GlobalAntEnum::TransitionScene::Next);
  int frames = 0;
  for (; frames < 400 && Presenter() == first; ++frames) {
    for (int i = 0; i < total / 20; ++i) MessageBroker::Default().Publish(GlobalEventName::Block);
    MainLoop::Get().RunFrame();
  }
  ASSERT_GT(frames, 1) << "the change took frames in which blocks could land";
  for (int i = 0; i < 200 && (!Presenter() || Presenter() == first); ++i) MainLoop::Get().RunFrame();
  ASSERT_NE(Presenter(), nullptr);
  EXPECT_EQ(Service::Player().PlayerStageOrderId(), 2);
  EXPECT_EQ(Service::Player().PlayerStageProgress(), 0);
  EXPECT_EQ(Presenter()->Model->NowProgress, 0);
  EXPECT_EQ(Presenter()->Model->BlockCount.Value(), 0) << "the second stage starts from nothing";
}

// Going back from the map replays the order before: its start is reported as a restart of that order.
TEST_F(SessionScenario, AReplayedStageIsReportedAsARestartOfItsOrder) {
  Boot(false);
  Service::Player().SetPlayerStageOrderId(3);
  Boot(false);
  auto* first = Presenter();
  first->ChangeStage(GlobalAntEnum::TransitionScene::Prev);
  for (int i = 0; i < 400 && (!Presenter() || Presenter() == first); ++i) MainLoop::Get().RunFrame();
  ASSERT_NE(Presenter(), nullptr);
  ASSERT_EQ(Presenter()->Model->StageConfig.StageOrder().Id, 2) << "the order before is replayed";
  std::ifstream in(DataDir() / "events.jsonl");
  const std::string events((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(events.find("\"Restart:0002\""), std::string::npos) << events;
}

TEST_F(SessionScenario, TheJoystickSteersTheLeaderOfTheGameScene) {
  Boot(false);
  Seconds(0.5f);
  const Vector3 start = LeaderAt();
  Input::PushPointer({PointerEvent::Type::Down, 0, {270, 800}});
  MainLoop::Get().RunFrame();
  Input::PushPointer({PointerEvent::Type::Move, 0, {270, 650}});
  Seconds(1);
  EXPECT_GT(LeaderAt().z, start.z + 2.f) << "dragging up walks the leader forward (+z)";
  EXPECT_NEAR(LeaderAt().x, start.x, 0.05f);
  Input::PushPointer({PointerEvent::Type::Up, 0, {270, 650}});
  MainLoop::Get().RunFrame();
  const Vector3 stopped = LeaderAt();
  Seconds(0.3f);
  EXPECT_NEAR(LeaderAt().z, stopped.z, 0.01f) << "letting go stops the leader";

  Input::SetKey(Key::Right, true);
  Seconds(0.7f);
  Input::SetKey(Key::Right, false);
  EXPECT_GT(LeaderAt().x, stopped.x + 1.f) << "the arrow keys steer too";
}

}  // namespace
}  // namespace af

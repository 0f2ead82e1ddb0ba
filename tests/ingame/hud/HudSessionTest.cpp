// The HUD in the real game scene, headless: the capacity bar and the "full" text follow the
// leader's load, a session resumed past the next-stage threshold shows the button (and the stars it
// passed) without confetti, and the bot's play moves the progress bar.
#include <gtest/gtest.h>

#include <memory>

#include "base/Service.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterView.h"
#include "ingame/hud/BlinkUI.h"
#include "ingame/hud/BlockCapacity.h"
#include "ingame/hud/ProgressRewardMarker.h"
#include "ingame/hud/StageProgressBar.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/session/InGameView.h"
#include "ingame/stack/TruckStack.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/PlayerService.h"
#include "support/GameFixture.h"

namespace af {
namespace {

// Plays the HUD inside the real scene: each test boots the game, changes the leader's stack, the
// saved progress or the bot's play, and reads the widgets back. Values set on a reactive property
// reach the widgets inside the same call, so frames are run only where a timer or the bot needs
// them. View and Stack look their object up on each call and keep no pointer, which lets a test
// boot a second time and go on with the new scene.
class HudSession : public test::GameFixture {
 protected:
  // Hides the fixture's own Boot, so that each test here starts with one frame already run.
  void Boot(bool autoplay = false) {
    ASSERT_NO_FATAL_FAILURE(GameFixture::Boot(autoplay));
    Frames(1);
  }
  InGameView* View() { return Presenter()->_view.Get(); }
  TruckStack* Stack() { return Leader()->Model->Stack.Get(); }
};

TEST_F(HudSession, TheCapacityBarAndTheFullTextFollowTheLeadersLoad) {
  Boot();
  // The argument true makes the search take in inactive objects; the blinker is still switched off
  // here.
  BlinkUI* blinker = World::Get().FindObjectOfType<BlinkUI>(true);
  ASSERT_NE(blinker, nullptr);
  EXPECT_FALSE(blinker->GetGameObject().ActiveSelf()) << "the warning waits for a food too strong";
  CharacterView* look = Leader()->GetGameObject().GetComponentInChildren<CharacterView>(true);
  ASSERT_NE(look, nullptr);
  look->ChangeBodyColor(false);
  EXPECT_TRUE(blinker->GetGameObject().ActiveSelf()) << "pushing into a food too strong warns";
  look->ChangeBodyColor(true);
  EXPECT_FALSE(blinker->GetGameObject().ActiveSelf());
  BlockCapacity* bar = View()->_blockCapacity.Get();
  ASSERT_NE(bar, nullptr);
  TruckStack* stack = Stack();
  // The maximum comes from the scene, so the expected texts are built from it. The half is a
  // whole-number division: a maximum of 5 would give "2/5" and a fill of 0.4.
  const int32_t max = stack->MaxStackCount;
  ASSERT_GT(max, 2);
  EXPECT_EQ(bar->_blockCapacityText->Value, "0/" + std::to_string(max));
  EXPECT_FLOAT_EQ(bar->Fill(), 0.f);

  // The direction goes in before the count, because the handlers run inside SetValue and the text
  // is checked right after it.
  stack->SetTradeType(GlobalAntEnum::TradeType::InCome);
  stack->StackCountReactiveProperty.SetValue(max / 2);
  EXPECT_EQ(bar->_blockCapacityText->Value, std::to_string(max / 2) + "/" + std::to_string(max));
  EXPECT_NEAR(bar->Fill(), static_cast<float>(max / 2) / static_cast<float>(max), 1e-6f);
  EXPECT_FALSE(View()->_fullText->ActiveSelf());

  stack->StackCountReactiveProperty.SetValue(max);
  EXPECT_FLOAT_EQ(bar->Fill(), 1.f);
  EXPECT_TRUE(bar->IsWarning());
  EXPECT_TRUE(View()->_fullText->ActiveSelf()) << "a pick-up that fills the load says so";
  Seconds(2.5f);
  EXPECT_FALSE(View()->_fullText->ActiveSelf());

  // Unloading into the exchange empties the bar without a "full".
  stack->SetTradeType(GlobalAntEnum::TradeType::Outgo);
  stack->StackCountReactiveProperty.SetValue(0);
  EXPECT_FLOAT_EQ(bar->Fill(), 0.f);
  EXPECT_FALSE(bar->IsWarning());
  EXPECT_FALSE(View()->_fullText->ActiveSelf());
}

TEST_F(HudSession, AResumedStagePastTheThresholdShowsTheNextButtonAndItsStarsWithoutConfetti) {
  Boot();
  EXPECT_FALSE(View()->IsNextStageButtonShown());
  // The progress is saved in tenths, so 9 means nine tenths of the stage. It has to be stored
  // before the second Boot, which builds the session from it.
  Service::Player().SetPlayerStageProgress(9);
  Boot();
  InGameView* view = View();
  EXPECT_TRUE(view->IsNextStageButtonShown());
  EXPECT_TRUE(view->_nextStageButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(view->ConfettiCount(), 0);
  EXPECT_FALSE(view->IsConfettiShown());
  StageProgressBar* bar = view->_stageProgress.Get();
  EXPECT_GE(bar->Fill(), 0.89f);
  // A slot without a reward has no marker and is skipped. The expected star is worked out from the
  // model's counts, so the check holds for whatever stage is loaded.
  for (int slot = 1; slot <= 3; ++slot)
    if (ProgressRewardMarker* marker = bar->Marker(slot)) {
      EXPECT_EQ(marker->IsStarShown(),
                Presenter()->Model->BlockCount.Value() >= Presenter()->Model->ProgressBlockCount(slot))
          << slot;
    }
  EXPECT_EQ(view->_stageNum->Value, "Stage" + std::to_string(Presenter()->Model->StageNum));
}

TEST_F(HudSession, TheBotsPlayFillsTheProgressBarAndStarsTheFirstReward) {
  Boot(true);
  InGameModel* model = Presenter()->Model.get();
  // Stops at the first reward, or after 9000 frames, which is 300 seconds at 30 frames a second.
  for (int i = 0; i < 30 * 300 && !model->IsClearProgress1.Value(); ++i) MainLoop::Get().RunFrame();
  StageProgressBar* bar = View()->_stageProgress.Get();
  ASSERT_GT(model->TotalBlockCount, 0);
  EXPECT_NEAR(bar->Fill(), static_cast<float>(model->BlockCount.Value()) / model->TotalBlockCount, 1e-5f);
  // Tells the two ways out of the loop apart; on a timeout the message shows how far the bot came.
  ASSERT_TRUE(model->IsClearProgress1.Value())
      << model->BlockCount.Value() << " of " << model->TotalBlockCount;
  ASSERT_NE(bar->Marker(1), nullptr);
  EXPECT_TRUE(bar->Marker(1)->IsStarShown());
}

}  // namespace
}  // namespace af

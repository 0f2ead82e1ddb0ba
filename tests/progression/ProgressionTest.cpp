// The upgrade popup and the progress rewards in the real game scene, headless: a purchase pays,
// raises the level, publishes its two messages and the leader re-reads; a refused payment buys
// nothing; each progress reward is granted once, in order, at its threshold and stored before its
// popup plays, and a resumed stage grants nothing again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/InstallProgression.h"
#include "base/Service.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/TruckStack.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/PlayerTab.h"
#include "progression/StageProgress.h"
#include "progression/UnlockProgressPopup.h"
#include "progression/UpgradeCell.h"
#include "progression/UpgradePopup.h"
#include "progression/WorkerTab.h"
#include "services/GlobalEventName.h"
#include "services/PlayerService.h"
#include "support/GameFixture.h"

namespace af {
namespace {

// The game scene with the progression installed over its session, as the scene's assembly does.
class Progression : public test::GameFixture {
 protected:
  // Hides the fixture's own Boot and builds on it. A fatal failure in the base boot returns here,
  // before Presenter() is dereferenced. A test may call this again to load the scene afresh after
  // changing stored player data; the parts are then installed over the new session.
  void Boot() {
    ASSERT_NO_FATAL_FAILURE(GameFixture::Boot());
    Frames(2);
    parts_ = InstallProgression(*Presenter());
  }

  // Holds the parts of the latest Boot only. A pointer taken from it before a second Boot belongs
  // to the earlier scene, so fetch it again afterwards.
  ProgressionParts parts_;
};

TEST_F(Progression, ACoinPurchasePaysRaisesTheLevelPublishesBothMessagesAndTheLeaderReReads) {
  Boot();
  PlayerService* player = &Service::Player();
  // Marks the tutorial's shop purchase as already made, so the purchase below is an ordinary one
  // and not the one that ends the tutorial.
  player->SetIsTutorialShop(true);
  player->AddCoin(10000);
  parts_.Upgrade->Show();
  ASSERT_TRUE(parts_.Upgrade->IsOpen());
  EXPECT_EQ(Presenter()->Model->GameStatus.Value(), GameStatus::Shop);

  // Both subscribers write to this one list, so it records the order between two different
  // messages. It is declared before the subscriptions that capture it by reference, and so
  // outlives them.
  std::vector<std::string> heard;
  auto& bus = MessageBroker::Default();
  Disposable a = bus.Receive<GlobalAntEnum::UpgradeType>([&](const GlobalAntEnum::UpgradeType& t) {
    heard.push_back("type" + std::to_string(static_cast<int>(t)));
  });
  Disposable b = bus.Receive(GlobalEventName::ChangePlayerParam, [&] { heard.push_back("param"); });

  auto* tab = static_cast<PlayerTab*>(parts_.Upgrade->Tab(ShopTabType::Player));
  // Cost, coins and capacity are read before buying, because the purchase changes what they are
  // compared with.
  const int32_t cost = tab->_capacityUpgradeCell->NextCost;
  const int32_t coins = player->Coin();
  const int32_t before = Leader()->Model->Stack->MaxStackCount;
  ASSERT_GT(cost, 0);
  ASSERT_TRUE(tab->BuyWithCoins(GlobalAntEnum::UpgradeType::PlayerCapacity));
  EXPECT_EQ(player->PlayerUpgradePlayerCapacityId(), 1);
  EXPECT_EQ(player->Coin(), coins - cost);
  // The 5 is the integer value of PlayerCapacity. Comparing the whole list also fails on a
  // repeated message, which a search for the two entries would miss.
  EXPECT_EQ(heard, (std::vector<std::string>{"type5", "param"})) << "the line's type first, then the re-read";
  EXPECT_NE(Leader()->Model->Stack->MaxStackCount, before) << "the leader's capacity follows the new level";
  EXPECT_EQ(tab->UpgradeCount->Value(), 1);
}

TEST_F(Progression, ARefusedPaymentBuysNothingAndAnUnaffordableCellOffersNoCoinButton) {
  Boot();
  PlayerService* player = &Service::Player();
  parts_.Upgrade->Show();
  auto* worker = static_cast<WorkerTab*>(parts_.Upgrade->Tab(ShopTabType::Worker));
  UpgradeCell* cell = worker->_numberUpgradeCell.Get();
  const int32_t cost = cell->NextCost;
  ASSERT_GT(cost, 0);
  // Paying out the whole balance first makes the next line exact: with a cost of 100 the player
  // holds 99, whatever the purse held at boot.
  player->PayCoin(player->Coin());
  player->AddCoin(cost - 1);
  // The popup was opened with the old balance, so the cell is refreshed before its state is read.
  worker->Refresh();
  EXPECT_FALSE(cell->CanPurchase);
  // Either a hidden button or a visible one that can't be pressed passes here.
  EXPECT_FALSE(cell->_upgradeButton->GetGameObject().ActiveSelf() && cell->_upgradeButton->Interactable());
  // The line still says what to save for.
  ASSERT_NE(cell->_priceTag.Get(), nullptr);
  EXPECT_TRUE(cell->_priceTag->ActiveSelf());
  EXPECT_EQ(cell->_priceTagText->Value, std::to_string(cost));

  int messages = 0;
  Disposable d = MessageBroker::Default().Receive(GlobalEventName::ChangePlayerParam, [&] { ++messages; });
  // Calls the purchase directly, past the button, so the refusal has to come from the payment and
  // not from the cell's look.
  EXPECT_FALSE(worker->BuyWithCoins(GlobalAntEnum::UpgradeType::AntNumber));
  // A refusal must leave no trace: the level stays at 0, no coin is taken and no listener is told
  // to re-read.
  EXPECT_EQ(player->PlayerUpgradeAntNumberId(), 0);
  EXPECT_EQ(player->Coin(), cost - 1);
  EXPECT_EQ(messages, 0);

  // Brings the balance to the cost itself, the edge where a strict comparison would still refuse.
  player->AddCoin(1);
  worker->Refresh();
  EXPECT_TRUE(cell->CanPurchase) << "exactly the cost is enough";
  EXPECT_TRUE(cell->_upgradeButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(cell->_priceTag->ActiveSelf()) << "the coin button carries the price itself";
}

TEST_F(Progression, TheFirstOpeningShowsTheWorkerTabAndAReopeningTheLastOne) {
  Boot();
  UpgradePopup& popup = *parts_.Upgrade;
  popup.Show();
  EXPECT_EQ(popup._titleText->Value, "Upgrade Worker");
  // Picks a tab other than the default one, so the reopening below can tell a remembered tab from
  // a reset.
  popup.UpdateCurrentTab(ShopTabType::Trolley);
  popup.Close();
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_TRUE(Leader()->Model->IsMove) << "closing gives the leader back";
  EXPECT_EQ(Presenter()->Model->GameStatus.Value(), GameStatus::Play);
  popup.Show();
  // Close started a slide out and Show followed with no frame between. These frames give a
  // leftover hide time to strike.
  Frames(15);
  EXPECT_TRUE(popup.GetGameObject().ActiveSelf()) << "the earlier slide out must not hide the reopened panel";
  EXPECT_EQ(popup._titleText->Value, "Upgrade Trolley");
}

TEST_F(Progression, EachRewardIsGrantedOnceInOrderAtItsThresholdAndStoredBeforeItsPopup) {
  Boot();
  PlayerService* player = &Service::Player();
  InGameModel& model = *Presenter()->Model;
  int unlocks = 0;
  Disposable d = MessageBroker::Default().Receive(GlobalEventName::UnLockStage, [&] { ++unlocks; });
  const int32_t coins = player->Coin();
  const int32_t diamonds = player->Diamond();
  std::vector<size_t> grantedAt;
  // Adds one block at a time and runs no frames, so the count at which the list grows is the exact
  // threshold, and a grant has to happen inside AddBlock itself.
  while (model.BlockCount.Value() < model.TotalBlockCount) {
    const size_t before = parts_.Progress->Granted().size();
    model.AddBlock();
    if (parts_.Progress->Granted().size() != before) {
      grantedAt.push_back(static_cast<size_t>(model.BlockCount.Value()));
      // Stored at once, while the popup still waits to open.
      EXPECT_EQ(parts_.Unlock->Scale(), 0.f);
    }
  }
  const auto& granted = parts_.Progress->Granted();
  ASSERT_EQ(granted.size(), 3u);
  EXPECT_EQ(granted[0].RewardType, ProgressRewardType::Stage);
  EXPECT_EQ(granted[1].RewardType, ProgressRewardType::Coin);
  EXPECT_EQ(granted[2].RewardType, ProgressRewardType::Diamond);
  // The list counts from 0 and the thresholds from 1, so granted[0] is matched with
  // ProgressBlockCount(1).
  for (int k = 0; k < 3; ++k) EXPECT_EQ(grantedAt[k], static_cast<size_t>(model.ProgressBlockCount(k + 1)));
  EXPECT_EQ(unlocks, 1);
  // Comparing with the balance from before the loop also catches a reward that is listed once but
  // paid twice.
  EXPECT_EQ(player->Coin(), coins + granted[1].Count);
  EXPECT_EQ(player->Diamond(), diamonds + granted[2].Count);
  EXPECT_EQ(parts_.Unlock->Plays(), 3);
}

TEST_F(Progression, AStageResumedPastItsThresholdsGrantsNothingAgainButUnlocksTheNextStageAgain) {
  Boot();
  // The first Boot makes the player service usable; the second one reads the stored progress back,
  // as a restart would.
  Service::Player().SetPlayerStageProgress(8);
  Boot();
  InGameModel& model = *Presenter()->Model;
  // These two checks guard the choice of 8: if the stage's thresholds move beyond it, the test
  // stops here and does not go on to prove nothing.
  ASSERT_TRUE(model.IsClearProgress1.Value());
  ASSERT_TRUE(model.IsClearProgress2.Value());
  const int32_t coins = Service::Player().Coin();
  int unlocks = 0;
  Disposable d = MessageBroker::Default().Receive(GlobalEventName::UnLockStage, [&] { ++unlocks; });
  // The subscriber was added only after Boot, so SetDefaultUI is run by hand to have its message
  // counted.
  parts_.Progress->SetDefaultUI();
  EXPECT_EQ(unlocks, 1);
  while (model.BlockCount.Value() < model.ProgressBlockCount(3) - 1) model.AddBlock();
  // The loop stops one block short of the third threshold: were it 20, the count would now be 19
  // and no grant would be due.
  EXPECT_TRUE(parts_.Progress->Granted().empty());
  EXPECT_EQ(Service::Player().Coin(), coins);
  // This block reaches the third threshold. The list holds only grants made since the resume, so
  // the diamond is its first entry and not its third.
  model.AddBlock();
  ASSERT_EQ(parts_.Progress->Granted().size(), 1u);
  EXPECT_EQ(parts_.Progress->Granted()[0].RewardType, ProgressRewardType::Diamond);
}

TEST(StageProgressFill, IsClampedAndNeverDividesByZero) {
  // An empty total gives 0, not the infinity that a float division of 5 by 0 would give.
  EXPECT_EQ(StageProgress::Fill(5, 0), 0.f);
  // Unclamped, this would be -0.3, and the next case 1.5.
  EXPECT_EQ(StageProgress::Fill(-3, 10), 0.f);
  EXPECT_EQ(StageProgress::Fill(15, 10), 1.f);
  // Integer division would turn 5 of 10 into 0, so this case holds the fraction.
  EXPECT_FLOAT_EQ(StageProgress::Fill(5, 10), 0.5f);
}

}  // namespace
}  // namespace af

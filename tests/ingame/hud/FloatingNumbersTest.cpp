// The play's small rewards: a quick chain of pick-ups adds up into one growing "+N", a pause starts a
// new one, a sale's coins get their own number and bump the wallet once they land, and a purchase
// says "LEVEL UP!" with a burst of sparks at the leader; every number goes again within a second.
#include "ingame/hud/FloatingNumbers.h"

#include <gtest/gtest.h>

#include "base/Service.h"
#include "ingame/hud/WalletCounter.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "services/GlobalEventName.h"
#include "services/PlayerService.h"
#include "support/GameFixture.h"

namespace af::test {
namespace {

class FloatingNumbersGame : public GameFixture {
 protected:
  void SetUp() override {
    Boot();
    numbers_ = World::Get().FindObjectOfType<FloatingNumbers>();
    wallet_ = World::Get().FindObjectOfType<WalletCounter>();
    ASSERT_NE(numbers_, nullptr);
    ASSERT_NE(wallet_, nullptr);
    ASSERT_NE(numbers_->Source.Get(), nullptr) << "the numbers appear over the leader";
  }
  int Labels() {
    int n = 0;
    for (Text* t : World::Get().FindObjectsOfType<Text>())
      if (t->GetGameObject().Name() == "FloatingNumber") ++n;
    return n;
  }
  FloatingNumbers* numbers_ = nullptr;
  WalletCounter* wallet_ = nullptr;
};

TEST_F(FloatingNumbersGame, AQuickChainOfPickUpsIsOneGrowingNumberAndAPauseStartsAnother) {
  const int before = numbers_->LabelsMade();
  numbers_->OnLoadCountChanged(0);
  numbers_->OnLoadCountChanged(1);
  Frames(3);
  numbers_->OnLoadCountChanged(3);
  numbers_->OnLoadCountChanged(4);
  EXPECT_EQ(numbers_->LabelsMade(), before + 1);
  EXPECT_EQ(numbers_->ChainTotal(), 4);
  numbers_->OnLoadCountChanged(0);  // sold: no number for a fall
  EXPECT_EQ(numbers_->LabelsMade(), before + 1);
  Seconds(FloatingNumbers::kChainGap + 0.2f);
  numbers_->OnLoadCountChanged(2);
  EXPECT_EQ(numbers_->LabelsMade(), before + 2);
  EXPECT_EQ(numbers_->ChainTotal(), 2);
  Seconds(FloatingNumbers::kRiseTime + 0.5f);
  EXPECT_EQ(Labels(), 0) << "every number has gone";
}

TEST_F(FloatingNumbersGame, ASalesCoinsGetANumberAndBumpTheWalletAndAPurchaseBursts) {
  Seconds(1.f);
  const int labels = numbers_->LabelsMade();
  const int bumps = wallet_->WalletBumps();
  Service::Player().AddCoin(25);
  Frames(2);
  EXPECT_EQ(numbers_->LabelsMade(), labels + 1);
  EXPECT_EQ(wallet_->WalletBumps(), bumps + 1);

  const int bursts = numbers_->BurstsMade();
  MessageBroker::Default().Publish(GlobalEventName::ChangePlayerParam);
  Frames(2);
  EXPECT_EQ(numbers_->BurstsMade(), bursts + 1);
  EXPECT_NE(World::Get().Find("UpgradeBurst"), nullptr);
  Seconds(2.f);
  EXPECT_EQ(World::Get().Find("UpgradeBurst"), nullptr) << "the sparks go once played out";
}

}  // namespace
}  // namespace af::test

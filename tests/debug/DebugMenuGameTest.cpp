// The player page in the real game, headless: a typed coin count is what the wallet shows and what a
// restart finds; the stage entries move the running session; a crowd upgrade typed in is applied to
// the leader and the crowd of the running stage at once, as a purchase is.
#include <gtest/gtest.h>

#include <string>

#include "DebugMenuTestSupport.h"
#include "base/Service.h"
#include "debug/DebugInputFIeldItem.h"
#include "ingame/ants/MinionAnt.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/session/InGamePresenter.h"
#include "platform/core/World.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progression/SessionLinks.h"
#include "services/PlayerService.h"
#include "services/ShopService.h"
#include "services/StageService.h"
#include "support/GameFixture.h"
#include "ui/WalletPanel.h"

namespace af::debug_test {
namespace {

class DebugMenuGameTest : public test::GameFixture {
 protected:
  void BootWithMenu() {
    Boot();
    RegisterDebugComponents();
    overlay_ = Install(std::make_shared<RecordingCrashReporting>());
    Frames(1);
  }
  MainMenu& Menu() { return *overlay_->GetComponent<MainMenu>(); }
  DebugListView* PlayerPage() {
    EXPECT_TRUE(Menu().OpenPage(5));
    return Menu().OpenList();
  }
  void Tap(DebugItem* item) {
    ASSERT_NE(item, nullptr);
    PushTap(item->GetGameObject());
    Frames(1);
  }
  // Types into the player page's number entry `title` as a tester does (a tap on the field, the
  // keys, a tap on the entry).
  void Type(const std::string& title, const std::string& digits) {
    auto* item = Entry<DebugInputFIeldItem>(PlayerPage(), title);
    ASSERT_NE(item, nullptr);
    PushTap(item->_input.Get()->GetGameObject());
    Frames(1);
    ASSERT_TRUE(item->_input.Get()->IsFocused());
    Input::PushText(digits);
    Frames(1);
    EXPECT_EQ(item->_input.Get()->GetText(), digits);
    Tap(item);
    EXPECT_EQ(Menu().OpenList(), nullptr);
  }
  // Frames until a session of stage order `order` runs.
  void WaitForStage(int32_t order) {
    for (int i = 0; i < 600 && !(Presenter() && session_links::StageOrderId() == order &&
                                 !Presenter()->IsChangingStage());
         ++i)
      Frames(1);
    ASSERT_NE(Presenter(), nullptr);
    EXPECT_EQ(session_links::StageOrderId(), order);
  }

 private:
  GameObject* overlay_ = nullptr;
};

TEST_F(DebugMenuGameTest, TypedCoinsAreSetExactlyShownInTheWalletAndKeptAcrossARestart) {
  BootWithMenu();
  Service::Player().AddCoin(1234);
  Type("所持コイン数の変更", "500");
  EXPECT_EQ(Service::Player().Coin(), 500);
  auto* wallet = World::Get().FindObjectOfType<WalletPanel>();
  ASSERT_NE(wallet, nullptr) << "the wallet is shown";
  ASSERT_NE(wallet->_coin.Get(), nullptr);
  EXPECT_NE(wallet->_coin.Get()->Value.find("500"), std::string::npos) << wallet->_coin.Get()->Value;
  Type("所持ダイア数の変更", "77");
  EXPECT_EQ(Service::Player().Diamond(), 77);

  Boot();
  EXPECT_EQ(Service::Player().Coin(), 500) << "stored";
  EXPECT_EQ(Service::Player().Diamond(), 77);
}

TEST_F(DebugMenuGameTest, TheStageEntriesMoveTheRunningStage) {
  BootWithMenu();
  ASSERT_EQ(session_links::StageOrderId(), 1);
  Tap(Entry(PlayerPage(), "次のステージに移動"));
  WaitForStage(2);
  EXPECT_EQ(Service::Player().PlayerStageOrderId(), 2);

  Tap(Entry(PlayerPage(), "前のステージに移動"));
  WaitForStage(1);
  EXPECT_EQ(Service::Stage().RetryStageOrder, 1) << "a replay of the stage before";
  EXPECT_EQ(Service::Player().PlayerStageOrderId(), 2) << "the newest stage stays";

  Type("現在のステージの変更", "3");
  WaitForStage(3);
  EXPECT_EQ(Service::Stage().RetryStageOrder, 0);
  EXPECT_EQ(Service::Player().PlayerStageOrderId(), 3);

  Boot();
  EXPECT_EQ(session_links::StageOrderId(), 3) << "stored";
}

TEST_F(DebugMenuGameTest, ACrowdUpgradeIsAppliedInTheRunningStage) {
  BootWithMenu();
  CharacterPresenter* leader = Leader();
  ASSERT_NE(leader, nullptr);
  const float powerBefore = leader->Model->CrushingPower();
  const size_t antsBefore = World::Get().FindObjectsOfType<MinionAnt>().size();
  Type("子分蟻アップグレード(人数)", "6");
  EXPECT_EQ(Service::Player().PlayerUpgradeAntNumberId(), 6);
  EXPECT_FLOAT_EQ(leader->Model->CrushingPower(), Service::Shop().GetNowPower()) << "the leader's power";
  EXPECT_GT(leader->Model->CrushingPower(), powerBefore);
  Frames(60);
  EXPECT_GT(World::Get().FindObjectsOfType<MinionAnt>().size(), antsBefore) << "the crowd grew";
}

}  // namespace
}  // namespace af::debug_test

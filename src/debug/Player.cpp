/*
 * Lets a tester change the player's saved values and move between stages from a list of entries.
 * Show only builds the list; the work is in static methods, which reach the player and stage
 * services directly and need no open page. Balance changes share SetBalance, and the upgrade
 * entries come from the kUpgrades table. Where a scene is loaded, the player's values are written
 * first, so the new scene starts from them.
 */
#include "debug/Player.h"

#include <algorithm>
#include <climits>
#include <string>

#include "base/Service.h"
#include "debug/DebugListView.h"
#include "ingame/session/InGamePresenter.h"
#include "platform/core/Log.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/SceneManager.h"
#include "progression/SessionLinks.h"
#include "services/GlobalEventName.h"
#include "services/GlobalSceneName.h"
#include "services/PlayerService.h"
#include "services/StageService.h"

namespace af::debug_menu {

namespace {

struct UpgradeEntry {
  const char* title;
  void (PlayerService::*set)(int32_t);
  // The crowd's lines are applied to the running stage at once, as a purchase is.
  bool reapply;
};

// Show makes one number entry per row and calls the row's setter through its member pointer, so a
// new upgrade line needs only a new row here.
constexpr UpgradeEntry kUpgrades[] = {
    {"子分蟻アップグレード(人数)", &PlayerService::SetPlayerUpgradeAntNumberId, true},
    {"子分蟻アップグレード(大きさ)", &PlayerService::SetPlayerUpgradeAntScaleId, true},
    {"子分蟻アップグレード(速さ)", &PlayerService::SetPlayerUpgradeAntAnimationId, true},
    {"プレイヤーアップグレード(速さ)", &PlayerService::SetPlayerUpgradePlayerSpeedId, false},
    {"プレイヤーアップグレード(容量)", &PlayerService::SetPlayerUpgradePlayerCapacityId, false},
    {"トロッコアップグレード(速さ)", &PlayerService::SetPlayerUpgradeTrolleySpeedId, false},
    {"トロッコアップグレード(容量)", &PlayerService::SetPlayerUpgradeTrolleyCapacityId, false},
};

// Sets a balance to exactly `value` through the service's credit and payment, which store it.
void SetBalance(int32_t value, int32_t (PlayerService::*get)(), int32_t (PlayerService::*add)(int32_t),
                bool (PlayerService::*pay)(int32_t), const char* what) {
  if (value < 0) {
    Log::Warn(std::string("debug menu: ") + what + " cannot be negative (" + std::to_string(value) + ")");
    return;
  }
  PlayerService& player = Service::Player();
  // Widened: a stored balance below 0 would make the difference overflow.
  int64_t diff = static_cast<int64_t>(value) - (player.*get)();
  // A stored 100 and a value of 250 credit 150 in one pass. A stored -5 and a value of 2147483647
  // differ by 2147483652, which takes two: INT32_MAX, then 5.
  while (diff > 0) {
    const int32_t step = static_cast<int32_t>(std::min<int64_t>(diff, INT32_MAX));
    (player.*add)(step);
    diff -= step;
  }
  // A stored 100 and a value of 30 pay 70. The negation fits in 32 bits, because the value is at
  // least 0 and the balance at most INT32_MAX.
  if (diff < 0) (player.*pay)(static_cast<int32_t>(-diff));
  session_links::ShowWallet();
}

}  // namespace

void Player::MoveStage(GlobalAntEnum::TransitionScene direction) {
  InGamePresenter* session = session_links::Presenter();
  if (!session) {
    Log::Warn("debug menu: no stage is running to move from");
    return;
  }
  PlayerService& player = Service::Player();
  // With RetryStageOrder at 0 and a stage order of 4, the current stage number becomes 5 before
  // ChangeStage runs; with another RetryStageOrder this line leaves the number alone.
  if (Service::Stage().RetryStageOrder == 0) player.SetCurrentStageNum(player.PlayerStageOrderId() + 1);
  session->ChangeStage(direction);
}

void Player::Retry() {
  Service::Player().SetPlayerStageProgress(0);
  SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

void Player::SetCoin(int32_t coin) {
  SetBalance(coin, &PlayerService::Coin, &PlayerService::AddCoin, &PlayerService::PayCoin, "the coins");
}

void Player::SetDiamond(int32_t diamond) {
  SetBalance(diamond, &PlayerService::Diamond, &PlayerService::AddDiamond, &PlayerService::PayDiamond,
             "the diamonds");
}

void Player::ChangeCurrentStage(int32_t stageOrderId) {
  // Stage orders count from 1; a smaller number would be stored as the player's stage.
  if (stageOrderId < 1) {
    Log::Warn("debug menu: there is no stage order " + std::to_string(stageOrderId));
    return;
  }
  PlayerService& player = Service::Player();
  // The current stage number and the stage order are set to the same value and the retry stage is
  // reset before the load, so the scene does not start from a mix of old and new.
  player.SetCurrentStageNum(stageOrderId);
  player.SetPlayerStageOrderId(stageOrderId);
  Service::Stage().ResetRetryStage();
  SceneManager::LoadScene(std::string(GlobalSceneName::InGame));
}

void Player::Show() {
  DebugListView* view = CreateList();
  if (!view) return;
  view->AddItem("前のステージに移動", [] { MoveStage(GlobalAntEnum::TransitionScene::Prev); });
  view->AddItem("リトライ", [] { Retry(); });
  view->AddItem("次のステージに移動", [] { MoveStage(GlobalAntEnum::TransitionScene::Next); });
  view->AddInputFieldItem("所持コイン数の変更", [](int32_t n) { SetCoin(n); });
  view->AddInputFieldItem("所持ダイア数の変更", [](int32_t n) { SetDiamond(n); });
  view->AddInputFieldItem("現在のステージの変更", [](int32_t n) { ChangeCurrentStage(n); });
  for (const UpgradeEntry& entry : kUpgrades)
    view->AddInputFieldItem(entry.title, [entry](int32_t n) {
      (Service::Player().*entry.set)(n);
      // Published after the setter, so a listener that reads the player's level gets the new one.
      if (entry.reapply) MessageBroker::Default().Publish(GlobalEventName::ChangePlayerParam);
    });
}

}  // namespace af::debug_menu

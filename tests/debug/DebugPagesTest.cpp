// Each page's entries: the titles they show, what a tap changes, and that the change is stored where
// the next run reads it (the stored settings and the save file in the data directory, the player
// row in the database), read back through files of their own.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "DebugMenuTestSupport.h"
#include "boot/DebugService.h"
#include "data/ZnDataManagerModel.h"
#include "data/records/PlayerRecords.h"
#include "debug/DebugChangeValueItem.h"
#include "debug/DebugInputFIeldItem.h"
#include "debug/DebugToggleItem.h"
#include "debug/ManualTimeMenu.h"
#include "debug/Time.h"
#include "platform/core/MessageBroker.h"
#include "platform/sdk/DesktopCrashReportingSdk.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/GlobalEventName.h"
#include "services/PlayerService.h"
#include "services/StageService.h"

namespace af::debug_test {
namespace {

// Drives the debug menu's pages through the fixture's simulated input and checks what their
// entries do. A typical test opens a page, finds an entry by the start of its title and taps it,
// which queues pointer events and runs one frame. Results are then read from the live services
// and, where they persist, from a second settings object or player store read apart from the live
// one. A tapped entry closes its list, so tests open the page again before tapping another entry.
class DebugPagesTest : public DebugMenuTest {
 protected:
  // The stored settings as a new run would read them.
  StoredSettings StoredNow() { return StoredSettings(DataDir() / StoredSettings::kFileName); }
  // Types `text` into the number entry titled `title` of the player page and taps the entry.
  void EnterNumber(const std::string& title, const std::string& text) {
    DebugListView* list = OpenPage("プレイヤー情報");
    auto* item = Entry<DebugInputFIeldItem>(list, title);
    // ASSERT leaves only this helper, so the calling test carries on and its own checks then run
    // against data that was not changed.
    ASSERT_NE(item, nullptr);
    // Setting the text alone applies nothing; the tap on the entry itself is what submits the
    // number.
    item->_input.Get()->SetText(text);
    TapScreen(item->GetGameObject());
    EXPECT_EQ(OpenList(), nullptr) << "the entry closes its list";
    Frames(1);
  }
  // Returned by value, so a caller can keep the result as a snapshot of the stored row and compare
  // several fields of it.
  PlayerEntity StoredPlayer() { return Stored()->model.PlayerEntity.Peek(); }
};

TEST_F(DebugPagesTest, TheAdvertEntriesAskTheAdServiceAndStoreTheNoAdvertSwitch) {
  // The whole vector is compared, so a missing, added or reordered entry fails as well as a
  // changed title.
  EXPECT_EQ(Titles(OpenPage("広告")),
            (std::vector<std::string>{"ヘッダーバナーの表示・非表示", "フッターバナーを表示・非表示",
                                      "インステ広告を表示する", "動画リワード広告を表示する",
                                      "広告のデバックモード(表示しない)"}));
  PressKey(KeyCode::Space);
  // Opens the page afresh on each call, because the tap before it closed the list. EXPECT is used
  // here since gtest's ASSERT macros need a function that returns void.
  auto toggle = [&](const char* title) {
    auto* item = Entry<DebugToggleItem>(OpenPage("広告"), title);
    EXPECT_NE(item, nullptr);
    return item;
  };
  DebugToggleItem* header = toggle("ヘッダーバナー");
  EXPECT_TRUE(header->_isOn);
  TapScreen(header->GetGameObject());
  // Both counters only go up, so a sum of zero shows that neither a show nor a hide was asked for.
  EXPECT_EQ(Ads().BannerShows + Ads().BannerHides, 0) << "the header switch changes nothing";

  DebugToggleItem* footer = toggle("フッターバナー");
  EXPECT_TRUE(footer->_isOn) << "the footer switch starts on";
  TapScreen(footer->GetGameObject());
  EXPECT_EQ(Ads().BannerHides, 1);
  footer = toggle("フッターバナー");
  // The widget and the entry's own flag are both put to off without a notification, so this setup
  // asks nothing of the advert service. The tap that follows is then a step from off to on, and
  // BannerShows becomes 1.
  footer->_toggle.Get()->SetIsOnWithoutNotify(false);
  footer->_isOn = false;
  TapScreen(footer->GetGameObject());
  EXPECT_EQ(Ads().BannerShows, 1);

  // Cleared first so that a true value seen by the recorder can only have been set by the entry.
  // The recorder copies the flag inside ShowFullScreenAd, which proves the order and not just the
  // final value.
  Ads().ShouldShowFullScreenAd = false;
  TapScreen(Entry(OpenPage("広告"), "インステ広告")->GetGameObject());
  EXPECT_EQ(Ads().FullScreen, 1);
  EXPECT_TRUE(Ads().ShouldShowAtCall) << "the moment for an interstitial is set before the call";
  TapScreen(Entry(OpenPage("広告"), "動画リワード広告")->GetGameObject());
  EXPECT_EQ(Ads().Rewarded, 1);

  // The first round finds the switch off, turns it on and expects a stored 1; the second finds it
  // on from that stored value, turns it off and expects 0. The default of -1 keeps a missing key
  // from passing as a stored 0.
  for (bool expected : {true, false}) {
    DebugToggleItem* noAds = toggle("広告のデバックモード");
    EXPECT_EQ(noAds->_isOn, !expected) << "starts at the stored switch";
    TapScreen(noAds->GetGameObject());
    EXPECT_EQ(DebugService::IsDebugRemoveAdMode(), expected);
    EXPECT_EQ(StoredNow().GetInt("IsDebugRemoveAdMode", -1), expected ? 1 : 0) << "stored";
  }
}

TEST_F(DebugPagesTest, TheCrashEntryRecordsATestCrash) {
  DebugListView* list = OpenPage("Crashlytics");
  EXPECT_EQ(Titles(list), std::vector<std::string>{"テストクラッシュを送信する"});
  TapScreen(Entry(list, "テストクラッシュ")->GetGameObject());
  EXPECT_EQ(Crashes().Reports.size(), 1u);
  EXPECT_EQ(OpenList(), nullptr);
}

TEST(DesktopCrashReporting, ATestCrashIsOneJsonLineInTheDataDirectory) {
  test::TempDir dir("crashreports");
  DesktopCrashReportingSdk sdk(dir.Path() / DesktopCrashReportingSdk::kFileName);
  ASSERT_TRUE(sdk.RecordTestCrash("first \"quoted\""));
  ASSERT_TRUE(sdk.RecordTestCrash("second"));
  // The name is spelled out here while the SDK was given kFileName, so changing the constant fails
  // this test. The SDK object is still alive at this point, so each record has to reach the file
  // during its own call.
  std::ifstream in(dir.Path() / "crash_reports.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  // rfind with position 0 is a starts-with test. Only the part up to "utc" is compared because the
  // time differs from run to run; the quotes inside the message must come out escaped.
  EXPECT_EQ(lines[0].rfind("{\"type\":\"test_crash\",\"message\":\"first \\\"quoted\\\"\",\"utc\":", 0), 0u)
      << lines[0];
  EXPECT_NE(lines[1].find("\"message\":\"second\""), std::string::npos);
}

TEST_F(DebugPagesTest, TheInGamePageEntriesChangeNothing) {
  DebugListView* list = OpenPage("インゲーム");
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"クリア", "ゲームオーバー"}));
  const int32_t coins = Service::Player().Coin();
  TapScreen(Entry(list, "クリア")->GetGameObject());
  EXPECT_EQ(OpenList(), nullptr);
  EXPECT_EQ(Service::Player().Coin(), coins);
  // The fixture clears the counters after its own load of Title, so zero means the tap loaded none
  // of the three scenes.
  EXPECT_EQ(Loads("InGame") + Loads("Loading") + Loads("Title"), 0);
}

TEST_F(DebugPagesTest, TheClockEntryFollowsTheGameClockEveryFrameAndTurnsGreenWithTheManualTime) {
  DebugListView* list = OpenPage("時刻設定");
  DebugItem* clock = Entry(list, "設定時刻: ");
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->Title(), "設定時刻: 2026/12/26 09:30:00");
  // Six days on from 2026-12-26 09:30:00 is 2027-01-01 09:30:00; 14 hours more give 23:30:00, and
  // 29 minutes 59 seconds give 23:59:59. The jump crosses day, month and year together.
  SetClock(kStartClock + 3600 * 24 * 6 + 3600 * 14 + 29 * 60 + 59);
  Frames(1);
  EXPECT_EQ(clock->Title(), "設定時刻: 2027/01/01 23:59:59") << "refreshed in the next frame";
  Text* label = clock->_title.Get();
  // Blue tells the two colours apart: white has it at full, the green has little of it.
  EXPECT_FLOAT_EQ(label->TintColor.b, 1.f) << "white while the manual time is off";
  // An offset of 0 changes only the flag, so the colour is tested without the shown time moving.
  DebugService::SetManualDateTime(true, 0);
  Frames(1);
  EXPECT_LT(label->TintColor.b, 0.5f) << "green while it is on";
  EXPECT_GT(label->TintColor.g, 0.8f);

  // A tap does nothing but close the list, which ends the refresh.
  TapScreen(clock->GetGameObject());
  EXPECT_EQ(OpenList(), nullptr);
  EXPECT_TRUE(DebugService::IsManualDateTime());
}

TEST_F(DebugPagesTest, SyncingWithTheServerTurnsTheManualTimeOff) {
  // Starts with the flag on and an offset that is not zero, so both have to be reset for the
  // checks to pass.
  DebugService::SetManualDateTime(true, 5000);
  TapScreen(Entry(OpenPage("時刻設定"), "サーバー時刻と同期")->GetGameObject());
  EXPECT_FALSE(DebugService::IsManualDateTime());
  EXPECT_EQ(DebugService::GetManualDiffTime(), 0);
  // No server is set up here: the request fails and leaves the clock's server offset as it was.
  Frames(3);
  EXPECT_EQ(ZnTimeUtil::DiffTimeFromServer(), 0);
}

TEST_F(DebugPagesTest, AnHourPlusOnTheManualPageMovesTheGameClockAnHourAhead) {
  TapScreen(Entry(OpenPage("時刻設定"), "手動設定")->GetGameObject());
  DebugListView* manual = OpenList();
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(Titles(manual),
            (std::vector<std::string>{"年: 2026", "月: 12", "日: 26", "時: 9", "分: 30", "秒: 0"}));
  // The tap goes to the plus button inside the row, not to the row itself.
  auto* hour = Entry<DebugChangeValueItem>(manual, "時: ");
  TapScreen(hour->_plus.Get()->GetGameObject());
  EXPECT_EQ(OpenList(), nullptr) << "the step closes the page";
  EXPECT_TRUE(DebugService::IsManualDateTime());
  EXPECT_EQ(DebugService::GetManualDiffTime(), 3600) << "the manual time is stored an hour ahead";

  // The clock entry is green now.
  DebugItem* clock = Entry(OpenPage("時刻設定"), "設定時刻: ");
  // The entry refreshes its colour in a frame, so one must run after the page opens.
  Frames(1);
  EXPECT_GT(clock->_title.Get()->TintColor.g, 0.8f);
  EXPECT_LT(clock->_title.Get()->TintColor.b, 0.5f);
}

// The clock's side of the same step: the game clock itself moves (development builds apply the
// manual offset).
TEST_F(DebugPagesTest, TheGameClockFollowsTheManualSteps) {
  const int64_t before = ZnTimeUtil::GetNow();
  TapScreen(Entry(OpenPage("時刻設定"), "手動設定")->GetGameObject());
  TapScreen(Entry<DebugChangeValueItem>(OpenList(), "時: ")->_plus.Get()->GetGameObject());
  EXPECT_EQ(ZnTimeUtil::GetNow(), before + 3600);
  DebugItem* clock = Entry(OpenPage("時刻設定"), "設定時刻: ");
  Frames(1);
  EXPECT_EQ(clock->Title(), "設定時刻: 2026/12/26 10:30:00");
  // Steps add up from the clock as it now stands.
  ManualTimeMenu::Step(ClockUnit::Hour, true);
  ManualTimeMenu::Step(ClockUnit::Minute, false);
  // The hour stepped through the menu and the hour stepped here make 7200 seconds, less one
  // minute: 7140, or 11:29:00. The test's clock stands still, so exact equality holds.
  EXPECT_EQ(ZnTimeUtil::GetNow(), before + 7200 - 60);
  EXPECT_EQ(DebugService::GetManualDiffTime(), 7200 - 60);
}

TEST_F(DebugPagesTest, EachManualStepStoresTheChosenTimeAgainstTheClock) {
  // The offsets follow the calendar from 2026-12-26. A month ahead is 2027-01-26, 31 days away,
  // while a month back is 2026-11-26, 30 days away. Neither year step crosses a 29 February, so
  // both are 365 days.
  struct Case {
    ClockUnit unit;
    bool plus;
    int64_t diff;
  } cases[] = {
      {ClockUnit::Year, true, 365 * 86400}, {ClockUnit::Year, false, -365 * 86400},
      {ClockUnit::Month, true, 31 * 86400}, {ClockUnit::Month, false, -30 * 86400},
      {ClockUnit::Day, true, 86400},        {ClockUnit::Hour, false, -3600},
      {ClockUnit::Minute, true, 60},        {ClockUnit::Second, false, -1},
  };
  for (const Case& c : cases) {
    // Doubling the unit and adding the direction gives each case its own trace number.
    SCOPED_TRACE(static_cast<int>(c.unit) * 2 + c.plus);
    // Back to 09:30:00 with no offset; steps add up, so without this each case would start from
    // the result of the one before.
    DebugService::SetManualDateTime(false, 0);
    ManualTimeMenu::Step(c.unit, c.plus);
    EXPECT_TRUE(DebugService::IsManualDateTime());
    EXPECT_EQ(DebugService::GetManualDiffTime(), c.diff);
  }
}

TEST_F(DebugPagesTest, TheMasterPageShowsTheRecordAndEachEnvironmentEntryStoresItAndBootsAgain) {
  Model().PlayerEntity.Value().MasterEnv = std::string("testC");
  GD::M().PlayerEntity.Value().GameVersion = 42;
  const std::vector<std::string> envs{"dev",   "testA", "testB", "testC", "testD", "testE",
                                      "testF", "testG", "testH", "testI", "testJ", "testK",
                                      "testL", "testM", "testN", "testO", "stg",   "prd"};
  // Two information lines come first, then one entry for each of the 18 environments, in the order
  // of envs.
  std::vector<std::string> expected{"マスタ環境: testC", "マスタバージョン: 42"};
  for (const auto& env : envs) expected.push_back(env + "マスタを読み込む");
  EXPECT_EQ(Titles(OpenPage("マスタ")), expected);
  PressKey(KeyCode::Space);

  int loads = 0;
  for (const auto& env : envs) {
    SCOPED_TRACE(env);
    // Both flags are cleared in each round, or the values left by the first tap would satisfy the
    // checks for all later environments.
    DebugService::SetIsForceUpdateMaster(false);
    GM::I()->IsReboot = false;
    TapScreen(Entry(OpenPage("マスタ"), env + "マスタ")->GetGameObject());
    Frames(1);
    EXPECT_EQ(DebugService::MasterEnv(), env);
    EXPECT_TRUE(DebugService::IsForceUpdateMaster());
    StoredSettings stored = StoredNow();
    EXPECT_EQ(stored.GetString("MasterEnv"), env) << "stored for the next boot";
    EXPECT_EQ(stored.GetInt("IsForceUpdateMaster"), 1);
    EXPECT_TRUE(GM::I()->IsReboot);
    // The running count requires exactly one load of Loading for each tap.
    EXPECT_EQ(Loads("Loading"), ++loads);
    // Returns to Title so that each round starts from the same scene; this adds to Title's
    // counter, not to Loading's.
    SceneManager::LoadSceneImmediately("Title");
  }
}

TEST_F(DebugPagesTest, CoinsAndDiamondsAreSetToExactlyTheNumberAndStored) {
  // The pointer to member lets one loop cover coins and diamonds. Negative input must leave the
  // start value: -3 typed over 10 keeps 10. Going from -20 to 2147483647 is a difference of
  // 2147483667, more than int32_t holds, so setting the amount by adding a 32-bit difference would
  // overflow.
  struct Case {
    const char* title;
    int32_t PlayerEntity::*field;
    int32_t start;
    const char* typed;
    int32_t expected;
  } cases[] = {
      {"所持コイン数の変更", &PlayerEntity::Coin, 1234, "500", 500},
      {"所持コイン数の変更", &PlayerEntity::Coin, 7, "500", 500},
      {"所持コイン数の変更", &PlayerEntity::Coin, 500, "500", 500},
      {"所持コイン数の変更", &PlayerEntity::Coin, 10, "0", 0},
      {"所持コイン数の変更", &PlayerEntity::Coin, 10, "2147483647", 2147483647},
      {"所持コイン数の変更", &PlayerEntity::Coin, 10, "-3", 10},
      {"所持コイン数の変更", &PlayerEntity::Coin, -20, "2147483647", 2147483647},
      {"所持コイン数の変更", &PlayerEntity::Coin, -20, "5", 5},
      {"所持ダイア数の変更", &PlayerEntity::Diamond, 99, "5", 5},
      {"所持ダイア数の変更", &PlayerEntity::Diamond, 0, "250", 250},
      {"所持ダイア数の変更", &PlayerEntity::Diamond, 3, "-1", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " " + c.typed);
    Model().PlayerEntity.Value().*c.field = c.start;
    // The start value is saved too, so that for refused input the stored row can be compared with
    // the start and not with what the previous case left.
    Model().SavePlayerEntity();
    EnterNumber(c.title, c.typed);
    EXPECT_EQ(Model().PlayerEntity.Peek().*c.field, c.expected);
    EXPECT_EQ(StoredPlayer().*c.field, c.expected) << "stored";
  }
}

TEST_F(DebugPagesTest, TheStageNumberIsStoredTheReplayForgottenAndTheGameSceneLoaded) {
  // A replay order other than 0 is set so that the later check for 0 proves it was cleared.
  Service::Stage().RetryStageOrder = 3;
  EnterNumber("現在のステージの変更", "12");
  EXPECT_EQ(Service::Player().PlayerStageOrderId(), 12);
  const PlayerEntity stored = StoredPlayer();
  EXPECT_EQ(stored.PlayerStageOrderId, 12);
  EXPECT_EQ(stored.CurrentStageNum, 12);
  EXPECT_EQ(Service::Stage().RetryStageOrder, 0);
  EXPECT_EQ(Loads("InGame"), 1);

  // There is no stage order 0 or below: nothing changes.
  for (const char* typed : {"0", "-5"}) {
    EnterNumber("現在のステージの変更", typed);
    // The row keeps the 12 entered above and the load count stays at 1, so a refused number
    // neither stores nor loads the scene again.
    EXPECT_EQ(StoredPlayer().PlayerStageOrderId, 12);
    EXPECT_EQ(Loads("InGame"), 1);
  }
}

TEST_F(DebugPagesTest, EachUpgradeEntrySetsAndStoresItsLevelAndTheCrowdsApplyAtOnce) {
  // appliedAtOnce says whether the entry is expected to publish ChangePlayerParam: the three ant
  // upgrades do, the player and trolley ones do not.
  struct Case {
    const char* title;
    int32_t PlayerEntity::*field;
    bool appliedAtOnce;
  } cases[] = {
      {"子分蟻アップグレード(人数)", &PlayerEntity::PlayerUpgradeAntNumberId, true},
      {"子分蟻アップグレード(大きさ)", &PlayerEntity::PlayerUpgradeAntScaleId, true},
      {"子分蟻アップグレード(速さ)", &PlayerEntity::PlayerUpgradeAntAnimationId, true},
      {"プレイヤーアップグレード(速さ)", &PlayerEntity::PlayerUpgradePlayerSpeedId, false},
      {"プレイヤーアップグレード(容量)", &PlayerEntity::PlayerUpgradePlayerCapacityId, false},
      {"トロッコアップグレード(速さ)", &PlayerEntity::PlayerUpgradeTrolleySpeedId, false},
      {"トロッコアップグレード(容量)", &PlayerEntity::PlayerUpgradeTrolleyCapacityId, false},
  };
  int changed = 0;
  auto subscription =
      MessageBroker::Default().Receive(GlobalEventName::ChangePlayerParam, [&] { ++changed; });
  int32_t level = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    changed = 0;
    // Levels run from 5 to 11, a different one for each entry, so a value written for one field
    // cannot pass as another's.
    EnterNumber(c.title, std::to_string(++level));
    EXPECT_EQ(Model().PlayerEntity.Peek().*c.field, level);
    EXPECT_EQ(StoredPlayer().*c.field, level) << "stored";
    EXPECT_EQ(changed, c.appliedAtOnce ? 1 : 0);
  }
  // The handler refers to the local counter, so it is detached before the test returns.
  subscription.Dispose();
}

TEST_F(DebugPagesTest, RetryClearsTheProgressAndLoadsTheSceneAgain) {
  // Any progress other than 0 would do; it makes the stored 0 below evidence of the reset.
  Service::Player().SetPlayerStageProgress(37);
  TapScreen(Entry(OpenPage("プレイヤー情報"), "リトライ")->GetGameObject());
  Frames(1);
  EXPECT_EQ(StoredPlayer().PlayerStageProgress, 0);
  EXPECT_EQ(Loads("Title"), 1) << "the running scene";
}

TEST_F(DebugPagesTest, MovingStageWithoutARunningStageChangesNothing) {
  // Both numbers start at 4, so a move in either direction would show as 3 or 5 in the stored row.
  Service::Player().SetPlayerStageOrderId(4);
  Service::Player().SetCurrentStageNum(4);
  for (const char* title : {"前のステージに移動", "次のステージに移動"}) {
    TapScreen(Entry(OpenPage("プレイヤー情報"), title)->GetGameObject());
    Frames(1);
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(StoredPlayer().CurrentStageNum, 4);
    EXPECT_EQ(StoredPlayer().PlayerStageOrderId, 4);
  }
}

}  // namespace
}  // namespace af::debug_test

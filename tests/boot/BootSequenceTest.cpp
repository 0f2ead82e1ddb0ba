// The boot routine run in-process on the stand-in outside services and data backend, with the game's
// own services: its steps, its order of calls, its popups and the three places where it stops.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameApp.h"
#include "app/ProcessState.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "boot/BootTrace.h"
#include "boot/LoadingPresenter.h"
#include "boot/ZnGameManager.h"
#include "data/ZnDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/MainLoop.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "support/StandIns.h"
#include "ui/CommonPopup.h"
#include "ui/ConfirmationOfTermsPopup.h"
#include "ui/ErrorPopupManager.h"
#include "ui/GDPRConfigPopup.h"
#include "ui/ZnPopupManager.h"

namespace af {
namespace {

class BootSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("antfeast-boot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ProcessState::Reset();
  }
  void TearDown() override {
    app_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  GameApp& Start(StandInScript script, bool online = true) {
    AppOptions o;
    o.Headless = true;
    o.DataDir = dataDir_.string();
    o.Network = online;
    boot_ = std::make_shared<StandInBoot>();
    boot_->Script = script;
    app_ = std::make_unique<GameApp>(o, MakeStandInBoot(boot_));
    EXPECT_EQ(app_->Start(), "");
    return *app_;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) MainLoop::Get().RunFrame();
  }
  // The popup the player would see on top, or null.
  BasePopup* TopPopup() {
    auto* pm = ZnPopupManager::Instance();
    return pm ? pm->Top() : nullptr;
  }
  CommonPopup* TopCommonPopup() { return dynamic_cast<CommonPopup*>(TopPopup()); }
  const std::vector<std::string>& Steps() { return BootTrace::Get().Steps(); }
  StandInBoot& Calls() { return *boot_; }

  std::filesystem::path dataDir_;
  std::shared_ptr<StandInBoot> boot_;
  std::unique_ptr<GameApp> app_;
};

TEST_F(BootSequenceTest, RunsEveryStepInOrderAndLoadsTheGame) {
  Start({});
  Frames(30);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "InGame");
  const std::vector<std::string> expected = {"settings",     "terms",         "tracking",     "master",
                                             "caching",      "master_loaded", "version_gate", "bookkeeping",
                                             "data_sharing", "network_check", "load_ingame"};
  EXPECT_EQ(Steps(), expected);
  EXPECT_TRUE(BootTrace::Get().Completed());

  auto& c = Calls();
  // The settings step makes the first five services in this order, after the key file and the
  // player tables are there. The player service's choice of environment shows as its questions to the
  // remote configurations and its reports, between the waits for them and the master load.
  std::vector<int> order = {c.IndexOf("Data.CopyDataFile"),
                            c.IndexOf("Data.InitPlayerDAO"),
                            c.IndexOf("GDPR.Create"),
                            c.IndexOf("Firebase.Create"),
                            c.IndexOf("Firebase.InitFirebaseSDK"),
                            c.IndexOf("Analytics.InitAnalyticsSDK"),
                            c.IndexOf("Analytics.SendEvent:LaunchApp"),
                            c.IndexOf("Analytics.RemoteConfigsReady"),
                            c.IndexOf("Firebase.RemoteConfigsReady"),
                            c.IndexOf("Firebase.GetRemoteConfigValue:masterEnv"),
                            c.IndexOf("Analytics.SetMasterEnvCustomDimension01:prd"),
                            c.IndexOf("Analytics.GetRemoteConfigValue:masterEnv"),
                            c.IndexOf("Analytics.SetMasterEnvCustomDimension02:prd"),
                            c.IndexOf("Data.LoadMasterData"),
                            c.IndexOf("Version.RefreshAppVersion"),
                            c.IndexOf("Data.CachePlayerData"),
                            c.IndexOf("Data.CacheMasterData"),
                            c.IndexOf("Analytics.SendEvent:CompleteDownloadingMaster"),
                            c.IndexOf("Version.IsForceUpdateAppVersion"),
                            c.IndexOf("Ad.LoadAdOnBoot"),
                            c.IndexOf("Analytics.IncreaseAppStartCount"),
                            c.IndexOf("Attribution.Connect"),
                            c.IndexOf("Push.DeleteLocalPush"),
                            c.IndexOf("Push.SetSubscribe:true")};
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_GE(order[i], 0) << "call " << i << " missing";
    if (i > 0) {
      EXPECT_LT(order[i - 1], order[i]) << "call " << i << " out of order";
    }
  }
  // The attribution SDK is connected twice in a row.
  EXPECT_EQ(c.Calls[c.IndexOf("Attribution.Connect") + 1], "Attribution.Connect");
  EXPECT_TRUE(GM::I()->HasMasterCashe);
  EXPECT_TRUE(GM::I()->IsInitialized);
  EXPECT_NE(Service::Slots().Player, nullptr);
  EXPECT_EQ(GD::M().PlayerEntity.Peek().MasterEnv, "prd");
  EXPECT_NE(GD::M().PlayerEntity.Peek().GameStartedAt, 0);
  // The managers survived the scene change.
  EXPECT_NE(ZnDataManager::Instance(), nullptr);
  EXPECT_NE(ZnPopupManager::Instance(), nullptr);
}

// The skin ids the player owns, in the order they were added.
std::vector<int32_t> OwnedSkinIds() {
  std::vector<int32_t> ids;
  for (const auto& row : GD::M().PlayerSkinList.ReusableCache()) ids.push_back(row.SkinId);
  return ids;
}

TEST_F(BootSequenceTest, NewPlayerGetsDefaultSkinAndItemOnceOnly) {
  Start({});
  Frames(30);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "InGame");
  // The initial row, then the default skin and the default item, each once, and both worn.
  EXPECT_EQ(OwnedSkinIds(), (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(GD::M().PlayerEntity.Peek().PlayerSkinId, 2);
  EXPECT_EQ(GD::M().PlayerEntity.Peek().PlayerItemId, 3);
  EXPECT_EQ(Service::Skin().GetPlayerSkinListCount(), 3);

  StandInScript returning;
  returning.InitialSkinCount = 3;
  Start(returning);
  Frames(30);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "InGame");
  EXPECT_EQ(OwnedSkinIds(), (std::vector<int32_t>{0, 101, 102}));
  EXPECT_NE(GD::M().PlayerEntity.Peek().PlayerSkinId, 2);
}

TEST_F(BootSequenceTest, TheMasterLoadUsesTheEnvironmentOfTheRemoteConfiguration) {
  struct Case {
    const char* remote;
    const char* env;
  } cases[] = {{"testA", "testA"}, {"prdCtrl", "prd"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.remote);
    StandInScript s;
    s.RemoteMasterEnv = k.remote;
    Start(s);
    Frames(30);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "InGame");
    EXPECT_EQ(GD::M().PlayerEntity.Peek().MasterEnv, k.env);
    EXPECT_EQ(Calls().Called("Analytics.SetMasterEnvCustomDimension02:prd"), std::string(k.env) == "prd");
  }
}

TEST_F(BootSequenceTest, ConsentPopupsAppearOnlyInGdprZonesWhileTheirFlagIsFalse) {
  struct Case {
    bool gdpr, agreed, share;
    bool expectTerms, expectSharing;
  } cases[] = {
      {false, false, false, false, false},
      {true, false, true, true, false},
      {true, true, false, false, true},
      {true, true, true, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "gdpr=" << k.gdpr << " agreed=" << k.agreed << " share=" << k.share);
    StandInScript s;
    s.GdprTimeZone = k.gdpr;
    s.AgreedTerms = k.agreed;
    s.ShareMyData = k.share;
    Start(s);
    Frames(30);
    if (k.expectTerms) {
      // The boot waits on the terms popup for as long as it is open.
      ASSERT_NE(TopPopup(), nullptr);
      EXPECT_EQ(TopPopup()->Type(), Popup::ConfirmationOfTermsPopup);
      EXPECT_EQ(Steps().back(), "terms");
      auto* terms = dynamic_cast<ConfirmationOfTermsPopup*>(TopPopup());
      ASSERT_NE(terms, nullptr);
      ASSERT_TRUE(terms->_yesBtn.Get() && terms->_agreeAllToggle.Get());
      // Yes works only once the player agreed to everything.
      EXPECT_FALSE(terms->_yesBtn.Get()->Click());
      Frames(30);
      EXPECT_EQ(Steps().back(), "terms");
      EXPECT_FALSE(GD::M().PlayerEntity.Peek().IsAgreeServiceTerms);
      terms->_agreeAllToggle.Get()->SetIsOn(true);
      EXPECT_TRUE(terms->_yesBtn.Get()->Click());
      EXPECT_TRUE(GD::M().PlayerEntity.Peek().IsAgreeServiceTerms);
      Frames(30);
    }
    if (k.expectSharing) {
      ASSERT_NE(TopPopup(), nullptr);
      EXPECT_EQ(TopPopup()->Type(), Popup::GDPRConfigPopup);
      EXPECT_EQ(Steps().back(), "data_sharing");
      auto* sharing = dynamic_cast<GDPRConfigPopup*>(TopPopup());
      ASSERT_NE(sharing, nullptr);
      ASSERT_TRUE(sharing->_yesBtn.Get() && sharing->_shareMyDataToggle.Get());
      // The yes button is there only once data sharing is switched on.
      EXPECT_FALSE(sharing->_yesBtn.Get()->GetGameObject().ActiveInHierarchy());
      sharing->_shareMyDataToggle.Get()->SetIsOn(true);
      EXPECT_TRUE(GD::M().PlayerEntity.Peek().IsShareMyData);
      EXPECT_TRUE(sharing->_yesBtn.Get()->Click());
      Frames(30);
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "InGame");
    EXPECT_EQ(TopPopup(), nullptr);
  }
}

TEST_F(BootSequenceTest, FailedMasterDownloadLeavesOnlyTheOfflinePopup) {
  StandInScript s;
  s.MasterDownloadFails = true;
  Start(s);
  Frames(60);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading");
  EXPECT_EQ(BootTrace::Get().StoppedAt(), "offline");
  EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "master_loaded"), 0);
  EXPECT_FALSE(Calls().Called("Analytics.SendEvent:CompleteDownloadingMaster"));
  auto* popup = TopCommonPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Title, "Error");
  EXPECT_EQ(popup->Desc, "Network is unstable...");
  // Nothing else runs on the presenter: the boot routine and the popup's wait are stopped.
  auto* presenter = World::Get().FindObjectOfType<LoadingPresenter>();
  ASSERT_NE(presenter, nullptr);
  EXPECT_EQ(presenter->RunningRoutineCount(), 0);
  EXPECT_FALSE(Application::IsQuitRequested());
  popup->TapYes();
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(BootSequenceTest, TooOldAppStopsAtTheForcedUpdatePopup) {
  StandInScript s;
  s.ForceUpdate = true;
  Start(s);
  Frames(60);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading");
  EXPECT_EQ(BootTrace::Get().StoppedAt(), "force_update");
  EXPECT_TRUE(Calls().Called("Analytics.SendEvent:CompleteDownloadingMaster"));
  EXPECT_FALSE(Calls().Called("Ad.LoadAdOnBoot"));
  EXPECT_EQ(GD::M().PlayerEntity.Peek().GameStartedAt, 0);
  auto* popup = TopCommonPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Title, "Notice");
  EXPECT_EQ(popup->Desc, "Please update to the latest version from the store");
  // Each tap opens the store page and the popup stays.
  popup->TapYes();
  Frames(2);
  ASSERT_EQ(TopPopup(), popup);
  popup->TapYes();
  ASSERT_EQ(UrlOpener::Opened().size(), 2u);
  EXPECT_EQ(UrlOpener::Opened()[0], GD::M().VersionEntity.ForceUpdateLinkAndroid.value());
  Frames(60);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading");
}

TEST_F(BootSequenceTest, NoNetworkAtTheEndShowsTheQuitPopup) {
  Start({}, /*online=*/false);
  Frames(60);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading");
  EXPECT_EQ(BootTrace::Get().StoppedAt(), "no_network");
  EXPECT_FALSE(BootTrace::Get().Completed());
  ASSERT_NE(ErrorPopupManager::Instance()->Current(), nullptr);
  EXPECT_EQ(ErrorPopupManager::Instance()->Current()->Title, "Error");
  ErrorPopupManager::Instance()->Current()->TapYes();
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(BootSequenceTest, RebootRepeatsTheWholeBootWithTheSameManagers) {
  Start({});
  Frames(30);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "InGame");
  auto* gm = GM::I();
  auto* dm = GD::I();
  EXPECT_EQ(Screen::ResolutionRequests(), 1);
  EXPECT_EQ(Screen::RequestedResolution(), glm::ivec2(405, 720));

  gm->Reboot();
  EXPECT_FALSE(gm->IsInitialized);
  EXPECT_FALSE(gm->HasMasterCashe);
  EXPECT_TRUE(gm->IsReboot);
  const size_t callsBefore = Calls().Calls.size();
  SceneManager::LoadScene("Loading");
  Frames(40);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "InGame");
  // The copies brought in by the second Loading scene removed themselves.
  EXPECT_EQ(GM::I(), gm);
  EXPECT_EQ(GD::I(), dm);
  EXPECT_EQ(World::Get().FindObjectsOfType<ZnGameManager>().size(), 1u);
  EXPECT_FALSE(gm->IsReboot);
  // The second boot ran the settings and caching steps again; the resolution was set only once.
  std::vector<std::string> second(Calls().Calls.begin() + callsBefore, Calls().Calls.end());
  EXPECT_NE(std::find(second.begin(), second.end(), "Data.InitPlayerDAO"), second.end());
  EXPECT_NE(std::find(second.begin(), second.end(), "Data.CacheMasterData"), second.end());
  EXPECT_EQ(Screen::ResolutionRequests(), 1);
  // The player owns the default skin and item from the first boot; the second grants nothing more.
  EXPECT_EQ(OwnedSkinIds(), (std::vector<int32_t>{0, 2, 3}));
}

}  // namespace
}  // namespace af

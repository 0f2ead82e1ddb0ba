// The advert rules on the scriptable desktop network: when a full-screen advert may show, one
// outcome per rewarded-video request, the game muted while an advert plays and restored from the
// player's stored choices afterwards, and the load back-off.
#include "outside/ads/AdService.h"

#include <gtest/gtest.h>

#include <map>

#include "audio/ZnAudioManager.h"
#include "audio/ZnVibrateManager.h"
#include "base/Globals.h"
#include "base/ZnTimeUtil.h"
#include "data/ZnDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Random.h"
#include "platform/sdk/ads/DesktopAdNetwork.h"
#include "support/HeadlessEngine.h"
#include "support/HeadlessStage.h"

namespace af {
namespace {

class AdServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetHeadlessEngine(10);
    // The catalogue is filled by hand below.
    test::AddCatalogueOnlyDataManager();
    vibe_ = GameObject::Create("ZnVibrateManager")->AddComponent<ZnVibrateManager>();
    auto& m = GD::M();
    for (auto [id, key] : {std::pair{1, "max_sdk_key"},
                           {2, "max_banner_id"},
                           {3, "max_interstitial_id"},
                           {4, "max_video_ad_id"}}) {
      SdkIdsEntity row{};
      row.Id = id;
      row.Keyword = key;
      row.Android = std::string("unit-") + key;
      m.SdkIdsList.push_back(row);
    }
    auto& p = m.PlayerEntity.Value();
    p.BgmVolume = 0.3f;
    p.SeVolume = 0.7f;
    p.EnableVibe = true;
    params_ = {{"max_banner_ad_enabled", 1},
               {"fullscreen_ad_show_game_start_time", 0},
               {"fullscreen_ad_interval", 60},
               {"fullscreen_ad_rate", 1},
               {"reward_video_ad_result_timeout", 3}};
    network_ =
        std::make_unique<DesktopAdNetwork>(DesktopAdSettings{0.1f, 0.2f, true, false, 1.f, 2.f, false});
    service_ =
        std::make_unique<AdService>(*network_, AdServiceDeps{[this](std::string_view k) {
                                                               auto it = params_.find(std::string(k));
                                                               return it == params_.end() ? 0.f : it->second;
                                                             },
                                                             [this](AdsType t) { shown_.push_back(t); }});
  }
  void TearDown() override {
    // A service that ends muted gives the sound and the haptics back as it goes, reading the
    // player's volumes from the data manager: it goes while those objects are still there.
    service_.reset();
    network_.reset();
    ProcessState::Reset();
    ZnTimeUtil::SetLocalClockForTests(nullptr);
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) MainLoop::Get().RunFrame();
  }
  void Boot() {
    service_->LoadAdOnBoot();
    Seconds(0.5f);  // started, and every advert loaded
  }

  std::map<std::string, float> params_;
  std::vector<AdsType> shown_;
  std::unique_ptr<DesktopAdNetwork> network_;
  std::unique_ptr<AdService> service_;
  ZnVibrateManager* vibe_ = nullptr;
};

int64_t Clock() {
  return 1'800'000'000;
}

TEST_F(AdServiceTest, FullScreenCheckFollowsStartDelayIntervalRateAndUsesUpTheRequest) {
  ZnTimeUtil::SetLocalClockForTests(Clock);
  const int64_t now = ZnTimeUtil::GetNow();
  struct Case {
    const char* what;
    int64_t startedAgo, closedAgo;  // 0: never
    float startDelay, rate;
    bool expected;
  } cases[] = {
      {"closed 59 s ago, interval 60", 0, 59, 0, 1, false},
      {"closed 60 s ago", 0, 60, 0, 1, true},
      {"never shown, no start time: no start delay", 0, 0, 120, 1, true},
      {"started 100 s ago, delay 120", 100, 0, 120, 1, false},
      {"started 120 s ago", 120, 0, 120, 1, true},
      {"rate 0 never passes", 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    auto& p = GD::M().PlayerEntity.Value();
    p.GameStartedAt = c.startedAgo ? now - c.startedAgo : 0;
    p.LastFullScreenAdWatchedAt = c.closedAgo ? now - c.closedAgo : 0;
    params_["fullscreen_ad_show_game_start_time"] = c.startDelay;
    params_["fullscreen_ad_rate"] = c.rate;
    service_->ShouldShowFullScreenAd = true;
    EXPECT_EQ(service_->CanShowFullScreenAd(), c.expected) << c.what;
    // The request is used up whatever the answer.
    EXPECT_FALSE(service_->ShouldShowFullScreenAd) << c.what;
    EXPECT_FALSE(service_->CanShowFullScreenAd()) << c.what;
  }
  // A rate of one half passes about half the draws (b / 100 <= 0.5 for b in 1..99).
  params_["fullscreen_ad_rate"] = 0.5f;
  GD::M().PlayerEntity.Value().LastFullScreenAdWatchedAt = 0;
  Random::InitState(3);
  int passed = 0;
  for (int i = 0; i < 990; ++i) {
    service_->ShouldShowFullScreenAd = true;
    passed += service_->CanShowFullScreenAd();
  }
  EXPECT_NEAR(passed, 500, 60);
}

TEST_F(AdServiceTest, InterstitialMutesAndTheContinuationRunsOnceWhenNothingShows) {
  int calls = 0;
  service_->ShouldShowFullScreenAd = true;
  service_->ShowFullScreenAd([&] { ++calls; });  // not started yet: runs at once, once
  EXPECT_EQ(calls, 1);

  Boot();
  service_->ShouldShowFullScreenAd = true;
  service_->ShowFullScreenAd([&] { ++calls; });
  // Shown: the callback ran at the will-show, the game is muted and haptics held back in memory.
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(network_->IsInterstitialShown());
  EXPECT_TRUE(GAM::I()->IsMuted());
  EXPECT_TRUE(vibe_->IsSuppressed());
  Seconds(1.5f);
  EXPECT_EQ(calls, 3);  // and again after the close
  EXPECT_FALSE(GAM::I()->IsMuted());
  EXPECT_FLOAT_EQ(GAM::I()->BgmVolume, 0.3f);
  EXPECT_FLOAT_EQ(GAM::I()->SeVolume, 0.7f);
  EXPECT_FALSE(vibe_->IsSuppressed());
  EXPECT_TRUE(GD::M().PlayerEntity.Peek().EnableVibe);  // the stored switch was never touched
  EXPECT_GT(GD::M().PlayerEntity.Peek().LastFullScreenAdWatchedAt, 0);
  EXPECT_EQ(shown_, std::vector<AdsType>{AdsType::Interstitial});
}

TEST_F(AdServiceTest, EachRewardedRequestHasExactlyOneOutcome) {
  struct Outcome {
    int success = 0, failed = 0;
  };
  auto request = [this](Outcome& o) {
    service_->ShowRewardVideoAd([&o] { ++o.success; }, [&o] { ++o.failed; });
  };

  Outcome beforeStart;
  request(beforeStart);  // the network has not started: the time-out reports the failure
  Seconds(3.5f);
  EXPECT_EQ(beforeStart.success, 0);
  EXPECT_EQ(beforeStart.failed, 1);

  Boot();
  Outcome watched;
  request(watched);
  EXPECT_TRUE(GAM::I()->IsMuted());
  Seconds(4.f);  // the 2 s video completes, is rewarded and closes; the time-out passes silently
  EXPECT_EQ(watched.success, 1);
  EXPECT_EQ(watched.failed, 0);
  EXPECT_FALSE(GAM::I()->IsMuted());
  EXPECT_FLOAT_EQ(GAM::I()->BgmVolume, 0.3f);

  Seconds(0.5f);  // the next video loads
  network_->Settings().ClosedEarly = true;
  Outcome early;
  request(early);
  Seconds(4.f);
  EXPECT_EQ(early.success, 0);
  EXPECT_EQ(early.failed, 1);
  EXPECT_FALSE(GAM::I()->IsMuted());

  Seconds(0.5f);
  network_->Settings().ClosedEarly = false;
  network_->Settings().Fill = false;
  Outcome noFill;
  request(noFill);  // loaded before the fill went off: shows; the next one has none
  Seconds(4.f);
  Outcome none;
  request(none);
  Seconds(4.f);
  EXPECT_EQ(noFill.success + noFill.failed, 1);
  EXPECT_EQ(none.success, 0);
  EXPECT_EQ(none.failed, 1);
}

// Two adverts never share the screen: an interstitial due while a rewarded video plays waits (its
// request kept, its continuation run), and the video's outcome still comes; a video asked for while an
// interstitial shows fails at once instead of waiting for an outcome that would never come.
TEST_F(AdServiceTest, AnAdvertDueWhileAnotherIsOnScreenDoesNotShowAndLeavesNothingWaiting) {
  Boot();
  int success = 0, failed = 0;
  service_->ShowRewardVideoAd([&] { ++success; }, [&] { ++failed; });
  Seconds(0.5f);
  ASSERT_TRUE(network_->IsVideoShown());
  int continued = 0, willShow = 0;
  service_->ShouldShowFullScreenAd = true;
  service_->ShowFullScreenAd([&] { ++continued; }, [&] { ++willShow; });
  int secondFailed = 0;
  service_->ShowRewardVideoAd([&] { ++success; }, [&] { ++secondFailed; });
  EXPECT_EQ(secondFailed, 1) << "a second video while one plays fails at once";
  EXPECT_EQ(failed, 0) << "and the one playing keeps its request";
  EXPECT_EQ(continued, 1) << "the game goes on at once";
  EXPECT_EQ(willShow, 0) << "nothing stopped the leader";
  EXPECT_TRUE(service_->ShouldShowFullScreenAd) << "the request waits for the next chance";
  EXPECT_FALSE(network_->IsInterstitialShown());
  Seconds(3.f);
  EXPECT_EQ(success, 1) << "the video ran to its end";
  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(GAM::I()->IsMuted());

  Seconds(0.5f);  // the next adverts load
  service_->ShouldShowFullScreenAd = true;
  service_->ShowFullScreenAd([&] { ++continued; }, [&] { ++willShow; });
  ASSERT_TRUE(network_->IsInterstitialShown());
  EXPECT_EQ(willShow, 1);
  int videoFailed = 0;
  service_->ShowRewardVideoAd([&] { ++success; }, [&] { ++videoFailed; });
  EXPECT_EQ(videoFailed, 1);
  Seconds(2.f);
  EXPECT_FALSE(network_->IsInterstitialShown());
  EXPECT_EQ(continued, 2) << "the interstitial closed as usual";
  EXPECT_EQ(videoFailed, 1);
  EXPECT_EQ(success, 1);
  EXPECT_FALSE(GAM::I()->IsMuted());
}

// The desktop network, asked for a second advert while one is on screen, reports a display failure
// rather than staying silent, and the advert on screen ends as it should.
TEST_F(AdServiceTest, TheNetworkReportsASecondAdvertAsADisplayFailure) {
  DesktopAdNetwork network(DesktopAdSettings{0.1f, 0.2f, true, false, 1.f, 2.f, false});
  int displayFailed = 0, hidden = 0;
  AdNetworkListener listener;
  listener.InterstitialDisplayFailed = [&](const std::string&, int) { ++displayFailed; };
  listener.RewardedHidden = [&](const std::string&) { ++hidden; };
  network.SetListener(listener);
  network.Initialize();
  Seconds(0.2f);
  network.LoadRewarded("video-unit");
  network.LoadInterstitial("interstitial-unit");
  Seconds(0.5f);
  ASSERT_TRUE(network.IsRewardedReady("video-unit"));
  ASSERT_TRUE(network.IsInterstitialReady("interstitial-unit"));
  network.ShowRewarded("video-unit");
  ASSERT_TRUE(network.IsVideoShown());
  network.ShowInterstitial("interstitial-unit");
  Seconds(0.2f);
  EXPECT_EQ(displayFailed, 1);
  EXPECT_FALSE(network.IsInterstitialShown());
  Seconds(3.f);
  EXPECT_EQ(hidden, 1) << "the video kept its end";
}

TEST_F(AdServiceTest, AnOpenRequestEndsWhenTheNextComesAndItsLateEventsAreDropped) {
  // The first request waits for a network that has not started; the second comes once it has.
  int firstSuccess = 0, firstFailed = 0, secondSuccess = 0, secondFailed = 0;
  service_->ShowRewardVideoAd([&] { ++firstSuccess; }, [&] { ++firstFailed; });
  Boot();
  service_->ShowRewardVideoAd([&] { ++secondSuccess; }, [&] { ++secondFailed; });
  EXPECT_EQ(firstFailed, 1);  // ended by the second request
  Seconds(4.f);               // the first one's time-out fires now, and is dropped
  EXPECT_EQ(firstSuccess + firstFailed, 1);
  EXPECT_EQ(secondSuccess, 1);
  EXPECT_EQ(secondFailed, 0);
}

TEST_F(AdServiceTest, FailedLoadsBackOffAndASuccessResetsTheCount) {
  EXPECT_FLOAT_EQ(AdService::RetryDelay(1), 2.f);
  EXPECT_FLOAT_EQ(AdService::RetryDelay(4), 16.f);
  EXPECT_FLOAT_EQ(AdService::RetryDelay(6), 64.f);
  EXPECT_FLOAT_EQ(AdService::RetryDelay(9), 64.f);
  network_->Settings().Fill = false;
  Boot();
  EXPECT_EQ(service_->InterstitialRetryAttempt(), 1);
  Seconds(2.3f);  // the retry after 2 s fails again
  EXPECT_EQ(service_->InterstitialRetryAttempt(), 2);
  network_->Settings().Fill = true;
  Seconds(4.3f);  // the retry after 4 s fills
  EXPECT_EQ(service_->InterstitialRetryAttempt(), 0);
}

TEST_F(AdServiceTest, TheBannerNeedsTheSwitchAndTheStartedNetwork) {
  service_->ShowBannerBottom();
  EXPECT_FALSE(network_->IsBannerShown());
  Boot();
  service_->ShowBannerBottom();
  EXPECT_TRUE(network_->IsBannerShown());
  service_->HideBannerBottom();
  EXPECT_FALSE(network_->IsBannerShown());

  params_["max_banner_ad_enabled"] = 2;  // anything but 1 is off
  service_ = std::make_unique<AdService>(
      *network_, AdServiceDeps{[this](std::string_view k) { return params_[std::string(k)]; }, nullptr});
  Boot();
  service_->ShowBannerBottom();
  EXPECT_FALSE(network_->IsBannerShown());
}

TEST_F(AdServiceTest, TheDebugNoAdsSwitchKeepsInterstitialsAndTheBannerAwayButNotRewardedVideos) {
  bool noAds = true;
  AdServiceDeps deps{[this](std::string_view k) { return params_[std::string(k)]; }, nullptr};
  deps.DebugRemoveAds = [&noAds] { return noAds; };
  service_.reset();
  network_ = std::make_unique<DesktopAdNetwork>(DesktopAdSettings{0.1f, 0.2f, true, false, 1.f, 2.f, false});
  service_ = std::make_unique<AdService>(*network_, deps);
  params_["fullscreen_ad_rate"] = 1;
  GD::M().PlayerEntity.Value().GameStartedAt = 0;
  GD::M().PlayerEntity.Value().LastFullScreenAdWatchedAt = 0;
  Boot();
  service_->ShouldShowFullScreenAd = true;
  EXPECT_FALSE(service_->CanShowFullScreenAd());
  service_->ShowBannerBottom();
  EXPECT_FALSE(network_->IsBannerShown());
  bool rewarded = false;
  service_->ShowRewardVideoAd([&rewarded] { rewarded = true; }, nullptr);
  Seconds(30.f);
  EXPECT_TRUE(rewarded) << "a rewarded video is the player's own choice";

  noAds = false;
  service_->ShouldShowFullScreenAd = true;
  EXPECT_TRUE(service_->CanShowFullScreenAd());
  service_->ShowBannerBottom();
  EXPECT_TRUE(network_->IsBannerShown());
}

}  // namespace
}  // namespace af

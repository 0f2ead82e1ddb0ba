// The advert cards as the player meets them: each card is up exactly while the network shows its
// advert, the interstitial's close button waits for the countdown, the video's close forfeits the
// reward, the banner strip sits across the bottom, and taps reach the network through the canvas.
#include "outside/ads/AdCardView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/sdk/ads/DesktopAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessEngine.h"

namespace af {
namespace {

class AdCardViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetHeadlessEngine(10);
    DesktopAdSettings settings;
    settings.StartDelay = 0.1f;
    settings.LoadDelay = 0.2f;
    settings.InterstitialSeconds = 3.f;
    settings.VideoSeconds = 2.f;
    network_.Settings() = settings;
    network_.SetWaitsForPlayer(true);
    AdNetworkListener l;
    l.InterstitialHidden = [this](const std::string&) { events_.push_back("interstitial hidden"); };
    l.RewardedHidden = [this](const std::string&) { events_.push_back("video hidden"); };
    l.RewardReceived = [this](const std::string&, const std::string&, int) { events_.push_back("reward"); };
    network_.SetListener(l);
    network_.Initialize();
    network_.CreateBanner("banner-unit");
    network_.LoadInterstitial("interstitial-unit");
    network_.LoadRewarded("video-unit");
    view_ = AdCardView::Create(network_);
    Seconds(0.5f);  // started and loaded
  }
  // The card view and the network's timers point at the network, so they go before it does.
  void TearDown() override { ProcessState::Reset(); }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) MainLoop::Get().RunFrame();
  }
  static bool Shown(const GameObject* o) { return o && o->ActiveInHierarchy(); }
  static bool Shown(const Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }
  // A press and release at the middle of `widget`, through the event system as the window's
  // events would go.
  static void Tap(const Component& widget) {
    const Canvas* canvas = Canvas::Of(widget);
    ASSERT_NE(canvas, nullptr);
    const Vector2 at =
        canvas->CanvasToScreen(widget.GetGameObject().GetComponent<RectTransform>()->WorldRect().Center());
    for (auto type : {PointerEvent::Type::Down, PointerEvent::Type::Up}) {
      Input::BeginFrame();
      Input::PushPointer({type, 0, at});
      EventSystem::Process();
    }
  }

  DesktopAdNetwork network_;
  AdCardView* view_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(AdCardViewTest, NothingIsDrawnWhileNoAdvertIsShown) {
  EXPECT_FALSE(Shown(view_->Banner()));
  EXPECT_FALSE(Shown(view_->InterstitialCard()));
  EXPECT_FALSE(Shown(view_->VideoCard()));
  EXPECT_FALSE(Shown(view_->DebugCard()));
  // The cards' canvas lies over the popup layer.
  EXPECT_GT(view_->GetGameObject().GetComponent<Canvas>()->SortOrder, 100);
}

TEST_F(AdCardViewTest, InterstitialCountsDownThenOffersTheCloseThatEndsIt) {
  network_.ShowInterstitial("interstitial-unit");
  Seconds(0.1f);
  ASSERT_TRUE(Shown(view_->InterstitialCard()));
  EXPECT_EQ(view_->InterstitialCountdownText(), "3");
  EXPECT_FALSE(Shown(view_->InterstitialClose()));
  // The absent button cannot be worked.
  EXPECT_FALSE(view_->InterstitialClose()->Click());

  Seconds(1.f);
  EXPECT_EQ(view_->InterstitialCountdownText(), "2");
  Seconds(1.f);
  EXPECT_EQ(view_->InterstitialCountdownText(), "1");
  EXPECT_TRUE(Shown(view_->InterstitialCountdown()));
  EXPECT_FALSE(Shown(view_->InterstitialClose()));

  Seconds(1.f);
  // The countdown is over: the close replaces it, and the advert waits for the player.
  EXPECT_TRUE(Shown(view_->InterstitialClose()));
  EXPECT_FALSE(Shown(view_->InterstitialCountdown()));
  Seconds(5.f);
  ASSERT_TRUE(network_.IsInterstitialShown());
  EXPECT_TRUE(events_.empty());

  EXPECT_TRUE(view_->InterstitialClose()->Click());
  EXPECT_EQ(events_, std::vector<std::string>{"interstitial hidden"});
  Seconds(0.1f);
  EXPECT_FALSE(Shown(view_->InterstitialCard()));
}

TEST_F(AdCardViewTest, TappingTheInterstitialCloseThroughTheCanvasEndsTheAdvertOnce) {
  network_.ShowInterstitial("interstitial-unit");
  Seconds(3.1f);
  ASSERT_TRUE(Shown(view_->InterstitialClose()));
  Tap(*view_->InterstitialClose());
  EXPECT_EQ(events_, std::vector<std::string>{"interstitial hidden"});
  EXPECT_FALSE(network_.IsInterstitialShown());
  Seconds(0.1f);
  EXPECT_FALSE(Shown(view_->InterstitialCard()));
}

TEST_F(AdCardViewTest, FullScreenCardKeepsPressesFromTheGameBehindIt) {
  network_.ShowInterstitial("interstitial-unit");
  Seconds(0.1f);
  // A press on the card (away from any button) is the UI's, so the joystick never sees it.
  Input::BeginFrame();
  Input::PushPointer({PointerEvent::Type::Down, 0, {30, 480}});
  EventSystem::Process();
  EXPECT_FALSE(EventSystem::FreePress().has_value());
  Input::BeginFrame();
  Input::PushPointer({PointerEvent::Type::Up, 0, {30, 480}});
  EventSystem::Process();
  EXPECT_TRUE(network_.IsInterstitialShown());
}

TEST_F(AdCardViewTest, VideoCardCountsDownToTheRewardAndItsCloseEndsItUnrewarded) {
  network_.ShowRewarded("video-unit");
  Seconds(0.1f);
  ASSERT_TRUE(Shown(view_->VideoCard()));
  EXPECT_EQ(view_->VideoCountdownText(), "Reward in 2 s");
  // The close is there from the start: leaving early is the player's choice.
  EXPECT_TRUE(Shown(view_->VideoClose()));
  Seconds(1.f);
  EXPECT_EQ(view_->VideoCountdownText(), "Reward in 1 s");
  EXPECT_GT(view_->VideoPlayedShare(), 0.4f);
  EXPECT_LT(view_->VideoPlayedShare(), 0.7f);

  Tap(*view_->VideoClose());
  EXPECT_EQ(events_, std::vector<std::string>{"video hidden"});
  Seconds(0.1f);
  EXPECT_FALSE(Shown(view_->VideoCard()));
}

TEST_F(AdCardViewTest, VideoWatchedToTheEndGrantsTheRewardAndTakesItsCardAway) {
  network_.ShowRewarded("video-unit");
  Seconds(2.1f);
  EXPECT_EQ(events_, (std::vector<std::string>{"reward", "video hidden"}));
  EXPECT_FALSE(Shown(view_->VideoCard()));
}

TEST_F(AdCardViewTest, BannerStripFollowsShowAndHideAcrossTheBottom) {
  network_.ShowBanner("banner-unit");
  Seconds(0.1f);
  ASSERT_TRUE(Shown(view_->Banner()));
  const UiRect strip = view_->Banner()->GetComponent<RectTransform>()->WorldRect();
  const UiRect screen = view_->GetGameObject().GetComponent<Canvas>()->Rect();
  EXPECT_FLOAT_EQ(strip.y, 0.f);
  EXPECT_FLOAT_EQ(strip.height, AdCardView::kBannerHeight);
  EXPECT_FLOAT_EQ(strip.x, 0.f);
  EXPECT_FLOAT_EQ(strip.width, screen.width);

  network_.HideBanner("banner-unit");
  Seconds(0.1f);
  EXPECT_FALSE(Shown(view_->Banner()));
  network_.ShowBanner("banner-unit");
  Seconds(0.1f);
  EXPECT_TRUE(Shown(view_->Banner()));
}

TEST_F(AdCardViewTest, CardsSurviveASceneChange) {
  SceneManager::RegisterScene("Other", [] { GameObject::Create("Other"); });
  SceneManager::LoadScene("Other");
  Seconds(0.2f);
  network_.ShowBanner("banner-unit");
  Seconds(0.1f);
  EXPECT_TRUE(Shown(view_->Banner()));
}

TEST_F(AdCardViewTest, DebuggerListsEachAdUnitWithItsStateAndCloses) {
  network_.SetSdkKey("unit-sdk-key-0123456789abcdef");
  network_.ShowRewarded("video-unit");
  network_.ShowMediationDebugger();
  Seconds(0.1f);
  ASSERT_TRUE(Shown(view_->DebugCard()));
  auto line = [this](int i) { return view_->DebugLineText(i); };
  EXPECT_EQ(line(0), "Network: started");
  EXPECT_EQ(line(1), "SDK key: ****cdef") << "a key is never shown whole";
  EXPECT_EQ(line(3), "Banner  banner-unit  hidden");
  EXPECT_EQ(line(4), "Interstitial  interstitial-unit  ready");
  EXPECT_EQ(line(5), "Rewarded  video-unit  showing");

  // The list follows the network while it is open.
  network_.CloseShownAdvert();
  Seconds(0.1f);
  EXPECT_EQ(line(5), "Rewarded  video-unit  not loaded");

  EXPECT_TRUE(view_->DebugClose()->Click());
  EXPECT_FALSE(network_.IsDebuggerShown());
  Seconds(0.1f);
  EXPECT_FALSE(Shown(view_->DebugCard()));
}

TEST_F(AdCardViewTest, AViewWithoutItsNetworkShowsNothing) {
  network_.ShowBanner("banner-unit");
  network_.ShowInterstitial("interstitial-unit");
  Seconds(0.1f);
  ASSERT_TRUE(Shown(view_->InterstitialCard()));
  view_->SetNetwork(nullptr);
  Seconds(0.1f);
  EXPECT_FALSE(Shown(view_->Banner()));
  EXPECT_FALSE(Shown(view_->InterstitialCard()));
}

}  // namespace
}  // namespace af

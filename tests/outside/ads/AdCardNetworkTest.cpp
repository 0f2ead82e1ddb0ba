// What the desktop network tells the cards: whether an interstitial waits for the player's close or
// ends on its own, how much of a countdown is left, and the debugger's ad-unit states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/ads/AdService.h"
#include "platform/core/MainLoop.h"
#include "platform/sdk/ads/DesktopAdNetwork.h"
#include "support/HeadlessEngine.h"

namespace af {
namespace {

class AdCardNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetHeadlessEngine(10);
    auto& s = network_.Settings();
    s.StartDelay = 0.1f;
    s.LoadDelay = 0.2f;
    s.InterstitialSeconds = 1.f;
    s.VideoSeconds = 2.f;
    AdNetworkListener l;
    l.InterstitialHidden = [this](const std::string&) { ++hidden_; };
    network_.SetListener(l);
  }
  // The network's timers point at the network, so they go before it does.
  void TearDown() override { ProcessState::Reset(); }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) MainLoop::Get().RunFrame();
  }
  void StartAndLoad() {
    network_.Initialize();
    network_.CreateBanner("b");
    network_.LoadInterstitial("i");
    network_.LoadRewarded("v");
    Seconds(0.5f);
  }
  std::string State(int unit) const { return network_.AdUnits().at(unit).State; }

  DesktopAdNetwork network_;
  int hidden_ = 0;
};

TEST_F(AdCardNetworkTest, WithoutAPlayerTheInterstitialEndsWhenItsCountdownIsOver) {
  StartAndLoad();
  network_.ShowInterstitial("i");
  Seconds(1.1f);
  EXPECT_FALSE(network_.IsInterstitialShown());
  EXPECT_EQ(hidden_, 1);
}

TEST_F(AdCardNetworkTest, WithAPlayerTheInterstitialWaitsForTheCloseEvenWhenScriptedToCloseEarly) {
  network_.SetWaitsForPlayer(true);
  network_.Settings().ClosedEarly = true;
  StartAndLoad();
  network_.ShowInterstitial("i");
  Seconds(0.6f);
  EXPECT_FALSE(network_.IsInterstitialClosable());
  EXPECT_NEAR(network_.CountdownRemaining(), 0.4f, 1e-4f);
  Seconds(0.5f);
  EXPECT_TRUE(network_.IsInterstitialClosable());
  EXPECT_EQ(network_.CountdownRemaining(), 0.f);
  Seconds(10.f);
  EXPECT_EQ(hidden_, 0);
  network_.CloseShownAdvert();
  EXPECT_EQ(hidden_, 1);
  EXPECT_FALSE(network_.IsInterstitialClosable());
}

TEST_F(AdCardNetworkTest, ShownTimeCountsInExactTenthsOverALongVideo) {
  network_.Settings().VideoSeconds = 60.f;
  StartAndLoad();
  network_.ShowRewarded("v");
  Seconds(45.f);
  // Summing 0.1 s four hundred and fifty times would drift; the countdown must read exactly 15 s.
  EXPECT_FLOAT_EQ(network_.ShownSeconds(), 45.f);
  EXPECT_FLOAT_EQ(network_.CountdownRemaining(), 15.f);
}

TEST_F(AdCardNetworkTest, DebuggerStatesFollowEachAdvertThroughItsLife) {
  EXPECT_EQ(State(0), "not created");
  EXPECT_EQ(State(1), "not loaded");
  network_.Initialize();
  network_.CreateBanner("b");
  network_.LoadInterstitial("i");
  network_.LoadRewarded("");  // a unit missing from the master data never fills
  EXPECT_EQ(State(0), "hidden");
  EXPECT_EQ(State(1), "loading");
  Seconds(0.5f);
  EXPECT_EQ(State(1), "ready");
  EXPECT_EQ(State(2), "no fill");
  network_.ShowBanner("b");
  network_.ShowInterstitial("i");
  EXPECT_EQ(State(0), "shown");
  EXPECT_EQ(State(1), "showing");
  EXPECT_EQ(network_.AdUnits().at(1).Unit, "i");
}

TEST_F(AdCardNetworkTest, AdServiceOpensTheNetworksDebugger) {
  AdService service(network_, {});
  EXPECT_FALSE(network_.IsDebuggerShown());
  service.ShowMediationDebugger();
  EXPECT_TRUE(network_.IsDebuggerShown());
  network_.CloseMediationDebugger();
  EXPECT_FALSE(network_.IsDebuggerShown());
}

}  // namespace
}  // namespace af

// The reward-exchange button: its texts, the countdown form, and a second video adding to the time
// that still runs.
#include "ingame/exchange/RewardExchange.h"

#include "ingame/exchange/CoinEffect.h"
#include "ingame/food/FieldTestSupport.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/StageService.h"

namespace af {
namespace {

using field_test::FieldTest;

// These tests check the reward-exchange button's number and time texts, and how its countdown
// panel follows the stage's timer. The text helpers are static and need no field; the other tests
// start one first. The button and the stage service share the remaining time: a successful video
// writes it, and the button's texts and the panel's position follow from it. The last test covers
// the coin effect, which rises and returns to the pool.
TEST(RewardExchangeText, CountdownReadsMinutesAndTwoDigitSeconds) {
  // 90 seconds split into 1 minute and 30 seconds; a single digit is padded, as in 0:05, and a
  // negative time reads as 0:00.
  const std::pair<int32_t, const char*> cases[] = {
      {90, "1:30"}, {5, "0:05"}, {0, "0:00"}, {600, "10:00"}, {-3, "0:00"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(RewardExchange::CountDownText(seconds), text) << seconds;
  EXPECT_EQ(RewardExchange::NumberText(50.f), "50");
  EXPECT_EQ(RewardExchange::NumberText(2.5f), "2.5");
}

class RewardExchangeTest : public FieldTest {
 protected:
  // Builds the button in code and connects the fields that a prefab would fill. Init is left to
  // the test, because some state, such as a running timer, has to exist before it.
  RewardExchange* MakeButton() {
    auto* root = GameObject::Create("RewardExchange");
    auto* reward = root->AddComponent<RewardExchange>();
    auto text = [&](const char* name) {
      auto* obj = GameObject::Create(name, &root->GetTransform());
      obj->AddComponent<RectTransform>();
      return obj->AddComponent<Text>();
    };
    reward->_rewardUpText = text("Up");
    reward->_rewardDownText = text("Down");
    reward->_countDownText = text("CountDown");
    auto* panel = GameObject::Create("Panel", &root->GetTransform());
    reward->_countDonwTimer = panel->AddComponent<RectTransform>();
    // The panel starts at the hidden position, so reaching the shown one proves that it moved.
    reward->_countDonwTimer->AnchoredPosition = RewardExchange::kCountDownHidden;
    return reward;
  }
};

TEST_F(RewardExchangeTest, AFurtherVideoAddsToTheTimeLeft) {
  std::map<std::string, float> params = field_test::DefaultParams();
  params["reward_exchange_first_time"] = 300;
  params["reward_exchange_continue_time"] = 300;
  Start(params);
  RewardExchange* reward = MakeButton();
  reward->Init();
  // The coin rate of 1.5 is shown as the extra part: (1.5 - 1) x 100 = 50 percent.
  EXPECT_EQ(reward->_rewardUpText->Value, "50% SELL");
  EXPECT_EQ(reward->_rewardDownText->Value, "FOR 5 MIN");

  reward->OnRewardVideoSuccess();
  // No frame has passed since the video, so the full 300 seconds are still there.
  EXPECT_EQ(Service::Stage().RewardExchangeTimeValue(), 300);
  EXPECT_EQ(reward->_rewardDownText->Value, "Add 5 MIN");
  EXPECT_EQ(reward->_countDownText->Value, "5:00");
  Frames(10);
  EXPECT_EQ(reward->_countDonwTimer->AnchoredPosition, RewardExchange::kCountDownShown);

  // Sets a remaining time that differs from both video times, so that adding can be told from
  // replacing: 100 + 300 = 400.
  Service::Stage().StartRewardExchangeTimer(100);
  reward->OnRewardVideoSuccess();
  EXPECT_EQ(Service::Stage().RewardExchangeTimeValue(), 400);
  // The label names what the next video adds, 300 / 60 = 5 minutes, and not the 400 seconds left.
  EXPECT_EQ(reward->_rewardDownText->Value, "Add 5 MIN");
}

TEST_F(RewardExchangeTest, TheCountdownHidesWhenTheTimeRunsOut) {
  Start();
  RewardExchange* reward = MakeButton();
  Service::Stage().StartRewardExchangeTimer(2);
  reward->Init();  // one already running shows at once
  EXPECT_TRUE(reward->_isShowCountDown);
  EXPECT_EQ(reward->_countDownText->Value, "0:02");
  // 75 frames are 2.5 seconds: two for the countdown and the rest for the panel to slide away.
  Frames(75);
  EXPECT_FALSE(reward->_isShowCountDown);
  EXPECT_EQ(reward->_countDownText->Value, "0:00");
  EXPECT_EQ(reward->_countDonwTimer->AnchoredPosition, RewardExchange::kCountDownHidden);
}

TEST_F(FieldTest, ACoinEffectRisesAndGoesBackToThePool) {
  Start();
  GameObject* obj = Resources::Instantiate("Prefabs/Effect/CoinEffect");
  CoinEffect* effect = obj ? obj->GetComponent<CoinEffect>() : nullptr;
  ASSERT_NE(effect, nullptr);
  obj->GetTransform().SetPosition({0, 2, 0});
  effect->Init();
  // The prefix is asserted first because the number is parsed from the third character on, and
  // std::stoi throws if no digits follow.
  ASSERT_EQ(effect->TextValue().rfind("+$", 0), 0u);
  const int shown = std::stoi(effect->TextValue().substr(2));
  EXPECT_GE(shown, 1);
  EXPECT_LE(shown, 49);
  Frames(32);
  // The effect started at height 2, so it has risen by 3 units.
  EXPECT_NEAR(obj->GetTransform().Position().y, 5.f, 1e-3f);
  EXPECT_FALSE(obj->ActiveSelf());
}

}  // namespace
}  // namespace af

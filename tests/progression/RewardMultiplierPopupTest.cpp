// The diamond multiplier offer settles each showing exactly once, whichever way it ends, and a late
// video answer settles the showing it was asked for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/RewardMultiplierPopup.h"
#include "progression/RewardMultiplierTestSupport.h"
#include "support/HeadlessStage.h"
#include "support/OutsideDoubles.h"

namespace af {
namespace {

using test::ScriptedVideos;

// Stands in for the analytics service and counts just the events that pair the UI release with the
// ExtraGem reward. Other events are ignored, so they can't disturb the count.
class ExtraGemEvents : public test::NullAnalytics {
 public:
  int Sent = 0;
  void SendReleaseRewardItemEvent(GlobalAntEnum::ReleaseRewardType release, GlobalAntEnum::RewardType reward,
                                  int32_t) override {
    if (release == GlobalAntEnum::ReleaseRewardType::UI && reward == GlobalAntEnum::RewardType::ExtraGem)
      ++Sent;
  }
};

class RewardMultiplier : public test::HeadlessStageTest {
 protected:
  void SetUp() override {
    HeadlessStageTest::SetUp();
    ZnDataManagerModel& m = Model();
    // The rows go into the model before FillServices is handed it, so the countdown, amount and
    // title are there from the start.
    test::AddMultiplierRows(m);
    test::FillServices(m);
    videos_ = std::make_shared<ScriptedVideos>();
    events_ = std::make_shared<ExtraGemEvents>();
    // Set after FillServices, so these doubles are what the slots hold when the popup is used. The
    // fixture shares ownership, which lets a case answer videos and read the event count.
    Service::Slots().Ad = videos_;
    Service::Slots().Analytics = events_;

    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->StretchToParent();
    popup_ = RewardMultiplierPopup::Build(canvas->GetTransform());
  }

  // The cases' actions reach these from outside the fixture.
 public:
  // Init comes before ShowMultiplyPopup, since it sets the amounts and the full bar for this
  // showing. The two frames let the opening begin before a case presses anything.
  void Show() {
    popup_->Init(5);
    popup_->ShowMultiplyPopup([this] { ++rewarded_; }, [this] { ++canceled_; });
    Frames(2);
  }
  // Thirty frames make a second, so 5.5 becomes 165 frames; a part of a frame is dropped.
  void Seconds(float s) { Frames(static_cast<int>(s * 30.f)); }
  // False when the button reference is empty or the click is not taken. Cases assert it where the
  // press must work and ignore it where the press should do nothing.
  bool Press(const Ref<Button>& button) { return button.Get() && button->Click(); }

  RewardMultiplierPopup* popup_ = nullptr;
  std::shared_ptr<ScriptedVideos> videos_;
  std::shared_ptr<ExtraGemEvents> events_;
  int rewarded_ = 0;
  int canceled_ = 0;
};

TEST_F(RewardMultiplier, InitShowsThePlainAndTheMultipliedAmountAndAFullBar) {
  Show();
  EXPECT_EQ(popup_->_title->Value, "More gems!");
  EXPECT_EQ(popup_->_rewardCountDefaultText->Value, "x5");
  // The multiplied value is an amount of diamonds, truncated.
  EXPECT_EQ(popup_->MultipliedValue, 50);
  // Init was given 5, yet the text is x50 and not x250: the master value 50.9 is itself the
  // amount, cut to 50, and not a factor.
  EXPECT_EQ(popup_->_rewardCountMultiplyText->Value, "x50");
  EXPECT_FLOAT_EQ(popup_->_popupCountDownTime, 5.f);
  // Show has already run two frames, about 0.07 of the 5 seconds, so the bar is slightly below
  // full.
  EXPECT_GT(popup_->Remaining(), 0.9f);
  EXPECT_TRUE(popup_->IsOpen());
}

TEST_F(RewardMultiplier, EachEndingSettlesOnceAndNothingAfterItCounts) {
  struct Case {
    const char* ending;
    // Takes the fixture as an argument because the table's lambdas capture nothing. A failed
    // ASSERT inside one leaves only that lambda, and the checks in the loop still run.
    std::function<void(RewardMultiplier&)> act;
    int rewarded, canceled, events;
  };
  const Case cases[] = {
      {"the video is watched",
       [](RewardMultiplier& t) {
         ASSERT_TRUE(t.Press(t.popup_->_adButton));
         ASSERT_EQ(t.videos_->Requests.size(), 1u);
         t.videos_->Requests[0].Success();
       },
       1, 0, 1},
      {"the video fails or is closed early",
       [](RewardMultiplier& t) {
         ASSERT_TRUE(t.Press(t.popup_->_adButton));
         t.videos_->Requests[0].Failed();
       },
       0, 1, 0},
      {"no thanks", [](RewardMultiplier& t) { ASSERT_TRUE(t.Press(t.popup_->_noThanksButton)); }, 0, 1, 0},
      {"the bar runs out", [](RewardMultiplier& t) { t.Seconds(5.5f); }, 0, 1, 0},
      {"the bar would run out while the video plays",
       [](RewardMultiplier& t) {
         ASSERT_TRUE(t.Press(t.popup_->_adButton));
         // Pressing again while the video plays asks for no second video.
         t.Press(t.popup_->_adButton);
         EXPECT_EQ(t.videos_->Requests.size(), 1u);
         // Eight seconds is well past the 5 second countdown, so a bar that kept running would
         // have declined by now.
         t.Seconds(8.f);
         EXPECT_EQ(t.canceled_, 0) << "the countdown declined while the video played";
         t.videos_->Requests[0].Success();
       },
       1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    // All rows share one popup and one set of counters. The reset keeps them apart, and each row
    // also shows that the popup can be opened again after the previous ending.
    rewarded_ = canceled_ = 0;
    events_->Sent = 0;
    // Cleared so that Requests[0] is this row's video, and the replay below can't reach an earlier
    // row's callbacks.
    videos_->Requests.clear();
    Show();
    c.act(*this);
    // Whatever comes after the ending changes nothing: presses, the rest of the countdown, a
    // repeated video answer.
    Press(popup_->_adButton);
    Press(popup_->_noThanksButton);
    // Longer than a whole countdown, so a timer left running after the ending would add a cancel.
    Seconds(6.f);
    // Replays both answers, contradictory ones included. In rows that end without a video, it also
    // exposes a request wrongly made by the presses above, as its Success would count as a reward.
    for (auto& r : videos_->Requests) {
      if (r.Success) r.Success();
      if (r.Failed) r.Failed();
    }
    EXPECT_EQ(rewarded_, c.rewarded);
    EXPECT_EQ(canceled_, c.canceled);
    EXPECT_EQ(events_->Sent, c.events);
    EXPECT_FALSE(popup_->IsOpen());
    EXPECT_FLOAT_EQ(popup_->Scale(), 0.f);
    EXPECT_FALSE(popup_->GetGameObject().ActiveSelf());
  }
}

TEST_F(RewardMultiplier, ALateVideoAnswerSettlesTheShowingItWasAskedFor) {
  std::vector<std::string> outcomes;
  popup_->Init(5);
  popup_->ShowMultiplyPopup([&] { outcomes.push_back("first rewarded"); },
                            [&] { outcomes.push_back("first canceled"); });
  Frames(2);
  ASSERT_TRUE(Press(popup_->_adButton));
  // A second diamond reward comes while the first video still plays.
  popup_->Init(7);
  // The first offer is not declined here, because its video is still unanswered. Its callbacks
  // have to survive this call, which brings a new pair.
  popup_->ShowMultiplyPopup([&] { outcomes.push_back("second rewarded"); },
                            [&] { outcomes.push_back("second canceled"); });
  Frames(2);
  // The only request so far was made by the first offer, so its answer must reach the first pair
  // of callbacks.
  videos_->Requests[0].Success();
  EXPECT_TRUE(popup_->IsOpen()) << "the first answer closed the second offer";
  ASSERT_TRUE(Press(popup_->_noThanksButton));
  EXPECT_EQ(outcomes, (std::vector<std::string>{"first rewarded", "second canceled"}));
}

TEST_F(RewardMultiplier, ASecondOfferOverAnOpenOneDeclinesTheFirstOnce) {
  std::vector<std::string> outcomes;
  popup_->Init(5);
  popup_->ShowMultiplyPopup([&] { outcomes.push_back("first rewarded"); },
                            [&] { outcomes.push_back("first canceled"); });
  Frames(2);
  popup_->Init(7);
  // No video is pending this time, so opening the second offer declines the first, and its entry
  // comes before the second's.
  popup_->ShowMultiplyPopup([&] { outcomes.push_back("second rewarded"); },
                            [&] { outcomes.push_back("second canceled"); });
  Frames(2);
  ASSERT_TRUE(Press(popup_->_adButton));
  videos_->Requests[0].Success();
  // Runs past the full countdown, so a late second settlement of either offer would show as an
  // extra entry.
  Seconds(6.f);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"first canceled", "second rewarded"}));
}

}  // namespace
}  // namespace af

// The review check, its two thresholds, and the one-time switch-off on the first clear.
#include "outside/ReviewService.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/ZnDataManagerModel.h"
#include "outside/OutsideTestSupport.h"

namespace af::test {
namespace {

// Checks when a review may be shown and how showing it changes the player record. Service()
// returns a new object on each call, built over the same model and a lookup into params_, so tests
// steer it by editing those two. A key missing from params_ reads as 0.
class ReviewServiceTest : public OutsideTest {
 protected:
  void SetUp() override {
    OutsideTest::SetUp();
    model_.PlayerEntity.SetValue(PlayerEntity{});
  }
  ReviewService Service() {
    return ReviewService(model_, [this](std::string_view key) {
      auto it = params_.find(std::string(key));
      return it == params_.end() ? 0.0f : it->second;
    });
  }

  ZnDataManagerModel model_;
  std::map<std::string, float> params_{
      {"can_review_Android", 1}, {"clear_count_for_review", 3}, {"stage_clear_count_for_update_review", 5}};
};

TEST_F(ReviewServiceTest, TheCheckFollowsTheSwitchesAndTheThresholdOfTheCurrentPhase) {
  struct Case {
    const char* name;
    float canReview;
    bool enableReview;
    bool isFirstReview;
    int32_t clears;
    bool expected;
  };
  // The thresholds are 3 clears for the first review and 5 for later ones, and reaching the number
  // is enough. Four clears would pass the first threshold, so that row shows that the later phase
  // uses its own. The -1 row shows that the switch is compared with zero, not tested for being
  // positive.
  const Case cases[] = {
      {"reviews switched off", 0, true, true, 100, false},
      {"chance closed", 1, false, true, 100, false},
      {"first review below its threshold", 1, true, true, 2, false},
      {"first review at its threshold", 1, true, true, 3, true},
      {"later review below its threshold", 1, true, false, 4, false},
      {"later review at its threshold", 1, true, false, 5, true},
      {"any non-zero switch allows", -1, true, true, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    params_["can_review_Android"] = c.canReview;
    auto& player = model_.PlayerEntity.Value();
    player.EnableReview = c.enableReview;
    player.IsFirstReview = c.isFirstReview;
    player.ClearCountForReview = c.clears;
    EXPECT_EQ(Service().ShouldShowReview(), c.expected);
  }
}

TEST_F(ReviewServiceTest, AFreshRecordGivesNoReview) {
  // The clear count starts at 0, below the first threshold of 3, so marking the record as a first
  // review is not enough.
  PlayerEntity fresh{};
  fresh.IsFirstReview = true;
  model_.PlayerEntity.SetValue(fresh);
  EXPECT_FALSE(Service().ShouldShowReview());
}

TEST_F(ReviewServiceTest, APositiveCheckOnTheFirstClearClosesTheChanceForGood) {
  // With both thresholds at 0, a count of 0 already passes in either phase. The refusals at the
  // end therefore come from the closed EnableReview flag and not from too few clears.
  params_["clear_count_for_review"] = 0;
  params_["stage_clear_count_for_update_review"] = 0;
  model_.PlayerEntity.Value().EnableReview = true;
  model_.PlayerEntity.Value().IsFirstReview = true;
  auto service = Service();
  EXPECT_TRUE(service.ShowReviewPopup());
  EXPECT_FALSE(model_.PlayerEntity.Peek().EnableReview);
  EXPECT_FALSE(model_.PlayerEntity.Peek().IsFirstReview) << "the first-review write goes to IsFirstReview";
  EXPECT_FALSE(service.ShouldShowReview());
  EXPECT_FALSE(service.ShowReviewPopup());
}

TEST_F(ReviewServiceTest, ClearsAreCounted) {
  auto service = Service();
  service.IncreaseClearCountForReview();
  service.IncreaseClearCountForReview();
  EXPECT_EQ(model_.PlayerEntity.Peek().ClearCountForReview, 2);
}

}  // namespace
}  // namespace af::test

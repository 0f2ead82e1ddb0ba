#pragma once
// Decides whether the player may be asked for a store review, and keeps the player-record flags that
// make the chance a one-time one. Every write stores the player record.
#include <functional>
#include <string_view>
#include "base/ServiceInterfaces.h"

namespace af {

class ZnDataManagerModel;

class ReviewService : public IReviewService {
 public:
  // The parameter service's value of a keyword.
  using ParamLookup = std::function<float(std::string_view key)>;

  ReviewService(ZnDataManagerModel& model, ParamLookup getParam);

  bool canReview() const;
  bool ShouldShowReview() override;
  void SetEnabledReview(bool enable) override;
  // Writes IsFirstReview: once the first review was offered, the later threshold applies.
  void SetEnabledFirstReview(bool enable) override;
  void IncreaseClearCountForReview() override;

  // What the in-game screen does when the first stage order is cleared: a positive check switches
  // the chance off for good. True when it was positive.
  bool ShowReviewPopup() override;

 private:
  ZnDataManagerModel& model_;
  ParamLookup getParam_;
};

}  // namespace af

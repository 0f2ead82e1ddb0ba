#pragma once
// Decides whether the player may be asked for a store review, and keeps the player-record flags that
// make the chance a one-time one. Every write stores the player record.
#include <functional>
#include <string_view>

namespace af {

class ZnDataManagerModel;

class ReviewService {
 public:
  // The parameter service's value of a keyword.
  using ParamLookup = std::function<float(std::string_view key)>;

  ReviewService(ZnDataManagerModel& model, ParamLookup getParam);

  bool canReview() const;
  bool ShouldShowReview();
  void SetEnabledReview(bool enable);
  // Writes IsFirstReview: once the first review was offered, the later threshold applies.
  void SetEnabledFirstReview(bool enable);
  void IncreaseClearCountForReview();

  // What the in-game screen does when the first stage order is cleared: a positive check switches
  // the chance off for good. True when it was positive.
  bool ShowReviewPopup();

 private:
  ZnDataManagerModel& model_;
  ParamLookup getParam_;
};

}  // namespace af

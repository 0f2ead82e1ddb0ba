/*
 * Gates the store-review prompt on a parameter switch, a stored flag and a clear count held
 * against one of two thresholds, then spends the chance by clearing both flags.
 */
#include "outside/ReviewService.h"

#include "data/ZnDataManagerModel.h"

namespace af {

ReviewService::ReviewService(ZnDataManagerModel& model, ParamLookup getParam)
    : model_(model), getParam_(std::move(getParam)) {}

bool ReviewService::canReview() const {
  return getParam_("can_review_Android") != 0;
}

bool ReviewService::ShouldShowReview() {
  const auto& player = model_.PlayerEntity.Peek();
  if (!canReview() || !player.EnableReview) return false;
  // A count equal to the threshold qualifies in both branches below: with a threshold of 3, the
  // third clear is enough.
  const auto clears = static_cast<float>(player.ClearCountForReview);
  if (player.IsFirstReview) return clears >= getParam_("clear_count_for_review");
  return getParam_("stage_clear_count_for_update_review") <= clears;
}

void ReviewService::SetEnabledReview(bool enable) {
  model_.PlayerEntity.Value().EnableReview = enable;
  model_.SavePlayerEntity();
}

void ReviewService::SetEnabledFirstReview(bool enable) {
  model_.PlayerEntity.Value().IsFirstReview = enable;
  model_.SavePlayerEntity();
}

void ReviewService::IncreaseClearCountForReview() {
  model_.PlayerEntity.Value().ClearCountForReview += 1;
  model_.SavePlayerEntity();
}

bool ReviewService::ShowReviewPopup() {
  if (!ShouldShowReview()) return false;
  // The check has to come first, since it reads both flags. Each setter saves separately, so a
  // positive check stores the record twice.
  SetEnabledReview(false);
  SetEnabledFirstReview(false);
  return true;
}

}  // namespace af

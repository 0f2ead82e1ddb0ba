/*
 * Turns a stage's block total into thresholds and tracks how far the player has come against them.
 * FromServices gathers the inputs and outgoing callbacks, and the constructor computes the
 * thresholds and restores the saved position. After that AddBlock advances the count, while
 * SetProgress compares the count it is given with the thresholds, raising flags and reporting
 * tenths. The interstitial timer is separate from this and must be armed before it ticks.
 */
#include "ingame/session/InGameModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Service.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "services/StageService.h"

namespace af {

namespace {

// Truncation toward zero of a single-precision product, saturated so that a huge or broken master
// value cannot overflow the conversion.
int32_t Trunc(float v) {
  // NaN would fail both comparisons below and reach the cast, so it is caught first. Infinity also
  // gives 0, not the limit.
  if (!std::isfinite(v)) return 0;
  // The maximum rounds up to 2147483648 as a float, so >= catches the first value that no longer
  // fits.
  if (v >= static_cast<float>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (v <= static_cast<float>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

InGameModel::InGameModel(Setup setup, Links links)
    : StageConfig(std::move(setup.StageConfig)),
      links_(std::move(links)),
      retryStageOrder_(setup.RetryStageOrder) {
  // Summed in 64 bits and capped afterwards, so many large contents cannot overflow; negative
  // counts add nothing.
  int64_t total = 0;
  for (const auto& content : StageConfig.StageContentList())
    total += std::max<int32_t>(content.BlockCount, 0);
  TotalBlockCount = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
  const float t = static_cast<float>(TotalBlockCount);
  const auto& order = StageConfig.StageOrder();
  _progressBlockCount1 = Trunc(order.ProgressRate1 * t);
  _progressBlockCount2 = Trunc(order.ProgressRate2 * t);
  _progressBlockCount3 = Trunc(order.ProgressRate3 * t);
  // Entry i - 1 holds the blocks needed for i tenths, rounded down: with 125 blocks entry 0 is 12,
  // entry 2 is 37 and entry 9 is 125.
  for (int i = 1; i <= 10; ++i) _progressBlockCountList[i - 1] = Trunc(static_cast<float>(i) / 10.f * t);

  // A replay starts from zero. The clamp keeps the index below within the ten entries; a saved 3
  // with 125 blocks resumes at 37.
  NowProgress = IsRetry() ? 0 : std::clamp(setup.PlayerStageProgress, 0, 10);
  // The starting count is the threshold of the saved tenth itself, so resuming at a tenth never sits
  // a block below the threshold that saved it.
  BlockCount.SetValue(NowProgress > 0 ? _progressBlockCountList[NowProgress - 1] : 0);
  const int32_t start = BlockCount.Value();
  // Milestones already reached are set here, so SetProgress does not raise them again.
  IsClearProgress1.SetValue(start >= _progressBlockCount1);
  IsClearProgress2.SetValue(start >= _progressBlockCount2);
  IsClearProgress3.SetValue(start >= _progressBlockCount3);

  _nextStageButtonShowProgress = static_cast<float>(Trunc(setup.NextStageButtonShowProgress * t));
  _nextStageButtonEmphasisProgress = static_cast<float>(Trunc(setup.NextStageButtonEmphasisProgress * t));
  IsShowNextStageButtonProgress.SetValue(_nextStageButtonShowProgress <=
                                         static_cast<float>(_blockCountDefault));
  IsEmphasizeNextStageButtonProgress.SetValue(_nextStageButtonEmphasisProgress <=
                                              static_cast<float>(_blockCountDefault));
  // The stage being played: the replayed one while an earlier stage is replayed.
  StageNum = IsRetry() ? retryStageOrder_ : setup.PlayerStageOrderId;
}

std::unique_ptr<InGameModel> InGameModel::FromServices() {
  Setup setup;
  auto& player = Service::Player();
  auto& stage = Service::Stage();
  setup.RetryStageOrder = stage.RetryStageOrder;
  setup.PlayerStageOrderId = player.PlayerStageOrderId();
  setup.PlayerStageProgress = player.PlayerStageProgress();
  // A retry order of 0 means no replay, and the player's own stage is used.
  const int32_t orderId = setup.RetryStageOrder != 0 ? setup.RetryStageOrder : setup.PlayerStageOrderId;
  setup.StageConfig = stage.GetStageConfiguration(orderId);
  setup.NextStageButtonShowProgress = Param("next_stage_button_show_progress");
  setup.NextStageButtonEmphasisProgress = Param("next_stage_button_emphasis_progress");
  Links links;
  // The model reaches the services only through these callbacks; SetProgress skips an empty one,
  // so a model can run without them.
  links.SetPlayerStageProgress = [](int32_t progress) { Service::Player().SetPlayerStageProgress(progress); };
  links.SendProgressEvent = [](int32_t orderId, int32_t percent) {
    Service::Analytics().SendProgressEvent(orderId, percent);
  };
  return std::make_unique<InGameModel>(std::move(setup), std::move(links));
}

void InGameModel::AddBlock() {
  if (!counting_) return;
  // Goes on counting past the stage's total, unlike BlockCount, which stops there.
  ++_blockCountDefault;
  // A finished stage resumed after a restart has its foods back in full: they can be crushed and
  // sold again, but the stage's count (its progress, rewards and drops) stays at its total.
  if (BlockCount.Value() >= TotalBlockCount) return;
  BlockCount.SetValue(BlockCount.Value() + 1);
}

void InGameModel::SetProgress(int32_t count) {
  // NowProgress is also the index of the next tenth. At 3 with 125 blocks a count of 50 makes it 4
  // and reports 40 percent. One call advances a single tenth, and a replay neither saves nor
  // reports.
  if (!IsRetry() && NowProgress <= 9 && count >= _progressBlockCountList[NowProgress]) {
    ++NowProgress;
    if (links_.SetPlayerStageProgress) links_.SetPlayerStageProgress(NowProgress);
    if (links_.SendProgressEvent) links_.SendProgressEvent(StageConfig.StageOrder().Id, NowProgress * 10);
  }
  // The chain raises at most one milestone per call, the lowest open one first.
  if (count >= _progressBlockCount1 && !IsClearProgress1.Value()) {
    IsClearProgress1.SetValue(true);
  } else if (count >= _progressBlockCount2 && !IsClearProgress2.Value()) {
    IsClearProgress2.SetValue(true);
  } else if (count >= _progressBlockCount3 && !IsClearProgress3.Value()) {
    IsClearProgress3.SetValue(true);
  }
  if (_nextStageButtonShowProgress <= static_cast<float>(count)) IsShowNextStageButtonProgress.SetValue(true);
  if (static_cast<float>(count) >= _nextStageButtonEmphasisProgress)
    IsEmphasizeNextStageButtonProgress.SetValue(true);
}

void InGameModel::ArmInterstitialTimer(float time, float baseInterval) {
  // A time that is zero, negative or NaN falls back to the base interval; if that is not positive
  // and finite either, the timer stays off.
  InterstitialTimer = time > 0 ? time : baseInterval;
  EnableInterstitialTimer = std::isfinite(InterstitialTimer) && InterstitialTimer > 0;
}

bool InGameModel::TickInterstitialTimer(float dt) {
  if (!EnableInterstitialTimer) return false;
  InterstitialTimer -= dt;
  // Exactly zero has not expired yet. Nothing is re-armed here, so later calls keep returning true
  // until the caller arms or disables the timer.
  return InterstitialTimer < 0;
}

// Milestones are numbered from 1; other indexes give 0.
int32_t InGameModel::ProgressBlockCount(int index) const {
  switch (index) {
    case 1:
      return _progressBlockCount1;
    case 2:
      return _progressBlockCount2;
    case 3:
      return _progressBlockCount3;
    default:
      return 0;
  }
}

}  // namespace af

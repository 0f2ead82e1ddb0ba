#pragma once
// The plain state of one stage session: its status, the stage configuration, the block count with
// the progress thresholds derived from it, and the interstitial countdown. No engine objects: the
// presenter feeds it and the services it stores into are given as links.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/SharedEnums.h"
#include "platform/core/ReactiveProperty.h"
#include "services/StageConfiguration.h"

namespace af {

class InGameModel {
 public:
  // What the model is made from, as the services answer it at the session start.
  struct Setup {
    StageConfiguration StageConfig;
    int32_t RetryStageOrder = 0;                // StageService.RetryStageOrder
    int32_t PlayerStageOrderId = 0;             // PlayerService.PlayerStageOrderId
    int32_t PlayerStageProgress = 0;            // saved tenths of the stage
    float NextStageButtonShowProgress = 0;      // "next_stage_button_show_progress"
    float NextStageButtonEmphasisProgress = 0;  // "next_stage_button_emphasis_progress"
  };
  // Where progress goes; an empty link stores or sends nothing.
  struct Links {
    std::function<void(int32_t progress)> SetPlayerStageProgress;
    std::function<void(int32_t stageOrderId, int32_t percent)> SendProgressEvent;
  };

  InGameModel(Setup setup, Links links);
  // The model of the session that starts now, from the stage, player, parameter and analytics services.
  static std::unique_ptr<InGameModel> FromServices();

  ReactiveProperty<::af::GameStatus> GameStatus{::af::GameStatus::Play};
  StageConfiguration StageConfig;
  ReactiveProperty<int32_t> BlockCount{0};
  int32_t NowProgress = 0;
  ReactiveProperty<bool> IsClearProgress1{false};
  ReactiveProperty<bool> IsClearProgress2{false};
  ReactiveProperty<bool> IsClearProgress3{false};
  ReactiveProperty<bool> IsShowNextStageButtonProgress{false};
  ReactiveProperty<bool> IsEmphasizeNextStageButtonProgress{false};
  int32_t TotalBlockCount = 0;
  int32_t StageNum = 0;
  float InterstitialTimer = 0;
  bool EnableInterstitialTimer = false;

  void SetGameStatus(::af::GameStatus status) { GameStatus.SetValue(status); }
  void AddBlock();
  // The session is over (its stage change has begun): blocks still landing from the crushing that was
  // under way count for nothing, so no tenth of this stage is saved over the next stage's progress.
  void StopCounting() { counting_ = false; }
  bool IsCounting() const { return counting_; }
  // Runs on every change of the block count: gains at most one saved tenth (not on a replay), raises at
  // most one progress-reward flag, and the next-stage button flags.
  void SetProgress(int32_t count);

  // The interstitial countdown. Arming with time > 0 sets it to time, else to the base interval; a
  // countdown that would start at 0 or below is disabled instead, since it would fire every frame.
  void ArmInterstitialTimer(float time, float baseInterval);
  void DelayInterstitialTimer(float seconds) { InterstitialTimer += seconds; }
  // Counts the countdown down by dt while it is enabled; true when it has just run out.
  bool TickInterstitialTimer(float dt);

  bool IsRetry() const { return retryStageOrder_ != 0; }
  int32_t BlockCountDefault() const { return _blockCountDefault; }
  int32_t ProgressBlockCount(int index) const;  // 1, 2 or 3
  const std::array<int32_t, 10>& ProgressBlockCountList() const { return _progressBlockCountList; }
  float NextStageButtonShowProgress() const { return _nextStageButtonShowProgress; }
  float NextStageButtonEmphasisProgress() const { return _nextStageButtonEmphasisProgress; }

 private:
  Links links_;
  int32_t retryStageOrder_ = 0;
  bool counting_ = true;
  int32_t _blockCountDefault = 0;
  int32_t _progressBlockCount1 = 0;
  int32_t _progressBlockCount2 = 0;
  int32_t _progressBlockCount3 = 0;
  std::array<int32_t, 10> _progressBlockCountList{};
  float _nextStageButtonShowProgress = 0;
  float _nextStageButtonEmphasisProgress = 0;
};

}  // namespace af

#pragma once
// The stage service: resolves a stage order id into the stage configuration a session plays, remembers
// the stage order being replayed, holds the on/off flags of the four reward items that change the
// leader, and runs the once-per-second reward-item and reward-exchange countdowns. It lives as long
// as the caching step that made it, so all of this survives the scene reload of a stage change.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "base/GlobalAntEnum.h"
#include "platform/core/Disposable.h"
#include "platform/core/ObjectLife.h"
#include "platform/core/ReactiveProperty.h"
#include "services/StageConfiguration.h"

namespace af {

class ZnDataManagerModel;

class StageService {
 public:
  explicit StageService(ZnDataManagerModel& model);
  StageService(const StageService&) = delete;
  StageService& operator=(const StageService&) = delete;

  // The stage order, stage (stage 1 when the order names none), its foods and its field. An id that
  // is not in the stage-order list (the player is past the last designed stage) plays a stage order
  // drawn at random, the same one for that id for the rest of the run; the master list is left as it
  // is. With no stage order at all the configuration has an empty order carrying the id.
  StageConfiguration GetStageConfiguration(int32_t stageOrderId);

  // 0 normally; otherwise the id of the earlier stage order being replayed. Not stored.
  int32_t RetryStageOrder = 0;
  void ResetRetryStage() { RetryStageOrder = 0; }

  // Sets the flag of InfinityPower, InfinityCapacity, Magnet or Minions; other types are ignored.
  void SetRewardItem(GlobalAntEnum::RewardType type, bool active);
  // Clears the four flags; the countdowns go on.
  void ResetRewardItem();
  bool IsRunningReward() const;
  bool IsInfinityPowerReactiveProperty() const { return isInfinityPower_; }
  bool IsInfinityCapacityReactiveProperty() const { return isInfinityCapacity_; }
  bool IsMagnetReactiveProperty() const { return isMagnet_; }
  bool IsMinionsReactiveProperty() const { return isMinions_; }

  // Restarts the countdown at countTimer seconds: the value is set at once and falls by one every
  // second of game time until it reaches 0, where the countdown stops. A countdown already running
  // is dropped first. A negative start is taken as 0.
  void StartRewardItemTimer(int32_t countTimer);
  void StartRewardExchangeTimer(int32_t countTimer);
  // Seconds left. Scene objects subscribe with the owner-bound forms below (or add the handle to
  // their component's disposables), so a tick never reaches an object of an unloaded scene.
  ReactiveProperty<int32_t>& RewardItemTime() { return rewardItem_.Time; }
  ReactiveProperty<int32_t>& RewardExchangeTime() { return rewardExchange_.Time; }
  int32_t RewardItemTimeValue() const { return rewardItem_.Time.Value(); }
  int32_t RewardExchangeTimeValue() const { return rewardExchange_.Time.Value(); }
  // Subscribes fn for as long as owner lives; calls after its life ended are dropped.
  [[nodiscard]] Disposable SubscribeRewardItemTime(WeakLife owner, std::function<void(int32_t)> fn,
                                                   bool skipCurrent = true);
  [[nodiscard]] Disposable SubscribeRewardExchangeTime(WeakLife owner, std::function<void(int32_t)> fn,
                                                       bool skipCurrent = true);
  bool IsRewardItemTimerRunning() const { return !rewardItem_.Tick.IsDisposed(); }
  bool IsRewardExchangeTimerRunning() const { return !rewardExchange_.Tick.IsDisposed(); }

 private:
  struct Countdown {
    ReactiveProperty<int32_t> Time{0};
    Disposable Tick;
    // Raised at every start, so a tick of a countdown that was restarted from a subscriber's
    // callback does not stop or overwrite the new one.
    uint64_t Generation = 0;
  };
  void Start(Countdown& countdown, int32_t countTimer);
  static Disposable SubscribeOwned(ReactiveProperty<int32_t>& time, WeakLife owner,
                                   std::function<void(int32_t)> fn, bool skipCurrent);

  ZnDataManagerModel& model_;
  // Ends with the service; the countdown ticks check it after notifying, since a subscriber may
  // have dropped the service meanwhile.
  LifeToken life_ = std::make_shared<ObjectLife>();
  // Unknown stage order id -> Id of the stage order drawn for it in this run.
  std::unordered_map<int32_t, int32_t> randomStageOrders_;
  bool isInfinityPower_ = false;
  bool isInfinityCapacity_ = false;
  bool isMagnet_ = false;
  bool isMinions_ = false;
  Countdown rewardItem_;
  Countdown rewardExchange_;
};

}  // namespace af

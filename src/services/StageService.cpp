#include "services/StageService.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/ZnDataManagerModel.h"
#include "platform/core/Log.h"
#include "platform/core/TimerManager.h"
#include "util/LinqExt.h"

namespace af {

namespace {

template <class T>
const T* FindById(const std::vector<T>& list, int32_t id) {
  auto it = std::find_if(list.begin(), list.end(), [id](const T& e) { return e.Id == id; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

StageService::StageService(ZnDataManagerModel& model) : model_(model) {}

StageConfiguration StageService::GetStageConfiguration(int32_t stageOrderId) {
  const auto& orders = model_.StageOrderList;
  StageOrderEntity stageOrder{};
  if (const StageOrderEntity* found = FindById(orders, stageOrderId)) {
    stageOrder = *found;
  } else {
    // Past the last designed stage: a stage order drawn once per id and run, so leaving the scene and
    // coming back to the same id plays the same stage. The draw is remembered here rather than by
    // renaming the master record, which would hide that record's own id from a later replay.
    const StageOrderEntity* drawn = nullptr;
    if (auto memo = randomStageOrders_.find(stageOrderId); memo != randomStageOrders_.end())
      drawn = FindById(orders, memo->second);
    if (!drawn && !orders.empty()) {
      const auto index = static_cast<size_t>(Random::Default().Range(0, static_cast<int>(orders.size()) - 1));
      drawn = &orders[index];
      randomStageOrders_[stageOrderId] = drawn->Id;
    }
    if (drawn) {
      stageOrder = *drawn;
    } else {
      Log::Error("stage: the stage-order list is empty; stage order " + std::to_string(stageOrderId) +
                 " plays an empty order");
    }
    // The session counts on from the id it asked for (stage changes add or take one from it).
    stageOrder.Id = stageOrderId;
  }

  StageEntity stage{};
  const StageEntity* foundStage = FindById(model_.StageList, stageOrder.StageId);
  if (!foundStage) foundStage = FindById(model_.StageList, 1);
  if (foundStage) {
    stage = *foundStage;
  } else {
    Log::Error("stage: neither stage " + std::to_string(stageOrder.StageId) + " nor stage 1 exists");
  }

  std::vector<StageContentEntity> contents;
  for (const auto& content : model_.StageContentList)
    if (content.StageId == stage.Id) contents.push_back(content);

  std::optional<FieldEntity> field;
  if (const FieldEntity* f = FindById(model_.FieldList, stage.FieldId)) field = *f;

  return StageConfiguration(std::move(stageOrder), std::move(stage), std::move(contents), std::move(field));
}

void StageService::SetRewardItem(GlobalAntEnum::RewardType type, bool active) {
  using RT = GlobalAntEnum::RewardType;
  switch (type) {
    case RT::InfinityPower:
      isInfinityPower_ = active;
      break;
    case RT::InfinityCapacity:
      isInfinityCapacity_ = active;
      break;
    case RT::Magnet:
      isMagnet_ = active;
      break;
    case RT::Minions:
      isMinions_ = active;
      break;
    default:
      break;
  }
}

void StageService::ResetRewardItem() {
  isInfinityPower_ = false;
  isInfinityCapacity_ = false;
  isMagnet_ = false;
  isMinions_ = false;
}

bool StageService::IsRunningReward() const {
  return isInfinityPower_ || isInfinityCapacity_ || isMagnet_ || isMinions_;
}

void StageService::StartRewardItemTimer(int32_t countTimer) {
  Start(rewardItem_, countTimer);
}

void StageService::StartRewardExchangeTimer(int32_t countTimer) {
  Start(rewardExchange_, countTimer);
}

void StageService::Start(Countdown& countdown, int32_t countTimer) {
  countdown.Tick.Dispose();
  const uint64_t generation = ++countdown.Generation;
  countTimer = std::max(countTimer, 0);
  countdown.Time.SetValue(countTimer);
  // A subscriber told of the new value may already have restarted or ended this countdown, or
  // dropped the whole service.
  WeakLife life = life_;
  if (!IsAlive(life) || countdown.Generation != generation) return;
  // Tick 0 comes at once and sets the value it already has; it ends a countdown started at 0.
  if (countTimer == 0) return;
  auto k = std::make_shared<int64_t>(0);
  countdown.Tick = TimerManager::Default().Interval(1.f, life, [&countdown, generation, countTimer, k, life] {
    if (countdown.Generation != generation) return;
    ++*k;
    const auto value = static_cast<int32_t>(std::max<int64_t>(0, countTimer - *k));
    countdown.Time.SetValue(value);
    if (!IsAlive(life) || countdown.Generation != generation) return;
    if (value == 0) countdown.Tick.Dispose();
  });
}

Disposable StageService::SubscribeRewardItemTime(WeakLife owner, std::function<void(int32_t)> fn,
                                                 bool skipCurrent) {
  return SubscribeOwned(rewardItem_.Time, std::move(owner), std::move(fn), skipCurrent);
}

Disposable StageService::SubscribeRewardExchangeTime(WeakLife owner, std::function<void(int32_t)> fn,
                                                     bool skipCurrent) {
  return SubscribeOwned(rewardExchange_.Time, std::move(owner), std::move(fn), skipCurrent);
}

Disposable StageService::SubscribeOwned(ReactiveProperty<int32_t>& time, WeakLife owner,
                                        std::function<void(int32_t)> fn, bool skipCurrent) {
  if (!fn) return {};
  return time.Subscribe(
      [owner = std::move(owner), fn = std::move(fn)](const int32_t& value) {
        if (IsAlive(owner)) fn(value);
      },
      skipCurrent);
}

}  // namespace af

#include "ingame/exchange/BaseExchange.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/ZnVibrateManager.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/exchange/CoinEffect.h"
#include "ingame/pool/ResourcePool.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/BaseStack.h"
#include "ingame/stack/Block.h"
#include "ingame/stack/TradeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "services/ResourcesData.h"
#include "services/StageService.h"
#include "ui/ZnPopupManager.h"

namespace af {

namespace {

// More coin effects than this per payout would only flood the pool.
constexpr int32_t kMaxEffectCount = 100;

int32_t RewardExchangeTime() {
  return Service::Stage().RewardExchangeTimeValue();
}

// The multiplier while a reward exchange runs; a rate that is absent or not above 0 leaves the
// payout as it is rather than wiping it out.
float RewardRate() {
  const float rate = Param("reward_exchange_coin_rate");
  return rate > 0.f ? rate : 1.f;
}

void ShowWallet() {
  if (ZnPopupManager* popups = ZnPopupManager::Instance()) popups->ShowWallet();
}

int32_t TutorialPayout() {
  for (const auto& row : GD::M().UpgradeAntNumberList)
    if (row.Id == 1) return row.Coin;
  return 0;
}

Quaternion FacingCamera() {
  if (Camera* camera = Camera::Main()) return camera->GetTransform().Rotation();
  return Quaternion(1.f, 0.f, 0.f, 0.f);
}

std::string EffectTemplate(std::string_view name) {
  return std::string(ResourcesData::EffectPath) + "/" + std::string(name);
}

// Frees the exchange when the unloading routine ends in any way, also when it is stopped with the
// object it runs on, so a lost routine cannot lock the exchange for the rest of the scene.
struct ExchangeBusy {
  Ref<BaseExchange> exchange;
  bool* flag;
  ~ExchangeBusy() {
    if (exchange) *flag = false;
  }
};

// What has been paid so far of one unloading, so each credit adds only what the trades since the
// last one are worth.
struct Payout {
  int32_t credited = 0;
  void CreditUpTo(int32_t coin) {
    const int32_t due = BaseExchange::PayoutWithRewardRate(coin) - credited;
    if (due <= 0) return;
    Service::Player().AddCoin(due);
    credited += due;
  }
};

}  // namespace

int32_t BaseExchange::PayoutWithRewardRate(int32_t coin) {
  if (RewardExchangeTime() <= 0) return coin;
  return ParameterService::ToInt32(static_cast<float>(coin) * RewardRate());
}

Routine BaseExchange::ExchangeBlockBlockToCoin(BaseStack& from) {
  if (!IsTrade || _isNowExchange) co_return;
  const int32_t n = from.StackCount();
  if (n <= 0) co_return;
  _isNowExchange = true;
  ExchangeBusy busy{Ref<BaseExchange>(this), &_isNowExchange};
  Ref<BaseExchange> self(this);
  Ref<BaseStack> giver(&from);

  // The tutorial's fixed first payout, only while the first exchange is still to come, and never
  // below what the load is worth.
  const bool tutorial = TutorialCoin && !Service::Player().IsTutorialExchange();
  if (TutorialCoin && !tutorial) TutorialCoin = false;
  const int32_t tutorialCoin = tutorial ? TutorialPayout() : 0;
  // A whole number of blocks per frame; 0 (absent) moves the whole load in one frame.
  const double perFrame = static_cast<double>(Param("exchange_block_one_frame"));

  // Only the blocks that actually move are paid, and each frame's trades are credited (and stored
  // by the player service) before the routine waits, so a scene change or a kill mid-way loses no
  // coins whose blocks are already gone. The truncation applies to the running sum.
  double rateSum = 0;
  int32_t traded = 0;
  Payout payout;
  auto coinSoFar = [&]() -> int32_t {
    const int32_t worth = ParameterService::ToInt32(static_cast<float>(rateSum));
    if (tutorial) return traded > 0 ? std::max(tutorialCoin, worth) : 0;
    return worth;
  };

  for (int32_t i = 0; i < n; ++i) {
    BaseExchange* me = self.Get();
    BaseStack* source = giver.Get();
    BaseStack* target = me ? me->_stack.Get() : nullptr;
    TradeManager* trade = TradeManager::Instance();
    if (!source || !target || !trade) break;
    if (trade->CanTradeBlock(source, target)) {
      if (Block* block = source->GetLastStack()) rateSum += static_cast<double>(block->CoinRate);
      trade->DoTradeBlock(*source, *target);
      ++traded;
    }
    if (std::fmod(static_cast<double>(i), perFrame) == 0.0) {
      payout.CreditUpTo(coinSoFar());
      co_await WaitEndOfFrame();
    }
  }
  const int32_t coin = coinSoFar();
  payout.CreditUpTo(coin);
  if (tutorial && traded > 0) {
    if (BaseExchange* me = self.Get()) me->TutorialCoin = false;
  }
  if (payout.credited > 0) ShowWallet();

  if (!self) co_return;
  co_await ShowExchangeEffect(coin);
  if (BaseExchange* me = self.Get()) me->FinishExchange();
}

Vector3 BaseExchange::LeaderPosition() const {
  if (InGameInstance* session = InGameInstance::I())
    if (ILeader* leader = session->Leader.Get()) return leader->Self()->GetTransform().Position();
  return GetTransform().Position();
}

Routine BaseExchange::ShowExchangeEffect(int32_t coin) {
  Ref<BaseExchange> self(this);
  ResourcePool& pool = ResourcePool::Instance();
  const int32_t m =
      std::clamp(ParameterService::ToInt32(Param("exchange_block_effect_count")), 0, kMaxEffectCount);
  const ResourcePool::Template coinTemplate = pool.LoadTemplate(EffectTemplate("CoinEffect"));
  Random& random = Random::Default();
  for (int32_t i = 0; i < m; ++i) {
    co_await WaitSeconds(random.Range(0.f, 0.25f));
    BaseExchange* me = self.Get();
    if (!me) co_return;
    const Vector3 at = me->LeaderPosition() +
                       Vector3(random.Range(-0.5f, 0.5f), random.Range(1.5f, 6.f), random.Range(-0.5f, 0.5f));
    GameObject* obj =
        pool.CloneObjectInstance(ResourcePool::ObjectType::CoinEffect, coinTemplate, at, FacingCamera());
    if (CoinEffect* effect = obj ? obj->GetComponent<CoinEffect>() : nullptr) effect->Init();
  }
  if (RewardExchangeTime() >= 1) {
    co_await WaitSeconds(Param("reward_exchange_show_time"));
    BaseExchange* me = self.Get();
    if (!me) co_return;
    const Vector3 at = me->LeaderPosition() + Vector3(0.f, random.Range(1.5f, 6.f), 0.f);
    GameObject* obj = pool.CloneObjectInstance(ResourcePool::ObjectType::RewardCoinEffect, coinTemplate, at,
                                               FacingCamera());
    const int32_t bonus = ParameterService::ToInt32((RewardRate() - 1.f) * static_cast<float>(coin));
    if (CoinEffect* effect = obj ? obj->GetComponent<CoinEffect>() : nullptr) effect->Init(bonus);
  }
}

void BaseExchange::ShowCoinEffect() {
  if (Random::Default().Range(0, 99) < _intervalEffect) {
    if (ZnVibrateManager* haptics = ZnVibrateManager::Instance())
      haptics->PlayVibrate(VibrateType::Selection);
    ResourcePool& pool = ResourcePool::Instance();
    const Vector3 at = _stack ? _stack->GetTransform().Position() : GetTransform().Position();
    pool.CloneObjectInstance(ResourcePool::ObjectType::MoneyCoinBlastEffect,
                             pool.LoadTemplate(EffectTemplate("MoneyCoinBlast")), at,
                             Quaternion(glm::radians(Vector3(-90.f, 0.f, 0.f))));
  }
  ShowWallet();
}

void BaseExchange::FinishExchange() {
  _isNowExchange = false;
}

}  // namespace af

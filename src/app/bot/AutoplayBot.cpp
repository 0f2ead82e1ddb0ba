#include "app/bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/bot/AutoplayStats.h"
#include "base/Service.h"
#include "ingame/ants/MinionAnts.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterView.h"
#include "ingame/food/Food.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/shared/HitGimmick.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/BaseStack.h"
#include "ingame/stack/Block.h"
#include "ingame/stack/TruckStack.h"
#include "ingame/vehicles/Trolley.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "progression/BaseTab.h"
#include "progression/RewardItemPopup.h"
#include "progression/RewardMultiplierPopup.h"
#include "progression/TrolleyPopup.h"
#include "progression/UpgradeLine.h"
#include "progression/UpgradePopup.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "services/ShopService.h"

namespace af {

namespace {

float DistanceXZ(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

Vector2 Normalized(Vector2 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 1e-5f ? Vector2(v.x / len, v.y / len) : Vector2(0.f, 0.f);
}

// A loose block is one lying on the field, out of every load and past its pick-up delay.
bool IsLooseBlock(const GameObject& obj) {
  const Block* block = obj.GetComponent<Block>();
  const BaseStack* stack = block ? block->Stack() : nullptr;
  return stack && obj.GetTransform().Parent() == nullptr && stack->StackCount() > 0 &&
         stack->TradeType == GlobalAntEnum::TradeType::None;
}

}  // namespace

bool AutoplayBot::CanBreak(float power, const StageContentEntity& c) {
  float factor = 1.f;
  if (power < c.AntPower1)
    factor = c.AntBreakSpeed1;
  else if (power < c.AntPower2)
    factor = c.AntBreakSpeed1 +
             (power - c.AntPower1) * (c.AntBreakSpeed2 - c.AntBreakSpeed1) / (c.AntPower2 - c.AntPower1);
  else if (power < c.AntPower3)
    factor = c.AntBreakSpeed2 +
             (power - c.AntPower2) * (c.AntBreakSpeed3 - c.AntBreakSpeed2) / (c.AntPower3 - c.AntPower2);
  return factor > 0.f;
}

bool AutoplayBot::BetweenTrips() {
  auto* instance = InGameInstance::I();
  CharacterPresenter* leader = instance ? instance->PlayerPresenter.Get() : nullptr;
  TruckStack* stack = leader && leader->Model ? leader->Model->Stack.Get() : nullptr;
  auto* bot = World::Get().FindObjectOfType<AutoplayBot>();
  return stack && stack->StackCount() == 0 && (!bot || bot->CurrentMode() == Mode::Collect);
}

void AutoplayBot::Start() {
  auto& stats = AutoplayStats::Get();
  stats.HighestStageOrder = std::max(stats.HighestStageOrder, Service::Player().PlayerStageOrderId());
  if (!stats.StartCoin) stats.StartCoin = Service::Player().Coin();
  if (stats.FirstSessionAt < 0) stats.FirstSessionAt = Time::TimeSinceStart();
  if (auto* instance = InGameInstance::I(); instance && instance->StageOrder)
    if (const StageOrderEntity* order = instance->StageOrder()) {
      auto& player = Service::Player();
      stats.StageEntries.push_back(
          {order->Id, order->StageId, Time::TimeSinceStart() - stats.FirstSessionAt, player.Coin(),
           player.PlayerUpgradeAntNumberId() + player.PlayerUpgradeAntScaleId() +
               player.PlayerUpgradeAntAnimationId() + player.PlayerUpgradePlayerSpeedId() +
               player.PlayerUpgradePlayerCapacityId() + player.PlayerUpgradeTrolleySpeedId() +
               player.PlayerUpgradeTrolleyCapacityId(),
           Service::Shop().GetNowPower()});
    }
  Ref<AutoplayBot> self(this);
  hitSubscription_ = MessageBroker::Default().Receive<HitGimmick>([self](const HitGimmick& hit) {
    auto* bot = self.Get();
    if (!bot) return;
    if (hit.HitType == GlobalAntEnum::HitType::Enter) bot->CountEntry(hit.GimmickType);
    if (hit.GimmickType != GlobalAntEnum::GimmickType::Exchange) return;
    bot->insideExchange_ = hit.HitType == GlobalAntEnum::HitType::Enter;
  });
}

bool AutoplayBot::Attach() {
  if (leader_) return true;
  auto* instance = InGameInstance::I();
  CharacterPresenter* leader = instance ? instance->PlayerPresenter.Get() : nullptr;
  if (!leader || !leader->Model) return false;
  leader_ = Ref<CharacterPresenter>(leader);
  Ref<AutoplayBot> self(this);
  leader->SetDirectionSource([self] {
    auto* bot = self.Get();
    return bot ? bot->direction_ : Vector2(0.f, 0.f);
  });
  windowStart_ = leader->GetTransform().Position();
  if (auto* stack = leader->Model->Stack.Get()) lastCount_ = stack->StackCount();
  exchange_ = Ref<GameObject>(World::Get().FindWithTag("Exchange"));
  upgradeArea_ = Ref<GameObject>(World::Get().FindWithTag("Upgrade"));
  mapArea_ = Ref<GameObject>(World::Get().FindWithTag("Map"));
  rewardItemPopup_ = Ref<RewardItemPopup>(World::Get().FindObjectOfType<RewardItemPopup>(true));
  trolleyPopup_ = Ref<TrolleyPopup>(World::Get().FindObjectOfType<TrolleyPopup>(true));
  return true;
}

void AutoplayBot::AnswerGemOffer(float dt) {
  auto* offer = World::Get().FindObjectOfType<RewardMultiplierPopup>();
  Button* video = offer && offer->IsOpen() ? offer->_adButton.Get() : nullptr;
  if (!video || !video->Interactable()) {
    gemOfferSeen_ = 0.f;
    return;
  }
  gemOfferSeen_ += dt;
  if (gemOfferSeen_ < 1.f) return;
  if (video->Click()) ++AutoplayStats::Get().GemOffersTaken;
  gemOfferSeen_ = 0.f;
}

bool AutoplayBot::AnswerFieldPanels(float dt) {
  auto& stats = AutoplayStats::Get();
  // What a press started shows a frame later: the pickup leaves the field, the trolley trades.
  if (GameObject* pickup = startedPickup_.Get(); pickup && !pickup->ActiveSelf()) {
    ++stats.RewardItemsStarted;
    startedPickup_ = Ref<GameObject>();
  }
  if (Trolley* trolley = releasedTrolley_.Get(); trolley && trolley->IsTrade) {
    ++stats.TrolleysUnlocked;
    releasedTrolley_ = Ref<Trolley>();
  }
  auto pressable = [](const Ref<Button>& button) {
    Button* b = button.Get();
    return b && b->GetGameObject().ActiveInHierarchy() && b->Interactable() ? b : nullptr;
  };
  Button* press = nullptr;
  GameObject* pickup = nullptr;
  Trolley* trolley = nullptr;
  if (auto* popup = rewardItemPopup_.Get(); popup && popup->IsOpen()) {
    // A video is playing: nobody walks away during it.
    if (popup->IsVideoPending()) return true;
    press = pressable(popup->_freeBtn);
    if (!press) press = pressable(popup->_rewardBtn);
    pickup = popup->Pickup();
  } else if (auto* panel = trolleyPopup_.Get(); panel && panel->_isOpen) {
    if (panel->IsVideoPending()) return true;
    // The free release, else a video: a trolley the bot keeps passing is worth one.
    press = pressable(panel->_freeBtn);
    if (!press) press = pressable(panel->_rewardBtn);
    trolley = panel->_trolley.Get();
  }
  if (!press) {
    panelSeen_ = 0.f;
    return false;
  }
  panelSeen_ += dt;
  if (panelSeen_ < 1.f) return true;
  panelSeen_ = 0.f;
  if (press->Click()) {
    if (pickup) startedPickup_ = Ref<GameObject>(pickup);
    if (trolley) releasedTrolley_ = Ref<Trolley>(trolley);
  }
  return true;
}

GameObject* AutoplayBot::DeliveryGoal(const Vector3& at) const {
  // The nearer of the exchange and a released trolley waiting at its start with room to spare: a
  // trolley pays for the load at once and carries it on its own.
  GameObject* best = exchange_.Get();
  float bestDistance =
      best ? DistanceXZ(at, best->GetTransform().Position()) : std::numeric_limits<float>::max();
  for (GameObject* area : World::Get().FindGameObjectsWithTag("Trolley")) {
    const Trolley* trolley = area->GetComponentInParent<Trolley>();
    if (!trolley || !trolley->IsTrade || trolley->_isStart || trolley->FillRatio() > 0.8f) continue;
    if (!area->ActiveInHierarchy() || IsBlacklisted(area)) continue;
    const float d = DistanceXZ(at, area->GetTransform().Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = area;
    }
  }
  return best;
}

GameObject* AutoplayBot::FreeTrolleyArea() const {
  if (ParamInt("is_first_trolley_free") == 0 || Service::Player().IsTutorialTrolley()) return nullptr;
  for (GameObject* area : World::Get().FindGameObjectsWithTag("Trolley")) {
    const Trolley* trolley = area->GetComponentInParent<Trolley>();
    if (trolley && !trolley->IsTrade && area->ActiveInHierarchy() && !IsBlacklisted(area)) return area;
  }
  return nullptr;
}

void AutoplayBot::Update() {
  const float dt = Time::DeltaTime();
  clock_ += dt;
  // An advert covers the screen: a player can press nothing until it has gone.
  if (Service::Has(&ServiceSlots::Ad) && Service::Ad().IsFullScreenAdShowing()) {
    direction_ = {0.f, 0.f};
    return;
  }
  AnswerGemOffer(dt);
  if (!Attach()) return;
  if (AnswerFieldPanels(dt)) {
    direction_ = {0.f, 0.f};
    return;
  }
  CharacterPresenter* leader = leader_.Get();
  CharacterModel& model = *leader->Model;
  TruckStack* stack = model.Stack.Get();
  if (!stack) return;
  const int32_t count = stack->StackCount();
  CountExchanged(count);
  const Vector3 at = leader->GetTransform().Position();

  rescanIn_ -= dt;
  if (rescanIn_ <= 0.f || !target_ || !target_->ActiveInHierarchy()) {
    rescanIn_ = kRescanSeconds;
    Rescan(at, model.PowerReactiveProperty.Value());
  }
  const bool full = count >= stack->MaxStackCount;
  if (count > 0 && (full || mode_ == Mode::Idle)) mode_ = Mode::Deliver;
  // Nothing left to take and nothing carried: what comes after a delivery comes now (the shop, or
  // the next stage once its button shows), rather than waiting for a delivery that never comes.
  if (count == 0 && mode_ == Mode::Idle) AfterDelivery(model.PowerReactiveProperty.Value());
  if (mode_ == Mode::Deliver && count == 0) {
    mode_ = Mode::Collect;
    rescanIn_ = 0.f;
    AfterDelivery(model.PowerReactiveProperty.Value());
  }
  // A popup the leader walked into by chance is handled like a planned visit: buy, then close.
  if (mode_ != Mode::Shop)
    if (auto* open = World::Get().FindObjectOfType<UpgradePopup>(); open && open->IsOpen())
      mode_ = Mode::Shop;
  if (mode_ == Mode::Shop) {
    Shop(dt, model.PowerReactiveProperty.Value());
    if (mode_ == Mode::Shop) return;
  }

  GameObject* goal = mode_ == Mode::Deliver ? deliveryGoal_.Get() : target_.Get();
  if (mode_ == Mode::Deliver && insideExchange_) {
    // Standing in the exchange with a load it does not take (it was busy when we came in): step out
    // and come back, since only an entry starts an exchange.
    deliverStall_ += dt;
    if (deliverStall_ > 2.f) {
      sidestep_ = {0.f, 1.f};
      sidestepFor_ = 1.2f;
      deliverStall_ = 0.f;
    }
  } else {
    deliverStall_ = 0.f;
  }

  if (sidestepFor_ > 0.f) {
    // The time counts while the leader can follow it (not during the counter's own walk).
    if (model.IsMove && model.CurrentStateType.Value() != GlobalAntEnum::CharacterStateType::Upgrade)
      sidestepFor_ -= dt;
    direction_ = sidestep_;
  } else if (goal) {
    direction_ = SteerTowards(at, goal->GetTransform().Position());
  } else {
    direction_ = {0.f, 0.f};
  }
  if (model.IsMove) CheckProgress(at);
  if (model.IsMove && mode_ == Mode::Collect) CheckReached(at, dt);
  WatchCrushing();
}

bool AutoplayBot::IsSlow(const Food* food) const {
  return std::any_of(slowFoods_.begin(), slowFoods_.end(),
                     [food](const SlowFood& f) { return f.Food.Get() == food; });
}

// A food whose fragments the leader barely dents (its power only just above what the food needs)
// would hold the bot for many minutes: a player would leave it for later, and so does the bot.
void AutoplayBot::WatchCrushing() {
  GameObject* t = target_.Get();
  Food* food = t && t->CompareTag("FoodFragment") ? t->GetComponentInParent<Food>() : nullptr;
  if (!food) {
    // Only uninterrupted work on one food counts.
    watchedFood_ = Ref<Food>();
    return;
  }
  if (food != watchedFood_.Get() || food->FragmentCount() < watchedCount_) {
    watchedFood_ = Ref<Food>(food);
    watchedCount_ = food->FragmentCount();
    watchedSince_ = clock_;
    return;
  }
  if (clock_ - watchedSince_ < kSlowFoodSeconds) return;
  slowFoods_.push_back({Ref<Food>(food), clock_ + kSlowFoodBanSeconds});
  watchedFood_ = Ref<Food>();
  rescanIn_ = 0.f;
}

// A loose block is taken when the leader's contact first meets it; one it met while the load could
// not take it (the block's pick-up delay, a full load) stays where it is. Standing on such a block
// does nothing, so the bot gives it up for a while and steps off: coming back is a new meeting.
void AutoplayBot::CheckReached(const Vector3& at, float dt) {
  GameObject* t = target_.Get();
  if (!t || !t->CompareTag("Block") || DistanceXZ(at, t->GetTransform().Position()) > kReachDistance) {
    nearTime_ = 0.f;
    return;
  }
  nearTime_ += dt;
  if (nearTime_ < kReachSeconds) return;
  nearTime_ = 0.f;
  blacklist_.push_back({Ref<GameObject>(t), clock_ + kReachBlacklistSeconds});
  const Vector3 p = t->GetTransform().Position();
  Vector2 away = Normalized({at.x - p.x, at.z - p.z});
  if (away == Vector2(0.f, 0.f)) away = {0.f, -1.f};
  sidestep_ = away;
  sidestepFor_ = kSidestepSeconds * 2.f;
  rescanIn_ = 0.f;
}

std::optional<GlobalAntEnum::UpgradeType> AutoplayBot::ChooseUpgrade(bool needPower) {
  std::optional<GlobalAntEnum::UpgradeType> best;
  int32_t bestCost = 0;
  bool bestPower = false;
  // The trolley lines are worth their coins once a trolley of the stage carries blocks.
  bool trolleyWorks = false;
  for (const Trolley* trolley : World::Get().FindObjectsOfType<Trolley>())
    trolleyWorks = trolleyWorks || trolley->IsTrade;
  for (GlobalAntEnum::UpgradeType type : UpgradeLine::All()) {
    const UpgradeLine line(type);
    if ((line.IsTrolleyLine() && !trolleyWorks) || !line.CanAfford()) continue;
    const bool power = needPower && line.AddsPower();
    const int32_t cost = line.NextCost();
    if (!best || (power && !bestPower) || (power == bestPower && cost < bestCost)) {
      best = type;
      bestCost = cost;
      bestPower = power;
    }
  }
  return best;
}

bool AutoplayBot::NeedsPower(float power) const {
  for (GameObject* obj : World::Get().FindGameObjectsWithTag("FoodFragment")) {
    const Food* food = obj->GetComponentInParent<Food>();
    if (food && food->FragmentCount() > 0 && !CanBreak(power, food->Content())) return true;
  }
  return false;
}

void AutoplayBot::AfterDelivery(float power) {
  if (PressNextStage()) return;
  if (!shopWorks_ || !upgradeArea_ || !ChooseUpgrade(NeedsPower(power))) return;
  mode_ = Mode::Shop;
  shopFor_ = 0.f;
  buyIn_ = kBuyInterval;
}

void AutoplayBot::Shop(float dt, float power) {
  shopFor_ += dt;
  CharacterPresenter* leader = leader_.Get();
  UpgradePopup* popup = World::Get().FindObjectOfType<UpgradePopup>();
  if (popup && popup->IsOpen()) {
    direction_ = {0.f, 0.f};
    buyIn_ -= dt;
    if (buyIn_ > 0.f) return;
    buyIn_ = kBuyInterval;
    if (auto type = ChooseUpgrade(NeedsPower(power))) {
      for (ShopTabType tab : {ShopTabType::Worker, ShopTabType::Player, ShopTabType::Trolley})
        if (BaseTab* t = popup->Tab(tab))
          for (const auto& c : t->Cells())
            if (c.Line.LineType() == *type) {
              const int32_t before = Service::Player().Coin();
              if (!t->BuyWithCoins(*type)) continue;
              auto& stats = AutoplayStats::Get();
              ++stats.Purchases;
              stats.CoinsSpent += before - Service::Player().Coin();
              if (stats.FirstPurchaseAfter < 0)
                stats.FirstPurchaseAfter = Time::TimeSinceStart() - stats.FirstSessionAt;
              entries_[static_cast<int>(GlobalAntEnum::GimmickType::Upgrade)].clear();
            }
      return;
    }
    // The leader's walk to the counter ends before the popup closes, as a player's would.
    if (shopFor_ < kShopWalkSeconds) return;
    popup->Close();
    mode_ = Mode::Collect;
    rescanIn_ = 0.f;
    // Leave the counter straight away from it before heading anywhere.
    if (const GameObject* area = upgradeArea_.Get(); area && leader) {
      const Vector3 at = leader->GetTransform().Position();
      const Vector3 c = area->GetTransform().Position();
      sidestep_ = Normalized({at.x - c.x, at.z - c.z});
      if (sidestep_ == Vector2(0.f, 0.f)) sidestep_ = {-1.f, 0.f};
      sidestepFor_ = 1.2f;
    }
    return;
  }
  if (GameObject* area = upgradeArea_.Get(); area && leader && leader->Model->IsMove) {
    const Vector3 at = leader->GetTransform().Position();
    direction_ =
        Normalized({area->GetTransform().Position().x - at.x, area->GetTransform().Position().z - at.z});
  }
  // No popup answers the shop walk (the scene has none): give the leader back and stop shopping.
  if (shopFor_ > 12.f) {
    shopWorks_ = false;
    if (leader && leader->Model) leader->Model->SetIsMove(true);
    mode_ = Mode::Collect;
  }
}

bool AutoplayBot::PressNextStage() {
  auto* instance = InGameInstance::I();
  InGamePresenter* session = instance ? instance->InGamePresenter.Get() : nullptr;
  if (pressedNext_ || !session || !session->Model || !session->Model->IsShowNextStageButtonProgress.Value())
    return false;
  // As a player would: on while something is left to take, until the button is emphasised.
  if (mode_ != Mode::Idle && !session->Model->IsEmphasizeNextStageButtonProgress.Value()) return false;
  // Buy what the coins reach first: the next stage is harder.
  if (shopWorks_ && upgradeArea_ && ChooseUpgrade(false)) return false;
  pressedNext_ = true;
  auto& stats = AutoplayStats::Get();
  ++stats.NextStagePresses;
  if (stats.FirstStageLeftAfter < 0)
    stats.FirstStageLeftAfter = Time::TimeSinceStart() - stats.FirstSessionAt;
  for (GameObject* obj : World::Get().FindGameObjectsWithTag("NextStageButton"))
    if (auto* button = obj->GetComponent<Button>(); button && obj->ActiveInHierarchy() && button->Click())
      return true;
  session->ChangeStage(GlobalAntEnum::TransitionScene::Next);
  return true;
}

void AutoplayBot::Rescan(const Vector3& from, float power) {
  std::erase_if(blacklist_, [this](const Banned& b) { return !b.Object || b.Until <= clock_; });
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  const GameObject* area = upgradeArea_.Get();
  auto consider = [&](GameObject* obj, float penalty) {
    if (IsBlacklisted(obj)) return;
    // What lies by the upgrade counter cannot be reached without walking into the shop.
    if (area &&
        DistanceXZ(obj->GetTransform().Position(), area->GetTransform().Position()) < kUpgradeAreaKeepOut)
      return;
    const float score = DistanceXZ(from, obj->GetTransform().Position()) + penalty;
    if (score < bestScore) {
      bestScore = score;
      best = obj;
    }
  };
  for (GameObject* obj : World::Get().FindGameObjectsWithTag("Block"))
    if (IsLooseBlock(*obj)) consider(obj, 0.f);
  // A reward item lying in reach is worth a short detour; a free trolley release a longer one.
  for (GameObject* obj : World::Get().FindGameObjectsWithTag("RewardItem"))
    if (obj->ActiveInHierarchy()) consider(obj, -4.f);
  if (GameObject* trolley = FreeTrolleyArea()) consider(trolley, -30.f);
  // Fragments count a little farther than blocks: the blocks already out are the quicker load.
  std::erase_if(slowFoods_, [this](const SlowFood& f) { return !f.Food || f.Until <= clock_; });
  for (GameObject* obj : World::Get().FindGameObjectsWithTag("FoodFragment")) {
    const Food* food = obj->GetComponentInParent<Food>();
    if (food && food->FragmentCount() > 0 && CanBreak(power, food->Content()) && !IsSlow(food))
      consider(obj, 2.f);
  }
  if (best != target_.Get()) windowStart_ = from, windowTime_ = 0.f;
  target_ = Ref<GameObject>(best);
  deliveryGoal_ = Ref<GameObject>(DeliveryGoal(from));
  if (!best && mode_ == Mode::Collect) mode_ = Mode::Idle;
  if (best && mode_ == Mode::Idle) mode_ = Mode::Collect;
}

void AutoplayBot::CountExchanged(int32_t count) {
  if (count < lastCount_ && insideExchange_) {
    AutoplayStats::Get().BlocksExchanged += lastCount_ - count;
    entries_[static_cast<int>(GlobalAntEnum::GimmickType::Exchange)].clear();
  }
  lastCount_ = count;
}

void AutoplayBot::CountEntry(GlobalAntEnum::GimmickType type) {
  // The nest's entrance and exit only turn the camera: walking through them is the way home.
  using G = GlobalAntEnum::GimmickType;
  if (type == G::None || type == G::Entrance || type == G::Exit) return;
  // An empty load has nothing to trade: crossing the exchange on the way to the counter and back is
  // a walk, not a visit.
  if (type == G::Exchange || type == G::Trolley) {
    const CharacterPresenter* leader = leader_.Get();
    const TruckStack* stack = leader && leader->Model ? leader->Model->Stack.Get() : nullptr;
    if (!stack || stack->StackCount() == 0) return;
  }
  std::vector<float>& times = entries_[static_cast<int>(type)];
  std::erase_if(times, [this](float t) { return clock_ - t > 60.f; });
  times.push_back(clock_);
  if (times.size() > 3) {
    ++AutoplayStats::Get().TriggerLoops;
    times.clear();
  }
}

void AutoplayBot::CheckProgress(const Vector3& at) {
  windowTime_ += Time::DeltaTime();
  if (windowTime_ < kStuckWindow) return;
  const bool stuck = direction_ != Vector2(0.f, 0.f) && DistanceXZ(at, windowStart_) < kStuckDistance;
  windowTime_ = 0.f;
  windowStart_ = at;
  if (!stuck) return;
  // No progress: drop the target for a while and step aside, across the way we were going.
  if (GameObject* t = target_.Get(); t && mode_ != Mode::Deliver)
    blacklist_.push_back({Ref<GameObject>(t), clock_ + kBlacklistSeconds});
  ++AutoplayStats::Get().Retargets;
  const Vector2 d = direction_;
  sidestep_ = (AutoplayStats::Get().Retargets % 2 == 0) ? Vector2(-d.y, d.x) : Vector2(d.y, -d.x);
  sidestepFor_ = kSidestepSeconds;
  rescanIn_ = 0.f;
}

Vector2 AutoplayBot::SteerTowards(const Vector3& from, const Vector3& to) const {
  Vector2 want = Normalized({to.x - from.x, to.z - from.z});
  // Keep clear of the upgrade counter unless shopping, and of the map sign: near one, a way that
  // leads into it goes round it instead (along its edge, on the side the goal lies), pushed out the
  // more the closer the leader is.
  auto avoid = [&](const Vector3& c, float reach) {
    const float d = DistanceXZ(from, c);
    if (d >= reach || d <= 1e-4f) return;
    const Vector2 away{(from.x - c.x) / d, (from.z - c.z) / d};
    const float push = (reach - d) / reach * 2.f;
    if (want.x * away.x + want.y * away.y < 0.f) {
      Vector2 round{-away.y, away.x};
      if (round.x * want.x + round.y * want.y < 0.f) round = {-round.x, -round.y};
      want = round;
    }
    want = Normalized({want.x + away.x * push, want.y + away.y * push});
  };
  if (GameObject* area = upgradeArea_.Get(); area && mode_ != Mode::Shop)
    avoid(area->GetTransform().Position(), kUpgradeAreaKeepOut * 2.f);
  // The map sign's panel would open on every pass by it.
  if (GameObject* area = mapArea_.Get()) avoid(area->GetTransform().Position(), kMapAreaKeepOut);
  return want;
}

bool AutoplayBot::IsBlacklisted(const GameObject* obj) const {
  return std::any_of(blacklist_.begin(), blacklist_.end(),
                     [obj](const Banned& b) { return b.Object.Get() == obj; });
}

}  // namespace af

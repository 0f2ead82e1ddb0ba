/*
 * Assembles the leader once, then keeps its values in step with purchases and reward items. Init
 * creates the model first because the states and the contact handler are given it, and subscribes
 * last, in Bind. Later changes come by two routes: broker messages lead to RefreshUpgrades and
 * ShowUpgradeEffect, while SetRewardItem is called directly. Both routes write the same power,
 * capacity and crowd values, so RefreshUpgrades asks the stage service which rewards are running
 * and leaves their values alone.
 */
#include "ingame/character/CharacterPresenter.h"

#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManager.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/ants/MinionAnts.h"
#include "ingame/character/CharacterCollider.h"
#include "ingame/character/CharacterHooks.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterStateBehavior.h"
#include "ingame/character/CharacterTruck.h"
#include "ingame/character/CharacterView.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/StackArguments.h"
#include "ingame/stack/TruckStack.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/ui/FixedJoystick.h"
#include "services/ABTestService.h"
#include "services/GlobalAntParameter.h"
#include "services/GlobalEventName.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "services/ShopService.h"
#include "services/StageService.h"

namespace af {

namespace {

// The collider scale of the Minions reward: the ant-number row it names, or the player's own when
// the master data has no such row.
float MinionsColliderScale() {
  // A missing data manager takes the same fallback as a missing row.
  if (ZnDataManager* dm = GD::I()) {
    for (const UpgradeAntNumberEntity& row : dm->M().UpgradeAntNumberList)
      if (row.Id == GlobalAntParameter::MinionsAntFormationId) return row.ColliderScale;
  }
  return Service::Shop().GetNowColliderScale();
}

// The leader's mover, made from its solid capsule when the scene gave it none.
CharacterMover* EnsureMover(GameObject& leader) {
  // A mover that is already there is returned untouched: it keeps its own size, and the solid
  // capsule stays enabled.
  if (auto* mover = leader.GetComponent<CharacterMover>()) return mover;
  auto* mover = leader.AddComponent<CharacterMover>();
  if (!mover) return nullptr;
  for (CapsuleCollider* capsule : leader.GetComponents<CapsuleCollider>()) {
    // Trigger capsules are passed over because they detect contacts and must stay enabled. Only
    // the first solid capsule sizes the mover; with none, the mover keeps its default size.
    if (capsule->IsTrigger) continue;
    mover->Radius = capsule->Radius;
    mover->Height = capsule->Height;
    mover->Center = capsule->Center;
    // The mover is the leader's body from now on; the solid capsule only sized it, and as a
    // volume it would pair with every fragment, block and area the leader passes.
    capsule->SetEnabled(false);
    break;
  }
  return mover;
}

}  // namespace

void CharacterPresenter::SetJoystick(FixedJoystick* joystick) {
  // The joystick is also kept here, so one given before Init reaches the model when Init creates
  // it.
  _joystick = joystick;
  if (Model) Model->SetJoystick(joystick);
}

void CharacterPresenter::SetDirectionSource(std::function<Vector2()> source) {
  // The copy has to come before the move below, which leaves the parameter unusable.
  _directionSource = source;
  if (Model) Model->SetDirectionSource(std::move(source));
}

void CharacterPresenter::Init() {
  GameObject& leader = GetGameObject();
  Model = std::make_shared<CharacterModel>(_joystick.Get());
  // An empty source is fine here: the model then reads the joystick.
  Model->SetDirectionSource(_directionSource);
  Model->IsSpawnAntAnimation = Service::ABTest().IsDuringABTest("spawn_minion_ant_animation");

  if (TruckStack* stack = _stack.Get()) {
    StackArguments arguments;
    arguments.DefaultStackCount = 0;
    // The model's constructor has just read this capacity from the shop, so the model must exist
    // before the stack is set up.
    arguments.MaxStackCount = Model->MaxCapacityCountReactiveProperty.Value();
    arguments.IsVisible = true;
    arguments.TaskType = GlobalAntEnum::StackTaskType::Multi;
    stack->Init(arguments);
    Model->SetStack(stack);
  }
  CharacterStateArguments arguments;
  arguments.Model = Model;
  arguments.CharacterMover = EnsureMover(leader);
  arguments.AnimationDriver = leader.GetComponentInChildren<Animator>(true);
  auto* behavior = leader.GetComponent<CharacterStateBehavior>();
  // A component already on the object is reused, here and for the contact handler below, so the
  // leader does not end up with two.
  if (!behavior) behavior = leader.AddComponent<CharacterStateBehavior>();
  _characterStateBehavior = behavior;
  if (behavior) behavior->Init(arguments);

  GameObject* contact = _contact ? _contact.Get() : &leader;
  auto* collider = contact->GetComponent<CharacterCollider>();
  if (!collider) collider = contact->AddComponent<CharacterCollider>();
  // Contacts are ignored until this call hands over the model.
  if (collider) collider->Init(Model);
  _characterCollider = collider;

  // The leader is made known before the view, crowd and truck initialise, so it can already be
  // looked up while they do. State and Speed answer by then, since the model exists.
  InGameInstance::SetPlayerPresenter(this, this);
  if (CharacterView* view = _view.Get()) {
    view->Init();
    Model->SetCharacterView(view);
  }
  if (MinionAnts* ants = _minionAnts.Get()) {
    Model->SetMinionAnts(ants);
    ants->Init();
  }
  if (CharacterTruck* truck = Truck.Get()) {
    // A stack named by the truck's prefab is kept; otherwise the truck shares the leader's, and it
    // has to be set before the truck initialises.
    if (!truck->Stack) truck->Stack = _stack;
    truck->Init();
  }
  Bind();
}

GameObject* CharacterPresenter::Cart() const {
  CharacterTruck* truck = Truck.Get();
  return truck ? &truck->GetGameObject() : nullptr;
}

ReactiveProperty<GlobalAntEnum::CharacterStateType>* CharacterPresenter::State() const {
  // The pointer leads into the model, so it is null before Init and must not be kept longer than
  // the model lives. The same holds for Speed below.
  return Model ? &Model->CurrentStateType : nullptr;
}

ReactiveProperty<float>* CharacterPresenter::Speed() const {
  return Model ? &Model->SpeedReactiveProperty : nullptr;
}

void CharacterPresenter::Bind() {
  MessageBroker& bus = MessageBroker::Default();
  // The handlers capture this, so their subscriptions are put in Disposables() and must not
  // outlive the component.
  Disposables().Add(bus.Receive(GlobalEventName::ChangePlayerParam, [this] { RefreshUpgrades(); }));
  Disposables().Add(bus.Receive<GlobalAntEnum::UpgradeType>(
      [this](const GlobalAntEnum::UpgradeType& type) { ShowUpgradeEffect(type); }));
  // The tutorial sets its flag later in the session start, so this sees the previous session's value.
  if (CharacterHooks::BreakableFragmentWhenZeroSpeed()) {
    // At speed 0 the view gets false, the same value the contact handler sends for a fragment that
    // holds; at another speed it gets true, the normal colour.
    Disposables().Add(Model->SpeedReactiveProperty.Subscribe([this](const float& speed) {
      if (CharacterView* view = _view.Get()) view->ChangeBodyColor(speed != 0.f);
    }));
  }
}

void CharacterPresenter::RefreshUpgrades() {
  if (!Model) return;
  auto& shop = Service::Shop();
  auto& stage = Service::Stage();
  // Power bought during the infinite-power reward is not applied here; SetRewardItem reads it from
  // the shop when the reward ends. Capacity, formation and collider scale work the same way.
  if (!stage.IsInfinityPowerReactiveProperty()) Model->SetPower(shop.GetNowPower());
  if (!stage.IsInfinityCapacityReactiveProperty()) Model->SetMaxStack(shop.GetNowCapacity());
  MinionAnts* ants = _minionAnts.Get();
  if (ants && !stage.IsMinionsReactiveProperty()) {
    ants->SetFormation(Service::Player().PlayerUpgradeAntNumberId());
    ants->SetColliderScale(shop.GetNowColliderScale());
  }
  const float speed = shop.GetNowSpeed();
  // Both speeds are written, so a leader slowed at this moment goes back to full speed, and foods
  // measure their slowing from the new default.
  Model->SetSpeed(speed);
  Model->SetDefaultSpeed(speed);
  // The current state is started again over the new values without an OnEnd before it, so OnStart
  // must tolerate repeated calls.
  if (ICharacterState* state = Model->CurrentCharacterState()) state->OnStart();
  // Scale and animation are refreshed even while the Minions reward holds the formation.
  if (ants) {
    ants->SetAntScale();
    ants->SetAntAnimation();
  }
}

void CharacterPresenter::ShowUpgradeEffect(GlobalAntEnum::UpgradeType type) {
  CharacterView* view = _view.Get();
  if (!view || !Model) return;
  using Type = GlobalAntEnum::UpgradeType;
  switch (type) {
    case Type::AntNumber:
      // The hatching crowd shows its own arrival instead.
      if (!Model->IsSpawnAntAnimation) view->ShowUpgradeEffect(kWhiteEffect);
      break;
    case Type::AntScale:
      view->ShowUpgradeEffect(kAntScaleEffect);
      break;
    case Type::AntAnimation:
      view->ShowUpgradeEffect(kWhiteEffect);
      view->UpgradePowerAnimation();
      break;
    case Type::PlayerSpeed:
      view->ShowUpgradeEffect(kPlayerSpeedEffect);
      break;
    default:
      break;
  }
}

void CharacterPresenter::SetRewardItem(GlobalAntEnum::RewardType type, bool active) {
  // The stage service is told first, and even when the leader has no model yet.
  Service::Stage().SetRewardItem(type, active);
  if (!Model) return;
  auto& shop = Service::Shop();
  CharacterView* view = _view.Get();
  using Type = GlobalAntEnum::RewardType;
  switch (type) {
    case Type::InfinityPower:
      // On expiry the power is read from the shop again instead of being restored from a saved
      // value, so a purchase made meanwhile counts.
      Model->SetPower(active ? static_cast<float>(GlobalAntParameter::MaxPower) : shop.GetNowPower());
      if (view) view->SetPowerEffect(active);
      break;
    case Type::InfinityCapacity: {
      TruckStack* stack = Model->Stack.Get();
      const int32_t count = stack ? stack->StackCount() : 0;
      const int32_t capacity = active ? GlobalAntParameter::MaxCapacity : shop.GetNowCapacity();
      Model->SetMaxStack(capacity);
      // The load can exceed the limit when the reward ends: 12 carried against a shop capacity of
      // 10 gives 12 >= 10, and the effect is shown. A load exactly at the limit counts as full
      // too.
      if (count >= capacity)
        if (CharacterTruck* truck = Truck.Get()) truck->ShowMaxEffect(count);
      break;
    }
    case Type::Magnet:
      // The radius comes from a parameter chosen by the same flag. Without a truck only the view's
      // effect changes.
      if (CharacterTruck* truck = Truck.Get())
        truck->SetColliderRadiusSize(
            active, Param(active ? "magnet_truck_collider_radius" : "default_truck_collider_radius"));
      if (view) view->SetMagnetEffect(active);
      break;
    case Type::Minions:
      if (MinionAnts* ants = _minionAnts.Get()) {
        // The player's own formation is looked up at the time of the call, so the end of the
        // reward returns to the current upgrade, not to the one held when it began.
        const int32_t own = Service::Player().PlayerUpgradeAntNumberId();
        ants->SetFormation(active ? GlobalAntParameter::MinionsAntFormationId : own);
        ants->SetColliderScale(active ? MinionsColliderScale() : shop.GetNowColliderScale());
        // The scale is applied after the formation and collider scale are set, the same order as
        // in RefreshUpgrades.
        ants->SetAntScale();
      }
      // The burst is shown both when the reward starts and when it ends.
      if (view) view->ShowUpgradeEffect(kWhiteEffect);
      break;
    default:
      break;
  }
}

void CharacterPresenter::SetTutorialArrow(GameObject* target, bool active) {
  if (CharacterView* view = _view.Get()) view->SetTutorialArrow(target, active);
}

void CharacterPresenter::SetMinionAntsFormationAnimation(int32_t presetId) {
  // This only leaves two settings on the crowd for it to read; without a crowd the request is
  // dropped.
  if (MinionAnts* ants = _minionAnts.Get()) {
    ants->IsFormationAnimation = true;
    ants->SpawnPointId = presetId;
  }
}

}  // namespace af

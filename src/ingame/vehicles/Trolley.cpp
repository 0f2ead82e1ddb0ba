#include "ingame/vehicles/Trolley.h"

#include <algorithm>
#include <cmath>

#include "base/Service.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/food/Food.h"
#include "ingame/pool/ResourcePool.h"
#include "ingame/shared/HitGimmick.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/BaseStack.h"
#include "ingame/stack/Block.h"
#include "ingame/stack/TruckStack.h"
#include "ingame/vehicles/SplineRoute.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainLoop.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "services/GlobalAntParameter.h"
#include "services/ParameterService.h"
#include "services/ShopService.h"

namespace af {

namespace {

// Below this the route's stretch counts as none, so a route with coinciding points cannot divide
// the speed by 0; the trolley then takes the route time as world distance.
constexpr float kMinStretch = 1e-5f;
// Most blocks a trolley may hold, so a broken master value cannot make a capacity without bound.
constexpr float kMaxCapacity = 100000.f;

int32_t Capacity() {
  const float value = Service::Shop().GetNowPlayerUpgradeTrolleyCapacity();
  if (!std::isfinite(value)) return 0;
  return static_cast<int32_t>(std::trunc(std::clamp(value, 0.f, kMaxCapacity)));
}

float Speed() {
  const float value = Service::Shop().GetNowPlayerUpgradeTrolleySpeed();
  return std::isfinite(value) ? std::max(0.f, value) : 0.f;
}

}  // namespace

float Trolley::Wrap(float x, float duration) {
  if (!(duration > 0.f)) return 0.f;
  return std::fmod(std::fmod(x, duration) + duration, duration);
}

void Trolley::Init() {
  _intervalEffect = ParameterService::ToInt32(Param("interval_trolley_exchange_effect") * 100.f);
  if (!_stack) _stack = GetGameObject().GetComponentInChildren<BaseStack>(true);
  if (BaseStack* stack = _stack.Get()) {
    StackArguments arguments;
    arguments.DefaultStackCount = 0;
    arguments.MaxStackCount = Capacity();
    arguments.IsVisible = true;
    arguments.TaskType = GlobalAntEnum::StackTaskType::Single;
    stack->Init(arguments);
    Ref<Trolley> self(this);
    stack->AfterToTradeAction.push_back([self] {
      if (Trolley* t = self.Get()) t->ShowCoinEffect();
    });
    if (!_stackCollider) _stackCollider = stack->GetGameObject().GetComponent<BoxCollider>();
  }
  if (!_spline) {
    if (Transform* parent = GetTransform().Parent())
      _spline = parent->GetGameObject().GetComponentInChildren<SplineRoute>(true);
  }
  if (SplineRoute* spline = _spline.Get(); spline && spline->DeformsMesh())
    _curveBaseLength = spline->DeformSegmentLength;
  _speed = Speed();

  SetTrade(false);
  ShowLook(false);
  _isStart = false;
  _m_t = 0.f;
  PlaceAt(0.f);

  if (BaseStack* stack = _stack.Get()) {
    countSubscription_ = stack->StackCountReactiveProperty.Subscribe([this](const int32_t& count) {
      BaseStack* s = _stack.Get();
      if (s && count == s->MaxStackCount) StartMove();
    });
  }
  // The panels start a ride when the leader walks out of the loading area; this does the same, so a
  // trolley loaded with less than its capacity still leaves.
  Ref<Trolley> self(this);
  Disposables().Add(MessageBroker::Default().Receive<HitGimmick>([self](const HitGimmick& hit) {
    if (hit.GimmickType != GlobalAntEnum::GimmickType::Trolley || hit.HitType != GlobalAntEnum::HitType::Exit)
      return;
    GameObject* area = hit.HitObject.Get();
    Trolley* t = self.Get();
    if (area && t && OfArea(*area) == t) t->StartMove();
  }));
  if (fixedHook_ < 0) {
    fixedHook_ = MainLoop::Get().AddHook(MainLoop::Phase::FixedStep, [self] {
      if (Trolley* t = self.Get(); t && t->IsActiveAndEnabled()) t->FixedStep(Time::FixedDeltaTime());
    });
  }
  if (QaUnlockAllTrolleys) UnLockedTrolley();
}

void Trolley::SetParam() {
  if (BaseStack* stack = _stack.Get()) stack->SetMaxStack(Capacity());
  _speed = Speed();
}

void Trolley::ShowLook(bool unlocked) {
  if (GameObject* normal = _normal.Get()) normal->SetActive(unlocked);
  if (GameObject* locked = _locked.Get()) locked->SetActive(!unlocked);
}

void Trolley::UnLockedTrolley() {
  ShowLook(true);
  SetTrade(true);
  // Off and on one frame later: the physics layer then reports enter for the leader standing in the
  // loading area, which is how the leader's contact unloads into a trolley.
  if (BoxCollider* area = _stackCollider.Get()) {
    area->SetEnabled(false);
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(EnableLoadingAreaNextFrame());
  }
  InGameInstance* session = InGameInstance::I();
  CharacterPresenter* leader = session ? session->PlayerPresenter.Get() : nullptr;
  BaseStack* load = leader && leader->Model ? leader->Model->Stack.Get() : nullptr;
  if (load && GetGameObject().ActiveInHierarchy()) StartRoutine(ExchangeBlockBlockToCoin(*load));
}

Routine Trolley::EnableLoadingAreaNextFrame() {
  Ref<Trolley> self(this);
  co_await NextFrame();
  Trolley* t = self.Get();
  // A ride that started meanwhile (the leader's load filled it at once) keeps the area off.
  if (!t || t->_isStart) co_return;
  if (BoxCollider* area = t->_stackCollider.Get()) area->SetEnabled(true);
}

void Trolley::StartMove() {
  if (!IsTrade) return;
  BaseStack* stack = _stack.Get();
  // A trolley that can hold nothing is always full and never rides.
  if (!stack || stack->MaxStackCount <= 0) return;
  _isStart = true;
  if (BoxCollider* area = _stackCollider.Get()) area->SetEnabled(false);
}

float Trolley::FillRatio() const {
  BaseStack* stack = _stack.Get();
  if (!stack || stack->MaxStackCount <= 0) return 0.f;
  return std::clamp(static_cast<float>(stack->StackCount()) / static_cast<float>(stack->MaxStackCount), 0.f,
                    1.f);
}

void Trolley::FixedStep(float step) {
  if (!_isStart) return;
  if (!(_duration > 0.f)) {
    EndRide();
    return;
  }
  SplineRoute* spline = _spline.Get();
  const float t = Wrap(_m_t + _offset * _duration / 250.f, _duration);
  // The route answers dP/du; per unit of route time that is divided by the route's duration, so
  // step × speed ÷ (|v| ÷ base length) covers `_speed` world units per second. The stretch is read
  // at the middle of the step (found with the stretch at its start), so a route whose stretch
  // changes quickly is still covered at an even pace.
  const float base = _curveBaseLength > 0.f ? _curveBaseLength : 1.f;
  auto advanceFrom = [&](float at) {
    const float stretch = spline ? glm::length(spline->GetVelocity(at / _duration)) / _duration : 0.f;
    const float perUnit = stretch / base;
    return step * _speed / (perUnit > kMinStretch ? perUnit : 1.f);
  };
  const float advance = advanceFrom(std::min(t + 0.5f * advanceFrom(t), _duration));
  _m_t = (_m_t >= _duration ? _m_t - _duration : _m_t) + advance;
  PlaceAt(t);
  if (_m_t > _duration) EndRide();
}

void Trolley::PlaceAt(float t) {
  SplineRoute* spline = _spline.Get();
  if (!spline || !(_duration > 0.f)) return;
  const float u = t / _duration;
  Transform& self = GetTransform();
  self.SetPosition(spline->GetPoint(u));
  if (!_rotation) return;
  const Vector3 direction = spline->GetDirection(u);
  self.LookAt(self.Position() + direction);
  const float twist = spline->GetTwist(u);
  if (twist != 0.f) self.SetRotation(glm::angleAxis(glm::radians(twist), direction) * self.Rotation());
}

void Trolley::EndRide() {
  _isStart = false;
  if (BaseStack* stack = _stack.Get()) {
    ResourcePool& pool = ResourcePool::Instance();
    for (const Ref<Block>& block : stack->StackList)
      if (Block* b = block.Get()) pool.ReleaseObjectInstance(b);
    stack->ResetStack();
    // A layered stack lays the next load out from its first slot again.
    if (auto* layered = dynamic_cast<TruckStack*>(stack))
      layered->SetStackPosition(TruckStack::SlotPosition(0, GlobalAntParameter::StorageBlockSize));
  }
  if (BoxCollider* area = _stackCollider.Get()) area->SetEnabled(true);
  _isNowExchange = false;
  PlaceAt(0.f);
}

void Trolley::OnTriggerEnter(Component& other) {
  if (!IsTrade) return;
  GameObject& obj = other.GetGameObject();
  if (obj.CompareTag("FoodFragment")) {
    Food* food = obj.GetTransform().Root().GetGameObject().GetComponent<Food>();
    if (!food) food = obj.GetComponentInParent<Food>(true);
    if (food) food->Break(obj);
  } else if (obj.CompareTag("FoodFake")) {
    // The food's placeholder gives way to its group of fragments, as for the leader.
    obj.SetActive(false);
    if (Transform* parent = obj.GetTransform().Parent())
      if (parent->ChildCount() > 0) parent->GetChild(0)->GetGameObject().SetActive(true);
  }
}

bool Trolley::UnloadInto(GameObject& trolleyObject, BaseStack& from) {
  Trolley* trolley = trolleyObject.GetComponent<Trolley>();
  if (!trolley) trolley = trolleyObject.GetComponentInChildren<Trolley>(true);
  if (!trolley || !trolley->IsTrade) return false;
  if (trolley->GetGameObject().ActiveInHierarchy())
    trolley->StartRoutine(trolley->ExchangeBlockBlockToCoin(from));
  return true;
}

Trolley* Trolley::OfArea(GameObject& area) {
  Transform* parent = area.GetTransform().Parent();
  GameObject& root = parent ? parent->GetGameObject() : area;
  if (Trolley* t = root.GetComponent<Trolley>()) return t;
  return root.GetComponentInChildren<Trolley>(true);
}

void Trolley::OnDestroy() {
  if (fixedHook_ >= 0) MainLoop::Get().RemoveHook(fixedHook_);
  fixedHook_ = -1;
  BaseExchange::OnDestroy();
}

}  // namespace af

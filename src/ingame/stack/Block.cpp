#include "ingame/stack/Block.h"

#include "base/Service.h"
#include "ingame/stack/BaseStack.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/Random.h"
#include "platform/core/TweenShortcuts.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "services/GlobalEventName.h"
#include "services/ParameterService.h"

namespace af {

namespace {}  // namespace

void Block::ResetSharedValues() {
  _blockNormalSize = 0.f;
  _startTradeTime = 0;
  _blockChangeScaleTime = 0.f;
  _blockMoveToPlaneTime = 0.f;
}

void Block::ReadSharedValues() {
  if (_blockNormalSize == 0.f) _blockNormalSize = Param("default_block_size");
  if (_startTradeTime == 0)
    _startTradeTime = ParameterService::ToInt32(Param("start_trade_block_time") * 1000.f);
  if (_blockChangeScaleTime == 0.f) _blockChangeScaleTime = Param("block_change_scale_time");
  if (_blockMoveToPlaneTime == 0.f) _blockMoveToPlaneTime = Param("block_move_to_plane_time");
}

void Block::FirstUse() {
  _initialised = true;
  GameObject& self = GetGameObject();
  _stack = self.GetComponent<BaseStack>();
  if (!_stack) _stack = self.AddComponent<BaseStack>();
  if (BaseStack* stack = _stack.Get()) {
    stack->Init(StackArguments{1, 0, true, GlobalAntEnum::StackTaskType::Single});
    Ref<Block> self_ref(this);
    stack->BeforeFromTradeAction.push_back([self_ref] {
      Block* b = self_ref.Get();
      if (!b) return;
      b->ResetMove();
      b->_inFlight = false;
      // Picked up, the block rides in a stack and meets nothing: its volume goes until the pool
      // hands it out again, so a full load does not cost the physics step hundreds of pairs.
      if (Collider* c = b->_collider.Get()) c->SetEnabled(false);
    });
  }
  _collider = self.GetComponent<Collider>();
  Mesh = self.GetComponentInChildren<MeshRenderer>(true);
}

void Block::Init(float coinRate, std::shared_ptr<Material> material) {
  ReadSharedValues();
  if (!_initialised) FirstUse();
  // A block back from the pool may still carry the tail of its last flight.
  _sequence.Kill();
  _tradeSequence.Kill();

  CoinRate = coinRate;
  // In flight the block can be neither picked up nor traded, so its volume stays out of the physics
  // world until it lands (or can be picked up, were that sooner): hundreds of blocks in the air
  // would otherwise move their volumes through the broadphase every step.
  _inFlight = true;
  if (Collider* c = _collider.Get()) c->SetEnabled(false);
  if (MeshRenderer* mesh = Mesh.Get()) {
    mesh->SetEnabled(true);
    if (material) mesh->MaterialPtr = std::move(material);
  }

  if (BaseStack* stack = _stack.Get()) {
    stack->StackList.clear();
    stack->StackCountReactiveProperty.SetValue(1);
    stack->SetTradeType(GlobalAntEnum::TradeType::Outgo);
    stack->StackList.emplace_back(this);
  }

  Transform& t = GetTransform();
  t.SetLocalScale(Vector3(0.f));

  // The session counts the block inside this call, before the block goes on.
  MessageBroker::Default().Publish(GlobalEventName::Block);
  if (IsDestroyed() || !GetGameObject().ActiveInHierarchy()) return;

  Random& random = Random::Default();
  const Vector3 landing =
      t.LocalPosition() + Vector3(random.Range(-0.5f, 0.5f), 0.f, random.Range(-0.5f, 0.5f));
  const Vector3 spin(static_cast<float>(random.Range(0, 359)), static_cast<float>(random.Range(0, 359)),
                     static_cast<float>(random.Range(0, 359)));
  _sequence = Sequence::Create();
  _sequence.Append(DOScale(t, _blockNormalSize, _blockChangeScaleTime).SetEase(Ease::OutBack))
      .Join(DOLocalJump(t, landing, 3.f, 1, _blockMoveToPlaneTime))
      .Join(DOLocalRotate(t, spin, _blockMoveToPlaneTime, RotateMode::FastBeyond360))
      .SetTarget(GetGameObject().Life());
  Ref<Block> self(this);
  _sequence.OnComplete([self] {
    if (Block* b = self.Get()) b->Land();
  });

  // A delay left from an earlier throw must not end this one's early.
  StopRoutine(_pickUpDelay);
  _pickUpDelay = StartRoutine(PickUpDelay(_startTradeTime));
}

void Block::Land() {
  if (!_inFlight) return;
  _inFlight = false;
  if (Collider* c = _collider.Get()) c->SetEnabled(true);
}

Routine Block::PickUpDelay(int32_t milliseconds) {
  co_await WaitMilliseconds(milliseconds);
  Land();
  if (BaseStack* stack = _stack.Get()) stack->SetTradeType(GlobalAntEnum::TradeType::None);
}

void Block::SetTradeSequence(Tween tween) {
  _tradeSequence.Kill();
  _tradeSequence = std::move(tween);
}

void Block::ResetMove() {
  _sequence.Kill();
}

}  // namespace af

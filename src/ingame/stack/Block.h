#pragma once
// One block from the moment a food throws it out until it is handed over: a pooled object with its
// own one-block stack, worth CoinRate coins at an exchange. A new block grows, jumps to the ground
// and spins, and cannot be picked up until its pick-up delay is over; its volume meets nothing until
// it has landed.
#include <cstdint>
#include <memory>

#include "ingame/pool/PoolableResourceBehavior.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineHandle.h"
#include "platform/core/Sequence.h"
#include "platform/core/Tween.h"

namespace af {

class BaseStack;
class Collider;
class Material;
class MeshRenderer;

class Block : public PoolableResourceBehavior {
 public:
  float CoinRate = 0.f;
  // The visible mesh, found once among the block's descendants.
  Ref<MeshRenderer> Mesh;

  // Takes the block into use for a food: its value and the food's tinted material.
  void Init(float coinRate, std::shared_ptr<Material> material);
  // Stops the previous trade flight and keeps the new one.
  void SetTradeSequence(Tween tween);
  // Stops the spawn flight.
  void ResetMove();

  BaseStack* Stack() const { return _stack.Get(); }
  const Sequence& SpawnSequence() const { return _sequence; }

  // The shared values of all blocks, read from the parameters on first use; a value still 0 is read
  // again at the next initialisation. Reset() forgets them (a new master, tests).
  static float BlockNormalSize() { return _blockNormalSize; }
  static int32_t StartTradeTime() { return _startTradeTime; }
  static void ResetSharedValues();

 private:
  void ReadSharedValues();
  void FirstUse();
  // The end of the spawn flight: the block's volume joins the physics world.
  void Land();
  Routine PickUpDelay(int32_t milliseconds);

  Ref<Collider> _collider;
  Ref<BaseStack> _stack;
  Sequence _sequence;
  Tween _tradeSequence;
  RoutineHandle _pickUpDelay;
  bool _initialised = false;
  bool _inFlight = false;

  static inline float _blockNormalSize = 0.f;
  static inline int32_t _startTradeTime = 0;
  static inline float _blockChangeScaleTime = 0.f;
  static inline float _blockMoveToPlaneTime = 0.f;
};

}  // namespace af

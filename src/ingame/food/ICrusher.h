#pragma once
// What a food needs of whoever pushes into it to break it (the leader's model): the crushing power
// it weighs against its thresholds, the speed it slows down from, the slowdown and the running state
// that ends it, and the life the end of a slowdown waits on.
#include "base/GlobalAntEnum.h"
#include "platform/core/ObjectLife.h"

namespace af {

class ICrusher {
 public:
  virtual ~ICrusher() = default;
  virtual float CrushingPower() const = 0;
  virtual float NormalSpeed() const = 0;
  virtual void SetSpeed(float speed) = 0;
  virtual void SetCharacterState(GlobalAntEnum::CharacterStateType type) = 0;
  // The end of a slowdown is dropped once this life is over; an expired one (nothing to follow)
  // never stops it.
  virtual WeakLife CrusherLife() const = 0;
};

}  // namespace af

#pragma once
// The leader's load on its truck: blocks laid out in layers of 5 x 5 slots, 0.25 apart across a
// layer and 0.5 between layers. A block on an inner slot of a higher layer covers the one below it
// on every side, so that one is hidden until it is uncovered again.
#include <cstdint>

#include "ingame/stack/BaseStack.h"

namespace af {

class TruckStack : public BaseStack {
 public:
  // The local position of block number n (from 0) with blocks of edge `blockSize`.
  static Vector3 SlotPosition(int32_t n, float blockSize);
  // Block n sits on an inner place (1..3 on both axes) of layer 1 or higher.
  static bool CoversBlockBelow(int32_t n, int32_t stepCount);

  void Init(const StackArguments& arguments) override;
  void BeforeFromTrade(Block& block) override;
  void BeforeToTrade(Block& block) override;

  int32_t StepCount() const { return _stepCount; }

 private:
  // Shows or hides the renderer of the block at list position `index`, when there is one.
  void SetBlockVisible(int32_t index, bool visible);

  int32_t _stepCount = 25;
  float _blockSize = 0.25f;
};

}  // namespace af

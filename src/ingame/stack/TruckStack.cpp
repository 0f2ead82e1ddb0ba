/*
 * Lays blocks out in layers of a grid and switches off the renderers of blocks buried under an
 * inner slot. A block's list index fixes its slot, so the count gives the place of the next
 * arrival. Arrival and departure use the same cover test, so showing a block undoes hiding it.
 */
#include "ingame/stack/TruckStack.h"

#include "ingame/stack/Block.h"
#include "platform/render/MeshRenderer.h"
#include "services/GlobalAntParameter.h"

namespace af {

namespace {

constexpr int32_t kRow = GlobalAntParameter::StackMaxRow;
constexpr int32_t kColumn = GlobalAntParameter::StackMaxColumn;

}  // namespace

// With 5 rows, 5 columns and blocks of 0.25, n = 32 gives x 2, z 1 and layer 1, hence (0.5, 0.75,
// 0.25).
Vector3 TruckStack::SlotPosition(int32_t n, float blockSize) {
  if (n < 0) n = 0;
  const int32_t x = n % kRow;
  const int32_t z = (n / kRow) % kColumn;
  const int32_t y = n / (kRow * kColumn);
  const float s = blockSize;
  return {static_cast<float>(x) * s, (static_cast<float>(y) * s + s * 0.5f) * 2.f, static_cast<float>(z) * s};
}

bool TruckStack::CoversBlockBelow(int32_t n, int32_t stepCount) {
  if (n < stepCount) return false;
  const int32_t x = n % kRow;
  const int32_t z = (n / kRow) % kColumn;
  return x >= 1 && x <= kRow - 2 && z >= 1 && z <= kColumn - 2;
}

void TruckStack::Init(const StackArguments& arguments) {
  BaseStack::Init(arguments);
  _blockSize = GlobalAntParameter::StorageBlockSize;
  _stepCount = kRow * kColumn;
  StackPosition = SlotPosition(StackCount(), _blockSize);
}

void TruckStack::BeforeToTrade(Block& block) {
  // Read before the base step, as the arriving block's index; n = 32 hides block 7.
  const int32_t n = StackCount();
  StackPosition = SlotPosition(n, _blockSize);
  if (CoversBlockBelow(n, _stepCount)) SetBlockVisible(n - _stepCount, false);
  BaseStack::BeforeToTrade(block);
}

void TruckStack::BeforeFromTrade(Block& block) {
  // An empty stack gives -1, which the cover test rejects.
  const int32_t m = StackCount() - 1;
  if (CoversBlockBelow(m, _stepCount)) SetBlockVisible(m - _stepCount, true);
  BaseStack::BeforeFromTrade(block);
}

void TruckStack::SetBlockVisible(int32_t index, bool visible) {
  if (index < 0 || index >= static_cast<int32_t>(StackList.size())) return;
  Block* below = StackList[static_cast<size_t>(index)].Get();
  if (!below) return;
  if (MeshRenderer* mesh = below->Mesh.Get()) mesh->SetEnabled(visible);
}

}  // namespace af

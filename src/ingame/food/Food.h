#pragma once
// A food on the field: a group of fragment pieces that break one by one and throw out blocks. It
// weighs the leader's crushing power against its three thresholds to slow the leader down, refuses
// to break for a leader that is brought to a standstill, and deals its blocks among its fragments.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "data/records/StageRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class GameObject;
class ICrusher;
class Material;
class Random;

class Food : public Component {
 public:
  // Block productions of one food under way at once (started, block not yet taken from the pool);
  // the rest of a break waits its turn, so a fragment's share, however large, never becomes one
  // frame's work nor a crowd of waiting routines.
  static constexpr int32_t kMaxBlocksInFlight = 64;

  // Whether a fragment breaks even when the leader's speed against it is 0. The tutorial owns the
  // flag and fills this in; until then it reads false.
  static inline std::function<bool()> BreakableFragmentWhenZeroSpeedHook;
  // The hook's answer; false while it is empty.
  static bool BreakableFragmentWhenZeroSpeed() {
    return BreakableFragmentWhenZeroSpeedHook && BreakableFragmentWhenZeroSpeedHook();
  }

  // Deals `blockCount` blocks over `fragmentCount` fragments, one at a time round the fragments, and
  // shuffles the shares. No fragments, or no blocks to deal, give nothing to anyone.
  static std::vector<int32_t> ShareBlocks(int32_t blockCount, int32_t fragmentCount, Random& random);

  // Called once by the stage construction with the placement record of this food.
  void Init(const StageContentEntity& stageContentEntity);
  // The leader touches a fragment: true if it broke.
  bool Break(GameObject& fragment, ICrusher& model);
  // Breaks a fragment whatever the leader's power (trolleys).
  void Break(GameObject& fragment);
  void Pop();
  // The leader's speed against this food, slowing it and restarting the end of the slowdown.
  float GetPlayerResistance(ICrusher& model);

  int32_t FragmentCount() const { return _fragmentCount; }
  // A food of at least this many pieces pops when its last one breaks.
  static constexpr int32_t kBigFoodFragments = 8;
  static constexpr float kPopSeconds = 2.5f;
  int Pops() const { return _pops; }
  const std::vector<int32_t>& BlockList() const { return _blockList; }
  const StageContentEntity& Content() const { return _stageContentEntity; }
  const BlockEntity& BlockKind() const { return _block; }
  Color BlockColor() const { return _blockColor; }
  const std::shared_ptr<Material>& BlockMaterial() const { return _blockMaterial; }
  GameObject* FoodFragment() const { return _foodFragment.Get(); }
  GameObject* FoodFake() const { return _foodFake.Get(); }

 protected:
  void OnDestroy() override;

 private:
  void SetFragment();
  void SetMaterial();
  Routine GenerateBlock(Vector3 position);
  Routine ProduceBlocks();

  // Blocks of broken fragments still to be started, in order of the breaks.
  struct PendingBlocks {
    Vector3 Position;
    int32_t Count = 0;
  };
  std::deque<PendingBlocks> _pendingBlocks;
  int32_t _blocksInFlight = 0;
  RoutineHandle _producer;

  StageContentEntity _stageContentEntity{};
  Ref<GameObject> _foodFragment;
  Ref<GameObject> _foodFake;
  int32_t _fragmentCount = 0;
  int32_t _fragmentsAtStart = 0;
  int _pops = 0;
  std::vector<int32_t> _blockList;
  int32_t _effectRate = 0;
  BlockEntity _block{};
  Color _blockColor{1.f, 1.f, 1.f, 1.f};
  std::shared_ptr<Material> _blockMaterial;
  float _resetSpeedTime = 0.f;
  Disposable _breakDisposable;
};

}  // namespace af

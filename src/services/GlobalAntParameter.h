#pragma once
// Compiled-in numbers of the ant game itself: block spacing, the reward items' ceilings, the zoom camera
// and the layout of truck and trolley loads.
#include <cstdint>

namespace af {

struct GlobalAntParameter {
  // Edge length of one stored block in world units; the spacing of blocks in truck and trolley loads.
  static constexpr float StorageBlockSize = 0.25f;
  // Crushing power and stack capacity of the leader while InfinityPower or InfinityCapacity runs.
  static constexpr int32_t MaxPower = 1'000'000'000;
  static constexpr int32_t MaxCapacity = 1'000'000'000;
  // The zoomed camera: field of view in degrees and the tween times in seconds.
  static constexpr int32_t BoostCameraFieldOfView = 50;
  static constexpr float BoostCameraZoomInTime = 0.25f;
  static constexpr float BoostCameraZoomOutTime = 0.25f;
  // Seconds an ant takes to change its body colour.
  static constexpr float ChangeAntColorTime = 1.5f;
  // A load layer is StackMaxColumn rows of StackMaxRow blocks.
  static constexpr int32_t StackMaxRow = 5;
  static constexpr int32_t StackMaxColumn = 5;
  // The UpgradeAntNumberEntity row whose formation and collider scale the Minions reward item uses.
  static constexpr int32_t MinionsAntFormationId = 10;
};

}  // namespace af

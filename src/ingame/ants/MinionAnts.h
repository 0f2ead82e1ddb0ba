#pragma once
// The crowd of minion ants marching with the leader: it follows the leader's position (never its
// rotation), lays its ants out in the formation of the ant-number level, sizes and speeds them from
// the upgrades, tints them with the leader, and sets the radius of the leader's contact volume. In the
// hatching variant new ants arrive as eggs from the nest instead of appearing in place.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class CapsuleCollider;
class ILeader;
class MinionAnt;

class MinionAnts : public Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/InGame/MinionAnt";
  // Seconds between two eggs of one formation change.
  static constexpr float kEggInterval = 0.1f;

  bool IsFormationAnimation = false;
  int32_t SpawnPointId = 0;
  // World points per spawn point (the nest's visual types): where eggs appear and where they land.
  std::vector<Vector3> _spawnPosList;
  std::vector<Vector3> _eggJumpPosList;
  // Non-zero marks the second jump of spawn point 1.
  Vector3 _spawnJumpPos{0.f};
  // Dresses each ant the crowd takes from the pool (the worn skin's look); none leaves them plain.
  std::function<void(MinionAnt&)> DressAnt;

  void Init();
  void SetUpgradeParam();
  void SetFormation(int32_t upgradeAntNumberId);
  void SetAntScale();
  void SetColliderScale(float scale);
  void SetAntAnimation();
  void SetBodyColor(bool normal);

  // Place i of a formation row: (radius sin angle, 0, radius cos angle), the angle in degrees.
  static Vector3 PlaceOf(float radius, float angleDegrees);

  const std::vector<Ref<MinionAnt>>& AntList() const { return _antList; }
  int ActiveCount() const;
  // The spawn point actually used: SpawnPointId when the lists have it, else 0.
  int UsableSpawnPoint() const;

 protected:
  void LateUpdate() override;

 private:
  // Fills _places with the formation's places, in master-list order.
  void LoadPlaces(int32_t upgradeAntNumberId);
  MinionAnt* TakeAnt(Vector3 position);
  void AddToList(MinionAnt* ant);
  void SetNormalFormation();
  void SetHatchingFormation();

  Ref<ILeader> _target;
  Ref<CapsuleCollider> _contactCapsule;
  std::vector<Ref<MinionAnt>> _antList;
  std::vector<Vector3> _places;
  std::vector<MinionAnt*> _active;
};

}  // namespace af

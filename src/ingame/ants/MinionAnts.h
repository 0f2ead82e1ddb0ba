#pragma once
// The crowd of minion ants marching with the leader: it follows the leader's position and turns with
// the way the leader pulls its cart, lays its ants out in the formation of the ant-number level
// (spread so that no two ants overlap and none stands on the leader or in the cart), keeps them out
// of solid props and of each other as they move, sizes and speeds them from the upgrades, tints them
// with the leader, and sets the radius of the leader's contact volume. In the hatching variant new
// ants arrive as eggs from the nest instead of appearing in place.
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
  // When the crowd grows, the ants it gains start this far outside their places and walk in, so a
  // purchase shows its new ants arriving; the crowd's first formation stands in place at once.
  static constexpr float kWalkInDistance = 4.f;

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
  // Where an ant the crowd gains starts walking to `place` (both in the crowd's frame): outwards of
  // it by kWalkInDistance.
  static Vector3 WalkInStart(const Vector3& place);

  // The ground an ant of size 1 covers, half across and half along the way it faces; the leader's
  // (in front of and behind its position); the cart's body and drawbar, and how far behind the
  // leader its centre stands while it is pulled. All in the crowd's frame, which faces the way the
  // leader pulls the cart.
  static constexpr float kAntHalfWidth = 0.46f;
  static constexpr float kAntHalfLength = 0.66f;
  static constexpr float kLeaderHalfWidth = 0.62f;
  static constexpr float kLeaderFront = 0.72f;
  static constexpr float kLeaderBack = 1.02f;
  static constexpr float kCartHalfWidth = 0.85f;
  static constexpr float kCartHalfLength = 0.85f;
  static constexpr float kDrawbarHalfWidth = 0.35f;
  static constexpr float kDrawbarLength = 1.6f;
  static constexpr float kCartNear = 1.5f;
  static constexpr float kCartFar = 3.1f;
  // No formation is spread wider than this many times its rows' radii.
  static constexpr float kMaxSpread = 4.f;

  // The formation's places as the ants take them for ants of size `antScale`: the rows' places
  // spread evenly until no two ants overlap and none stands on the leader, then the places that
  // fall where the cart is pulled moved aside and the crowd eased apart around them.
  static std::vector<Vector3> LayOut(const std::vector<Vector3>& places, float antScale);
  // The places of the current formation as laid out (the ants' destinations).
  const std::vector<Vector3>& Layout() const { return _layout; }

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
  // Lays the current places out for the ants' present size and sends the ants there.
  void RefreshLayout();
  // Faces the crowd the way the leader pulls the cart (its own facing when it has no cart).
  void TurnWithTheLeader(const ILeader& leader);
  // Moves every ant that is not in a hatching flight for this frame: towards its place, kept off
  // the others, the leader and the cart, and slid along solid props.
  void MoveAnts(const ILeader& leader);

  Ref<ILeader> _target;
  Ref<CapsuleCollider> _contactCapsule;
  std::vector<Ref<MinionAnt>> _antList;
  std::vector<Vector3> _places;
  std::vector<Vector3> _layout;
  float _layoutScale = 0.f;
  // Whether a formation has been laid out in this scene yet.
  bool _formed = false;
  std::vector<MinionAnt*> _active;
  // Per-frame scratch of MoveAnts, kept so that walking allocates nothing.
  std::vector<MinionAnt*> _moving;
  std::vector<Vector3> _next;
};

}  // namespace af

#pragma once
// The engine's side of the physics layer: one Bullet collision world (no dynamics) with a volume
// per registered collider, the step that turns this step's overlaps into trigger reports, and the
// queries the mover and the game use. Only files of platform/physics include this header; the
// game goes through the Physics facade.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Types.h"
#include "platform/physics/Collider.h"

class btCollisionWorld;
class btCollisionObject;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btBroadphaseInterface;

namespace af {

class PhysicsWorld {
 public:
  // Never destroyed: colliders torn down at exit may still unregister.
  static PhysicsWorld& Get();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Register(Collider& collider);
  // Drops the volume and, silently, every pair it was in.
  void Unregister(Collider& collider);

  void Step();
  // Brings every volume up to its object's pose and its collider's fields; drops the volumes of
  // colliders that were destroyed.
  void SyncTransforms();

  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, bool includeTriggers);

  // One penetration of a probe (an object not in the world) with a volume: moving the probe by
  // depth along normal (which points away from the volume) ends it.
  struct Contact {
    Collider* collider;
    Vector3 normal;
    float depth;
  };
  // Calls `visit` for the deepest penetration of `probe` with each volume it overlaps; with
  // `solidsOnly` trigger volumes are passed over before any exact test (what a mover asks).
  void ProbeContacts(btCollisionObject& probe, const std::function<void(const Contact&)>& visit,
                     bool solidsOnly = false);

  float GroundHeight() const { return groundHeight_; }
  void SetGroundHeight(float y) { groundHeight_ = y; }
  int VolumeCount() const { return static_cast<int>(volumes_.size()); }
  int OverlapCount() const { return static_cast<int>(last_.size()); }
  // Forgets every overlap (the next step reports enter for what overlaps) and the ground height.
  void Reset();

  struct Volume;

 private:
  // Pairs and reports name volumes, which are never freed while a step or the last step's list
  // may still name them: a dropped volume loses its collider at once and waits in the graveyard
  // until the end of the next step.
  struct Overlap {
    uint64_t key;
    Volume* a;
    Volume* b;
  };
  enum class ReportKind { Enter, Stay, Exit };
  struct Report {
    ReportKind kind;
    Volume* a;
    Volume* b;
  };

  bool Sync(Volume& volume);
  void RebuildShape(Volume& volume);
  void Remove(int slot);
  bool Exact(Volume& a, Volume& b);
  // Both volumes still held for their colliders, neither destroyed.
  static bool StillPaired(const Volume* a, const Volume* b);
  // Calls the report on every enabled component of one side's object, with the other side's collider.
  void Deliver(const Report& report, bool toA);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btCollisionWorld> world_;
  struct Filter;
  std::unique_ptr<Filter> filter_;

  std::vector<std::unique_ptr<Volume>> volumes_;
  std::vector<Volume*> dirty_;
  // Last step's overlapping pairs, sorted by key.
  std::vector<Overlap> last_;
  std::vector<std::unique_ptr<Volume>> graveyard_;
  std::vector<Ref<Component>> deliveryScratch_;
  uint32_t nextSerial_ = 1;
  float groundHeight_ = 0.f;
  bool stepping_ = false;
};

}  // namespace af

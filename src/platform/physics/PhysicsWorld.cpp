#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

namespace af {
namespace {

// Shapes never shrink below this, so that an object scaled to zero (a block popping in) still has a
// well-formed shape that simply touches nothing.
constexpr float kMinExtent = 1e-4f;
// Two relative poses closer than this count as the same; a group moving rigidly (blocks in a
// moving truck) then keeps its pairs' results without a new exact test. The comparison is always
// with the pose of the last exact test, so small differences never add up.
constexpr float kSamePose = 1e-5f;
constexpr float kSameScale = 1e-5f;

enum class Kind { Box, Sphere, Capsule, Mesh, Unknown };

btVector3 Bt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
Vector3 Af(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

Vector3 Perpendicular(const Vector3& v) {
  const Vector3 other = std::abs(v.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
  return glm::normalize(glm::cross(v, other));
}

// The memory of one broadphase pair: the result of its last exact test and what it was computed
// from. It lives in the pair's algorithm slot, which Bullet frees with the pair; the step never asks
// Bullet to run it.
class PairMemo : public btCollisionAlgorithm {
 public:
  void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*,
                        const btDispatcherInfo&, btManifoldResult*) override {}
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray&) override {}

  btTransform relative;
  uint32_t shape0 = 0, shape1 = 0;
  bool tested = false;
  bool overlap = false;
};

bool SamePose(const btTransform& x, const btTransform& y) {
  if ((x.getOrigin() - y.getOrigin()).length2() > kSamePose * kSamePose) return false;
  for (int r = 0; r < 3; ++r)
    if ((x.getBasis()[r] - y.getBasis()[r]).length2() > kSamePose * kSamePose) return false;
  return true;
}

uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

struct DeepestPoint : btCollisionWorld::ContactResultCallback {
  btScalar distance = BT_LARGE_FLOAT;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    distance = std::min(distance, cp.getDistance());
    return 0;
  }
};

}  // namespace

struct PhysicsWorld::Volume {
  // Everything the shape is built from; a change rebuilds it.
  struct ShapeKey {
    Vector3 size{0.f};
    float radius = 0, height = 0;
    int direction = 0;
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;
    Vector3 scale{0.f};
    // The scale read from a turning object's matrix wavers in its last bits; only a real change
    // of scale rebuilds the shape (and makes its pairs test again).
    bool SameAs(const ShapeKey& o) const {
      return size == o.size && radius == o.radius && height == o.height && direction == o.direction &&
             mesh == o.mesh && meshVersion == o.meshVersion &&
             glm::all(glm::lessThanEqual(glm::abs(scale - o.scale),
                                         kSameScale * glm::max(glm::abs(o.scale), Vector3(1.f))));
    }
  };

  Collider* collider = nullptr;
  const GameObject* owner = nullptr;
  uint32_t serial = 0;
  Kind kind = Kind::Unknown;
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;
  glm::mat4 matrix{0.f};
  Vector3 center{0.f};
  Vector3 scale{1.f};
  btTransform pose = btTransform::getIdentity();
  ShapeKey key;
  uint32_t shapeVersion = 0;
  bool posed = false;
  bool built = false;
  bool inWorld = false;
  bool trigger = false;
  uint32_t layer = 1u, mask = ~0u;
  bool dirty = false;
};

// Only pairs that can report get into the pair cache: at least one trigger, on different objects.
// Two solid volumes, static or not, are never tested against each other.
struct PhysicsWorld::Filter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<Volume*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* b = static_cast<Volume*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    return a && b && (a->trigger || b->trigger) && a->owner != b->owner && (a->layer & b->mask) != 0 &&
           (b->layer & a->mask) != 0;
  }
};

PhysicsWorld& PhysicsWorld::Get() {
  static auto* world = new PhysicsWorld;
  return *world;
}

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get())),
      filter_(std::make_unique<Filter>()) {
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& v : volumes_)
    if (v->inWorld) world_->removeCollisionObject(&v->object);
}

void PhysicsWorld::Register(Collider& collider) {
  if (collider.physicsSlot_ >= 0) return;
  auto volume = std::make_unique<Volume>();
  volume->collider = &collider;
  volume->owner = &collider.GetGameObject();
  if (nextSerial_ == 0) nextSerial_ = 1;
  volume->serial = nextSerial_++;
  if (dynamic_cast<BoxCollider*>(&collider))
    volume->kind = Kind::Box;
  else if (dynamic_cast<SphereCollider*>(&collider))
    volume->kind = Kind::Sphere;
  else if (dynamic_cast<CapsuleCollider*>(&collider))
    volume->kind = Kind::Capsule;
  else if (dynamic_cast<MeshCollider*>(&collider))
    volume->kind = Kind::Mesh;
  volume->object.setUserPointer(volume.get());
  collider.physicsSerial_ = volume->serial;
  collider.physicsSlot_ = static_cast<int>(volumes_.size());
  volumes_.push_back(std::move(volume));
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.physicsSlot_ >= 0) Remove(collider.physicsSlot_);
}

void PhysicsWorld::Remove(int slot) {
  std::unique_ptr<Volume> owned = std::move(volumes_[static_cast<size_t>(slot)]);
  Volume& v = *owned;
  if (v.inWorld) world_->removeCollisionObject(&v.object);
  v.inWorld = false;
  if (v.dirty) std::erase(dirty_, &v);
  // The collider's memory is still there: a collider always unregisters before it is freed.
  v.collider->physicsSerial_ = 0;
  v.collider->physicsSlot_ = -1;
  v.collider = nullptr;
  if (static_cast<size_t>(slot) + 1 != volumes_.size()) {
    volumes_[static_cast<size_t>(slot)] = std::move(volumes_.back());
    volumes_[static_cast<size_t>(slot)]->collider->physicsSlot_ = slot;
  }
  volumes_.pop_back();
  graveyard_.push_back(std::move(owned));
}

void PhysicsWorld::SyncTransforms() {
  // Backwards, so that a removal swaps in a volume that was already brought up to date.
  for (int i = static_cast<int>(volumes_.size()) - 1; i >= 0; --i) {
    Volume& v = *volumes_[static_cast<size_t>(i)];
    // A collider destroyed this frame keeps its volume until the end of the frame; it is dropped
    // here, without reports, as a disabled one is.
    if (!v.collider->IsActiveAndEnabled()) {
      Remove(i);
      continue;
    }
    if (Sync(v) && !v.dirty) {
      v.dirty = true;
      dirty_.push_back(&v);
    }
  }
}

bool PhysicsWorld::Sync(Volume& v) {
  Collider& c = *v.collider;
  const glm::mat4& m = c.GetTransform().LocalToWorldMatrix();
  bool changed = false;
  if (!v.posed || m != v.matrix || c.Center != v.center) {
    v.matrix = m;
    v.center = c.Center;
    const Vector3 c0(m[0]), c1(m[1]), c2(m[2]);
    v.scale = Vector3(glm::length(c0), glm::length(c1), glm::length(c2));
    // The rotation of the shape: the matrix's axes made orthonormal (a rotated parent with a
    // non-uniform scale skews them a little), right-handed even under a mirroring scale.
    const Vector3 x = v.scale.x > 1e-12f ? c0 / v.scale.x : Vector3(1, 0, 0);
    Vector3 y = c1 - glm::dot(c1, x) * x;
    y = glm::length(y) > 1e-12f ? glm::normalize(y) : Perpendicular(x);
    const Vector3 z = glm::cross(x, y);
    const glm::vec4 origin = m * glm::vec4(c.Center, 1.f);
    v.pose.setBasis(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z));
    v.pose.setOrigin(btVector3(origin.x, origin.y, origin.z));
    v.object.setWorldTransform(v.pose);
    v.posed = true;
    changed = true;
  }

  Volume::ShapeKey key;
  key.scale = v.scale;
  switch (v.kind) {
    case Kind::Box:
      key.size = static_cast<BoxCollider&>(c).Size;
      break;
    case Kind::Sphere:
      key.radius = static_cast<SphereCollider&>(c).Radius;
      break;
    case Kind::Capsule: {
      auto& capsule = static_cast<CapsuleCollider&>(c);
      key.radius = capsule.Radius;
      key.height = capsule.Height;
      key.direction = std::clamp(capsule.Direction, 0, 2);
      break;
    }
    case Kind::Mesh: {
      auto& mesh = static_cast<MeshCollider&>(c);
      key.mesh = mesh.SharedMesh.get();
      key.meshVersion = key.mesh ? key.mesh->Version() : 0;
      break;
    }
    case Kind::Unknown:
      break;
  }
  if (!v.built || !key.SameAs(v.key)) {
    v.key = key;
    RebuildShape(v);
    v.built = true;
    ++v.shapeVersion;
    changed = true;
  }

  const bool wanted = v.shape != nullptr;
  if (v.inWorld && (!wanted || c.IsTrigger != v.trigger || c.Layer != v.layer || c.LayerMask != v.mask)) {
    // Taking the volume out and back in lets the broadphase filter judge its pairs again.
    world_->removeCollisionObject(&v.object);
    v.inWorld = false;
    changed = true;
  }
  v.trigger = c.IsTrigger;
  v.layer = c.Layer;
  v.mask = c.LayerMask;
  if (!v.inWorld && wanted) {
    world_->addCollisionObject(&v.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    v.inWorld = true;
    changed = true;
  } else if (changed && v.inWorld) {
    world_->updateSingleAabb(&v.object);
  }
  return changed;
}

void PhysicsWorld::RebuildShape(Volume& v) {
  const Vector3 s = glm::abs(v.key.scale);
  std::unique_ptr<btCollisionShape> shape;
  switch (v.kind) {
    case Kind::Box: {
      const Vector3 half = glm::max(glm::abs(v.key.size * s) * 0.5f, Vector3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(Bt(half));
      // Bullet keeps a box's margin inside its extents, but rounds its edges by it in the general
      // convex tests: a thin margin keeps corners nearly sharp.
      box->setMargin(std::min(0.01f, 0.1f * std::min({half.x, half.y, half.z})));
      shape = std::move(box);
      break;
    }
    case Kind::Sphere: {
      const float r = std::max(std::abs(v.key.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
      shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case Kind::Capsule: {
      const int axis = v.key.direction;
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float r = std::max(std::abs(v.key.radius) * across, kMinExtent);
      const float h = std::max(std::abs(v.key.height) * s[axis], 2.f * r);
      if (axis == 0)
        shape = std::make_unique<btCapsuleShapeX>(r, h - 2.f * r);
      else if (axis == 2)
        shape = std::make_unique<btCapsuleShapeZ>(r, h - 2.f * r);
      else
        shape = std::make_unique<btCapsuleShape>(r, h - 2.f * r);
      break;
    }
    case Kind::Mesh: {
      if (!v.key.mesh || v.key.mesh->Positions.empty()) break;
      // Flat-shaded meshes repeat each corner once per face; the hull needs it once.
      std::vector<Vector3> points = v.key.mesh->Positions;
      auto less = [](const Vector3& a, const Vector3& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
      };
      std::sort(points.begin(), points.end(), less);
      points.erase(std::unique(points.begin(), points.end()), points.end());
      auto hull = std::make_unique<btConvexHullShape>();
      for (const Vector3& p : points) hull->addPoint(Bt(p), false);
      hull->recalcLocalAabb();
      hull->setLocalScaling(Bt(glm::max(s, Vector3(kMinExtent))));
      // A hull's margin would lie outside it; without one the shape is exactly the hull.
      hull->setMargin(0.f);
      shape = std::move(hull);
      break;
    }
    case Kind::Unknown:
      break;
  }
  v.object.setCollisionShape(shape.get());
  v.shape = std::move(shape);
}

bool PhysicsWorld::Exact(Volume& a, Volume& b) {
  DeepestPoint deepest;
  world_->contactPairTest(&a.object, &b.object, deepest);
  // Bullet also reports points a hair apart (within its contact threshold); only a true
  // penetration is an overlap.
  return deepest.distance < 0;
}

void PhysicsWorld::Step() {
  if (stepping_) {
    Log::Warn("Physics::Step called from inside a trigger report; ignored");
    return;
  }
  stepping_ = true;
  SyncTransforms();
  world_->computeOverlappingPairs();

  struct Current {
    uint64_t key;
    Volume* a;
    Volume* b;
  };
  std::vector<Current> current;
  btBroadphasePairArray& pairs = world_->getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    auto* v0 = static_cast<Volume*>(
        static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject)->getUserPointer());
    auto* v1 = static_cast<Volume*>(
        static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)->getUserPointer());
    auto* memo = static_cast<PairMemo*>(pair.m_algorithm);
    if (!memo) {
      memo = new (dispatcher_->allocateCollisionAlgorithm(sizeof(PairMemo))) PairMemo();
      pair.m_algorithm = memo;
    }
    bool overlap;
    if (memo->tested && !v0->dirty && !v1->dirty) {
      overlap = memo->overlap;
    } else {
      const btTransform relative = v0->pose.inverseTimes(v1->pose);
      if (memo->tested && memo->shape0 == v0->shapeVersion && memo->shape1 == v1->shapeVersion &&
          SamePose(relative, memo->relative)) {
        overlap = memo->overlap;
      } else {
        overlap = Exact(*v0, *v1);
        memo->relative = relative;
        memo->shape0 = v0->shapeVersion;
        memo->shape1 = v1->shapeVersion;
        memo->tested = true;
        memo->overlap = overlap;
      }
    }
    if (overlap) {
      if (v0->serial > v1->serial) std::swap(v0, v1);
      current.push_back({PairKey(v0->serial, v1->serial), v0, v1});
    }
  }
  for (Volume* v : dirty_) v->dirty = false;
  dirty_.clear();
  std::sort(current.begin(), current.end(), [](const Current& x, const Current& y) { return x.key < y.key; });

  // Exits first, then enters, then stays, each in the order of the pairs' keys.
  std::vector<Report> exits, enters, stays;
  std::vector<Overlap> next;
  next.reserve(current.size());
  size_t i = 0, j = 0;
  while (i < last_.size() || j < current.size()) {
    if (j == current.size() || (i < last_.size() && last_[i].key < current[j].key)) {
      const Overlap& o = last_[i++];
      // A pair whose volume was dropped (disabled, deactivated, destroyed) ends without a report.
      if (StillPaired(o.a, o.b)) exits.push_back({ReportKind::Exit, o.a, o.b});
    } else if (i == last_.size() || current[j].key < last_[i].key) {
      const Current& c = current[j++];
      next.push_back({c.key, c.a, c.b});
      enters.push_back({ReportKind::Enter, c.a, c.b});
    } else {
      const Overlap& o = last_[i++];
      ++j;
      next.push_back(o);
      stays.push_back({ReportKind::Stay, o.a, o.b});
    }
  }
  last_ = std::move(next);

  // The reports go out only now, from a list of their own: a callback may destroy, deactivate,
  // disable, move or add objects and colliders, and each report checks that both sides still stand
  // before each call.
  for (const auto* list : {&exits, &enters, &stays})
    for (const Report& r : *list) {
      if (!StillPaired(r.a, r.b)) continue;
      Deliver(r, true);
      if (!StillPaired(r.a, r.b)) continue;
      Deliver(r, false);
    }
  // Volumes dropped since the last step (or by the callbacks) leave the pair list and are freed.
  std::erase_if(last_, [](const Overlap& o) { return !o.a->collider || !o.b->collider; });
  graveyard_.clear();
  stepping_ = false;
}

bool PhysicsWorld::StillPaired(const Volume* a, const Volume* b) {
  return a->collider && b->collider && !a->collider->IsDestroyed() && !b->collider->IsDestroyed();
}

void PhysicsWorld::Deliver(const Report& r, bool toA) {
  const GameObject& object = (toA ? r.a : r.b)->collider->GetGameObject();
  std::vector<Ref<Component>>& components = deliveryScratch_;
  components.clear();
  for (int k = 0; k < object.ComponentCount(); ++k) components.emplace_back(object.GetComponentAt(k));
  for (const Ref<Component>& ref : components) {
    if (!StillPaired(r.a, r.b)) break;
    Component* component = ref.Get();
    if (!component || !component->IsActiveAndEnabled()) continue;
    Collider& partner = *(toA ? r.b : r.a)->collider;
    // One faulty handler must not take the step down: the fault is logged and the others go on.
    try {
      switch (r.kind) {
        case ReportKind::Enter:
          component->OnTriggerEnter(partner);
          break;
        case ReportKind::Stay:
          component->OnTriggerStay(partner);
          break;
        case ReportKind::Exit:
          component->OnTriggerExit(partner);
          break;
      }
    } catch (const std::exception& e) {
      Log::Error("a trigger report on " + object.Name() + " threw: " + e.what());
    } catch (...) {
      Log::Error("a trigger report on " + object.Name() + " threw");
    }
  }
  components.clear();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   bool includeTriggers) {
  SyncTransforms();
  btSphereShape sphere(std::max(radius, kMinExtent));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
  std::vector<Collider*> found;
  ProbeContacts(probe, [&](const Contact& c) {
    if (includeTriggers || !c.collider->IsTrigger) found.push_back(c.collider);
  });
  return found;
}

void PhysicsWorld::ProbeContacts(btCollisionObject& probe, const std::function<void(const Contact&)>& visit,
                                 bool solidsOnly) {
  struct Collect : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    bool solidsOnly = false;
    std::vector<Contact> deepest;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!ContactResultCallback::needsCollision(proxy)) return false;
      if (!solidsOnly) return true;
      const auto* volume = static_cast<const Volume*>(
          static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
      return volume && !volume->trigger;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      const float distance = cp.getDistance();
      if (!(distance < 0)) return 0;
      const bool probeIsA = w0->getCollisionObject() == probe;
      const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
      auto* volume = static_cast<Volume*>(other->getUserPointer());
      if (!volume) return 0;
      // Bullet's normal lies on the second object and points toward the first.
      const Vector3 normal = Af(probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
      for (Contact& c : deepest)
        if (c.collider == volume->collider) {
          if (-distance > c.depth) c = {volume->collider, normal, -distance};
          return 0;
        }
      deepest.push_back({volume->collider, normal, -distance});
      return 0;
    }
  } collect;
  collect.probe = &probe;
  collect.solidsOnly = solidsOnly;
  world_->contactTest(&probe, collect);
  for (const Contact& c : collect.deepest) visit(c);
}

void PhysicsWorld::Reset() {
  last_.clear();
  if (!stepping_) graveyard_.clear();
  groundHeight_ = 0.f;
}

}  // namespace af

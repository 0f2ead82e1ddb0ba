#include "ingame/camera/OccluderFade.h"

#include <algorithm>
#include <cmath>

#include "ingame/ants/MinionAnt.h"
#include "ingame/ants/MinionAnts.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterTruck.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace af {

namespace {

// The points looked at stand this high above the ground: an ant's back, the leader's middle.
constexpr float kAntHeight = 0.4f;
constexpr float kLeaderHeight = 0.8f;

// Slab test of the segment p + t d, t in [0, 1], against the box [lo, hi].
bool SegmentHitsBox(const Vector3& p, const Vector3& d, const Vector3& lo, const Vector3& hi) {
  float t0 = 0.f;
  float t1 = 1.f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-8f) {
      if (p[axis] < lo[axis] || p[axis] > hi[axis]) return false;
      continue;
    }
    float a = (lo[axis] - p[axis]) / d[axis];
    float b = (hi[axis] - p[axis]) / d[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

// The collider's solid volume as a box in its own frame: a box collider's box, a mesh collider's
// mesh bounds; false for shapes that do not stand in the way (none of the props has one).
bool LocalBounds(const Collider& collider, Vector3& lo, Vector3& hi) {
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    lo = collider.Center - 0.5f * box->Size;
    hi = collider.Center + 0.5f * box->Size;
    return true;
  }
  const auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
  if (!mesh || !mesh->SharedMesh || mesh->SharedMesh->Positions.empty()) return false;
  lo = hi = mesh->SharedMesh->Positions.front();
  for (const Vector3& v : mesh->SharedMesh->Positions) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  lo += collider.Center;
  hi += collider.Center;
  return true;
}

bool CrossesAny(const Collider& collider, const Vector3& from, const std::vector<Vector3>& ends) {
  Vector3 lo(0.f);
  Vector3 hi(0.f);
  if (!LocalBounds(collider, lo, hi)) return false;
  const glm::mat4 toLocal = collider.GetTransform().WorldToLocalMatrix();
  const Vector3 a(toLocal * glm::vec4(from, 1.f));
  for (const Vector3& end : ends) {
    const Vector3 b(toLocal * glm::vec4(end, 1.f));
    if (SegmentHitsBox(a, b - a, lo, hi)) return true;
  }
  return false;
}

}  // namespace

bool OccluderFade::Crosses(const Collider& collider, const Vector3& from, const Vector3& to) {
  return CrossesAny(collider, from, {to});
}

void OccluderFade::Rescan() {
  // The props already known keep their state; new solid props join, destroyed ones drop out.
  std::erase_if(_props, [](const Prop& p) { return !p.collider; });
  for (Collider* c : World::Get().FindObjectsOfType<Collider>()) {
    if (c->IsTrigger) continue;
    if (std::any_of(_props.begin(), _props.end(), [c](const Prop& p) { return p.collider.Get() == c; }))
      continue;
    // The leader's own body and its crowd are what is looked at, never what is in the way.
    if (c->GetGameObject().GetComponentInParent<CharacterPresenter>()) continue;
    Prop prop;
    prop.collider = c;
    for (MeshRenderer* r : c->GetGameObject().GetComponentsInChildren<MeshRenderer>(true)) {
      prop.renderers.emplace_back(r);
      prop.opaque.push_back(r->MaterialPtr);
      auto seeThrough = std::make_shared<Material>(r->MaterialPtr ? *r->MaterialPtr : Material());
      seeThrough->Blend = BlendMode::Transparent;
      prop.seeThrough.push_back(std::move(seeThrough));
    }
    if (!prop.renderers.empty()) _props.push_back(std::move(prop));
  }
}

void OccluderFade::LateUpdate() {
  _rescanIn -= Time::DeltaTime();
  _age += Time::DeltaTime();
  if (_rescanIn <= 0.f) {
    _rescanIn = _age < kFirstRescans ? 0.f : kRescanInterval;
    Rescan();
  }
  if (!_camera || !_camera->IsActiveAndEnabled()) _camera = Camera::Main();
  Camera* camera = _camera.Get();
  CharacterPresenter* leader = InGameInstance::I() ? InGameInstance::I()->PlayerPresenter.Get() : nullptr;
  _ends.clear();
  if (camera && leader) {
    _ends.push_back(leader->GetTransform().Position() + Vector3(0.f, kLeaderHeight, 0.f));
    if (CharacterTruck* cart = leader->Truck.Get())
      _ends.push_back(cart->GetTransform().Position() + Vector3(0.f, kAntHeight, 0.f));
    if (MinionAnts* crowd = leader->_minionAnts.Get()) {
      const auto& ants = crowd->AntList();
      const size_t step = std::max<size_t>(1, ants.size() / kAntsLookedAt);
      for (size_t i = 0; i < ants.size(); i += step)
        if (MinionAnt* a = ants[i].Get(); a && a->GetGameObject().ActiveInHierarchy())
          _ends.push_back(a->GetTransform().Position() + Vector3(0.f, kAntHeight, 0.f));
    }
  }
  const Vector3 eye = camera ? camera->GetTransform().Position() : Vector3(0.f);
  const float dt = Time::DeltaTime();
  for (Prop& prop : _props) {
    Collider* c = prop.collider.Get();
    const bool inTheWay = c && c->IsActiveAndEnabled() && CrossesAny(*c, eye, _ends);
    const float wanted = inTheWay ? kFadedAlpha : 1.f;
    if (prop.alpha == wanted) continue;
    const float stepAlpha = kFadeRate * dt;
    prop.alpha = prop.alpha < wanted ? std::min(wanted, prop.alpha + stepAlpha)
                                     : std::max(wanted, prop.alpha - stepAlpha);
    Apply(prop);
  }
}

void OccluderFade::Apply(Prop& prop) {
  const bool whole = prop.alpha >= 1.f;
  for (size_t i = 0; i < prop.renderers.size(); ++i) {
    MeshRenderer* r = prop.renderers[i].Get();
    if (!r) continue;
    r->MaterialPtr = whole ? prop.opaque[i] : prop.seeThrough[i];
    r->Tint.a = whole ? 1.f : prop.alpha;
  }
}

void OccluderFade::OnDestroy() {
  // Props that outlive the fade (none do today: both go with the scene) are left whole.
  for (Prop& prop : _props) {
    prop.alpha = 1.f;
    Apply(prop);
  }
}

int OccluderFade::FadingCount() const {
  return static_cast<int>(
      std::count_if(_props.begin(), _props.end(), [](const Prop& p) { return p.alpha < 1.f; }));
}

float OccluderFade::AlphaOf(const Collider& collider) const {
  for (const Prop& p : _props)
    if (p.collider.Get() == &collider) return p.alpha;
  return 1.f;
}

}  // namespace af

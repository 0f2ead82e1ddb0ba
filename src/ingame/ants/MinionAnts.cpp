#include "ingame/ants/MinionAnts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManager.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/ants/MinionAnt.h"
#include "ingame/pool/ResourcePool.h"
#include "ingame/shared/Facing.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "services/PlayerService.h"
#include "services/ShopService.h"

namespace af {

namespace {

// A stretch of ground in the crowd's frame: centre (x, z) and half extents.
struct Footprint {
  float x, z, halfX, halfZ;
};

// How far a push goes past touching, so that what was pushed apart is not found overlapping again
// by the rounding of the next frame; and how deep an overlap must be to count.
constexpr float kPushMargin = 1e-3f;
constexpr float kOverlapTolerance = 1e-4f;
// A laid-out crowd is eased apart at most this many rounds.
constexpr int kLayoutRounds = 200;
// Rounds of keeping the moving ants apart each frame.
constexpr int kFrameRounds = 6;

float SignOr(float v, float fallback) {
  return v > 0.f ? 1.f : v < 0.f ? -1.f : fallback;
}

// Pushes an ant (centre `p`, half extents `hx`, `hz`) out of `box` the shorter way; true when moved.
bool PushOut(Vector3& p, float hx, float hz, const Footprint& box, float side) {
  const float dx = p.x - box.x;
  const float dz = p.z - box.z;
  const float px = box.halfX + hx - std::abs(dx);
  const float pz = box.halfZ + hz - std::abs(dz);
  if (px <= kOverlapTolerance || pz <= kOverlapTolerance) return false;
  if (px <= pz)
    p.x += SignOr(dx, side) * (px + kPushMargin);
  else
    p.z += SignOr(dz, 1.f) * (pz + kPushMargin);
  return true;
}

// Pushes two ants of one size apart, half each, the shorter way; true when they overlapped.
bool Separate(Vector3& a, Vector3& b, float hx, float hz, float side) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  const float px = 2.f * hx - std::abs(dx);
  const float pz = 2.f * hz - std::abs(dz);
  if (px <= kOverlapTolerance || pz <= kOverlapTolerance) return false;
  if (px <= pz) {
    const float shift = SignOr(dx, side) * 0.5f * (px + kPushMargin);
    a.x += shift;
    b.x -= shift;
  } else {
    const float shift = SignOr(dz, side) * 0.5f * (pz + kPushMargin);
    a.z += shift;
    b.z -= shift;
  }
  return true;
}

Footprint LeaderFootprint() {
  return {0.f, 0.5f * (MinionAnts::kLeaderFront - MinionAnts::kLeaderBack), MinionAnts::kLeaderHalfWidth,
          0.5f * (MinionAnts::kLeaderFront + MinionAnts::kLeaderBack)};
}

// The smallest factor that takes `d` (an offset between two places, or from the leader) to at least
// `needX` across or `needZ` along; 0 when the offset is zero.
float SpreadFor(float dx, float dz, float needX, float needZ) {
  const float ax = std::abs(dx);
  const float az = std::abs(dz);
  if (ax < 1e-6f && az < 1e-6f) return 0.f;
  const float fx = ax < 1e-6f ? std::numeric_limits<float>::max() : needX / ax;
  const float fz = az < 1e-6f ? std::numeric_limits<float>::max() : needZ / az;
  return std::min(fx, fz);
}

}  // namespace

Vector3 MinionAnts::PlaceOf(float radius, float angleDegrees) {
  const float a = glm::radians(angleDegrees);
  return {radius * std::sin(a), 0.f, radius * std::cos(a)};
}

void MinionAnts::Init() {
  _target = InGameInstance::I() ? InGameInstance::I()->Leader.Get() : nullptr;
  if (ILeader* leader = _target.Get()) {
    GameObject* contact = leader->Contact();
    for (CapsuleCollider* capsule : contact->GetComponents<CapsuleCollider>())
      if (capsule->IsTrigger) _contactCapsule = capsule;
    // The crowd is not turned with the leader, so it stands in the scene on its own.
    GetTransform().SetParent(nullptr, true);
    GetTransform().SetPosition(leader->Self()->GetTransform().Position());
  }
  GetTransform().SetRotation(Quaternion(1.f, 0.f, 0.f, 0.f));
  SetUpgradeParam();
}

std::vector<Vector3> MinionAnts::LayOut(const std::vector<Vector3>& places, float antScale) {
  const float s = std::max(antScale, 1e-3f);
  const float hx = kAntHalfWidth * s;
  const float hz = kAntHalfLength * s;
  // One even spread keeps the formation's shape: the tightest pair and the place nearest the leader
  // decide it.
  float spread = 1.f;
  for (size_t i = 0; i < places.size(); ++i) {
    const Vector3& p = places[i];
    spread = std::max(
        spread, SpreadFor(p.x, p.z, hx + kLeaderHalfWidth, hz + (p.z >= 0.f ? kLeaderFront : kLeaderBack)));
    for (size_t j = i + 1; j < places.size(); ++j)
      spread = std::max(spread, SpreadFor(p.x - places[j].x, p.z - places[j].z, 2.f * hx, 2.f * hz));
  }
  if (spread > 1.f) spread = std::min(spread * (1.f + kPushMargin), kMaxSpread);
  std::vector<Vector3> layout;
  layout.reserve(places.size());
  for (const Vector3& p : places) layout.push_back(Vector3(p.x * spread, 0.f, p.z * spread));

  // Then the places where the cart runs go aside, and whatever that crowds eases apart.
  const Footprint cart{0.f, -0.5f * (kCartNear + kCartFar), kCartHalfWidth,
                       0.5f * (kCartFar - kCartNear) + kCartHalfLength};
  const Footprint leader = LeaderFootprint();
  for (int round = 0; round < kLayoutRounds; ++round) {
    bool moved = false;
    for (size_t i = 0; i < layout.size(); ++i) {
      const float side = i % 2 == 0 ? 1.f : -1.f;
      moved |= PushOut(layout[i], hx, hz, cart, side);
      moved |= PushOut(layout[i], hx, hz, leader, side);
      for (size_t j = i + 1; j < layout.size(); ++j)
        moved |= Separate(layout[i], layout[j], hx, hz, (i + j) % 2 == 0 ? 1.f : -1.f);
    }
    if (!moved) break;
  }
  return layout;
}

void MinionAnts::SetUpgradeParam() {
  SetFormation(Service::Player().PlayerUpgradeAntNumberId());
  SetAntScale();
  SetColliderScale(Service::Shop().GetNowColliderScale());
  SetAntAnimation();
}

void MinionAnts::LateUpdate() {
  ILeader* leader = _target.Get();
  if (!leader) return;
  GetTransform().SetPosition(leader->Self()->GetTransform().Position());
  TurnWithTheLeader(*leader);
  MoveAnts(*leader);
}

void MinionAnts::TurnWithTheLeader(const ILeader& leader) {
  const Transform& self = leader.Self()->GetTransform();
  // The way from the cart to the leader turns as smoothly as the cart swings round behind it, so
  // the crowd wheels with the cart instead of jumping round with each turn of the joystick, and the
  // cart always stands in the gap the layout leaves behind the leader.
  Vector3 way = self.Forward();
  if (GameObject* cart = leader.Cart()) {
    const Vector3 pull = self.Position() - cart->GetTransform().Position();
    if (pull.x * pull.x + pull.z * pull.z > kCartHalfLength * kCartHalfLength) way = pull;
  }
  Quaternion heading;
  if (Facing::YawTowards(way, heading)) GetTransform().SetRotation(heading);
}

void MinionAnts::MoveAnts(const ILeader& leader) {
  const float dt = Time::DeltaTime();
  Transform& crowd = GetTransform();
  _moving.clear();
  _next.clear();
  for (const Ref<MinionAnt>& ref : _antList) {
    MinionAnt* ant = ref.Get();
    if (!ant || !ant->IsInitialized() || ant->IsSpawnTween || !ant->GetGameObject().ActiveInHierarchy())
      continue;
    const Vector3 goal = crowd.TransformPoint(ant->DestLocalPosition());
    _moving.push_back(ant);
    _next.push_back(crowd.InverseTransformPoint(ant->NextPosition(goal, dt)));
  }
  if (_moving.empty()) return;

  const float s = std::max(_layoutScale, 1e-3f);
  const float hx = kAntHalfWidth * s;
  const float hz = kAntHalfLength * s;
  const Footprint body = LeaderFootprint();
  // The cart in its own frame: it turns towards the leader only gradually, so it is not always square
  // in the crowd's. An ant may stand any way round to it, so it keeps its half width from it all round.
  const Footprint cartBody{0.f, 0.f, kCartHalfWidth, kCartHalfLength};
  const float bar = 0.5f * (kDrawbarLength - kCartHalfLength);
  const Footprint drawbar{0.f, kCartHalfLength + bar, kDrawbarHalfWidth, bar};
  GameObject* cart = leader.Cart();
  // An ant walking to a new place goes its way through the crowd (as it would get stuck behind
  // what it must go round); the ants standing in their places keep apart and clear of the leader
  // and the cart.
  for (int round = 0; round < kFrameRounds; ++round) {
    for (size_t i = 0; i < _next.size(); ++i) {
      if (_moving[i]->IsFormationing()) continue;
      const float side = i % 2 == 0 ? 1.f : -1.f;
      for (size_t j = i + 1; j < _next.size(); ++j)
        if (!_moving[j]->IsFormationing())
          Separate(_next[i], _next[j], hx, hz, (i + j) % 2 == 0 ? 1.f : -1.f);
      PushOut(_next[i], hx, hz, body, side);
      if (cart) {
        const Transform& c = cart->GetTransform();
        Vector3 p = c.InverseTransformPoint(crowd.TransformPoint(_next[i]));
        if (PushOut(p, hx, hx, cartBody, side) | PushOut(p, hx, hx, drawbar, side))
          _next[i] = crowd.InverseTransformPoint(c.TransformPoint(p));
      }
    }
  }

  // Each ant slides along whatever solid stands in its way. The solid props stand still, and this
  // frame's physics step has brought their volumes up to date, so the ants' moves need no sync of
  // their own (which would go over every volume, the loose blocks too, once more).
  const Quaternion heading = crowd.Rotation();
  const float ground = crowd.Position().y;
  for (size_t k = 0; k < _moving.size(); ++k) {
    MinionAnt* ant = _moving[k];
    Transform& t = ant->GetTransform();
    Vector3 to = crowd.TransformPoint(_next[k]);
    to.y = ground;
    CharacterMover* mover = ant->_mover.Get();
    if (!mover) {
      mover = ant->GetGameObject().GetComponent<CharacterMover>();
      if (!mover) mover = ant->GetGameObject().AddComponent<CharacterMover>();
      ant->_mover = mover;
    }
    if (mover) {
      mover->Radius = hx;
      mover->Height = std::max(2.f * hx, 0.9f * s);
      mover->Center = Vector3(0.f, 0.5f * mover->Height, 0.f);
      mover->MoveSynced(to - t.Position());
    } else {
      t.SetPosition(to);
    }
    ant->AfterMove(crowd.TransformPoint(ant->DestLocalPosition()), heading);
  }
}

void MinionAnts::LoadPlaces(int32_t upgradeAntNumberId) {
  _places.clear();
  if (ZnDataManager* dm = GD::I()) {
    for (const AntFormationEntity& row : dm->M().AntFormationList)
      if (row.UpgradeAntNumberId == upgradeAntNumberId) _places.push_back(PlaceOf(row.Radius, row.Angle));
  }
  _layoutScale = Service::Shop().GetNowAntScale();
  _layout = LayOut(_places, _layoutScale);
}

void MinionAnts::RefreshLayout() {
  const float scale = Service::Shop().GetNowAntScale();
  if (scale == _layoutScale) return;
  _layoutScale = scale;
  _layout = LayOut(_places, _layoutScale);
  // Larger ants need a wider crowd: each ant walks to its place in the new layout.
  size_t k = 0;
  for (const Ref<MinionAnt>& ref : _antList) {
    MinionAnt* ant = ref.Get();
    if (!ant || !ant->GetGameObject().ActiveInHierarchy() || k >= _layout.size()) continue;
    const Vector3 place = _layout[k++];
    if (glm::distance(place, ant->DestLocalPosition()) > kOverlapTolerance) ant->SetFormation(place);
  }
}

void MinionAnts::AddToList(MinionAnt* ant) {
  const bool known = std::any_of(_antList.begin(), _antList.end(),
                                 [ant](const Ref<MinionAnt>& a) { return a.Get() == ant; });
  if (!known) _antList.emplace_back(ant);
}

MinionAnt* MinionAnts::TakeAnt(Vector3 position) {
  ResourcePool& pool = ResourcePool::Instance();
  const ResourcePool::Template tmpl = pool.LoadTemplate(kTemplatePath);
  const Quaternion rotation =
      _target ? _target->Self()->GetTransform().Rotation() : Quaternion(1.f, 0.f, 0.f, 0.f);
  GameObject* obj = pool.CloneObjectInstance(ResourcePool::ObjectType::MinionAnt, tmpl, position, rotation,
                                             &GetTransform());
  if (!obj) return nullptr;
  auto* ant = obj->GetComponent<MinionAnt>();
  if (!ant) {
    Log::Error(std::string("MinionAnts: the template ") + kTemplatePath + " has no MinionAnt");
    return nullptr;
  }
  AddToList(ant);
  if (DressAnt) DressAnt(*ant);
  return ant;
}

void MinionAnts::SetFormation(int32_t upgradeAntNumberId) {
  LoadPlaces(upgradeAntNumberId);
  if (IsFormationAnimation)
    SetHatchingFormation();
  else
    SetNormalFormation();
}

void MinionAnts::SetNormalFormation() {
  // The places the crowd had stand filled at once; the ones it gains are walked to.
  const size_t standing = _formed ? static_cast<size_t>(ActiveCount()) : _layout.size();
  _formed = true;
  for (const Ref<MinionAnt>& ant : _antList)
    if (MinionAnt* a = ant.Get()) a->GetGameObject().SetActive(false);
  Transform& crowd = GetTransform();
  for (size_t i = 0; i < _layout.size(); ++i) {
    const Vector3& place = _layout[i];
    const Vector3 start = i < standing ? place : WalkInStart(place);
    MinionAnt* ant = TakeAnt(crowd.TransformPoint(start));
    if (!ant) continue;
    Transform& t = ant->GetTransform();
    t.SetRotation(crowd.Rotation());
    t.SetLocalPosition(start);
    ant->Init();
    if (i < standing)
      ant->PlaceAt(place);
    else
      ant->SetFormation(place);
  }
}

Vector3 MinionAnts::WalkInStart(const Vector3& place) {
  const float len = std::sqrt(place.x * place.x + place.z * place.z);
  // A place on the leader itself is walked to from behind.
  const Vector3 out = len > 1e-4f ? Vector3(place.x / len, 0.f, place.z / len) : Vector3(0.f, 0.f, -1.f);
  return place + out * kWalkInDistance;
}

void MinionAnts::SetHatchingFormation() {
  _formed = true;
  const size_t places = _layout.size();
  _active.clear();
  for (const Ref<MinionAnt>& ant : _antList)
    if (MinionAnt* a = ant.Get(); a && a->GetGameObject().ActiveInHierarchy()) _active.push_back(a);
  // Fewer places: the most recently added ants go back to the pool.
  while (_active.size() > places) {
    _active.back()->GetGameObject().SetActive(false);
    _active.pop_back();
  }
  for (size_t i = 0; i < _active.size(); ++i) {
    MinionAnt* ant = _active[i];
    ant->Init();
    ant->SetEggMode(false, false);
    ant->SetFormation(_layout[i]);
  }
  const size_t activeCount = _active.size();
  if (activeCount >= places) return;
  const int point = UsableSpawnPoint();
  const Vector3 spawn = point < static_cast<int>(_spawnPosList.size())
                            ? _spawnPosList[static_cast<size_t>(point)]
                            : GetTransform().Position();
  const Vector3 eggJump = point < static_cast<int>(_eggJumpPosList.size())
                              ? _eggJumpPosList[static_cast<size_t>(point)]
                              : GetTransform().Position();
  const Vector3 secondJump = point == 1 && _spawnJumpPos != Vector3(0.f) ? _spawnJumpPos : Vector3(0.f);
  for (size_t j = 0; activeCount + j < places; ++j) {
    MinionAnt* ant = TakeAnt(spawn);
    if (!ant) continue;
    ant->GetTransform().SetPosition(spawn);
    Sequence hatch = Sequence::Create();
    hatch.AppendInterval(kEggInterval * static_cast<float>(j));
    Sequence flight = ant->SetEggSpawnTween(eggJump, secondJump);
    if (flight.IsActive()) hatch.Append(flight);
    hatch.SetTarget(ant->GetGameObject().Life());
    ant->Init();
    ant->SetEggMode(true, false);
    ant->SetFormation(_layout[activeCount + j]);
  }
}

int MinionAnts::UsableSpawnPoint() const {
  const int n = static_cast<int>(std::min(_spawnPosList.size(), _eggJumpPosList.size()));
  if (SpawnPointId >= 0 && SpawnPointId < n) return SpawnPointId;
  return 0;
}

int MinionAnts::ActiveCount() const {
  int n = 0;
  for (const Ref<MinionAnt>& ant : _antList)
    if (MinionAnt* a = ant.Get(); a && a->GetGameObject().ActiveInHierarchy()) ++n;
  return n;
}

void MinionAnts::SetAntScale() {
  const float s = Service::Shop().GetNowAntScale();
  for (const Ref<MinionAnt>& ant : _antList)
    if (MinionAnt* a = ant.Get()) a->SetCharacterSize(s);
  RefreshLayout();
}

void MinionAnts::SetColliderScale(float scale) {
  if (CapsuleCollider* capsule = _contactCapsule.Get()) capsule->Radius = scale;
}

void MinionAnts::SetAntAnimation() {
  const float speed = Service::Shop().GetNowAntAnimationSpeed();
  for (const Ref<MinionAnt>& ant : _antList)
    if (MinionAnt* a = ant.Get())
      if (Animator* animator = a->_animation.Get()) animator->Speed = speed;
}

void MinionAnts::SetBodyColor(bool normal) {
  for (const Ref<MinionAnt>& ant : _antList)
    if (MinionAnt* a = ant.Get()) a->ChangeBodyColor(normal);
}

}  // namespace af

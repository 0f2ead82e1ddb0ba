#include "ingame/ants/MinionAnts.h"

#include <algorithm>
#include <cmath>

#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManager.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/ants/MinionAnt.h"
#include "ingame/pool/ResourcePool.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "services/PlayerService.h"
#include "services/ShopService.h"

namespace af {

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

void MinionAnts::SetUpgradeParam() {
  SetFormation(Service::Player().PlayerUpgradeAntNumberId());
  SetAntScale();
  SetColliderScale(Service::Shop().GetNowColliderScale());
  SetAntAnimation();
}

void MinionAnts::LateUpdate() {
  if (ILeader* leader = _target.Get()) GetTransform().SetPosition(leader->Self()->GetTransform().Position());
}

void MinionAnts::LoadPlaces(int32_t upgradeAntNumberId) {
  _places.clear();
  ZnDataManager* dm = GD::I();
  if (!dm) return;
  for (const AntFormationEntity& row : dm->M().AntFormationList)
    if (row.UpgradeAntNumberId == upgradeAntNumberId) _places.push_back(PlaceOf(row.Radius, row.Angle));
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
  for (const Ref<MinionAnt>& ant : _antList)
    if (MinionAnt* a = ant.Get()) a->GetGameObject().SetActive(false);
  Transform& crowd = GetTransform();
  for (const Vector3& place : _places) {
    MinionAnt* ant = TakeAnt(crowd.TransformPoint(place));
    if (!ant) continue;
    Transform& t = ant->GetTransform();
    if (ILeader* leader = _target.Get()) t.SetRotation(leader->Self()->GetTransform().Rotation());
    t.SetLocalPosition(place);
    ant->Init();
  }
}

void MinionAnts::SetHatchingFormation() {
  const size_t places = _places.size();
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
    ant->SetFormation(_places[i]);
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
    ant->SetFormation(_places[activeCount + j]);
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

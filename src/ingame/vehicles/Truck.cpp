#include "ingame/vehicles/Truck.h"

#include <algorithm>
#include <cmath>

#include "base/GlobalAntEnum.h"
#include "base/Service.h"
#include "ingame/shared/Facing.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/Time.h"
#include "services/ParameterService.h"

namespace af {

namespace {}  // namespace

int32_t Truck::DelayTimeFromParam(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.f) return 0;
  const float whole = std::trunc(seconds);
  if (whole * 1000.f >= static_cast<float>(kMaxDelayTime)) return kMaxDelayTime;
  return static_cast<int32_t>(whole) * 1000;
}

void Truck::Init() {
  CharacterTruck::Init();
  _delayTime = DelayTimeFromParam(Param("truck_delay_time"));
  const float complement = Param("truck_complement_time");
  _complementTime = std::isfinite(complement) ? std::max(0.f, complement) : 0.f;
  _follow.clear();
  Disposables().Add(MessageBroker::Default().Receive<GlobalAntEnum::UpgradeType>(
      [this](const GlobalAntEnum::UpgradeType& type) {
        if (type != GlobalAntEnum::UpgradeType::PlayerCapacity) return;
        // Off and on again, so a second purchase replays an effect that is still showing.
        if (GameObject* effect = _upgradeEffect.Get()) {
          effect->SetActive(false);
          effect->SetActive(true);
        }
      }));
}

void Truck::Follow() {
  GameObject* target = _target.Get();
  if (!target) return;
  // The shop walk tweens the truck to its place at the counter; steps recorded before or during it
  // would drag it off again, so they are dropped while the leader is held.
  if (IsLeaderHeld()) {
    _follow.clear();
    return;
  }
  const double now = Time::TimeSinceStart();
  const Transform& leader = target->GetTransform();
  _follow.push_back({now + static_cast<double>(_delayTime) / 1000.0, leader.Position()});
  while (!_follow.empty() && _follow.front().due <= now) {
    Apply(_follow.front());
    _follow.pop_front();
  }
}

void Truck::Apply(const FollowStep& step) {
  GameObject* target = _target.Get();
  if (!target) return;
  Transform& self = GetTransform();
  const Vector3 leader = target->GetTransform().Position();
  const Vector3 gap = leader - self.Position();
  // Clamped, so a long frame cannot take the truck past where the leader was.
  const float t = std::clamp(_complementTime * Time::DeltaTime(), 0.f, 1.f);
  if (glm::dot(gap, gap) > _closeDistance * _closeDistance)
    self.SetPosition(glm::mix(self.Position(), step.position, t));
  // The cart turns on its wheels towards the leader, close or not, so its drawbar stays at the
  // leader's back through every turn; turning to the leader's own facing instead would swing the
  // drawbar off to the side whenever the cart trails at an angle. It turns at a bounded rate, which
  // a walking leader never outruns, so only the swing after the leader walked back over it shows.
  // Right above the cart there is no way to face, and it keeps the facing it has.
  const Vector3 toLeader(leader.x - self.Position().x, 0.f, leader.z - self.Position().z);
  Quaternion facing;
  if (glm::dot(toLeader, toLeader) <= kMinFacingDistance * kMinFacingDistance ||
      !Facing::YawTowards(toLeader, facing))
    return;
  const float angle = glm::angle(glm::normalize(glm::inverse(self.Rotation()) * facing));
  const float turn = glm::radians(kTurnRate) * Time::DeltaTime();
  const float share = angle <= turn || angle <= 1e-6f ? 1.f : turn / angle;
  self.SetRotation(glm::normalize(glm::slerp(self.Rotation(), facing, share)));
}

}  // namespace af

#include "ingame/vehicles/Truck.h"

#include <algorithm>
#include <cmath>

#include "base/GlobalAntEnum.h"
#include "base/Service.h"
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
  _follow.push_back({now + static_cast<double>(_delayTime) / 1000.0, leader.Position(), leader.Rotation()});
  while (!_follow.empty() && _follow.front().due <= now) {
    Apply(_follow.front());
    _follow.pop_front();
  }
}

void Truck::Apply(const FollowStep& step) {
  GameObject* target = _target.Get();
  if (!target) return;
  Transform& self = GetTransform();
  const Vector3 gap = target->GetTransform().Position() - self.Position();
  if (glm::dot(gap, gap) <= _closeDistance * _closeDistance) return;
  // Clamped like the catch-up, so a long frame cannot swing the truck past the recorded facing.
  const float t = std::clamp(_complementTime * Time::DeltaTime(), 0.f, 1.f);
  self.SetPosition(glm::mix(self.Position(), step.position, t));
  self.SetRotation(glm::normalize(glm::slerp(self.Rotation(), step.rotation, t)));
}

}  // namespace af

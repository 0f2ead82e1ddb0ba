#pragma once
// The cart the leader pulls: the leader's load rides on it, it retraces the leader's path a set delay
// late and catches up at a set rate (standing still while it is close enough), turns to keep its
// drawbar towards the leader, picks up loose blocks it runs over (from farther away under Magnet),
// shows the pulsing full-load box and flashes its upgrade effect after a capacity purchase.
#include <cstdint>
#include <deque>

#include "ingame/character/CharacterTruck.h"
#include "platform/core/Types.h"

namespace af {

class Truck : public CharacterTruck {
 public:
  // Nearer to the leader than this the truck does not move: about the gap the upgrade counter leaves
  // between the leader's and the truck's places.
  static constexpr float kDefaultCloseDistance = 2.7f;
  // Nearer than this (the leader right above the cart) the cart keeps its facing.
  static constexpr float kMinFacingDistance = 0.9f;
  // Degrees per second the cart turns at most to face the leader.
  static constexpr float kTurnRate = 720.f;
  // A delay longer than this (a broken master value) would only make the truck lag out of sight.
  static constexpr int32_t kMaxDelayTime = 10000;

  float _closeDistance = kDefaultCloseDistance;

  void Init() override;

  int32_t DelayTime() const { return _delayTime; }
  float ComplementTime() const { return _complementTime; }
  // Follow steps recorded and not yet due: about DelayTime ÷ frame time of them.
  size_t PendingFollowCount() const { return _follow.size(); }

  // truncate(seconds) × 1000: the delay parameter counts whole seconds only.
  static int32_t DelayTimeFromParam(float seconds);

 protected:
  void Follow() override;

 private:
  // One follow step: where the leader was when it was recorded, applied once its delay has passed.
  struct FollowStep {
    double due = 0;
    Vector3 position{0.f};
  };
  void Apply(const FollowStep& step);

  int32_t _delayTime = 0;
  float _complementTime = 0.f;
  std::deque<FollowStep> _follow;
};

}  // namespace af

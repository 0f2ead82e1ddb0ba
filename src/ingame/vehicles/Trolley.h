#pragma once
// A cart on a fixed route: an exchange the leader unloads into (and is paid at once) once the trolley
// is unlocked. When its stack is full, or the leader walks away from it, it rides its route in the
// physics step at a set speed in world units whatever the stretch of the route, breaks every food
// fragment it touches on the way, and at the route's end drops its load, reappears at the start and
// waits to be loaded again. Every session builds its trolleys locked.
#include <cstdint>

#include "ingame/exchange/BaseExchange.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"

namespace af {

class BoxCollider;
class GameObject;
class SplineRoute;

class Trolley : public BaseExchange {
 public:
  // Unlocks every trolley as it is built, so the trolleys can be seen and played before the trolley
  // panel exists; set from the command line (--qa-unlock-trolleys).
  static inline bool QaUnlockAllTrolleys = false;

  float _duration = 15.f;
  bool _rotation = false;
  float _offset = 0.f;
  float _m_t = 0.f;
  float _speed = 5.f;
  float _curveBaseLength = 1.f;
  bool _isStart = false;
  Ref<BoxCollider> _stackCollider;
  Ref<SplineRoute> _spline;
  Ref<GameObject> _normal;
  Ref<GameObject> _locked;

  // Called once by the stage construction: the stack, the upgrade values, the locked look.
  void Init();
  // Re-reads the trolley capacity and speed after an upgrade.
  void SetParam();
  // The trolley popup released it: the normal look, trading on, and the leader's load goes in.
  void UnLockedTrolley();
  // Starts a ride; a locked trolley, or one that can hold nothing, stays.
  void StartMove();

  // The load carried, 0..1 of the capacity; 0 for a trolley that can hold nothing.
  float FillRatio() const;
  // One physics step of the ride; the main loop's fixed step calls it.
  void FixedStep(float step);

  // The leader's contact with a trolley's loading area: the trolley of `trolleyObject` (on it or
  // below it) starts unloading `from` into itself when it is unlocked; false when it is locked or
  // there is none.
  static bool UnloadInto(GameObject& trolleyObject, BaseStack& from);
  // The trolley among the descendants of the object's parent (how the panels find the trolley of an
  // area), or null.
  static Trolley* OfArea(GameObject& area);
  // ((x mod d) + d) mod d: the route time folded into [0, d).
  static float Wrap(float x, float duration);

  void OnTriggerEnter(Component& other) override;

 protected:
  void OnDestroy() override;

 private:
  void EndRide();
  void PlaceAt(float t);
  void ShowLook(bool unlocked);
  Routine EnableLoadingAreaNextFrame();

  int fixedHook_ = -1;
  Disposable countSubscription_;
};

}  // namespace af

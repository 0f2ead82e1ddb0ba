#pragma once
// The cart the leader pulls, as far as the leader needs it: it carries the leader's load (the
// TruckStack below it), stays placed behind the leader while the leader may move, picks up loose
// blocks it touches (every physics step while the Magnet reward runs), and shows the full-load box
// while the load fills the stack. Truck (vehicles) derives from it and trails the leader's path.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "platform/core/Types.h"

namespace af {

class CapsuleCollider;
class CharacterPresenter;
class GameObject;
class TruckAnt;
class TruckStack;

class CharacterTruck : public Component {
 public:
  // Where the truck sits in the leader's frame: behind it, its drawbar at the leader's back.
  static constexpr Vector3 kBehindLeader{0.f, 0.f, -1.75f};
  // Seconds of one pulse of the full-load box, out and back.
  static constexpr float kMaxEffectPulse = 0.5f;

  Ref<TruckStack> Stack;
  Ref<GameObject> _maxEffect;
  Ref<GameObject> _upgradeEffect;
  Ref<CapsuleCollider> _collider;
  Vector3 Offset = kBehindLeader;

  // Takes the leader to follow, initialises the truck ants and follows the load's count.
  virtual void Init();
  virtual void SetColliderRadiusSize(bool active, float radius);
  // The red box around the load, as high as `count` blocks stand.
  virtual void ShowMaxEffect(int32_t count);
  virtual void HideMaxEffect();

  bool IsMagnet() const { return _isMagnet; }
  GameObject* Target() const { return _target.Get(); }

  bool IsMaxEffectShown() const;

  void OnTriggerEnter(Component& other) override;
  void OnTriggerStay(Component& other) override;

 protected:
  void LateUpdate() override;
  // Keeps the truck with the leader each frame; this one holds it at `Offset` in the leader's frame.
  virtual void Follow();
  // The box is shown while the load fills the stack (a count at or above a capacity above 0, which
  // also covers a load left over capacity when InfinityCapacity ends) and hidden otherwise. The
  // count is followed as it changes, and a capacity that changes under a steady count (an upgrade)
  // is caught on the next frame.
  void RefreshMaxEffect();
  // The leader is held (the shop walk, popups): the walk places the truck itself.
  bool IsLeaderHeld() const;
  void PlaceBehindLeader();

  Ref<GameObject> _target;
  Ref<CharacterPresenter> _leader;
  bool _isMagnet = false;

 private:
  void TryPickUp(Component& other);

  Disposable _countSubscription;
  Tween _maxEffectTween;
  int32_t _maxShownCount = -1;
};

}  // namespace af

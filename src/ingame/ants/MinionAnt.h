#pragma once
// One ant of the leader's crowd (a pooled object): it plays the leader's motions, turns with the
// crowd, walks to its place in the formation when the formation changes, and in the hatching
// variant arrives as an egg that jumps out of the nest and hatches. The crowd moves it each frame,
// after every frame's updates.
#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Tween.h"
#include "platform/core/Types.h"
#include "services/GlobalColor.h"

namespace af {

class Animator;
class CharacterMover;
class GameObject;
class ILeader;
class MeshRenderer;

class MinionAnt : public Component {
 public:
  static constexpr float _eggScaleRate = 3.f;
  static constexpr float _eggModeChangingTime = 0.2f;
  static constexpr Vector3 _spawnJumpPos{10.45f, 0.026f, -14.5f};
  // Below this squared distance a walking ant has reached its place.
  static constexpr float kArrivedDistance2 = 0.1f;

  Ref<Animator> _animation;
  Ref<GameObject> _ant;
  Ref<MeshRenderer> _bodyColor;
  Ref<MeshRenderer> _headColor;
  Ref<GameObject> _egg;
  // What slides the ant along solid props; the crowd gives it one the first time it moves it.
  Ref<CharacterMover> _mover;
  bool IsSpawnTween = false;
  // The colours the body and head turn back to after the red of a food too hard to break.
  Color NormalBodyColor = GlobalColor::NormalAntColor;
  Color NormalHeadColor = GlobalColor::NormalAntColor;

  void Init();
  // Walks from where it is to `destination`, a place in the crowd's local frame.
  void SetFormation(Vector3 destination);
  // Stands at `destination` from now on, without walking there.
  void PlaceAt(Vector3 destination);
  // Where it heads this frame for its place `goal` (in the world): all the way while it stands in
  // its place, a part of the way (turned towards it) while it walks there.
  Vector3 NextPosition(const Vector3& goal, float dt);
  // After the crowd has moved it: walking, it arrives once near enough to `goal` (and then idles
  // with an idle leader); in its place, it faces the crowd's way, `heading`.
  void AfterMove(const Vector3& goal, const Quaternion& heading);
  void SetEggMode(bool active, bool isAnimation);
  // The hatching flight; none when one is already running. A non-zero `spawnJumpPoint` adds the
  // second jump toward the nest's side exit.
  Sequence SetEggSpawnTween(Vector3 jumpPoint, Vector3 spawnJumpPoint);
  void SetCharacterSize(float size);
  void ChangeBodyColor(bool normal);

  bool IsFormationing() const { return _formationing; }
  bool IsInitialized() const { return _initialized; }
  Vector3 DestLocalPosition() const { return _destLocalPosition; }

 protected:
  void OnDisable() override;

 private:
  Tween _scalingAntTween;
  Tween _scalingEggTween;
  Sequence _spawningTween;
  Tween _bodyTween;
  Tween _headTween;
  bool _formationing = false;
  bool _initialized = false;
  Vector3 _destLocalPosition{0.f};
  Ref<ILeader> _leader;
  Disposable _stateSubscription;
  Disposable _speedSubscription;
};

}  // namespace af

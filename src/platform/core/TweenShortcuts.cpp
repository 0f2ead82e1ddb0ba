/*
 * Builds the ready-made tweens for transforms and colours from pairs of functions given to the
 * default manager. The begin function reads the start value once the delay is over, and the apply
 * function writes a new value for each rendered step. Both share that start value through a
 * shared_ptr, because each is stored as a separate closure. Transform tweens go through Make,
 * which ties them to the object's life and id; the colour tweens have neither unless the caller
 * sets them. World and local variants differ only in the Transform getter and setter passed down.
 */
#include "platform/core/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TweenInterpolation.h"
#include "platform/core/TweenManager.h"

namespace af {
namespace {

// The transform is reached through a raw pointer: the tween is targeted at the object's life and
// never renders after it ends, and the object's memory outlives its life by at least a frame.
Tween Make(Transform& t, float duration, std::function<void()> begin,
           std::function<void(float, int64_t)> apply) {
  GameObject& go = t.GetGameObject();
  // The id is the object's address, the same key KillTweensOf looks up, so a caller that sets
  // another id takes the tween out of its reach.
  return TweenManager::Default()
      .Create(duration, std::move(begin), std::move(apply))
      .SetTarget(go.Life())
      .SetId(&go);
}

// The same Euler convention as Transform: z first, then x, then y.
Quaternion FromEulerDegrees(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  // A quaternion product applies its rightmost factor first, hence the written order y, x, z.
  return glm::normalize(glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) *
                        glm::angleAxis(r.z, Vector3(0, 0, 1)));
}

using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(const Vector3&);

// The getter and setter must work in the same space, or the value would jump on the first step.
// The end is fixed at the call, while the start is read when the tween begins.
Tween MoveVector(Transform& t, Vector3 end, float duration, Getter get, Setter set) {
  auto start = std::make_shared<Vector3>();
  Transform* tr = &t;
  return Make(
      t, duration, [=] { *start = (tr->*get)(); },
      [=](float e, int64_t loop) { (tr->*set)(TweenLerp(*start, end, e, loop)); });
}

Tween MoveAxis(Transform& t, int axis, float end, float duration, Getter get, Setter set) {
  auto start = std::make_shared<float>();
  Transform* tr = &t;
  return Make(
      t, duration, [=] { *start = (tr->*get)()[axis]; },
      [=](float e, int64_t loop) {
        // Reading the whole vector again keeps what other tweens wrote to the other two axes.
        // Moving y from 1 to 5 at progress 0.25 writes y = 2 and leaves x and z as found.
        Vector3 p = (tr->*get)();
        p[axis] = TweenLerp(*start, end, e, loop);
        (tr->*set)(p);
      });
}

Tween Jump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration, Getter get, Setter set) {
  auto start = std::make_shared<Vector3>();
  Transform* tr = &t;
  // At least one hop, so zero or negative counts still give a jump.
  const float hops = static_cast<float>(std::max(1, numJumps));
  return Make(
      t, duration, [=] { *start = (tr->*get)(); },
      [=](float e, int64_t loop) {
        Vector3 p = TweenLerp(*start, end, e, loop);
        // Each hop is a parabola over its share of the flight, zero at both ends, jumpPower at the top.
        const float phase = std::clamp(e, 0.f, 1.f) * hops;
        // With 2 hops, progress 0.25 gives phase 0.5 and f = 0.5, so the lift is 4 * 0.5 * 0.5 = 1
        // times jumpPower. At progress 1 the phase is whole, f is 0 and the object lands exactly
        // on the end. An ease that overshoots is clamped for the hop but still carries the
        // straight-line part past the end.
        const float f = phase - std::floor(phase);
        p.y += jumpPower * 4 * f * (1 - f);
        (tr->*set)(p);
      });
}

using QGetter = Quaternion (Transform::*)() const;
using QSetter = void (Transform::*)(const Quaternion&);

Tween Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode, bool local) {
  Transform* tr = &t;
  // Interpolating the angles as plain numbers keeps full turns: from 0 to 360 about y the object
  // spins once, whereas as quaternions both ends are the same rotation and nothing would move. The
  // start is read back in [0, 360), so the distance turned depends on that reading.
  if (mode == RotateMode::FastBeyond360) {
    const Getter get = local ? &Transform::LocalEulerAngles : &Transform::EulerAngles;
    const Setter set = local ? &Transform::SetLocalEulerAngles : &Transform::SetEulerAngles;
    return MoveVector(t, euler, duration, get, set);
  }
  const QGetter get = local ? &Transform::LocalRotation : &Transform::Rotation;
  const QSetter set = local ? &Transform::SetLocalRotation : &Transform::SetRotation;
  const Quaternion end = FromEulerDegrees(euler);
  auto start = std::make_shared<Quaternion>();
  return Make(
      t, duration, [=] { *start = (tr->*get)(); },
      [=](float e, int64_t loop) { (tr->*set)(TweenLerp(*start, end, e, loop)); });
}

// A swing that starts and ends at zero and decays linearly; negative half-swings are scaled by
// elasticity, so 0 only ever pushes toward the punch.
float PunchWave(float t, int vibrato, float elasticity) {
  // Progress is clamped because an ease set by the caller may leave 0..1.
  t = std::clamp(t, 0.f, 1.f);
  // Each unit of vibrato is one half-wave. With vibrato 2 and elasticity 0.5, t = 0.25 gives 1 *
  // 0.75 = 0.75, and t = 0.75 gives -1 * 0.5 * 0.25 = -0.125. At t = 1 the decay factor is exactly
  // 0, which hides the rounding error of the sine.
  float s = std::sin(std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)) * t);
  if (s < 0) s *= std::clamp(elasticity, 0.f, 1.f);
  return s * (1 - t);
}

Tween Punch(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity, Getter get,
            Setter set) {
  auto base = std::make_shared<Vector3>();
  Transform* tr = &t;
  // The loop number is ignored, so incremental loops swing around the same base instead of
  // drifting. Linear replaces the default OutQuad, which would squeeze the early swings together.
  return Make(
             t, duration, [=] { *base = (tr->*get)(); },
             [=](float e, int64_t) { (tr->*set)(*base + punch * PunchWave(e, vibrato, elasticity)); })
      .SetEase(Ease::Linear);
}

}  // namespace

// Writes the world position at each step, so a parent that moves meanwhile doesn't carry the
// object along; DOLocalMove does follow its parent.
Tween DOMove(Transform& t, Vector3 end, float duration) {
  return MoveVector(t, end, duration, &Transform::Position, &Transform::SetPosition);
}
Tween DOLocalMove(Transform& t, Vector3 end, float duration) {
  return MoveVector(t, end, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
Tween DOMoveX(Transform& t, float end, float duration) {
  return MoveAxis(t, 0, end, duration, &Transform::Position, &Transform::SetPosition);
}
Tween DOMoveY(Transform& t, float end, float duration) {
  return MoveAxis(t, 1, end, duration, &Transform::Position, &Transform::SetPosition);
}
Tween DOMoveZ(Transform& t, float end, float duration) {
  return MoveAxis(t, 2, end, duration, &Transform::Position, &Transform::SetPosition);
}
Tween DOLocalMoveX(Transform& t, float end, float duration) {
  return MoveAxis(t, 0, end, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
Tween DOLocalMoveY(Transform& t, float end, float duration) {
  return MoveAxis(t, 1, end, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
Tween DOLocalMoveZ(Transform& t, float end, float duration) {
  return MoveAxis(t, 2, end, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

// Hops rise along the world's y axis here, and along the parent's y axis in DOLocalJump.
Tween DOJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration) {
  return Jump(t, end, jumpPower, numJumps, duration, &Transform::Position, &Transform::SetPosition);
}
Tween DOLocalJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration) {
  return Jump(t, end, jumpPower, numJumps, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

Tween DOScale(Transform& t, Vector3 end, float duration) {
  return MoveVector(t, end, duration, &Transform::LocalScale, &Transform::SetLocalScale);
}
Tween DOScale(Transform& t, float end, float duration) {
  // The scalar fills all three axes, so a non-uniform start scale ends uniform.
  return DOScale(t, Vector3(end), duration);
}

Tween DORotate(Transform& t, Vector3 eulerDegrees, float duration, RotateMode mode) {
  return Rotate(t, eulerDegrees, duration, mode, false);
}
Tween DOLocalRotate(Transform& t, Vector3 eulerDegrees, float duration, RotateMode mode) {
  return Rotate(t, eulerDegrees, duration, mode, true);
}

Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, punch, duration, vibrato, elasticity, &Transform::LocalScale, &Transform::SetLocalScale);
}
Tween DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, punch, duration, vibrato, elasticity, &Transform::LocalPosition,
               &Transform::SetLocalPosition);
}

Tween DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato) {
  struct State {
    Vector3 base{0.f};
    std::vector<Vector3> points;  // offsets at evenly spaced times, zero at both ends
  };
  auto s = std::make_shared<State>();
  Transform* tr = &t;
  // A shake of 0.5 s at vibrato 10 has 5 segments. With a single segment both points are the zero
  // ends, so the object stays still.
  const int segments =
      std::max(1, static_cast<int>(std::lround(std::max(0.f, duration) * std::max(1, vibrato))));
  return Make(
             t, duration,
             [=] {
               s->base = tr->LocalPosition();
               // One more point than segments, all zero; the loop below fills only the inner ones,
               // so the shake starts and ends on the base. They are drawn once, when the tween
               // begins, so repeated loops replay the same path.
               s->points.assign(static_cast<std::size_t>(segments) + 1, Vector3(0.f));
               for (int i = 1; i < segments; ++i)
                 s->points[i] = Random::Default().InsideUnitSphere() * strength;
             },
             [=](float e, int64_t) {
               const float x = std::clamp(e, 0.f, 1.f) * static_cast<float>(segments);
               // With 5 segments, progress 0.5 gives x = 2.5, halfway between points 2 and 3. At
               // progress 1, x is 5 and the cap keeps k at 4, so k + 1 is still the last point.
               const int k = std::min(segments - 1, static_cast<int>(x));
               const Vector3 offset = glm::mix(s->points[k], s->points[k + 1], x - static_cast<float>(k));
               // The offset also fades linearly, to half its size at the middle.
               tr->SetLocalPosition(s->base + offset * (1 - std::clamp(e, 0.f, 1.f)));
             })
      .SetEase(Ease::Linear);
}

Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato) {
  return DOShakePosition(t, duration, Vector3(strength), vibrato);
}

Tween DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  // The lambda adapts a setter that takes its colour by value to the const reference To expects.
  return To<Color>(
      std::move(getter), [set = std::move(setter)](const Color& c) { set(c); }, end, duration);
}

Tween DOFade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
             float duration) {
  auto start = std::make_shared<float>();
  return TweenManager::Default().Create(
      duration, [=] { *start = getter().a; },
      [=](float e, int64_t loop) {
        // The getter runs at every step, so it must stay callable for the tween's whole life.
        Color c = getter();
        c.a = TweenLerp(*start, endAlpha, e, loop);
        setter(c);
      });
}

int KillTweensOf(GameObject& object, bool complete) {
  // Also reaches tweens inside sequences. A sequence that itself carries this id counts as one,
  // whatever it drives.
  return TweenManager::Default().KillById(&object, complete);
}

}  // namespace af

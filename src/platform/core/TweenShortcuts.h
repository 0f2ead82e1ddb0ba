#pragma once
// Ready-made tweens on transforms and colours, in the default manager. Every transform tween is
// targeted at its object's life, so it stops when the object is destroyed, and carries the object
// as its id, so KillTweensOf(object) ends them all.
#include <functional>

#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/core/Types.h"

namespace af {

class GameObject;

// Fast turns the shorter way to the target rotation; FastBeyond360 moves the Euler angles
// themselves, so a turn of 360 degrees or more (a spinning coin) actually spins.
enum class RotateMode { Fast, FastBeyond360 };

Tween DOMove(Transform& t, Vector3 end, float duration);
Tween DOLocalMove(Transform& t, Vector3 end, float duration);
// One axis only: the other two are read every frame, so another tween may move them meanwhile.
Tween DOMoveX(Transform& t, float end, float duration);
Tween DOMoveY(Transform& t, float end, float duration);
Tween DOMoveZ(Transform& t, float end, float duration);
Tween DOLocalMoveX(Transform& t, float end, float duration);
Tween DOLocalMoveY(Transform& t, float end, float duration);
Tween DOLocalMoveZ(Transform& t, float end, float duration);

// Moves to end while hopping numJumps times; each hop rises jumpPower above the straight line from
// start to end. The ease applies to the whole flight, hops included.
Tween DOJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration);

Tween DOScale(Transform& t, Vector3 end, float duration);
Tween DOScale(Transform& t, float end, float duration);

Tween DORotate(Transform& t, Vector3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, Vector3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);

// Punches swing around the value the tween started from (the local scale or local position) and
// settle back on it. vibrato is the
// number of swings; elasticity (0..1) is how far each swing goes back past the start.
// They run on linear time by default: the swing has its own decay.
Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Shakes the local position through random offsets (from Random::Default(), so a seeded run repeats)
// up to strength on each axis, about vibrato per second, fading out and ending where it started.
Tween DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10);
Tween DOShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10);

Tween DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
// Alpha only; the colour channels are read every frame and left as they are.
Tween DOFade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
             float duration);

// Ends every tween made on this object's transform (and any other tween given the object as id).
int KillTweensOf(GameObject& object, bool complete = false);

}  // namespace af

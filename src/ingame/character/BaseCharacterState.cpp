#include "ingame/character/BaseCharacterState.h"

#include "ingame/character/CharacterModel.h"
#include "ingame/shared/Facing.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterMover.h"

namespace af {

void BaseCharacterState::Init(const CharacterStateArguments& arguments) {
  _model = arguments.Model;
  _animator = arguments.AnimationDriver;
  _characterMover = arguments.CharacterMover;
}

void BaseCharacterState::Play(const char* stateName) {
  if (Animator* animator = _animator.Get()) animator->Play(stateName);
}

void BaseCharacterState::SetLayerWeight(int layer, float weight) {
  if (Animator* animator = _animator.Get()) animator->SetLayerWeight(layer, weight);
}

void BaseCharacterState::Move(Vector2 direction, float gravity) {
  if (!_model) return;
  const float speed = _model->SpeedReactiveProperty.Value();
  if (CharacterModel::IsZero(direction)) return;
  Transform& t = GetTransform();
  ::af::CharacterMover* mover = _characterMover.Get();
  const bool grounded = mover ? mover->IsGrounded() : true;
  Vector3 step(0.f);
  if (grounded && glm::dot(direction, direction) > 0.f) {
    step = t.Forward();
    // At speed 0 the target is the leader's own position: Facing leaves the rotation as it is.
    Facing::LookAt(t, t.Position() + speed * Vector3(direction.x, 0.f, direction.y));
  }
  const float dt = Time::DeltaTime();
  const Vector3 motion(speed * step.x * dt, speed * step.y * dt - gravity * dt, speed * step.z * dt);
  if (mover) {
    mover->Move(motion);
  } else {
    // Without a mover the leader walks on its transform and stays on the ground.
    t.SetPosition(t.Position() + Vector3(motion.x, 0.f, motion.z));
  }
}

}  // namespace af

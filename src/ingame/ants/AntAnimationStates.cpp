/*
 * Poses an ant in code: each clip is a function of the state's time that sets the position and
 * rotation of the model, its body and its head from sine waves. Build finds the parts, describes
 * each motion as a Pose, wraps it in a clip and adds it to the animator. The clips of one animator
 * share the same parts and rest poses, and movements are offsets from those rest poses, so they do
 * not add up from frame to frame. A part that was not found is skipped.
 */
#include "ingame/ants/AntAnimationStates.h"

#include <cmath>
#include <memory>

#include "platform/animation/AnimationClips.h"
#include "platform/core/GameObject.h"

namespace af {

namespace {

constexpr float kTwoPi = 6.2831853f;

// One whole pose of the ant as a function of the state's time. Every state sets every part, so a
// pose left by another state or by the crushing layer never lingers.
struct Pose {
  float ModelBob = 0.f;  // hop of the whole ant
  // Cycle counts are whole numbers, so each sine is back at its starting value when the time
  // reaches 1 and a looping state does not jump.
  int ModelBobCycles = 1;
  bool SmoothBob = false;
  float ModelSpin = 0.f;  // degrees about up over the state
  float BodyBob = 0.f;    // breathing of the body
  float BodyRoll = 0.f;   // waddle, degrees
  float BodyPitch = 0.f;  // lean, degrees
  int BodyCycles = 1;
  float HeadPitch = 0.f;  // nod, degrees
  int HeadCycles = 1;
};

struct Parts {
  Ref<GameObject> Model, Body, Head;
  // Held through pointers so that clips, which see Parts as const, can still fill in the rest
  // poses, and what one clip captures is there for the others.
  std::shared_ptr<RestPose> ModelRest = std::make_shared<RestPose>();
  std::shared_ptr<RestPose> BodyRest = std::make_shared<RestPose>();
  std::shared_ptr<RestPose> HeadRest = std::make_shared<RestPose>();
};

float Wave(float t, int cycles) {
  return std::sin(kTwoPi * static_cast<float>(cycles) * t);
}

Animator::Clip MakeClip(std::shared_ptr<const Parts> parts, Pose pose) {
  return [parts, pose](float t) {
    if (GameObject* model = parts->Model.Get()) {
      Transform& m = model->GetTransform();
      // Must come before the writes below, which place the model relative to this rest pose.
      parts->ModelRest->CaptureFrom(m);
      const float wave = Wave(t, pose.ModelBobCycles);
      // The absolute sine gives two hops per cycle: with one cycle the lift is 1 at t = 0.25, 0 at
      // 0.5 and 1 again at 0.75. The smooth form gives one rise and fall, with 1, 0.5 and 0 at
      // those times.
      const float lift = pose.SmoothBob ? 0.5f * (1.f + wave) : std::abs(wave);
      m.SetLocalPosition(parts->ModelRest->Position + Vector3(0.f, pose.ModelBob * lift, 0.f));
      // The spin grows evenly with time: 360 degrees is a quarter turn at t = 0.25 and faces the
      // rest direction again at t = 1, so a loop closes without a jump.
      m.SetLocalRotation(parts->ModelRest->Rotation *
                         glm::angleAxis(glm::radians(pose.ModelSpin * t), Vector3(0.f, 1.f, 0.f)));
    }
    if (GameObject* body = parts->Body.Get()) {
      Transform& b = body->GetTransform();
      parts->BodyRest->CaptureFrom(b);
      const float wave = Wave(t, pose.BodyCycles);
      // The factor runs from 0 to 1, so the body never sinks below its rest height; with 0.025 it
      // is at 0.0125 for t = 0, 0.025 for 0.25 and 0 for 0.75.
      b.SetLocalPosition(parts->BodyRest->Position + Vector3(0.f, pose.BodyBob * 0.5f * (1.f + wave), 0.f));
      const Quaternion roll = glm::angleAxis(glm::radians(pose.BodyRoll * wave), Vector3(0.f, 0.f, 1.f));
      const Quaternion pitch = glm::angleAxis(glm::radians(pose.BodyPitch * wave), Vector3(1.f, 0.f, 0.f));
      b.SetLocalRotation(parts->BodyRest->Rotation * roll * pitch);
    }
    if (GameObject* head = parts->Head.Get()) {
      Transform& h = head->GetTransform();
      parts->HeadRest->CaptureFrom(h);
      h.SetLocalRotation(
          parts->HeadRest->Rotation *
          glm::angleAxis(glm::radians(pose.HeadPitch * Wave(t, pose.HeadCycles)), Vector3(1.f, 0.f, 0.f)));
    }
  };
}

// The crushing layer moves only the head and the body's lean, over whatever the base layer posed.
Animator::Clip MakeCrushLayerClip(std::shared_ptr<const Parts> parts) {
  return [parts](float t) {
    const float wave = Wave(t, 1);
    if (GameObject* head = parts->Head.Get()) {
      parts->HeadRest->CaptureFrom(head->GetTransform());
      // The negative half of the wave is cut off: the head dips to 22 degrees at t = 0.25, is back
      // at 0.5 and rests until the end, while the body below leans both ways.
      head->GetTransform().SetLocalRotation(
          parts->HeadRest->Rotation *
          glm::angleAxis(glm::radians(22.f * std::max(wave, 0.f)), Vector3(1.f, 0.f, 0.f)));
    }
    if (GameObject* body = parts->Body.Get()) {
      parts->BodyRest->CaptureFrom(body->GetTransform());
      body->GetTransform().SetLocalRotation(parts->BodyRest->Rotation *
                                            glm::angleAxis(glm::radians(6.f * wave), Vector3(1.f, 0.f, 0.f)));
    }
  };
}

}  // namespace

void AntAnimationStates::Build(Animator& animator, GameObject& model) {
  auto parts = std::make_shared<Parts>();
  parts->Model = &model;
  if (Transform* body = model.GetTransform().Find("Body")) parts->Body = &body->GetGameObject();
  if (Transform* head = model.GetTransform().Find("Head")) parts->Head = &head->GetGameObject();

  // Fields a pose does not name keep their zero amplitudes, which puts those parts at rest.
  Pose idle;
  idle.BodyBob = 0.025f;
  idle.HeadPitch = 4.f;
  idle.ModelBob = 0.f;
  // The roll keeps its single cycle while the head takes two, so the head nods twice for each
  // waddle from 6 to -6 degrees.
  Pose run;
  run.ModelBob = 0.09f;
  run.ModelBobCycles = 2;
  run.BodyRoll = 6.f;
  run.HeadPitch = 7.f;
  run.HeadCycles = 2;
  Pose crush;
  crush.ModelBob = 0.03f;
  crush.ModelBobCycles = 2;
  crush.BodyPitch = 9.f;
  crush.BodyCycles = 2;
  crush.HeadPitch = 18.f;
  crush.HeadCycles = 2;
  Pose dance;
  dance.ModelBob = 0.15f;
  dance.ModelBobCycles = 2;
  dance.ModelSpin = 360.f;
  dance.BodyRoll = 12.f;
  dance.BodyCycles = 2;
  dance.HeadPitch = 10.f;
  dance.HeadCycles = 2;
  Pose swing;
  swing.BodyRoll = 22.f;
  swing.HeadPitch = 15.f;
  swing.HeadCycles = 2;
  swing.ModelBob = 0.12f;

  // The skin screen's cheer: two hops with a whole turn.
  Pose joy;
  joy.ModelBob = 0.35f;
  joy.ModelBobCycles = 2;
  joy.ModelSpin = 360.f;
  joy.BodyRoll = 10.f;
  joy.BodyCycles = 2;
  joy.HeadPitch = 14.f;
  joy.HeadCycles = 4;

  std::shared_ptr<const Parts> shared = parts;
  animator.AddState({"idle", 1.6f, true, MakeClip(shared, idle), 0});
  animator.AddState({"run", 0.4f, true, MakeClip(shared, run), 0});
  animator.AddState({"crush", 0.5f, true, MakeClip(shared, crush), 0});
  animator.AddState({"dance", 1.f, true, MakeClip(shared, dance), 0});
  // State names differ by case here: "idle" and "Idle" are separate states with the same pose.
  animator.AddState({"Idle", 1.6f, true, MakeClip(shared, idle), 0});
  animator.AddState({"Swing", 0.6f, false, MakeClip(shared, swing), 0});
  animator.AddState({"Joy", 1.2f, false, MakeClip(shared, joy), 0});
  animator.AddState({"crushing", 0.3f, true, MakeCrushLayerClip(shared), kCrushLayer});
  // Defaults are named after the states exist. The upper layer gets one too, so it already has a
  // motion chosen when its weight is raised.
  animator.SetDefaultState("idle");
  animator.SetDefaultState("crushing", kCrushLayer);
  animator.SetLayerWeight(kCrushLayer, 0.f);
}

}  // namespace af

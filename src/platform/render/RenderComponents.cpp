/*
 * Turns the properties listed in prefab files into live components of the renderer and the
 * animation layer. The registry gets one factory per component name; a factory adds its component
 * to the owning object and fills it from the properties, mostly with the field's present value as
 * the fallback, so an absent key leaves the default alone. References to other objects of the
 * prefab cannot be followed while the tree is still being built, so they are queued on the
 * PrefabContext and filled in afterwards. Unknown presets, eases and clip types are logged and
 * replaced by a fallback, so a typo does not stop the prefab from loading.
 */
#include "platform/render/RenderComponents.h"

#include <memory>
#include <string>

#include "platform/animation/AnimationClips.h"
#include "platform/animation/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/codec/JsonValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VirtualCamera.h"

namespace af {

namespace {

// A number for a constant, or [min, max].
FloatRange RangeOf(const PrefabProps& props, std::string_view key, FloatRange fallback) {
  // 2 gives the constant range 2 and [1, 3] gives 1 to 3. An array of another length, or one with
  // an entry that is not a number, yields the fallback without a warning.
  const JsonValue* v = props.Raw(key);
  if (!v) return fallback;
  if (v->kind == JsonValue::Kind::Number) return FloatRange(static_cast<float>(v->number));
  if (v->IsArray() && v->items.size() == 2 && v->items[0].kind == JsonValue::Kind::Number &&
      v->items[1].kind == JsonValue::Kind::Number)
    return FloatRange(static_cast<float>(v->items[0].number), static_cast<float>(v->items[1].number));
  return fallback;
}

// A number for the same value on every axis, or [x, y, z].
Vector3 Vec3OrScalar(const PrefabProps& props, std::string_view key, Vector3 fallback) {
  // 0.5 becomes (0.5, 0.5, 0.5). Everything else, a missing key included, is left to Vec3 with the
  // same fallback.
  const JsonValue* v = props.Raw(key);
  if (v && v->kind == JsonValue::Kind::Number) return Vector3(static_cast<float>(v->number));
  return props.Vec3(key, fallback);
}

// Compares the text with EaseName of each value in turn, so the Ease enum has to run from 0 to
// kEaseCount - 1 without gaps. The match is exact, case included.
Ease EaseByName(const std::string& name, Ease fallback) {
  // An absent property reads as empty text, which is no mistake and so gets no warning.
  if (name.empty()) return fallback;
  for (int i = 0; i < kEaseCount; ++i)
    if (name == EaseName(static_cast<Ease>(i))) return static_cast<Ease>(i);
  Log::Warn("unknown ease '" + name + "'");
  return fallback;
}

// Colours given as "#RRGGBB" strings or [r, g, b(, a)] arrays, one per entry of `key`.
std::vector<Color> ColorsOf(const PrefabProps& props, std::string_view key) {
  std::vector<Color> out;
  const JsonValue* v = props.Raw(key);
  // The result is empty when the key is missing or does not hold an array.
  if (!v || !v->IsArray()) return out;
  for (const JsonValue& item : v->items) {
    // Each entry read through a one-member object, so the colour syntax stays PrefabProps' own.
    JsonValue wrapper;
    // PrefabProps is given a pointer to this wrapper, so the colour must be read before the
    // wrapper goes out of scope at the end of the iteration. An entry is pushed for every item,
    // which keeps the result's indices in line with the array's.
    wrapper.kind = JsonValue::Kind::Object;
    wrapper.members.emplace_back("c", item);
    out.push_back(PrefabProps(&wrapper).ColorValue("c"));
  }
  return out;
}

// Works in two layers: the preset, if named, fills all settings first, then single properties
// override it. The order matters, since applying a preset assigns the whole struct and would wipe
// out anything read before it.
ParticleSettings SettingsFrom(const PrefabProps& p) {
  const std::string preset = p.String("preset");
  ParticleSettings s;
  if (preset == "burst")
    s = ParticleSettings::Burst(Color(1, 1, 1, 1));
  else if (preset == "confetti")
    s = ParticleSettings::Confetti();
  else if (preset == "floatingCoin")
    s = ParticleSettings::FloatingCoin();
  else if (!preset.empty())
    Log::Warn("ParticleSystem: unknown preset '" + preset + "'");
  // From here on the fallback is what the preset left in the field: "confetti" with
  // "maxParticles": 20 is the confetti preset with only that number changed.
  s.Duration = p.Float("duration", s.Duration);
  s.Looping = p.Bool("looping", s.Looping);
  s.PlayOnEnable = p.Bool("playOnEnable", s.PlayOnEnable);
  s.MaxParticles = p.Int("maxParticles", s.MaxParticles);
  s.StartLifetime = RangeOf(p, "startLifetime", s.StartLifetime);
  s.StartSpeed = RangeOf(p, "startSpeed", s.StartSpeed);
  s.StartSize = RangeOf(p, "startSize", s.StartSize);
  s.StartSpin = RangeOf(p, "startSpin", s.StartSpin);
  s.StartColor = p.ColorValue("startColor", s.StartColor);
  // Lists replace the preset's list as a whole and are not merged with it. Without the Has test,
  // an absent palette would empty the preset's.
  if (p.Has("palette")) s.Palette = ColorsOf(p, "palette");
  if (p.Has("colorOverLifetime")) {
    // The preset's keys go first, or the file's keys would be appended behind them. The keys keep
    // the order of the file; nothing here sorts them by time.
    s.ColorOverLifetime.clear();
    for (const PrefabProps& key : p.Objects("colorOverLifetime"))
      s.ColorOverLifetime.push_back({key.Float("time"), key.ColorValue("color")});
  }
  if (p.Has("sizeOverLifetime")) {
    s.SizeOverLifetime.clear();
    for (const PrefabProps& key : p.Objects("sizeOverLifetime"))
      s.SizeOverLifetime.push_back({key.Float("time"), key.Float("value", 1.f)});
  }
  s.Gravity = p.Vec3("gravity", s.Gravity);
  s.Drag = p.Float("drag", s.Drag);
  s.RateOverTime = p.Float("rateOverTime", s.RateOverTime);
  if (p.Has("bursts")) {
    // As with the curves, giving any bursts drops the preset's. A burst without a count emits 10
    // particles.
    s.Bursts.clear();
    for (const PrefabProps& burst : p.Objects("bursts"))
      s.Bursts.push_back({burst.Float("time"), burst.Int("count", 10)});
  }
  s.Direction = p.Vec3("direction", s.Direction);
  s.ConeAngle = p.Float("coneAngle", s.ConeAngle);
  s.EmitRadius = p.Float("emitRadius", s.EmitRadius);
  // The current enum value is turned into its text to serve as the fallback, so an absent key
  // converts back to the same value. Any text other than "local" selects World.
  const std::string space = p.String("space", s.Space == SimulationSpace::Local ? "local" : "world");
  s.Space = space == "local" ? SimulationSpace::Local : SimulationSpace::World;
  // Same round trip as for the space: any text other than "cube" selects Billboard.
  const std::string shape = p.String("shape", s.Shape == ParticleShape::Cube ? "cube" : "billboard");
  s.Shape = shape == "cube" ? ParticleShape::Cube : ParticleShape::Billboard;
  s.Round = p.Bool("round", s.Round);
  s.CubeScale = p.Vec3("cubeScale", s.CubeScale);
  return s;
}

// Resolves a path of names inside the instance once the whole tree exists; "" or absent is the
// component's own object.
void ResolveLater(PrefabContext& ctx, const std::string& path, GameObject& owner,
                  std::function<void(GameObject*)> assign) {
  // Nothing is queued for an empty path, so the assign callback does not run and the field keeps
  // what it had.
  if (path.empty()) return;
  // The callback runs after this function has returned, so the path and the assign function are
  // stored inside it. The context and the owner are held by reference and must still exist when
  // the queue is run.
  ctx.AfterBuild([&ctx, path, &owner, assign = std::move(assign)] {
    GameObject* found = ctx.Find(path);
    if (!found) Log::Warn("'" + owner.Name() + "': no object '" + path + "' in the prefab");
    // Called even when the lookup failed, so each assign function has to cope with a null object.
    assign(found);
  });
}

// Builds the function that poses the target at a given time. Punch, bob and spin also receive the
// rest pose shared by the clips of that target, while scale and fade work between the "from" and
// "to" values alone. The result is null for a missing or unknown type.
Animator::Clip ClipFrom(const PrefabProps& clip, Ref<GameObject> target,
                        const std::shared_ptr<RestPose>& rest) {
  const std::string type = clip.String("type");
  // A state may do without a clip, so a missing type is passed over silently, unlike an unknown
  // one further down.
  if (type.empty()) return nullptr;
  if (type == "scale")
    return AnimationClips::Scale(target, Vec3OrScalar(clip, "from", Vector3(0.f)),
                                 Vec3OrScalar(clip, "to", Vector3(1.f)),
                                 EaseByName(clip.String("ease"), Ease::OutBack));
  if (type == "fade")
    return AnimationClips::Fade(target, clip.Float("from", 0.f), clip.Float("to", 1.f),
                                EaseByName(clip.String("ease"), Ease::Linear));
  if (type == "punch")
    return AnimationClips::Punch(target, rest, Vec3OrScalar(clip, "amount", Vector3(0.2f)),
                                 clip.Int("vibrato", 3));
  if (type == "bob")
    return AnimationClips::Bob(target, rest, clip.Float("height", 0.1f), clip.Int("cycles", 1),
                               clip.Bool("smooth", false));
  if (type == "spin")
    return AnimationClips::Spin(target, rest, clip.Vec3("axis", Vector3(0, 1, 0)),
                                clip.Float("degrees", 360.f));
  Log::Warn("Animator: unknown clip '" + type + "'");
  return nullptr;
}

// Adds the states first and then the defaults and weights that refer to them by name or layer. A
// state whose clip targets another object is added at once with a forwarding clip, which starts to
// have an effect when the lookup after the build fills it.
Component* MakeAnimator(GameObject& owner, const PrefabProps& p, PrefabContext& ctx) {
  auto* animator = owner.AddComponent<Animator>();
  if (!animator) return nullptr;
  animator->Speed = p.Float("speed", 1.f);
  // The clips pose the animator's own object unless a clip names another ("target": "Model").
  // Clips of one target share its resting pose.
  auto rests = std::make_shared<std::vector<std::pair<std::string, std::shared_ptr<RestPose>>>>();
  // Returns the rest pose for a target path, making it on the first request. Two states that both
  // name "Model" get the same RestPose, so one clip does not take the pose left by the other as
  // its resting pose. The empty path stands for the owner.
  const auto restOf = [rests](const std::string& path) {
    for (auto& [name, rest] : *rests)
      if (name == path) return rest;
    rests->emplace_back(path, std::make_shared<RestPose>());
    return rests->back().second;
  };
  for (const PrefabProps& state : p.Objects("states")) {
    Animator::State s;
    s.Name = state.String("name");
    s.Length = state.Float("length", 1.f);
    s.Loop = state.Bool("loop", false);
    s.Layer = state.Int("layer", 0);
    const PrefabProps clip = state.Object("clip");
    const std::string targetPath = clip.String("target");
    if (targetPath.empty()) {
      // The owner already exists, so its clip can be built right away.
      s.Apply = ClipFrom(clip, Ref<GameObject>(&owner), restOf(""));
    } else {
      // The target exists only once the tree is built: the clip looks it up then and forwards to a
      // clip made for it.
      auto slot = std::make_shared<Animator::Clip>();
      // Fetched now and not in the callback, because restOf is local to this function; the
      // callback keeps the pose alive through its own shared pointer.
      const std::shared_ptr<RestPose> rest = restOf(targetPath);
      const PrefabProps clipCopy = clip;  // refers to the prefab's JSON, which outlives the build
      // The slot is shared between this callback, which fills it, and the Apply function below,
      // which reads it. When the target is not found the slot stays empty and the state plays
      // without posing anything.
      ResolveLater(ctx, targetPath, owner, [slot, clipCopy, rest](GameObject* target) {
        if (target) *slot = ClipFrom(clipCopy, Ref<GameObject>(target), rest);
      });
      // The slot is tested on every call, since calling an empty std::function would throw.
      s.Apply = [slot](float t) {
        if (*slot) (*slot)(t);
      };
    }
    // A state is addressed by its name, so one without a name could not be played. A lookup queued
    // for it above stays valid, as it owns its slot and rest pose.
    if (s.Name.empty()) {
      Log::Warn("'" + owner.Name() + "': an Animator state without a name is skipped");
      continue;
    }
    animator->AddState(std::move(s));
  }
  // Default states per layer: "defaultState" for layer 0, or "defaultStates": ["Show", "NoCrush"].
  if (p.Has("defaultState")) animator->SetDefaultState(p.String("defaultState"), 0);
  // The position in the list is the layer: ["Show", "NoCrush"] sets Show on layer 0 and NoCrush on
  // layer 1. An empty string skips its layer. Since this runs after "defaultState", a non-empty
  // first entry is the one set last for layer 0.
  const std::vector<std::string> defaults = p.Strings("defaultStates");
  for (size_t layer = 0; layer < defaults.size(); ++layer)
    if (!defaults[layer].empty()) animator->SetDefaultState(defaults[layer], static_cast<int>(layer));
  // Also indexed by layer. An entry that is not a number leaves its layer's weight as it is, so
  // [1, null, 0.5] sets layers 0 and 2 only.
  if (const JsonValue* weights = p.Raw("layerWeights"); weights && weights->IsArray())
    for (size_t layer = 0; layer < weights->items.size(); ++layer)
      if (weights->items[layer].kind == JsonValue::Kind::Number)
        animator->SetLayerWeight(static_cast<int>(layer), static_cast<float>(weights->items[layer].number));
  return animator;
}

}  // namespace

// Has to run before a prefab that lists one of these names is built. The names given here are the
// ones prefab files must use.
void RegisterRenderComponents() {
  ComponentRegistry::Register("ParticleSystem",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext&) -> Component* {
                                // The settings are complete before the component is constructed,
                                // unlike the components below, which are added first and have
                                // their fields set afterwards.
                                return owner.AddComponent<ParticleSystem>(SettingsFrom(p));
                              });
  ComponentRegistry::Register("BlobShadow",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext&) -> Component* {
                                auto* shadow = owner.AddComponent<BlobShadow>();
                                // AddComponent can come back empty-handed; the null is passed on
                                // before a field is touched.
                                if (!shadow) return nullptr;
                                shadow->Radius = p.Float("radius", shadow->Radius);
                                shadow->Opacity = p.Float("opacity", shadow->Opacity);
                                return shadow;
                              });
  ComponentRegistry::Register("Camera",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext&) -> Component* {
                                auto* camera = owner.AddComponent<Camera>();
                                if (!camera) return nullptr;
                                // Reading the field itself as the fallback keeps the defaults in
                                // the Camera class, with no second copy here.
                                camera->FieldOfView = p.Float("fieldOfView", camera->FieldOfView);
                                camera->NearClip = p.Float("nearClip", camera->NearClip);
                                camera->FarClip = p.Float("farClip", camera->FarClip);
                                return camera;
                              });
  ComponentRegistry::Register("CameraBrain",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext&) -> Component* {
                                auto* brain = owner.AddComponent<CameraBrain>();
                                if (!brain) return nullptr;
                                brain->BlendTime = p.Float("blendTime", brain->BlendTime);
                                // An absent or unknown ease name keeps the brain's own ease.
                                brain->BlendEase = EaseByName(p.String("blendEase"), brain->BlendEase);
                                return brain;
                              });
  ComponentRegistry::Register(
      "VirtualCamera", [](GameObject& owner, const PrefabProps& p, PrefabContext& ctx) -> Component* {
        auto* vcam = owner.AddComponent<VirtualCamera>();
        if (!vcam) return nullptr;
        vcam->Priority = p.Int("priority", vcam->Priority);
        vcam->FollowOffset = p.Vec3("followOffset", vcam->FollowOffset);
        // One number damps all three axes alike; an array sets them one by one.
        vcam->Damping = Vec3OrScalar(p, "damping", vcam->Damping);
        vcam->TrackedObjectOffset = p.Vec3("trackedObjectOffset", vcam->TrackedObjectOffset);
        vcam->FieldOfView = p.Float("fieldOfView", vcam->FieldOfView);
        // The lookups run after this factory has returned, and the camera could be gone by then.
        // The Ref is tested before use, where a plain pointer could dangle.
        Ref<VirtualCamera> ref(vcam);
        // A path that matches nothing sets Follow to null after the warning; an absent one leaves
        // it untouched.
        ResolveLater(ctx, p.String("follow"), owner, [ref](GameObject* target) {
          if (ref) ref->Follow = target;
        });
        ResolveLater(ctx, p.String("lookAt"), owner, [ref](GameObject* target) {
          if (ref) ref->LookAt = target;
        });
        return vcam;
      });
  ComponentRegistry::Register("Animator", MakeAnimator);
}

}  // namespace af

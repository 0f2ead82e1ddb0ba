// The render and animation components built from prefab properties through the registry, as a
// prefab file lists them: fields by their lowerCamel names, references to objects of the instance
// resolved once the tree is built, and the built-in clips by name.
#include "platform/render/RenderComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/codec/JsonValue.h"
#include "platform/core/CoreTestSupport.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VirtualCamera.h"

namespace af {
namespace {

// A stand-in for the instance being built: a root with named children and the after-build queue.
class FakeContext : public PrefabContext {
 public:
  // Only a reference to the root is kept, so the root object must outlive the context.
  explicit FakeContext(GameObject& root) : root_(root) {}
  GameObject& Root() override { return root_; }
  // An empty path means the root itself. Any other path is looked up from the root's transform,
  // and null comes back when nothing matches.
  GameObject* Find(std::string_view path) override {
    if (path.empty()) return &root_;
    Transform* t = root_.GetTransform().Find(path);
    return t ? &t->GetGameObject() : nullptr;
  }
  // Functions are held here, not run, so a test can look at a component before its references are
  // resolved.
  void AfterBuild(std::function<void()> fn) override { after_.push_back(std::move(fn)); }
  // Runs the functions in the order they were queued, then empties the queue, so a second call
  // runs only what was added since. A function must not queue another while this loop runs, as
  // growing the vector would invalidate the iteration.
  void Finish() {
    for (auto& fn : after_) fn();
    after_.clear();
  }

 private:
  GameObject& root_;
  std::vector<std::function<void()>> after_;
};

// Each test gets a fresh root and context. Components are made through Build, and what they queued
// takes effect once the test calls Finish on the context.
class RenderComponentsTest : public test::CoreTest {
 protected:
  // The order matters: the components must be registered before Build looks one up, and the root
  // must exist before the context binds to it.
  void SetUp() override {
    CoreTest::SetUp();
    RegisterRenderComponents();
    root_ = World::Get().CreateGameObject("Root");
    context_ = std::make_unique<FakeContext>(*root_);
  }
  // Parses the JSON, finds the factory registered under the type name and lets it add the
  // component to the owner, or to the root when no owner is given. The result is null for an
  // unregistered type or a component that is not a T, so tests check it before use.
  template <class T>
  T* Build(const char* type, const std::string& json, GameObject* owner = nullptr) {
    auto parsed = JsonValue::Parse(json);
    EXPECT_TRUE(parsed.Ok());
    // PrefabProps takes a raw pointer, so the fixture owns the document past this call, including
    // while Finish runs. Holding it by unique_ptr keeps its address stable when the vector grows.
    documents_.push_back(std::make_unique<JsonValue>(std::move(parsed.Value())));
    const ComponentFactory* factory = ComponentRegistry::Find(type);
    EXPECT_NE(factory, nullptr) << type;
    // EXPECT_NE does not stop the function, and the ASSERT macros cannot be used where a value is
    // returned, so this return prevents the null dereference.
    if (!factory) return nullptr;
    Component* c = (*factory)(owner ? *owner : *root_, PrefabProps(documents_.back().get()), *context_);
    return dynamic_cast<T*>(c);
  }

  GameObject* root_ = nullptr;
  std::unique_ptr<FakeContext> context_;
  std::vector<std::unique_ptr<JsonValue>> documents_;
};

TEST_F(RenderComponentsTest, ParticleSystemReadsAPresetAndItsOverrides) {
  auto* ps = Build<ParticleSystem>("ParticleSystem", R"({
    "preset": "confetti", "maxParticles": 50, "startSpeed": [2, 4], "startLifetime": 0.5,
    "startColor": "#FF0000", "palette": ["#00FF00", [0, 0, 1]], "space": "local", "shape": "billboard",
    "bursts": [{"time": 0.1, "count": 7}], "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]
  })");
  ASSERT_NE(ps, nullptr);
  const ParticleSettings& s = ps->Settings;
  EXPECT_EQ(s.MaxParticles, 50);
  // A pair gives the two ends of the range: [2, 4] becomes Min 2 and Max 4. The single 0.5 of
  // startLifetime fills both ends.
  EXPECT_EQ(s.StartSpeed.Min, 2.f);
  EXPECT_EQ(s.StartSpeed.Max, 4.f);
  EXPECT_EQ(s.StartLifetime.Min, 0.5f);
  EXPECT_EQ(s.StartLifetime.Max, 0.5f);
  EXPECT_EQ(s.StartColor, Color(1, 0, 0, 1));
  ASSERT_EQ(s.Palette.size(), 2u);
  // The palette mixes a hex string with a number array, and three numbers without an alpha give an
  // opaque colour.
  EXPECT_EQ(s.Palette[1], Color(0, 0, 1, 1));
  EXPECT_EQ(s.Space, SimulationSpace::Local);
  EXPECT_EQ(s.Shape, ParticleShape::Billboard);
  ASSERT_EQ(s.Bursts.size(), 1u);
  EXPECT_EQ(s.Bursts[0].Count, 7);
  EXPECT_EQ(s.SizeOverLifetime.size(), 2u);
  // Kept from the preset where the file says nothing.
  EXPECT_EQ(s.Drag, ParticleSettings::Confetti().Drag);
}

TEST_F(RenderComponentsTest, CamerasAndShadowsTakeTheirFieldsAndTargetsByPath) {
  // The leader is a child of the root, so the path "Leader" can be found from there.
  GameObject* leader = World::Get().CreateGameObject("Leader", &root_->GetTransform());
  auto* vcam = Build<VirtualCamera>("VirtualCamera", R"({
    "priority": 10, "follow": "Leader", "lookAt": "Leader", "followOffset": [0, 8, -6], "damping": 0.5,
    "trackedObjectOffset": [0, 1, 0], "fieldOfView": 50
  })");
  ASSERT_NE(vcam, nullptr);
  EXPECT_FALSE(vcam->Follow);  // only after the whole tree exists
  context_->Finish();
  EXPECT_EQ(vcam->Follow.Get(), leader);
  EXPECT_EQ(vcam->LookAt.Get(), leader);
  EXPECT_EQ(vcam->Priority, 10);
  // The single number 0.5 is spread over all three axes.
  EXPECT_EQ(vcam->Damping, Vector3(0.5f));
  EXPECT_EQ(vcam->FollowOffset, Vector3(0, 8, -6));
  EXPECT_EQ(vcam->FieldOfView, 50.f);

  GameObject* main = World::Get().CreateGameObject("Main");
  auto* camera = Build<Camera>("Camera", R"({"fieldOfView": 70, "farClip": 300})", main);
  auto* brain = Build<CameraBrain>("CameraBrain", R"({"blendTime": 1.5, "blendEase": "Linear"})", main);
  ASSERT_TRUE(camera && brain);
  EXPECT_EQ(camera->FieldOfView, 70.f);
  EXPECT_EQ(camera->FarClip, 300.f);
  EXPECT_EQ(brain->BlendTime, 1.5f);
  EXPECT_EQ(brain->BlendEase, Ease::Linear);

  auto* shadow = Build<BlobShadow>("BlobShadow", R"({"radius": 0.7, "opacity": 0.3})", leader);
  ASSERT_NE(shadow, nullptr);
  EXPECT_FLOAT_EQ(shadow->Radius, 0.7f);
  EXPECT_FLOAT_EQ(shadow->Opacity, 0.3f);

  // A path that names nothing is logged and leaves the target empty.
  auto* lost = Build<VirtualCamera>("VirtualCamera", R"({"follow": "Nobody"})");
  // The first Finish emptied the queue, so this one handles only what the lost camera queued.
  context_->Finish();
  EXPECT_FALSE(lost->Follow);
  EXPECT_TRUE(Logged("Nobody"));
}

TEST_F(RenderComponentsTest, AnimatorStatesFromDataPlayTheirBuiltInClips) {
  // A child of the root, so that the walk clip's target path finds it.
  GameObject* model = World::Get().CreateGameObject("Model", &root_->GetTransform());
  auto* animator = Build<Animator>("Animator", R"({
    "defaultState": "Show",
    "layerWeights": [1, 0],
    "states": [
      {"name": "Show", "length": 0.4, "clip": {"type": "scale", "from": 0, "to": 1, "ease": "Linear"}},
      {"name": "Hide", "length": 0.3, "clip": {"type": "scale", "from": 1, "to": 0}},
      {"name": "walk", "length": 0.5, "loop": true, "clip": {"type": "bob", "height": 0.2, "target": "Model"}},
      {"name": "crush", "length": 0.4, "loop": true, "layer": 1, "clip": {"type": "spin", "axis": [0, 0, 1], "degrees": 30}},
      {"name": "Bad", "clip": {"type": "wobble"}}
    ]
  })");
  ASSERT_NE(animator, nullptr);
  context_->Finish();
  EXPECT_TRUE(Logged("wobble"));
  EXPECT_EQ(animator->CurrentStateName(), "Show");
  // Show already applies its starting scale of 0 before any frame has run.
  EXPECT_FLOAT_EQ(root_->GetTransform().LocalScale().x, 0.f);
  // The default state names only Show, yet layer 1 has a current state too: crush, the one state
  // listed for it.
  EXPECT_EQ(animator->CurrentStateName(1), "crush");
  EXPECT_EQ(animator->LayerWeight(1), 0.f);
  // Six frames of 1/30 s make 0.2 s, and 0.2 / 0.4 gives a scale of 0.5.
  Frames(6);  // half of Show, linear
  EXPECT_NEAR(root_->GetTransform().LocalScale().x, 0.5f, 1e-3f);
  // Layer 1 at weight 0 leaves the rotation alone.
  EXPECT_NEAR(glm::dot(root_->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0)), 1.f, 1e-6f);
  // A clip aimed at a child moves the child, not the animator's object.
  animator->Play("walk", 0, 0.25f);
  Frames(1);
  EXPECT_GT(model->GetTransform().LocalPosition().y, 0.1f);
  // The animator sits on the root, so a clip that ignored its target would lift the root instead.
  EXPECT_EQ(root_->GetTransform().LocalPosition().y, 0.f);
}

}  // namespace
}  // namespace af

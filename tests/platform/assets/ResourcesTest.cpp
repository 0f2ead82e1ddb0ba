// Resources builds instances from prefab files: the tree, names, tags, poses and nested prefabs
// must come out as written; identical mesh descriptors must share one Mesh (one instanced draw);
// a bad component, a missing file or a broken file must be reported without taking the rest down.
#include "platform/assets/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "platform/assets/AssetComponents.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/MeshLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace af {
namespace {

// Records when it wakes and what its AfterBuild lookup found.
class Probe : public Component {
 public:
  // Filled in by the AfterBuild callback that the fixture's factory registers, and null until that
  // callback runs.
  GameObject* target = nullptr;
  // A snapshot taken inside Awake, so a lookup that runs later cannot make the order look right.
  bool resolvedBeforeAwake = false;
  bool awoken = false;
  // Counted rather than flagged, so that a callback run twice is noticed.
  int afterBuildCalls = 0;

 protected:
  void Awake() override {
    awoken = true;
    resolvedBeforeAwake = target != nullptr;
  }
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::Reset();
    // The process id keeps test programs running at the same time out of each other's files. The
    // directory is removed first in case an earlier process with the same id left one behind.
    root_ = std::filesystem::temp_directory_path() / ("af_resources_" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    Resources::SetRoot(root_);
    RegisterAssetComponents();
    // A factory written the way a game component's would be: it adds the component at once and
    // puts off anything that needs other objects of the prefab.
    ComponentRegistry::Register("Probe", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) {
      auto* probe = owner.AddComponent<Probe>();
      const std::string path = props.String("target");
      // The factory has returned by the time this runs, so the path is captured by value. The
      // context is captured by reference and must therefore outlive its callbacks.
      ctx.AfterBuild([probe, path, &ctx] {
        probe->target = ctx.Find(path);
        ++probe->afterBuildCalls;
      });
      return probe;
    });
    // Keeps lines of every level, since the tests look for a name in the text and not for a
    // severity.
    Log::SetSink([this](Log::Level, std::string_view line) { log_ += std::string(line) + "\n"; });
  }
  // The sink goes first because it captures this fixture, and the files go last, once Resources no
  // longer points at them.
  void TearDown() override {
    Log::SetSink({});
    ProcessState::Reset();
    Resources::UseDefaultRoot();
    std::filesystem::remove_all(root_);
  }
  // Takes the same extensionless path that Resources takes. The temporary stream closes at the end
  // of its statement, so the text is on disk before a test loads it.
  void Write(const std::string& path, const std::string& text) {
    const auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  void WriteThing() {
    Write("Prefabs/Test/Leg", R"({"name": "Leg", "tag": "Limb", "position": [0, -1, 0],
      "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [0.1, 1, 0.1]}}]})");
    // The tests reach the children by position: 0 is Fragments, 1 the inactive FoodFake, 2 the
    // renamed Leg and 3 the Leg as its file has it. Adding or moving a child means changing those
    // indices. Both fragments name the one "Chunk" mesh, and the unknown component is placed ahead
    // of two valid ones on purpose.
    Write("Prefabs/Test/Thing", R"({
      "name": "Thing", "tag": "Food", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
      "meshes": {"Chunk": {"shape": "roundedBox", "size": [1, 1, 1], "radius": 0.2, "color": "#FF0000"}},
      "components": [{"type": "Probe", "target": "Fragments/Fragment02"}],
      "children": [
        {"name": "Fragments", "children": [
          {"name": "Fragment01", "tag": "FoodFragment", "position": [-1, 0, 0],
           "components": [{"type": "MeshRenderer", "mesh": "Chunk"}, {"type": "MeshCollider"}]},
          {"name": "Fragment02", "tag": "FoodFragment", "position": [1, 0, 0],
           "components": [{"type": "NoSuchThing"}, {"type": "MeshRenderer", "mesh": "Chunk", "tint": "#00FF00"},
                          {"type": "BoxCollider", "size": [2, 3, 4], "isTrigger": true, "enabled": false}]}
        ]},
        {"name": "FoodFake", "tag": "FoodFake", "active": false},
        {"prefab": "Prefabs/Test/Leg", "name": "LeftLeg", "position": [-0.5, -1, 0]},
        {"prefab": "Prefabs/Test/Leg"}
      ]})");
  }
  // at() throws when the child is missing, which GoogleTest reports as a failure, where plain
  // indexing would be undefined behaviour.
  static GameObject* Child(GameObject* o, size_t i) {
    return &o->GetTransform().Children().at(i)->GetGameObject();
  }

  std::filesystem::path root_;
  std::string log_;
};

TEST_F(ResourcesTest, BuildsTheTreeWithNamesTagsPosesAndNestedPrefabs) {
  WriteThing();
  GameObject* parent = GameObject::Create("Parent");
  GameObject* thing = Resources::Instantiate("Prefabs/Test/Thing", &parent->GetTransform());
  ASSERT_NE(thing, nullptr) << log_;
  EXPECT_EQ(thing->Name(), "Thing");
  EXPECT_EQ(thing->Tag(), "Food");
  EXPECT_EQ(&thing->GetTransform().Parent()->GetGameObject(), parent);
  // Compared with a tolerance, as is the angle below, while the scale must match exactly. The
  // single number 2 in the file has to reach all three axes.
  EXPECT_NEAR(glm::distance(thing->GetTransform().LocalPosition(), Vector3(1, 2, 3)), 0.f, 1e-5f);
  EXPECT_NEAR(thing->GetTransform().LocalEulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(thing->GetTransform().LocalScale(), Vector3(2.f));
  ASSERT_EQ(thing->GetTransform().Children().size(), 4u);
  GameObject* fragments = Child(thing, 0);
  EXPECT_EQ(fragments->Name(), "Fragments");
  ASSERT_EQ(fragments->GetTransform().Children().size(), 2u);
  EXPECT_EQ(Child(fragments, 0)->Name(), "Fragment01");
  EXPECT_EQ(Child(fragments, 1)->Tag(), "FoodFragment");
  EXPECT_EQ(Child(fragments, 1)->GetTransform().LocalPosition(), Vector3(1, 0, 0));
  GameObject* fake = Child(thing, 1);
  EXPECT_EQ(fake->Tag(), "FoodFake");
  // Only this child is switched off; the checks that follow make sure that neither its parent nor
  // its sibling is affected.
  EXPECT_FALSE(fake->ActiveSelf());
  EXPECT_TRUE(thing->ActiveInHierarchy());
  EXPECT_TRUE(fragments->ActiveInHierarchy());
  // The nested prefab keeps its own tag and mesh; the node's name and position override its own.
  GameObject* left = Child(thing, 2);
  GameObject* plain = Child(thing, 3);
  EXPECT_EQ(left->Name(), "LeftLeg");
  EXPECT_EQ(left->Tag(), "Limb");
  EXPECT_EQ(left->GetTransform().LocalPosition(), Vector3(-0.5f, -1, 0));
  EXPECT_EQ(plain->Name(), "Leg");
  // This node gives no position, so the one in the Leg file stays, while LeftLeg's own position
  // replaced it.
  EXPECT_EQ(plain->GetTransform().LocalPosition(), Vector3(0, -1, 0));
  ASSERT_NE(left->GetComponent<MeshRenderer>(), nullptr);
  // Two nodes that nest the same prefab must end up with the same mesh pointer, not two equal
  // meshes.
  EXPECT_EQ(left->GetComponent<MeshRenderer>()->MeshPtr, plain->GetComponent<MeshRenderer>()->MeshPtr);
}

TEST_F(ResourcesTest, InstancesShareMeshesAndMaterialsByDescriptor) {
  WriteThing();
  GameObject* a = Resources::Instantiate("Prefabs/Test/Thing");
  GameObject* b = Resources::Instantiate("Prefabs/Test/Thing");
  ASSERT_TRUE(a && b);
  // Goes from the root to child 0, the Fragments group, and then to its i-th fragment.
  auto renderer = [](GameObject* o, size_t i) { return Child(Child(o, 0), i)->GetComponent<MeshRenderer>(); };
  ASSERT_NE(renderer(a, 0), nullptr);
  ASSERT_NE(renderer(a, 0)->MeshPtr, nullptr);
  EXPECT_GT(renderer(a, 0)->MeshPtr->IndexCount(), 0);
  EXPECT_EQ(renderer(a, 0)->MeshPtr, renderer(a, 1)->MeshPtr) << "one definition, one mesh";
  EXPECT_EQ(renderer(a, 0)->MeshPtr, renderer(b, 0)->MeshPtr) << "instances share";
  // Fragment 0 of one instance is compared with the green fragment 1 of the other, which shows
  // that a tint does not split the material.
  EXPECT_EQ(renderer(a, 0)->MaterialPtr, renderer(b, 1)->MaterialPtr);
  // The tint belongs to the renderer: green where the file sets it, white where it says nothing.
  EXPECT_EQ(renderer(a, 1)->Tint, Color(0, 1, 0, 1));
  EXPECT_EQ(renderer(a, 0)->Tint, Color(1, 1, 1, 1));
  // A second prefab with the same inline descriptor text shares the mesh too.
  Write("Prefabs/Test/Other", R"({"components": [{"type": "MeshRenderer",
    "mesh": {"shape": "roundedBox", "size": [1, 1, 1], "radius": 0.2, "color": "#FF0000"}}]})");
  // The inline descriptor repeats the definition of "Chunk" but never uses that name, so sharing
  // has to follow from the descriptor itself and reach across files.
  GameObject* other = Resources::Instantiate("Prefabs/Test/Other");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->Name(), "Other") << "a root without a name takes the file's";
  EXPECT_EQ(other->GetComponent<MeshRenderer>()->MeshPtr, renderer(a, 0)->MeshPtr);
}

TEST_F(ResourcesTest, UnknownComponentIsSkippedAndTheRestBuilt) {
  WriteThing();
  GameObject* thing = Resources::Instantiate("Prefabs/Test/Thing");
  ASSERT_NE(thing, nullptr);
  GameObject* second = Child(Child(thing, 0), 1);
  // The renderer and the collider are listed after the unknown type, so finding them shows that
  // the component list was read to its end.
  EXPECT_NE(second->GetComponent<MeshRenderer>(), nullptr);
  auto* box = second->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Size, Vector3(2, 3, 4));
  EXPECT_TRUE(box->IsTrigger);
  EXPECT_FALSE(box->Enabled());
  // Skipping is not silent: the log has to name the type that was not found.
  EXPECT_NE(log_.find("NoSuchThing"), std::string::npos) << log_;
  // A mesh collider without a mesh of its own takes the object's visible mesh.
  GameObject* first = Child(Child(thing, 0), 0);
  ASSERT_NE(first->GetComponent<MeshCollider>(), nullptr);
  // In the file the renderer is listed before the collider, so that is the order this check
  // covers.
  EXPECT_EQ(first->GetComponent<MeshCollider>()->SharedMesh, first->GetComponent<MeshRenderer>()->MeshPtr);
}

TEST_F(ResourcesTest, AfterBuildFindsObjectsBeforeAnyComponentWakes) {
  WriteThing();
  GameObject* thing = Resources::Instantiate("Prefabs/Test/Thing");
  ASSERT_NE(thing, nullptr);
  auto* probe = thing->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  // The probe sits on the root and names a grandchild as "Fragments/Fragment02", a path that
  // starts below the root and leaves out the root's own name.
  EXPECT_EQ(probe->target, Child(Child(thing, 0), 1));
  EXPECT_EQ(probe->afterBuildCalls, 1);
  // Tells a probe that never woke from one that woke before its target was set; the next check
  // alone would fail the same way for both.
  EXPECT_TRUE(probe->awoken);
  EXPECT_TRUE(probe->resolvedBeforeAwake);
}

TEST_F(ResourcesTest, MissingAndBrokenFilesGiveNullAndNameTheFile) {
  EXPECT_EQ(Resources::Load("Prefabs/Test/Nowhere"), nullptr);
  EXPECT_EQ(Resources::Instantiate("Prefabs/Test/Nowhere"), nullptr);
  EXPECT_NE(log_.find("Prefabs/Test/Nowhere"), std::string::npos) << log_;
  EXPECT_FALSE(Resources::Exists("Prefabs/Test/Nowhere"));

  Write(
      "Prefabs/Test/Broken",
      "{\n  \"name\": \"Broken\",\n  \"children\": [\n    {\"name\": \"A\"}\n    {\"name\": \"B\"}\n  ]\n}");
  // Emptied so that messages about the missing prefab cannot satisfy the checks below.
  log_.clear();
  EXPECT_EQ(Resources::Load("Prefabs/Test/Broken"), nullptr);
  EXPECT_NE(log_.find("Broken.json"), std::string::npos) << log_;
  EXPECT_NE(log_.find("line 5"), std::string::npos) << log_;

  // A nested prefab that is missing fails its parent rather than building half an object.
  Write("Prefabs/Test/Parent", R"({"children": [{"prefab": "Prefabs/Test/Nowhere"}]})");
  EXPECT_EQ(Resources::Load("Prefabs/Test/Parent"), nullptr);
  // A prefab that nests itself has to be refused with null; following the reference each time
  // would never end.
  Write("Prefabs/Test/Loop", R"({"children": [{"prefab": "Prefabs/Test/Loop"}]})");
  EXPECT_EQ(Resources::Load("Prefabs/Test/Loop"), nullptr);
}

// Follows one prefab through the cache by who holds it: loaded and held here, then held by nobody,
// with the nested Leg kept alive through Thing.
TEST_F(ResourcesTest, LoadIsCachedUntilNobodyHoldsThePrefab) {
  WriteThing();
  auto first = Resources::Load("Prefabs/Test/Thing");
  ASSERT_NE(first, nullptr);
  // The same pointer must come back, so the second call is answered from the cache and not by
  // reading the file again.
  EXPECT_EQ(Resources::Load("Prefabs/Test/Thing"), first);
  EXPECT_TRUE(Resources::Exists("Prefabs/Test/Thing"));
  EXPECT_EQ(Resources::CachedPrefabCount(), 2) << "Thing and its nested Leg";
  EXPECT_EQ(Resources::UnloadUnused(), 0) << "still held here";
  // Drops the only reference this test holds. Leg becomes unused only once Thing is gone, so the
  // unload below has to look again after freeing Thing; a single pass that met Leg first would
  // return 1.
  first.reset();
  EXPECT_EQ(Resources::UnloadUnused(), 2) << "Thing, then the Leg only it held";
  EXPECT_EQ(Resources::CachedPrefabCount(), 0);
}

}  // namespace
}  // namespace af

// Scenes by name: the change happens in the next frame's scene-change phase, keeps only the objects
// marked to survive, and wakes the new scene's objects in the right order.
#include <gtest/gtest.h>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/Ref.h"

namespace af::test {
namespace {

using Events = std::vector<std::string>;

class SceneTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    MainLoop::Get().AddHook(MainLoop::Phase::AfterUpdate, [this] { log_.Add("hook.AfterUpdate"); });
    MainLoop::Get().AddHook(MainLoop::Phase::Render, [this] { log_.Add("hook.Render"); });
    SceneManager::RegisterScene("Field", [this] {
      auto* root = GameObject::Create("field");
      root->AddComponent<Recorder>(log_, "field");
      GameObject::Create("field.child", &root->GetTransform())->AddComponent<Recorder>(log_, "fieldChild");
    });
    SceneManager::RegisterScene("Nest",
                                [this] { GameObject::Create("nest")->AddComponent<Recorder>(log_, "nest"); });
  }
};

TEST_F(SceneTest, LoadingReplacesTheSceneOnTheNextFrameAndKeepsOnlyTheSurvivors) {
  SceneManager::LoadSceneImmediately("Field");
  auto* keeper = GameObject::Create("keeper");
  keeper->AddComponent<Recorder>(log_, "keeper");
  World::Get().DontDestroyOnLoad(*keeper);
  // Marking a child keeps its whole tree, since only a root can be kept.
  auto* kept = GameObject::Create("kept.root");
  auto* keptChild = GameObject::Create("kept.child", &kept->GetTransform());
  World::Get().DontDestroyOnLoad(*keptChild);
  Ref<GameObject> field = World::Get().Find("field");
  std::vector<std::string> loaded;
  Disposable subscription = SceneManager::OnSceneLoaded([&](const std::string& name) {
    loaded.push_back(name);
    log_.Add("loaded." + name);
  });
  Frames(1);
  log_.Clear();

  SceneManager::LoadScene("Nest");
  EXPECT_TRUE(SceneManager::IsLoading());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Field") << "nothing changes before the next frame";
  EXPECT_TRUE(field);
  EXPECT_TRUE(log_.Events().empty());

  Frames(1);
  // The old scene updates one last time, goes in the scene-change phase after the after-update
  // hooks, then the new scene wakes; the new objects do not start or update in this frame.
  EXPECT_EQ(log_.Take(),
            (Events{"field.Update", "fieldChild.Update", "keeper.Update", "field.LateUpdate",
                    "fieldChild.LateUpdate", "keeper.LateUpdate", "hook.AfterUpdate", "field.OnDisable",
                    "fieldChild.OnDisable", "field.OnDestroy", "fieldChild.OnDestroy", "nest.Awake",
                    "nest.OnEnable", "loaded.Nest", "hook.Render"}));
  EXPECT_FALSE(SceneManager::IsLoading());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Nest");
  EXPECT_FALSE(field);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Nest"}));
  EXPECT_NE(World::Get().Find("keeper"), nullptr);
  EXPECT_NE(World::Get().Find("kept.child"), nullptr);
  EXPECT_EQ(World::Get().ObjectCount(), 4);

  Frames(1);
  EXPECT_EQ(log_.Take(), (Events{"nest.Start", "keeper.Update", "nest.Update", "keeper.LateUpdate",
                                 "nest.LateUpdate", "hook.AfterUpdate", "hook.Render"}));

  // The subscription ends with its disposable.
  subscription.Dispose();
  SceneManager::LoadScene("Field");
  Frames(1);
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Field");
}

TEST_F(SceneTest, AnUnregisteredNameLogsAnErrorAndChangesNothing) {
  SceneManager::LoadSceneImmediately("Field");
  SceneManager::LoadScene("Attic");
  EXPECT_TRUE(Logged("Attic"));
  EXPECT_FALSE(SceneManager::IsLoading());
  Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Field");
  EXPECT_NE(World::Get().Find("field"), nullptr);
}

TEST_F(SceneTest, TheLastRequestBeforeTheChangeWins) {
  SceneManager::LoadScene("Field");
  SceneManager::LoadScene("Nest");
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Nest");
  EXPECT_EQ(World::Get().Find("field"), nullptr);
  EXPECT_EQ(std::count(log_.Events().begin(), log_.Events().end(), "nest.Awake"), 1);
}

// A single manager kept across loads: a copy brought in by loading the scene again removes itself.
class Manager : public Component {
 public:
  static inline Ref<Manager> instance;

 protected:
  void Awake() override {
    if (instance && instance.Get() != this) {
      World::Get().Destroy(&GetGameObject());
      return;
    }
    instance = this;
    World::Get().DontDestroyOnLoad(GetGameObject());
  }
};

TEST_F(SceneTest, ACopyThatRemovesItselfInAwakeIsGoneBeforeTheFrameIsDrawn) {
  Manager::instance.Reset();
  SceneManager::RegisterScene("Boot", [] { GameObject::Create("manager")->AddComponent<Manager>(); });
  int managersAtRender = -1;
  MainLoop::Get().AddHook(MainLoop::Phase::Render, [&] {
    managersAtRender = static_cast<int>(World::Get().FindObjectsOfType<Manager>(true).size());
  });
  SceneManager::LoadScene("Boot");
  Frames(1);
  Manager* first = Manager::instance.Get();
  ASSERT_NE(first, nullptr);

  SceneManager::LoadScene("Boot");
  Frames(1);
  EXPECT_EQ(managersAtRender, 1);
  EXPECT_EQ(World::Get().ObjectCount(), 1);
  EXPECT_EQ(Manager::instance.Get(), first);
  Manager::instance.Reset();
}

}  // namespace
}  // namespace af::test

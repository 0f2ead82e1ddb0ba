// Scene objects and components: the lifecycle order, activation, the Update snapshot, deferred
// destruction, lookups and Refs.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/Ref.h"

namespace af::test {
namespace {

using Events = std::vector<std::string>;

// Runs a callback in its Update, once, on the frame asked.
class OnUpdate : public Component {
 public:
  explicit OnUpdate(std::function<void()> action) : action_(std::move(action)) {}

 protected:
  void Update() override {
    // The exchange empties action_ before the call, so the action runs in the first Update only
    // and later Updates find nothing to do.
    if (auto a = std::exchange(action_, nullptr)) a();
  }

 private:
  std::function<void()> action_;
};

// The two hooks write to the same log as the Recorder components, so one expected list fixes the
// order of component callbacks against the loop's phases.
class ObjectsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    MainLoop::Get().AddHook(MainLoop::Phase::AfterUpdate, [this] { log_.Add("hook.AfterUpdate"); });
    MainLoop::Get().AddHook(MainLoop::Phase::Render, [this] { log_.Add("hook.Render"); });
  }
  // Entries read as name and callback, such as "a.Awake". The component is returned for tests that
  // later disable or destroy it.
  Recorder* Record(GameObject* o, std::string name) {
    return o->AddComponent<Recorder>(log_, std::move(name));
  }
};

TEST_F(ObjectsTest, LifecycleRunsInOrderFromAddToDestroy) {
  auto* o = GameObject::Create("o");
  Record(o, "a");
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first frame.
  EXPECT_EQ(log_.Take(), (Events{"a.Awake", "a.OnEnable"}));

  Frames(1);
  EXPECT_EQ(log_.Take(), (Events{"a.Start", "a.Update", "a.LateUpdate", "hook.AfterUpdate", "hook.Render"}));
  Frames(1);
  EXPECT_EQ(log_.Take(), (Events{"a.Update", "a.LateUpdate", "hook.AfterUpdate", "hook.Render"}));

  World::Get().Destroy(o);
  EXPECT_TRUE(log_.Events().empty()) << "callbacks wait for the end of the frame";
  Frames(1);
  // The destroyed component gets no further Update or LateUpdate. Its teardown falls between the
  // AfterUpdate and Render hooks.
  EXPECT_EQ(log_.Take(), (Events{"hook.AfterUpdate", "a.OnDisable", "a.OnDestroy", "hook.Render"}));
  EXPECT_EQ(World::Get().ObjectCount(), 0);
}

TEST_F(ObjectsTest, ActivationWakesEnablesAndDisablesTheWholeTree) {
  auto* parent = GameObject::Create("parent");
  // Switched off before the child exists, so the components below are added to an object that is
  // inactive from the beginning and must not wake yet.
  parent->SetActive(false);
  auto* child = GameObject::Create("child", &parent->GetTransform());
  Record(child, "on");
  auto* off = Record(child, "off");
  off->SetEnabled(false);
  // ActiveSelf is the child's own switch and stays on; ActiveInHierarchy also depends on the
  // objects above it.
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  Frames(1);
  EXPECT_TRUE(log_.Take() == Events({"hook.AfterUpdate", "hook.Render"}))
      << "nothing runs under an inactive parent";

  // Awake comes with the first activation, even for a disabled component; OnEnable only for enabled ones.
  parent->SetActive(true);
  EXPECT_EQ(log_.Take(), (Events{"on.Awake", "on.OnEnable", "off.Awake"}));
  Frames(1);
  // "off" is awake but disabled, so it gets neither Start nor Update in this frame.
  EXPECT_EQ(log_.Take(),
            (Events{"on.Start", "on.Update", "on.LateUpdate", "hook.AfterUpdate", "hook.Render"}));

  parent->SetActive(false);
  EXPECT_EQ(log_.Take(), (Events{"on.OnDisable"}));
  parent->SetActive(true);
  EXPECT_EQ(log_.Take(), (Events{"on.OnEnable"})) << "no second Awake";

  off->SetEnabled(true);
  EXPECT_EQ(log_.Take(), (Events{"off.OnEnable"}));
  Frames(1);
  // "off" gets its Start only now, in its first enabled frame, and before any Update of that
  // frame. "on" had its Start earlier and does not get another.
  EXPECT_EQ(log_.Take(), (Events{"off.Start", "on.Update", "off.Update", "on.LateUpdate", "off.LateUpdate",
                                 "hook.AfterUpdate", "hook.Render"}));

  // Moving the child under an inactive object takes it out of the active hierarchy too.
  auto* sleeper = GameObject::Create("sleeper");
  sleeper->SetActive(false);
  child->GetTransform().SetParent(&sleeper->GetTransform());
  // The OnDisable calls happen inside SetParent, without waiting for a frame.
  EXPECT_EQ(log_.Take(), (Events{"on.OnDisable", "off.OnDisable"}));
}

// A component that switches its own object off as soon as it is enabled.
class SelfDeactivating : public Recorder {
 public:
  using Recorder::Recorder;

 protected:
  void OnEnable() override {
    Recorder::OnEnable();
    // This runs while the object's components are still being enabled, so OnDisable has to follow
    // from within that same call.
    GetGameObject().SetActive(false);
  }
};

TEST_F(ObjectsTest, CallbacksStayPairedWhenAnOnEnableDeactivatesItsObject) {
  auto* o = GameObject::Create("o");
  o->AddComponent<SelfDeactivating>(log_, "s");
  Record(o, "r");
  // r is added to an object already inactive: it neither wakes nor is enabled.
  EXPECT_EQ(log_.Take(), (Events{"s.Awake", "s.OnEnable", "s.OnDisable"}));
  // "s" comes before "r" and switches the object off again before "r" is reached, so "r" still
  // gets neither Awake nor OnEnable.
  o->SetActive(true);
  EXPECT_EQ(log_.Take(), (Events{"s.OnEnable", "s.OnDisable"}));
  EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(ObjectsTest, StartsComeBeforeUpdatesAndComponentsAddedDuringUpdateWaitAFrame) {
  auto* o = GameObject::Create("o");
  Record(o, "a");
  auto* spawned = GameObject::Create("spawned");
  // Placed between "a" and "b", so its action runs after a.Update and before b.Update. The new
  // component goes to another object that is already active.
  o->AddComponent<OnUpdate>([&] { Record(spawned, "late"); });
  Record(o, "b");
  log_.Clear();

  Frames(1);
  // "late" wakes and is enabled at once, in the middle of the Update walk, but gets no Update or
  // LateUpdate in this frame.
  EXPECT_EQ(log_.Take(), (Events{"a.Start", "b.Start", "a.Update", "late.Awake", "late.OnEnable", "b.Update",
                                 "a.LateUpdate", "b.LateUpdate", "hook.AfterUpdate", "hook.Render"}));
  Frames(1);
  // The delayed Start comes ahead of all Updates; after that "late" takes its turn behind "a" and
  // "b", which were added earlier.
  EXPECT_EQ(log_.Take(), (Events{"late.Start", "a.Update", "b.Update", "late.Update", "a.LateUpdate",
                                 "b.LateUpdate", "late.LateUpdate", "hook.AfterUpdate", "hook.Render"}));
}

TEST_F(ObjectsTest, DestroyInUpdateTakesEffectAtOnceAndCompletesAtTheEndOfTheFrame) {
  auto* killer = GameObject::Create("killer");
  auto* victim = GameObject::Create("victim");
  auto* child = GameObject::Create("child", &victim->GetTransform());
  auto* v = Record(victim, "v");
  Record(child, "c");
  // Shows when a component's disposables are released: in the expected list this entry comes right
  // after v.OnDestroy and before the child's c.OnDestroy.
  v->Disposables().Add(Disposable([this] { log_.Add("v.disposed"); }));
  // Three views of the doomed tree: the object itself, a component on its child, and that same
  // component through its base type. Destroying only the top object must empty all of them.
  Ref<GameObject> victimRef = victim;
  Ref<Recorder> childComponentRef = child->GetComponent<Recorder>();
  Ref<Component> asBase = childComponentRef;
  Frames(1);
  log_.Clear();

  bool deadAtOnce = false;
  killer->AddComponent<OnUpdate>([&] {
    World::Get().Destroy(victim);
    // Evaluated inside the Update, right after Destroy, because by the time Frames returns the
    // teardown is complete and the immediate effect could no longer be told from the deferred one.
    deadAtOnce = !victimRef && !childComponentRef && !victim->Life()->alive && !child->ActiveInHierarchy();
    // The object itself stays readable until the end of the frame.
    log_.Add("destroyed " + victim->Name());
  });
  Frames(1);  // the killer starts and destroys in this frame's Update
  EXPECT_TRUE(deadAtOnce);
  // The victim was registered before the killer's component, so it updated before the Destroy; after
  // it, no LateUpdate. The tree is disabled, then destroyed, after the after-update hooks.
  EXPECT_EQ(log_.Take(),
            (Events{"v.Update", "c.Update", "destroyed victim", "hook.AfterUpdate", "v.OnDisable",
                    "c.OnDisable", "v.OnDestroy", "v.disposed", "c.OnDestroy", "hook.Render"}));
  // Only the killer is left; the victim took its child with it.
  EXPECT_EQ(World::Get().ObjectCount(), 1);
  EXPECT_EQ(victimRef.Get(), nullptr);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(World::Get().Find("child"), nullptr);
}

TEST_F(ObjectsTest, DestroyingAComponentLeavesTheObjectAndItsOtherComponents) {
  auto* o = GameObject::Create("o");
  auto* a = Record(o, "a");
  Record(o, "b");
  Frames(1);
  log_.Clear();

  Ref<Recorder> ref = a;
  World::Get().Destroy(a);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Recorder>()->Label(), "b") << "lookups skip the destroyed component";
  Frames(1);
  // "a" was marked before the frame, so it gets no Update. Its OnDisable and OnDestroy still wait
  // for the end of the frame, while "b" runs as usual.
  EXPECT_EQ(log_.Take(), (Events{"b.Update", "b.LateUpdate", "hook.AfterUpdate", "a.OnDisable", "a.OnDestroy",
                                 "hook.Render"}));
  EXPECT_EQ(o->ComponentCount(), 1);
  EXPECT_TRUE(o->ActiveInHierarchy());
}

TEST_F(ObjectsTest, ParentAndChildDestroyedInOneFrameEachEndOnce) {
  // Destroying the parent also dooms the child, so in both orders the child is reached twice: once
  // directly and once through the parent. It must still be torn down once.
  for (bool childFirst : {true, false}) {
    SCOPED_TRACE(childFirst ? "child first" : "parent first");
    World::Get().Reset();
    log_.Clear();
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->GetTransform());
    Record(parent, "p");
    Record(child, "c");
    log_.Clear();
    if (childFirst) World::Get().Destroy(child);
    World::Get().Destroy(parent);
    if (!childFirst) World::Get().Destroy(child);
    // Completes the pending destruction directly, without running a frame.
    World::Get().FlushDestroyed();
    const auto events = log_.Take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "p.OnDestroy"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(World::Get().ObjectCount(), 0);
    EXPECT_EQ(World::Get().PendingDestroyCount(), 0);
  }
}

TEST_F(ObjectsTest, ResetDestroysEverythingAtOnceWithCallbacks) {
  auto* kept = GameObject::Create("kept");
  // Even an object marked to survive a load must go when the world is reset.
  World::Get().DontDestroyOnLoad(*kept);
  Record(kept, "k");
  Record(GameObject::Create("child", &kept->GetTransform()), "c");
  Ref<GameObject> ref = kept;
  log_.Clear();
  World::Get().Reset();
  // The whole tree is disabled first and only then destroyed, with the parent ahead of the child
  // in both passes.
  EXPECT_EQ(log_.Take(), (Events{"k.OnDisable", "c.OnDisable", "k.OnDestroy", "c.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(World::Get().ObjectCount(), 0);
}

class Marker : public Component {};
// A search for Marker must also find this derived class, while a search for SpecialMarker must not
// return a plain Marker.
class SpecialMarker : public Marker {};

TEST_F(ObjectsTest, FindObjectOfTypeSeesInactiveObjectsOnlyWhenAsked) {
  auto* sleeping = GameObject::Create("sleeping");
  auto* sleepingMarker = sleeping->AddComponent<SpecialMarker>();
  // This object was created first, so it would win the plain search below if inactive objects were
  // considered.
  sleeping->SetActive(false);
  auto* dying = GameObject::Create("dying");
  dying->AddComponent<Marker>();
  World::Get().Destroy(dying);
  auto* awake = GameObject::Create("awake");
  auto* awakeMarker = awake->AddComponent<Marker>();
  awake->SetTag("Player");
  auto* second = GameObject::Create("second")->AddComponent<Marker>();

  auto& world = World::Get();
  EXPECT_EQ(world.FindObjectOfType<Marker>(), awakeMarker);
  EXPECT_EQ(world.FindObjectOfType<Marker>(true), sleepingMarker) << "first in creation order";
  // The one SpecialMarker sits on the inactive object, so the default search has nothing to
  // return.
  EXPECT_EQ(world.FindObjectOfType<SpecialMarker>(), nullptr);
  EXPECT_EQ(world.FindObjectsOfType<Marker>(), (std::vector<Marker*>{awakeMarker, second}));
  // The three are the markers on "sleeping", "awake" and "second".
  EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 3u) << "the destroyed one is never found";
  EXPECT_EQ(world.FindWithTag("Player"), awake);
  awake->SetActive(false);
  EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

// Not a component: found through a cast across to a second base class of one.
class Tagged {
 public:
  virtual ~Tagged() = default;
  // Read back through a found pointer at the end of the walk test. Tagged lies at a different
  // address from Marker inside a TaggedMarker, so reading 7 shows that the pointer was adjusted by
  // the cast.
  int tag = 7;
};
class TaggedMarker : public Marker, public Tagged {};

// The world keeps its lists of components by class up as objects and components come and go; at
// every step they must give what a walk over the whole world gives, in the same order.
TEST_F(ObjectsTest, FindObjectsOfTypeAgreesWithAWalkOfTheWorldWhileItChanges) {
  auto& world = World::Get();
  // A fixed seed makes a failing step repeatable. The standard fixes the numbers mt19937 yields,
  // and pick reduces them with a plain modulo instead of a library distribution, whose results may
  // differ between implementations.
  std::mt19937 random(20261227);
  // Returns 0 to n - 1. n must be above zero, so callers test for an empty list first.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Held as Refs because an object can disappear without being picked itself, when an ancestor is
  // destroyed; a raw pointer would then dangle.
  std::vector<Ref<GameObject>> objects;
  // Picks one of the objects still alive, or returns null when there is none.
  auto live = [&]() -> GameObject* {
    std::vector<GameObject*> alive;
    for (const auto& r : objects)
      if (GameObject* o = r.Get()) alive.push_back(o);
    return alive.empty() ? nullptr : alive[static_cast<size_t>(pick(static_cast<int>(alive.size())))];
  };
  // Compares the kept lists with a fresh scan, both with and without inactive objects. Vector
  // equality covers the order as well as the members.
  auto check = [&](int step) {
    for (bool inactive : {false, true}) {
      EXPECT_EQ(world.FindObjectsOfType<Marker>(inactive), world.ScanObjectsOfType<Marker>(inactive)) << step;
      EXPECT_EQ(world.FindObjectsOfType<Tagged>(inactive), world.ScanObjectsOfType<Tagged>(inactive)) << step;
      // A class first asked for in the middle of it all.
      if (step >= 150)
        EXPECT_EQ(world.FindObjectsOfType<SpecialMarker>(inactive),
                  world.ScanObjectsOfType<SpecialMarker>(inactive))
            << step;
    }
  };
  // At the end of the frame or at once.
  auto destroy = [&](auto* target) {
    if (pick(2))
      world.Destroy(target);
    else
      world.DestroyImmediate(target);
  };
  // Asks for Marker and Tagged while the world is still empty, so their lists have to follow every
  // later change. SpecialMarker, first asked for at step 150, has to be gathered from objects that
  // already exist.
  check(0);
  for (int step = 1; step <= 400; ++step) {
    GameObject* o = live();
    // With no live object the step falls to case 0, which creates one, so the other cases can use
    // o without a null check. Otherwise two of the eight values create, two add a component, and
    // the remaining four each have their own action.
    switch (o ? pick(8) : 0) {
      case 0:
      case 1: {
        // About half of the objects made while another is alive become its children, which builds
        // trees of varying depth.
        GameObject* parent = o && pick(2) ? o : nullptr;
        objects.emplace_back(GameObject::Create("o", parent ? &parent->GetTransform() : nullptr));
        break;
      }
      case 2:
      case 3:
        // Each of the three classes gets about a third: one in three here, then an even split of
        // the rest.
        if (pick(3) == 0)
          o->AddComponent<SpecialMarker>();
        else if (pick(2))
          o->AddComponent<TaggedMarker>();
        else
          o->AddComponent<Marker>();
        break;
      case 4: {
        // The target comes from the scan and not from the lists under test, so a wrong list cannot
        // steer the run.
        const auto markers = world.ScanObjectsOfType<Marker>(true);
        if (markers.empty()) break;
        destroy(markers[static_cast<size_t>(pick(static_cast<int>(markers.size())))]);
        break;
      }
      case 5:
        destroy(o);
        break;
      case 6:
        // Flips only the object's own switch, yet everything below it can enter or leave the
        // active-only results.
        o->SetActive(!o->ActiveSelf());
        break;
      default:
        // The end of a frame frees what was destroyed and closes the gaps it left.
        Frames(1);
        break;
    }
    // Checked after every step, so also between a deferred Destroy and the end of its frame, when
    // the dead component must already be left out.
    check(step);
  }
  // Two empty results would agree as well, so this makes sure that there were Tagged components to
  // find at the end.
  EXPECT_FALSE(world.FindObjectsOfType<Tagged>(true).empty());
  EXPECT_EQ(world.FindObjectsOfType<Tagged>(true).front()->tag, 7);
}

TEST_F(ObjectsTest, ComponentLookupsWalkChildrenDepthFirstAndParentsUpward) {
  // The tree is root with children a and b, and a1 below a. Only a1 and b carry markers at first.
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", &root->GetTransform());
  auto* a1 = GameObject::Create("a1", &a->GetTransform());
  auto* b = GameObject::Create("b", &root->GetTransform());
  auto* ma1 = a1->AddComponent<Marker>();
  auto* mb = b->AddComponent<Marker>();
  a->SetActive(false);

  EXPECT_EQ(root->GetComponentInChildren<Marker>(), mb);
  // Depth first means a1, below the first child, comes ahead of b.
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), ma1);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{ma1, mb}));
  auto* mr = root->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), mr) << "the object itself comes first";
  EXPECT_EQ(a1->GetComponentInParent<Marker>(), mr) << "inactive levels are skipped";
  // The upward search begins at the object itself, so a1's own marker wins once inactive objects
  // count.
  EXPECT_EQ(a1->GetComponentInParent<Marker>(true), ma1);
  // The path is resolved from root one name at a time, and the inactive "a" does not block it.
  EXPECT_EQ(root->GetTransform().Find("a/a1"), &a1->GetTransform());
}

class Faulty : public Component {
 protected:
  void Update() override { throw std::runtime_error("broken part"); }
};

TEST_F(ObjectsTest, AFaultInOneUpdateIsLoggedAndTheOthersStillRun) {
  auto* o = GameObject::Create("o");
  o->AddComponent<Faulty>();
  Record(o, "after");
  log_.Clear();
  // Faulty was added first and throws in both frames, so "after" reaches a count of 2 only if each
  // fault is contained within its own component's Update.
  Frames(2);
  EXPECT_EQ(std::count(log_.Events().begin(), log_.Events().end(), "after.Update"), 2);
  EXPECT_TRUE(Logged("broken part"));
}

TEST_F(ObjectsTest, DestroyedObjectsTakeNoComponentsAndNoChildren) {
  auto* o = GameObject::Create("o");
  World::Get().Destroy(o);
  // The result is null here, so code that may hold a destroyed object has to check what
  // AddComponent returns.
  EXPECT_EQ(o->AddComponent<Marker>(), nullptr);
  // The object is still created, but as a root without a parent, and so it outlives the destroyed
  // one.
  auto* late = GameObject::Create("late", &o->GetTransform());
  EXPECT_EQ(late->GetTransform().Parent(), nullptr);
  EXPECT_TRUE(Logged("destroyed"));
  Frames(1);
  EXPECT_EQ(World::Get().ObjectCount(), 1);
}

}  // namespace
}  // namespace af::test

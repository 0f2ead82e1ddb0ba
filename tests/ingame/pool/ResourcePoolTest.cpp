// The object pool: an object is free exactly while it is inactive, the first free one in creation
// order is reused, the pool grows when all are in use, and objects a scene load destroyed are never
// handed out again.
#include <gtest/gtest.h>

#include <memory>

#include "app/ProcessState.h"
#include "ingame/pool/PoolableResourceBehavior.h"
#include "ingame/pool/ResourcePool.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace af {
namespace {

using Kind = ResourcePool::ObjectType;

// Takes, gives back and destroys objects of the one shared ResourcePool, checking both the
// instance returned and the pool's counts. The pool outlives a single test, so SetUp empties its
// objects, templates and materials before loading tmpl_, and the exact counts rest on that. Take
// asks with this one template and varies only the kind.
class ResourcePoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::Reset();
    Resources::Clear();
    pool_.ClearObjectPool();
    pool_.ClearLoadedTemplate();
    pool_.ClearLoadedMaterial();
    tmpl_ = pool_.LoadTemplate("Prefabs/Effect/CrushEffect");
    // A fatal failure in SetUp keeps the test body from running, so the tests use tmpl_ without
    // checking it.
    ASSERT_NE(tmpl_, nullptr) << "the packaged effect template";
  }
  void TearDown() override {
    pool_.ClearObjectPool();
    ProcessState::Reset();
  }
  GameObject* Take(Kind kind = Kind::CrushEffect) { return pool_.CloneObjectInstance(kind, tmpl_); }

  ResourcePool& pool_ = ResourcePool::Instance();
  ResourcePool::Template tmpl_;
};

TEST_F(ResourcePoolTest, AnObjectIsFreeExactlyWhileItIsInactive) {
  GameObject* a = Take();
  ASSERT_NE(a, nullptr);
  auto* poolable = a->GetComponent<IPoolableResource>();
  ASSERT_NE(poolable, nullptr) << "a plain template gets the poolable component";
  EXPECT_TRUE(poolable->IsUse());
  // The Take inside this expectation really creates a second object, which is why the count is 2
  // here and still 2 after the reuse.
  EXPECT_NE(Take(), a) << "an active object is in use";
  EXPECT_EQ(pool_.Count(Kind::CrushEffect), 2);

  a->SetActive(false);  // whoever deactivates it gives it back
  EXPECT_FALSE(poolable->IsUse());
  GameObject* again = pool_.CloneObjectInstance(Kind::CrushEffect, tmpl_, {1, 2, 3}, Quaternion(1, 0, 0, 0));
  EXPECT_EQ(again, a);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(a->GetTransform().Position(), Vector3(1, 2, 3));
  EXPECT_EQ(pool_.Count(Kind::CrushEffect), 2);
}

// Objects 2 and 1 are given back in that order, yet 1 comes out first: the search goes by
// creation, where a queue of returned objects would give 2.
TEST_F(ResourcePoolTest, TheFirstFreeObjectInCreationOrderIsReused) {
  GameObject* objs[3] = {Take(), Take(), Take()};
  objs[2]->SetActive(false);
  objs[1]->SetActive(false);
  EXPECT_EQ(Take(), objs[1]);
  EXPECT_EQ(Take(), objs[2]);
  EXPECT_EQ(pool_.InUseCount(Kind::CrushEffect), 3);
}

// Both kinds use the same template, so the kind alone keeps the free effect from being handed out
// as a coin.
TEST_F(ResourcePoolTest, KindsDoNotShareObjects) {
  GameObject* effect = Take(Kind::CrushEffect);
  effect->SetActive(false);
  GameObject* coin = Take(Kind::CoinEffect);
  EXPECT_NE(coin, effect);
  EXPECT_EQ(pool_.Count(Kind::CoinEffect), 1);
}

TEST_F(ResourcePoolTest, ReleasingDeactivatesAndAParentIsKept) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  GameObject* a = pool_.CloneObjectInstance(Kind::CrushEffect, tmpl_, {0, 0, 0}, Quaternion(1, 0, 0, 0),
                                            &parent->GetTransform());
  pool_.ReleaseObjectInstance(a->GetComponent<IPoolableResource>());
  EXPECT_FALSE(a->ActiveSelf());
  // Passing nullptr moves the reused object out from under Parent; a parent belongs to one taking
  // and does not carry over to the next.
  GameObject* b =
      pool_.CloneObjectInstance(Kind::CrushEffect, tmpl_, {1, 0, 0}, Quaternion(1, 0, 0, 0), nullptr);
  EXPECT_EQ(b, a);
  EXPECT_EQ(b->GetTransform().Parent(), nullptr) << "taken again at the scene root";
  EXPECT_EQ(b->GetTransform().Position(), Vector3(1, 0, 0));
}

TEST_F(ResourcePoolTest, ObjectsOfAnUnloadedSceneAreNeverHandedOut) {
  GameObject* a = Take();
  a->SetActive(false);
  // The object is inactive and would pass as free, so the pool has to notice the destruction and
  // drop the entry. The count of 1 below is b alone.
  World::Get().DestroyImmediate(a);
  GameObject* b = Take();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->IsDestroyed());
  EXPECT_EQ(pool_.Count(Kind::CrushEffect), 1);
}

TEST_F(ResourcePoolTest, RegisteringTwiceKeepsOneEntry) {
  GameObject* a = Take();
  auto* poolable = a->GetComponent<IPoolableResource>();
  // Take has already registered the object, so this is the second registration; a duplicate entry
  // would make the count 2.
  pool_.RegisterObjectInstance(Kind::CrushEffect, poolable);
  EXPECT_EQ(pool_.Count(Kind::CrushEffect), 1);
}

TEST_F(ResourcePoolTest, WithNoTemplateAndNothingFreeThereIsNothingToGive) {
  // SetUp left no Block to reuse, and a null template gives nothing to create from, so callers
  // must expect null.
  EXPECT_EQ(pool_.CloneObjectInstance(Kind::Block, nullptr), nullptr);
}

TEST_F(ResourcePoolTest, TemplatesAndMaterialsAreCachedAlsoWhenMissing) {
  EXPECT_EQ(pool_.LoadTemplate("Prefabs/Effect/CrushEffect"), tmpl_);
  EXPECT_EQ(pool_.LoadTemplate("Prefabs/Effect/NoSuchThing"), nullptr);
  // The failed load leaves its key in the map, so a key there means the path was tried, not that a
  // template exists.
  EXPECT_EQ(pool_.PooledTemplateMap.count("Prefabs/Effect/NoSuchThing"), 1u);

  auto red = std::make_shared<Material>(Color{1, 0, 0, 1});
  EXPECT_FALSE(pool_.IsPoolMaterial("#FF0000"));
  pool_.RegisterMaterial("#FF0000", red);
  EXPECT_TRUE(pool_.IsPoolMaterial("#FF0000"));
  EXPECT_EQ(pool_.LoadMaterial("#FF0000"), red);
  auto other = std::make_shared<Material>(Color{0.5f, 0, 0, 1});
  pool_.RegisterMaterial("#FF0000", other);
  EXPECT_EQ(pool_.LoadMaterial("#FF0000"), other) << "a registration replaces the earlier one";
  EXPECT_NE(pool_.LoadMaterial("Materials/InGame/Block"), nullptr);

  pool_.ClearLoadedMaterial();
  pool_.ClearLoadedTemplate();
  EXPECT_FALSE(pool_.IsPoolMaterial("#FF0000"));
  EXPECT_TRUE(pool_.PooledTemplateMap.empty());
}

}  // namespace
}  // namespace af

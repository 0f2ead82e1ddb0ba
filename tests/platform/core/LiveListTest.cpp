// LiveList: what it gives is exactly what a world search gives, in the same order, whatever the order
// the components were made in.
#include "platform/core/LiveList.h"

#include <gtest/gtest.h>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/World.h"

namespace af {
namespace {

class Listed;
LiveList<Listed>& Registry() {
  static LiveList<Listed> list;
  return list;
}

class Listed : public Component {
 public:
  Listed() { Registry().Add(this); }
  ~Listed() override { Registry().Remove(this); }
  Listed(const Listed&) = delete;
  Listed& operator=(const Listed&) = delete;
};

class LiveListTest : public test::CoreTest {};

TEST_F(LiveListTest, GivesWhatAWorldSearchGivesInItsOrder) {
  auto* first = GameObject::Create("first");
  auto* second = GameObject::Create("second");
  auto* child = GameObject::Create("child", &second->GetTransform());
  auto* hidden = GameObject::Create("hidden");
  auto* gone = GameObject::Create("gone");
  // Made out of the world's order: the later object's component first, then two on the first one.
  child->AddComponent<Listed>();
  second->AddComponent<Listed>();
  first->AddComponent<Listed>();
  Listed* disabled = first->AddComponent<Listed>();
  disabled->SetEnabled(false);
  hidden->AddComponent<Listed>();
  hidden->SetActive(false);
  gone->AddComponent<Listed>();
  World::Get().Destroy(gone);

  auto expected = World::Get().FindObjectsOfType<Listed>();
  EXPECT_EQ(Registry().InWorldOrder(), expected);
  EXPECT_EQ(expected.size(), 4u) << "inactive and destroyed objects are left out, disabled ones kept";

  // The same after the destroyed object is freed and an inactive parent hides a child.
  World::Get().FlushDestroyed();
  second->SetActive(false);
  EXPECT_EQ(Registry().InWorldOrder(), World::Get().FindObjectsOfType<Listed>());
  EXPECT_EQ(Registry().InWorldOrder().size(), 2u);
}

}  // namespace
}  // namespace af

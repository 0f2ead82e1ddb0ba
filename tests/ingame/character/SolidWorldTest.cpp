// The leader against the stage's solid props, built from the game's own templates: walking into a
// building, the nest mound or the field's edge it stops there (or slides along it when it comes in
// slanting) and never ends inside; and the areas those props stand behind are still entered.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ingame/character/LeaderTestSupport.h"
#include "ingame/shared/HitGimmick.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"

namespace af::leader_test {
namespace {

using Gimmick = GlobalAntEnum::GimmickType;

class SolidWorldTest : public LeaderTest {
 protected:
  GameObject* Place(const std::string& prefab, Vector3 at) {
    GameObject* obj = Resources::Instantiate(prefab, nullptr);
    EXPECT_NE(obj, nullptr) << prefab;
    if (obj) obj->GetTransform().SetPosition(at);
    return obj;
  }
  void PutLeader(Vector3 at) {
    LeaderTransform().SetPosition(at);
    Frames(1);
  }
  // A solid volume the leader's body (a little slimmer than its mover, for the surfaces it rests on)
  // overlaps, or null.
  const Collider* InsideOf() {
    const CharacterMover& mover = *leaderObject_->GetComponent<CharacterMover>();
    const Vector3 at = LeaderTransform().Position();
    const float r = mover.Radius * 0.9f;
    for (float y : {mover.Center.y - 0.5f * mover.Height + mover.Radius, mover.Center.y,
                    mover.Center.y + 0.5f * mover.Height - mover.Radius})
      for (Collider* c : Physics::OverlapSphere(at + Vector3(0.f, y, 0.f), r, false))
        if (!c->GetTransform().IsChildOf(LeaderTransform())) return c;
    return nullptr;
  }
};

TEST_F(SolidWorldTest, WalkingIntoAPropStopsOrSlidesAndNeverEndsInside) {
  const struct {
    const char* name;
    const char* prefab;
    Vector3 leader;
    Vector2 direction;
    float seconds;
    // Where the leader must have got to: pressed against the prop (and along it, when slanting).
    std::function<bool(const Vector3&)> pressed;
  } cases[] = {
      // Round as it is, the mound turns a leader walking straight at it aside, round its foot.
      {"the nest mound, head on",
       "Prefabs/InGame/Nest",
       {0.f, 0.f, -8.f},
       {0.f, -1.f},
       5.f,
       [](const Vector3& p) {
         const float d = std::hypot(p.x, p.z + 19.5f);
         return d > 4.4f && d < 5.1f;
       }},
      {"the shop, head on",
       "Prefabs/InGame/Shop",
       {0.f, 0.f, 6.f},
       {0.f, -1.f},
       3.f,
       [](const Vector3& p) { return p.z > 1.5f && p.z < 2.2f && std::abs(p.x) < 0.1f; }},
      {"the shop, slanting",
       "Prefabs/InGame/Shop",
       {-2.5f, 0.f, 5.f},
       {0.6f, -0.8f},
       1.5f,
       [](const Vector3& p) { return p.z > 1.5f && p.z < 2.2f && p.x > 1.f; }},
      {"the factory, from the side",
       "Prefabs/InGame/Factory",
       {-5.f, 0.f, 1.f},
       {1.f, 0.f},
       3.f,
       [](const Vector3& p) { return p.x < -2.2f && p.x > -3.f; }},
      {"the field's edge, slanting",
       "Prefabs/Field/Garden",
       {15.f, 0.f, 4.f},
       {0.9f, 0.44f},
       4.f,
       [](const Vector3& p) { return p.x > 19.f && p.x < 20.3f && p.z > 8.f; }},
      {"the field's far end",
       "Prefabs/Field/Garden",
       {0.f, 0.f, 30.f},
       {0.f, 1.f},
       3.f,
       [](const Vector3& p) { return p.z > 35.5f && p.z < 36.8f; }},
  };
  Start();
  for (const auto& c : cases) {
    GameObject* prop = Place(c.prefab, {0.f, 0.f, 0.f});
    ASSERT_NE(prop, nullptr);
    PutLeader(c.leader);
    direction = c.direction;
    for (int frame = 0; frame < static_cast<int>(c.seconds * 30.f); ++frame) {
      Frames(1);
      const Collider* inside = InsideOf();
      ASSERT_EQ(inside, nullptr) << c.name << ": inside " << inside->GetGameObject().Name() << " at frame "
                                 << frame;
    }
    const Vector3 at = LeaderTransform().Position();
    EXPECT_TRUE(c.pressed(at)) << c.name << ": ended at " << at.x << ", " << at.z;
    direction = {0.f, 0.f};
    LeaderModel().SetIsMove(true);
    World::Get().Destroy(prop);
    Frames(1);
  }
}

TEST_F(SolidWorldTest, AreasInFrontOfSolidPropsAreStillEntered) {
  const struct {
    const char* prefab;
    Vector3 leader;
    Vector2 direction;
    std::vector<Gimmick> entered;
  } cases[] = {
      {"Prefabs/InGame/Shop", {0.f, 0.f, 6.f}, {0.f, -1.f}, {Gimmick::Shop}},
      {"Prefabs/InGame/Factory", {0.f, 0.f, 6.f}, {0.f, -1.f}, {Gimmick::Factory}},
      // Towards the mound: over the exchange, then into the nest's entrance before the mound stops it.
      {"Prefabs/InGame/Nest", {0.f, 0.f, -8.f}, {0.f, -1.f}, {Gimmick::Exchange, Gimmick::Entrance}},
      {"Prefabs/InGame/MapSign", {0.f, 0.f, 4.f}, {0.f, -1.f}, {Gimmick::Map}},
      {"Prefabs/InGame/UpgradeCounter", {0.f, 0.f, 4.f}, {0.f, -1.f}, {Gimmick::Upgrade}},
  };
  Start();
  auto entered = std::make_shared<std::vector<Gimmick>>();
  Disposable subscription = MessageBroker::Default().Receive<HitGimmick>([entered](const HitGimmick& h) {
    if (h.HitType == GlobalAntEnum::HitType::Enter) entered->push_back(h.GimmickType);
  });
  for (const auto& c : cases) {
    GameObject* prop = Place(c.prefab, {0.f, 0.f, 0.f});
    ASSERT_NE(prop, nullptr);
    PutLeader(c.leader);
    entered->clear();
    direction = c.direction;
    Frames(120);
    for (Gimmick g : c.entered)
      EXPECT_NE(std::find(entered->begin(), entered->end(), g), entered->end())
          << c.prefab << ": area " << static_cast<int>(g) << " never entered";
    direction = {0.f, 0.f};
    LeaderModel().SetIsMove(true);
    LeaderModel().SetCharacterState(GlobalAntEnum::CharacterStateType::Idle);
    World::Get().Destroy(prop);
    Frames(1);
  }
}

}  // namespace
}  // namespace af::leader_test

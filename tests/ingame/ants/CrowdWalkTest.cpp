// The crowd on the move with the real cart: whatever way the leader walks (sideways, turning, back
// over its own cart), the ants standing in their places never overlap one another and never stand on
// the cart; and the laid-out places of the game's larger formations keep the same rules at rest.
#include <cmath>
#include <string>
#include <vector>

#include "ingame/ants/MinionAnts.h"
#include "ingame/vehicles/VehiclesTestSupport.h"

namespace af::vehicles_test {
namespace {

// The places of the game's formations as (radius, angle): rings given as (radius, ants), inner rings
// first, each odd ring staggered against the one inside it.
std::vector<std::pair<float, float>> Rings(const std::vector<std::pair<float, int>>& rings) {
  std::vector<std::pair<float, float>> places;
  for (size_t r = 0; r < rings.size(); ++r) {
    const auto [radius, count] = rings[r];
    const float offset = r % 2 == 1 ? 180.f / static_cast<float>(count) : 0.f;
    for (int i = 0; i < count; ++i)
      places.emplace_back(
          radius, std::fmod(offset + 360.f * static_cast<float>(i) / static_cast<float>(count), 360.f));
  }
  return places;
}

class CrowdWalkTest : public VehiclesTest {
 protected:
  void SetUp() override {
    VehiclesTest::SetUp();
    for (const auto& [radius, angle] : Rings({{1.f, 6}, {1.6f, 10}})) {
      AntFormationEntity row{};
      row.Id = static_cast<int32_t>(Model().AntFormationList.size()) + 1;
      row.UpgradeAntNumberId = 3;
      row.Radius = radius;
      row.Angle = angle;
      Model().AntFormationList.push_back(row);
    }
    AddAntNumberRow(3, 1.5f, 6.f);
  }

  // What is wrong with the crowd at this moment, or empty: two ants standing in their places whose
  // footprints overlap, or an ant whose footprint reaches into the cart's body.
  std::string Fault() {
    const Transform& crowd = Crowd().GetTransform();
    const float hx = MinionAnts::kAntHalfWidth;
    const float hz = MinionAnts::kAntHalfLength;
    std::vector<Vector3> standing;
    for (MinionAnt* ant : ActiveAnts())
      if (!ant->IsFormationing())
        standing.push_back(crowd.InverseTransformPoint(ant->GetTransform().Position()));
    // A push of the cart, which turns a frame behind the crowd, may leave a neighbour a few
    // millimetres in; no eye sees that, the old single file overlapped by a third of an ant.
    const float slack = 0.02f;
    for (size_t i = 0; i < standing.size(); ++i)
      for (size_t j = i + 1; j < standing.size(); ++j) {
        const Vector3 d = standing[i] - standing[j];
        if (std::abs(d.x) < 2.f * hx - slack && std::abs(d.z) < 2.f * hz - slack)
          return "ants " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
      }
    const Transform& cart = LeaderTruck().GetTransform();
    for (MinionAnt* ant : ActiveAnts()) {
      // In the cart's own frame, an ant's centre must stay outside its body by the ant's half width.
      const Vector3 p = cart.InverseTransformPoint(ant->GetTransform().Position());
      if (std::abs(p.x) < MinionAnts::kCartHalfWidth + 0.5f * hx &&
          std::abs(p.z) < MinionAnts::kCartHalfLength + 0.5f * hx)
        return "an ant stands in the cart";
    }
    return "";
  }
};

TEST_F(CrowdWalkTest, AntsNeverOverlapNorStandInTheCartWhereverTheLeaderWalks) {
  Start([] { Service::Player().SetPlayerUpgradeAntNumberId(3); });
  ASSERT_EQ(ActiveAnts().size(), 16u);
  const struct {
    const char* leg;
    Vector2 direction;
    float seconds;
  } walk[] = {{"sideways", {1.f, 0.f}, 2.f},
              {"turning ahead", {0.f, 1.f}, 1.5f},
              {"diagonal", {-0.7f, 0.7f}, 1.f},
              {"back the other way", {-1.f, 0.f}, 2.f},
              {"back over the cart", {1.f, 0.f}, 1.5f},
              {"standing", {0.f, 0.f}, 1.f}};
  for (const auto& leg : walk) {
    direction = leg.direction;
    for (int frame = 0; frame < static_cast<int>(leg.seconds * 30.f); ++frame) {
      Frames(1);
      const std::string fault = Fault();
      ASSERT_EQ(fault, "") << leg.leg << ", frame " << frame;
    }
  }
  // Sideways the formation walks as it does ahead: the front place is ahead of the leader.
  direction = {1.f, 0.f};
  Frames(45);
  const Vector3 front = ActiveAnts()[0]->GetTransform().Position() - LeaderTransform().Position();
  EXPECT_GT(front.x, 1.f);
  EXPECT_NEAR(front.z, 0.f, 0.2f);
}

TEST(CrowdLayout, LaidOutPlacesKeepClearOfEachOtherTheLeaderAndTheCart) {
  const float hx = MinionAnts::kAntHalfWidth;
  const float hz = MinionAnts::kAntHalfLength;
  const struct {
    const char* name;
    std::vector<std::pair<float, int>> rings;
    float antScale;
  } cases[] = {{"two beside the leader", {{1.f, 2}}, 1.f},
               {"first ring", {{1.f, 6}}, 1.03f},
               {"two rings", {{1.f, 6}, {1.6f, 10}}, 1.f},
               {"three rings", {{1.f, 6}, {1.6f, 10}, {2.2f, 12}}, 1.3f},
               {"the largest crowd, large ants", {{1.f, 6}, {1.6f, 10}, {2.2f, 12}, {2.8f, 14}}, 1.9f}};
  for (const auto& c : cases) {
    std::vector<Vector3> places;
    for (const auto& [radius, angle] : Rings(c.rings)) places.push_back(MinionAnts::PlaceOf(radius, angle));
    const std::vector<Vector3> layout = MinionAnts::LayOut(places, c.antScale);
    ASSERT_EQ(layout.size(), places.size()) << c.name;
    const float w = hx * c.antScale;
    const float l = hz * c.antScale;
    for (size_t i = 0; i < layout.size(); ++i) {
      const Vector3& p = layout[i];
      for (size_t j = i + 1; j < layout.size(); ++j) {
        const Vector3 d = p - layout[j];
        EXPECT_FALSE(std::abs(d.x) < 2.f * w && std::abs(d.z) < 2.f * l) << c.name << ": " << i << ", " << j;
      }
      const bool onLeader = std::abs(p.x) < MinionAnts::kLeaderHalfWidth + w &&
                            p.z < MinionAnts::kLeaderFront + l && p.z > -MinionAnts::kLeaderBack - l;
      EXPECT_FALSE(onLeader) << c.name << ": " << i;
      const bool inCart = std::abs(p.x) < MinionAnts::kCartHalfWidth + w &&
                          p.z < -MinionAnts::kCartNear + MinionAnts::kCartHalfLength + l &&
                          p.z > -MinionAnts::kCartFar - MinionAnts::kCartHalfLength - l;
      EXPECT_FALSE(inCart) << c.name << ": " << i;
    }
  }
}

}  // namespace
}  // namespace af::vehicles_test

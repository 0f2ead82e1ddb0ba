// Trigger volumes: which shapes overlap, the enter/stay/exit reports on both sides, the rules for
// disabled and deactivated volumes, and callbacks that change the scene in the middle of a report.
#include "platform/physics/Physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/render/Mesh.h"

namespace af::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Each Step() runs one physics step and then takes the log, so every expectation below sees the
// reports of that step alone. The box's near face is at 0.8 - 0.5 = 0.3, within the sphere's
// radius of 0.5, so the two overlap from the first step.
TEST_F(PhysicsTest, EnterStayAndExitReachBothObjects) {
  auto* trigger = Sphere("t", {0, 0, 0}, 0.5f);
  auto* box = Box("b", {0.8f, 0, 0}, Vector3(1.f));
  Listen(trigger);
  Listen(box);

  EXPECT_THAT(Step(), UnorderedElementsAre("t.Enter(b)", "b.Enter(t)"));
  EXPECT_THAT(Step(), UnorderedElementsAre("t.Stay(b)", "b.Stay(t)"));
  // A second quiet step shows that stay repeats for as long as the overlap lasts, not just once
  // after enter.
  EXPECT_THAT(Step(), UnorderedElementsAre("t.Stay(b)", "b.Stay(t)"));
  // One pair is counted once, although both of its sides get a report.
  EXPECT_EQ(Physics::OverlapCount(), 1);

  // The near face is now at 2.5, clear of the sphere. The exit comes once, and the step after it
  // is silent.
  box->GetTransform().SetPosition({3, 0, 0});
  EXPECT_THAT(Step(), UnorderedElementsAre("t.Exit(b)", "b.Exit(t)"));
  EXPECT_THAT(Step(), IsEmpty());
  EXPECT_EQ(Physics::OverlapCount(), 0);
}

// The argument a callback gets is the collider on the other object, not that object's probe or its
// own collider. Code that casts the argument to a collider type relies on this.
TEST_F(PhysicsTest, TheOtherSideIsTheOtherObjectsCollider) {
  auto* trigger = Sphere("t", {0, 0, 0}, 0.5f);
  auto* box = Box("b", {0.5f, 0, 0}, Vector3(1.f));
  Component* seenByTrigger = nullptr;
  Component* seenByBox = nullptr;
  Listen(trigger)->Action = [&](const char*, Component& other) { seenByTrigger = &other; };
  Listen(box)->Action = [&](const char*, Component& other) { seenByBox = &other; };
  Step();
  EXPECT_EQ(seenByTrigger, box);
  EXPECT_EQ(seenByBox, trigger);
}

// Each case puts two volumes where their bounding boxes overlap; only the exact shapes decide.
struct ShapeCase {
  const char* name;
  // Gets two bare objects at the origin and must give each a collider. It may also move or turn
  // them, since the step runs afterwards.
  std::function<void(GameObject&, GameObject&)> build;
  bool overlap;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on
// failure instead of the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

// PhysicsTest is already a fixture, so WithParamInterface adds just GetParam() to it.
// TestWithParam would bring in a second ::testing::Test base.
class ExactShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

void AddSphere(GameObject& o, float r) {
  auto* c = o.AddComponent<SphereCollider>();
  c->Radius = r;
  c->IsTrigger = true;
}
// Leaves IsTrigger alone. A pair needs at least one trigger, and in each case below that is the
// sphere or capsule put on the first object.
void AddBox(GameObject& o, const Vector3& size) {
  o.AddComponent<BoxCollider>()->Size = size;
}
void AddCapsule(GameObject& o, float r, float h, int direction) {
  auto* c = o.AddComponent<CapsuleCollider>();
  c->Radius = r;
  c->Height = h;
  c->Direction = direction;
  c->IsTrigger = true;
}
void AddPyramid(GameObject& o) {
  // Square base of half-diagonal 0.5 at y = -0.5, apex at y = +0.5.
  auto mesh = std::make_shared<Mesh>(Mesh::Cone(0.5f, 0.f, 1.f, 4));
  o.AddComponent<MeshCollider>()->SharedMesh = mesh;
}

TEST_P(ExactShapes, OverlapOnlyWhereTheShapesMeet) {
  auto* a = Object("a", {0, 0, 0});
  auto* b = Object("b", {0, 0, 0});
  GetParam().build(*a, *b);
  // Only the first object listens, so an overlap gives exactly one line and the expected list
  // needs no second side.
  a->AddComponent<TriggerProbe>(log_);
  const auto events = Step();
  if (GetParam().overlap)
    EXPECT_THAT(events, ElementsAre("a.Enter(b)"));
  else
    EXPECT_THAT(events, IsEmpty());
}

const float kCorner = 0.5f + 0.3f;  // 0.3 * sqrt(3) = 0.52 from the box's corner

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold nothing but letters and digits. Most shapes come as a near miss and a near hit, which
// pins the boundary from both sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExactShapes,
    ::testing::Values(ShapeCase{"SphereJustOutsideBoxCorner",
                                [](GameObject& a, GameObject& b) {
                                  // On each axis the sphere reaches back to 0.8 - 0.5 = 0.3, past
                                  // the box's face at 0.5, so the bounds overlap. The corner is
                                  // the box's nearest point and lies just beyond the radius.
                                  a.GetTransform().SetPosition({kCorner, kCorner, kCorner});
                                  AddSphere(a, 0.5f);
                                  AddBox(b, Vector3(1.f));
                                },
                                false},
                      ShapeCase{
                          "SphereJustInsideBoxCorner",
                          [](GameObject& a, GameObject& b) {
                            a.GetTransform().SetPosition({0.75f, 0.75f, 0.75f});  // 0.43 from the corner
                            AddSphere(a, 0.5f);
                            AddBox(b, Vector3(1.f));
                          },
                          true},
                      ShapeCase{"SphereOffRotatedBoxFace",
                                [](GameObject& a, GameObject& b) {
                                  // The box turned 45 degrees about y has a face 0.5 from its centre along
                                  // (1, 0, 1); the sphere, 0.85 out along that line, clears it by 0.05 while
                                  // its bounds overlap the turned box's.
                                  a.GetTransform().SetPosition({0.6f, 0, 0.6f});
                                  // The turned box's bounds reach 0.71 along x and z, and the
                                  // sphere's begin at 0.6 - 0.3 = 0.3. A test that ignored the
                                  // rotation or stopped at the bounds would report a hit.
                                  AddSphere(a, 0.3f);
                                  b.GetTransform().SetEulerAngles({0, 45, 0});
                                  AddBox(b, Vector3(1.f));
                                },
                                false},
                      ShapeCase{"SphereIntoRotatedBoxFace",
                                [](GameObject& a, GameObject& b) {
                                  a.GetTransform().SetPosition({0.6f, 0, 0.6f});
                                  // Same place as in the case before, but the radius of 0.4 now
                                  // exceeds the gap of 0.35 to the face.
                                  AddSphere(a, 0.4f);
                                  b.GetTransform().SetEulerAngles({0, 45, 0});
                                  AddBox(b, Vector3(1.f));
                                },
                                true},
                      ShapeCase{"SpheresApart",
                                [](GameObject& a, GameObject& b) {
                                  // Along x and y the first sphere starts at 0.2 and the second
                                  // ends at 0.4, so their bounds do overlap.
                                  a.GetTransform().SetPosition({0.7f, 0.7f, 0});  // 0.99 apart, radii sum 0.9
                                  AddSphere(a, 0.5f);
                                  AddSphere(b, 0.4f);
                                },
                                false},
                      ShapeCase{"CapsuleCapClearOfBoxEdge",
                                [](GameObject& a, GameObject& b) {
                                  // Upright capsule whose lower cap sphere sits diagonally off the box's top
                                  // edge.
                                  a.GetTransform().SetPosition({0.5f + 0.3f, 0.5f + 0.3f + 0.5f, 0});
                                  // The lower cap's centre is at (0.8, 0.8), which is 0.3 *
                                  // sqrt(2) = 0.42 from the box's edge at (0.5, 0.5) and so just
                                  // outside the radius of 0.4.
                                  AddCapsule(a, 0.4f, 1.8f, 1);
                                  AddBox(b, Vector3(1.f));
                                },
                                false},
                      ShapeCase{"CapsuleCapOverBoxEdge",
                                [](GameObject& a, GameObject& b) {
                                  a.GetTransform().SetPosition({0.5f + 0.25f, 0.5f + 0.25f + 0.5f, 0});
                                  // The cap's centre is now 0.25 * sqrt(2) = 0.35 from the edge,
                                  // inside the radius of 0.4.
                                  AddCapsule(a, 0.4f, 1.8f, 1);
                                  AddBox(b, Vector3(1.f));
                                },
                                true},
                      ShapeCase{"SidewaysCapsuleReachesAlongItsAxis",
                                [](GameObject& a, GameObject& b) {
                                  a.GetTransform().SetPosition({1.6f, 0, 0});
                                  // The half height of 1.2 takes the end from 1.6 back to 0.4,
                                  // inside the box's face at 0.5. Laid along another axis, the
                                  // capsule would stop at 1.6 - 0.2 = 1.4 and miss.
                                  AddCapsule(a, 0.2f, 2.4f, 0);  // reaches x = 0.4
                                  AddBox(b, Vector3(1.f));
                                },
                                true},
                      ShapeCase{"SphereOffPyramidSlope",
                                [](GameObject& a, GameObject& b) {
                                  // Above a corner of the base, beside the slope: inside the hull's bounds
                                  // only.
                                  a.GetTransform().SetPosition({0.35f, 0.25f, 0.35f});
                                  // At y = 0.25 the pyramid has narrowed to a half-diagonal of 0.5
                                  // * 0.25 = 0.125, while the sphere's centre is 0.35 * sqrt(2) =
                                  // 0.495 from the axis. A radius of 0.1 cannot bridge that.
                                  AddSphere(a, 0.1f);
                                  AddPyramid(b);
                                },
                                false},
                      ShapeCase{"SphereInsidePyramid",
                                [](GameObject& a, GameObject& b) {
                                  a.GetTransform().SetPosition({0, -0.2f, 0});
                                  // The sphere lies wholly inside and touches no face: the base is
                                  // 0.3 below its centre and the slopes are more than 0.2 away.
                                  // Containment must count as overlap, so comparing surfaces alone
                                  // would not do.
                                  AddSphere(a, 0.1f);
                                  AddPyramid(b);
                                },
                                true}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TwoSolidVolumesNeverPair) {
  auto* a = Box("a", {0, 0, 0}, Vector3(1.f));
  auto* b = Box("b", {0.2f, 0, 0}, Vector3(1.f));
  Listen(a);
  Listen(b);
  EXPECT_THAT(Step(), IsEmpty());
  // A changed trigger flag counts at the next step with no need to disable and enable the volume,
  // unlike a changed layer.
  b->IsTrigger = true;
  EXPECT_THAT(Step(), UnorderedElementsAre("a.Enter(b)", "b.Enter(a)"));
}

// Even with a trigger on both sides the pair is reported once to each object, not once for each
// trigger.
TEST_F(PhysicsTest, TwoTriggersPair) {
  Listen(Sphere("a", {0, 0, 0}, 0.5f));
  Listen(Sphere("b", {0.5f, 0, 0}, 0.5f));
  EXPECT_THAT(Step(), UnorderedElementsAre("a.Enter(b)", "b.Enter(a)"));
}

// Volumes pair only when each one's mask holds the other's layer: blocks ignore blocks but still
// meet the leader; a new layer counts once the volume is enabled again.
TEST_F(PhysicsTest, LayersDecideWhichVolumesMeet) {
  auto* a = Sphere("a", {0, 0, 0}, 0.5f);
  auto* b = Sphere("b", {0.5f, 0, 0}, 0.5f);
  auto* leader = Sphere("leader", {0, 0.5f, 0}, 0.5f);
  for (auto* block : {a, b}) {
    block->Layer = 1u << 3;
    // All layers but the blocks' own. Each block's mask lacks the other's bit, so a and b stay
    // apart although their centres are just 0.5 from each other.
    block->LayerMask = ~(1u << 3);
  }
  // The leader has no probe, so its side of the pairs does not show up in the log.
  Listen(a);
  Listen(b);
  EXPECT_THAT(Step(), UnorderedElementsAre("a.Enter(leader)", "b.Enter(leader)"));
  b->Layer = 1u << 4;
  // Both directions have to agree: a's mask already holds bit 4, and b's mask now holds bit 3, the
  // layer a is still on.
  b->LayerMask = ~0u;
  // Going off and on also drops b's old pairs. That is why b enters the leader again below, while
  // a, left untouched, goes on with stay.
  b->SetEnabled(false);
  b->SetEnabled(true);
  EXPECT_THAT(Step(), UnorderedElementsAre("a.Stay(leader)", "a.Enter(b)", "b.Enter(a)", "b.Enter(leader)"))
      << "b left the ignored layer: a and b meet";
  (void)leader;
}

TEST_F(PhysicsTest, VolumesOnOneObjectNeverPair) {
  auto* a = Sphere("a", {0, 0, 0}, 0.5f);
  // The box surrounds the same centre as the sphere trigger, so the shapes do overlap. Sharing one
  // object is what keeps them from pairing.
  a->GetGameObject().AddComponent<BoxCollider>();
  Listen(a);
  EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(PhysicsTest, ReportsGoToEveryEnabledComponentOnly) {
  auto* trigger = Sphere("t", {0, 0, 0}, 0.5f);
  Box("b", {0.5f, 0, 0}, Vector3(1.f));
  Listen(trigger);
  // The disabled probe sits between two enabled ones, so skipping it must not end the round of
  // reports to the object's other components.
  Listen(trigger)->SetEnabled(false);
  Listen(trigger);
  EXPECT_THAT(Step(), ElementsAre("t.Enter(b)", "t.Enter(b)"));
}

// The ways a volume can leave: none of them reports an exit, on either side, and coming back
// reports enter for what overlaps.
struct LeaveCase {
  const char* name;
  std::function<void(Collider&)> leave;
  // Must undo exactly what leave did, because the tests expect the same pair to enter again
  // afterwards.
  std::function<void(Collider&)> comeBack;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

class LeavingVolume : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingVolume, ReportsNoExitAndEntersAgainWhenBack) {
  // The root is there for the case that switches off the parent: it calls Parent()-> on the
  // trigger's transform and needs an object above it.
  auto* root = Object("root", {0, 0, 0});
  auto* trigger = Object("t", {0, 0, 0}, &root->GetTransform())->AddComponent<SphereCollider>();
  trigger->IsTrigger = true;
  auto* box = Box("b", {0.5f, 0, 0}, Vector3(1.f));
  Listen(trigger);
  Listen(box);
  EXPECT_THAT(Step(), UnorderedElementsAre("t.Enter(b)", "b.Enter(t)"));

  GetParam().leave(*trigger);
  EXPECT_THAT(Step(), IsEmpty());
  // The second silent step shows that the exit is dropped and not merely late. The box is still
  // enabled and listening, so its side is covered too.
  EXPECT_THAT(Step(), IsEmpty());
  EXPECT_EQ(Physics::OverlapCount(), 0);

  GetParam().comeBack(*trigger);
  EXPECT_THAT(Step(), UnorderedElementsAre("t.Enter(b)", "b.Enter(t)"));
  EXPECT_THAT(Step(), UnorderedElementsAre("t.Stay(b)", "b.Stay(t)"));
}

TEST_P(LeavingVolume, LeavingAndComingBackBetweenStepsEntersAgain) {
  auto* root = Object("root", {0, 0, 0});
  auto* trigger = Object("t", {0, 0, 0}, &root->GetTransform())->AddComponent<SphereCollider>();
  trigger->IsTrigger = true;
  Listen(Box("b", {0.5f, 0, 0}, Vector3(1.f)));
  Step();
  // No step runs between leaving and coming back. The pair has to be forgotten at the moment of
  // leaving, since a step that merely compared overlaps before and after would find no change and
  // report stay.
  GetParam().leave(*trigger);
  GetParam().comeBack(*trigger);
  EXPECT_THAT(Step(), ElementsAre("b.Enter(t)"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingVolume,
    ::testing::Values(LeaveCase{"DisabledCollider", [](Collider& c) { c.SetEnabled(false); },
                                [](Collider& c) { c.SetEnabled(true); }},
                      LeaveCase{"DeactivatedObject", [](Collider& c) { c.GetGameObject().SetActive(false); },
                                [](Collider& c) { c.GetGameObject().SetActive(true); }},
                      LeaveCase{
                          "DeactivatedParent",
                          [](Collider& c) { c.GetTransform().Parent()->GetGameObject().SetActive(false); },
                          [](Collider& c) { c.GetTransform().Parent()->GetGameObject().SetActive(true); }}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ADestroyedVolumeReportsNoExit) {
  auto* trigger = Sphere("t", {0, 0, 0}, 0.5f);
  auto* box = Box("b", {0.5f, 0, 0}, Vector3(1.f));
  Listen(box);
  Step();
  World::Get().Destroy(&trigger->GetGameObject());
  // Still before the end of the frame: the object is only marked.
  EXPECT_THAT(Step(), IsEmpty());
  // Lets the frame end, which really removes the marked object. The trigger pointer must not be
  // used from here on.
  Frames(1);
  EXPECT_THAT(Step(), IsEmpty());
  EXPECT_EQ(Physics::VolumeCount(), 1);
}

TEST_F(PhysicsTest, ACallbackDestroyingTheOtherObjectStopsItsReports) {
  auto* trigger = Sphere("t", {0, 0, 0}, 0.5f);
  auto* box = Box("b", {0.5f, 0, 0}, Vector3(1.f));
  // Destroy only marks the object until the end of the frame, so the reference passed in stays
  // valid for the rest of the callback.
  Listen(trigger)->Action = [](const char*, Component& other) {
    World::Get().Destroy(&other.GetGameObject());
  };
  Listen(box)->Action = [](const char*, Component& other) { World::Get().Destroy(&other.GetGameObject()); };
  // Whichever side hears first destroys the other, which then hears nothing.
  EXPECT_EQ(Step().size(), 1u);
  Frames(1);
  EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(PhysicsTest, ACallbackDestroyingItselfStopsItsOwnLaterComponents) {
  auto* trigger = Sphere("t", {0, 0, 0}, 0.5f);
  Box("b", {0.5f, 0, 0}, Vector3(1.f));
  auto* first = Listen(trigger);
  Listen(trigger);
  // The probe destroys the object it sits on while its own Action is running. That works because
  // removal waits for the end of the frame. The second probe on the object would have logged the
  // same line again.
  first->Action = [first](const char*, Component&) { World::Get().Destroy(&first->GetGameObject()); };
  EXPECT_THAT(Step(), ElementsAre("t.Enter(b)"));
  EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(PhysicsTest, ACallbackDestroyingAThirdVolumeDropsItsPendingReport) {
  auto* trigger = Sphere("t", {0, 0, 0}, 1.f);
  auto* x = Box("x", {0.5f, 0, 0}, Vector3(0.5f));
  auto* y = Box("y", {-0.5f, 0, 0}, Vector3(0.5f));
  // Raw collider pointers to one of the boxes dangle after the first step, so the callback goes
  // through references that can tell whether the object still exists.
  Ref<GameObject> xObject = &x->GetGameObject();
  Ref<GameObject> yObject = &y->GetGameObject();
  Listen(trigger)->Action = [&](const char*, Component& other) {
    // The first box heard about takes the other one with it.
    GameObject* doomed = &other.GetGameObject() == xObject.Get() ? yObject.Get() : xObject.Get();
    // On the second step the other box is already gone and Get() gives null, so nothing more is
    // destroyed and the surviving box's stay is the single report.
    if (doomed) World::Get().DestroyImmediate(doomed);
  };
  EXPECT_EQ(Step().size(), 1u);
  EXPECT_EQ(Physics::VolumeCount(), 2);
  EXPECT_EQ(Step().size(), 1u);
}

TEST_F(PhysicsTest, ACallbackDisablingItsColliderDropsThePairSilently) {
  auto* trigger = Sphere("t", {0, 0, 0}, 0.5f);
  auto* box = Box("b", {0.5f, 0, 0}, Vector3(1.f));
  Listen(trigger)->Action = [trigger](const char*, Component&) { trigger->SetEnabled(false); };
  Listen(box);
  // The one report is the trigger's own. By disabling itself it takes away the box's report for
  // the same pair. The count relies on the trigger's side being told first, since otherwise both
  // lines would be logged.
  EXPECT_EQ(Step().size(), 1u);
  EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(PhysicsTest, AVolumeAddedByACallbackEntersAtTheNextStep) {
  auto* trigger = Sphere("t", {0, 0, 0}, 0.5f);
  Box("b", {0.5f, 0, 0}, Vector3(1.f));
  bool added = false;
  Listen(trigger)->Action = [&](const char*, Component&) {
    // std::exchange returns the old value, so the first report adds the object and later ones,
    // including the enter of the new volume itself, return here.
    if (std::exchange(added, true)) return;
    auto* extra = GameObject::Create("extra");
    extra->AddComponent<BoxCollider>();
  };
  EXPECT_THAT(Step(), ElementsAre("t.Enter(b)"));
  EXPECT_THAT(Step(), UnorderedElementsAre("t.Stay(b)", "t.Enter(extra)"));
}

TEST_F(PhysicsTest, ExitsGoOutBeforeEnters) {
  auto* trigger = Sphere("t", {0, 0, 0}, 0.4f);
  Box("near", {0.5f, 0, 0}, Vector3(0.5f));
  Box("far", {2.5f, 0, 0}, Vector3(0.5f));
  Listen(trigger);
  Step();
  // The sphere now spans 1.6 to 2.4 along x. It has left the near box, which ends at 0.75, and
  // meets the far one, which starts at 2.25, so one step holds both kinds of report. ElementsAre
  // checks their order.
  trigger->GetTransform().SetPosition({2, 0, 0});
  EXPECT_THAT(Step(), ElementsAre("t.Exit(near)", "t.Enter(far)"));
}

TEST_F(PhysicsTest, ScaledObjectsScaleTheirVolumes) {
  auto* parent = Object("parent", {0, 0, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  auto* child = Object("t", {0, 0, 0}, &parent->GetTransform());
  child->GetTransform().SetLocalScale({1, 1.5f, 1});
  auto* trigger = child->AddComponent<SphereCollider>();  // radius 0.5 * 2 * 1.5 = 1.5
  trigger->IsTrigger = true;
  // The near face is at 1.4. The child is stretched along y, not towards the box, so this hit
  // shows that a sphere takes its largest axis scale in all directions.
  auto* box = Box("b", {1.9f, 0, 0}, Vector3(1.f));
  Listen(trigger);
  EXPECT_THAT(Step(), ElementsAre("t.Enter(b)"));

  child->GetTransform().SetLocalScale({1, 1, 1});  // radius 1: the box is 1.4 away
  EXPECT_THAT(Step(), ElementsAre("t.Exit(b)"));

  // A long thin box reaches out along its scaled axis only.
  box->GetTransform().SetLocalScale({4, 0.1f, 0.1f});
  box->GetTransform().SetPosition({2.8f, 0, 0});  // spans x from 0.8
  EXPECT_THAT(Step(), ElementsAre("t.Enter(b)"));
  // The half height is 0.5 * 0.1 = 0.05, so the underside is at 1.15, above the sphere's radius of
  // 1. Using the largest scale on all axes, as a sphere does, would wrongly keep the overlap.
  box->GetTransform().SetPosition({2.8f, 1.2f, 0});
  EXPECT_THAT(Step(), ElementsAre("t.Exit(b)"));
}

TEST_F(PhysicsTest, ACapsuleRadiusChangedAtRunTimeIsPickedUp) {
  auto* leader = Object("leader", {0, 0, 0})->AddComponent<CapsuleCollider>();
  leader->IsTrigger = true;
  leader->Radius = 0.5f;
  leader->Height = 2.f;
  Box("fragment", {1.5f, 0, 0}, Vector3(0.5f));  // near face at 1.25
  Listen(leader);
  EXPECT_THAT(Step(), IsEmpty());
  // A plain field write must be noticed by the next step. Twice the radius, 2.6, also exceeds the
  // height of 2, and the capsule must still reach its full 1.3 sideways, past the face at 1.25.
  leader->Radius = 1.3f;
  EXPECT_THAT(Step(), ElementsAre("leader.Enter(fragment)"));
  EXPECT_THAT(Step(), ElementsAre("leader.Stay(fragment)"));
  leader->Radius = 1.f;
  EXPECT_THAT(Step(), ElementsAre("leader.Exit(fragment)"));
}

TEST_F(PhysicsTest, AGroupMovingTogetherKeepsItsPairs) {
  auto* truck = Object("truck", {0, 0, 0});
  for (int i = 0; i < 3; ++i) {
    // Blocks stand 0.9 apart, so neighbours meet while block0 and block2, 1.8 apart, do not.
    auto* c = Object("block" + std::to_string(i), {i * 0.9f, 0, 0}, &truck->GetTransform())
                  ->AddComponent<BoxCollider>();
    c->IsTrigger = true;
    Listen(c);
  }
  EXPECT_EQ(Step().size(), 4u);  // block0-block1 and block1-block2, both sides
  for (int frame = 1; frame <= 5; ++frame) {
    // Moves and turns the parent alone. The blocks keep their places relative to each other, so no
    // step may show an exit or a fresh enter.
    truck->GetTransform().SetPosition({frame * 0.37f, 0, frame * 0.11f});
    truck->GetTransform().SetEulerAngles({0, frame * 13.f, 0});
    const auto events = Step();
    EXPECT_EQ(events.size(), 4u);
    for (const auto& e : events) EXPECT_NE(e.find(".Stay("), std::string::npos) << e;
  }
  // One block sliding out of the group is seen at once, though the group moves too.
  truck->GetTransform().SetPosition({5, 0, 0});
  // Index 2 is block2, by order of creation. The truck still has its last turn of 65 degrees, so
  // the move is made in local space: block2 ends up 3 - 0.9 = 2.1 from block1 along the row.
  truck->GetTransform().GetChild(2)->SetLocalPosition({3, 0, 0});
  EXPECT_THAT(Step(), UnorderedElementsAre("block1.Exit(block2)", "block2.Exit(block1)",
                                           "block0.Stay(block1)", "block1.Stay(block0)"));
}

TEST_F(PhysicsTest, OverlapSphereFindsExactlyTheShapesItMeets) {
  auto* trigger = Sphere("t", {0, 0, 0}, 0.5f);
  auto* box = Box("b", {1.2f, 0, 0}, Vector3(1.f));
  Box("corner", {-1.3f, -1.3f, 0}, Vector3(1.f));  // corner 1.13 from the origin
  // No step has run yet: the query looks at the volumes as they are now and does not depend on
  // recorded pairs.
  auto found = Physics::OverlapSphere({0, 0, 0}, 1.f);
  EXPECT_THAT(found, UnorderedElementsAre(trigger, box));
  // Passing false leaves triggers out, so the sphere drops from the result and the solid box
  // remains.
  EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1.f, false), ElementsAre(box));
  EXPECT_THAT(Physics::OverlapSphere({0, 5, 0}, 1.f), IsEmpty());
}

TEST_F(PhysicsTest, ResetMakesEverythingEnterAgain) {
  Listen(Sphere("t", {0, 0, 0}, 0.5f));
  Box("b", {0.5f, 0, 0}, Vector3(1.f));
  Step();
  // Forgets the recorded pairs but keeps the volumes registered. Without the reset the next step
  // would report stay.
  Physics::Reset();
  EXPECT_THAT(Step(), ElementsAre("t.Enter(b)"));
}

}  // namespace
}  // namespace af::test

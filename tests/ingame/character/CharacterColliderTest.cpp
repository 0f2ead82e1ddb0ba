// What the leader's contact volume does with what it touches: areas reported by tag, blocks picked
// up, placeholders opened, and food that a weak leader cannot break and a strong one breaks — with a
// red tint that always goes again.
#include <vector>

#include "ingame/character/CharacterCollider.h"
#include "ingame/character/CharacterView.h"
#include "ingame/character/LeaderTestSupport.h"
#include "ingame/shared/HitGimmick.h"
#include "ingame/stack/Block.h"
#include "ingame/stack/TruckStack.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "services/GlobalColor.h"
#include "services/GlobalEventName.h"
#include "services/StageService.h"

namespace af::leader_test {
namespace {

using Gimmick = GlobalAntEnum::GimmickType;
using Hit = GlobalAntEnum::HitType;

// Contacts are made by calling the leader's trigger handlers directly, so each test picks the
// moment and order of enter, stay and exit. Contact() reads leader_, which Start sets, so call
// StartAndListen before it.
class CharacterColliderTest : public LeaderTest {
 protected:
  void StartAndListen() {
    Start();
    // Listening begins after Start has run its first frame, so area messages from building the
    // leader are not recorded. The handler holds its own shared_ptr to the list, so the list lives
    // at least as long as the handler. Tests empty it with clear(), because a new vector in hits_
    // would not be the one being filled.
    hits_ = std::make_shared<std::vector<Seen>>();
    auto hits = hits_;
    subscription_ = MessageBroker::Default().Receive<HitGimmick>([hits](const HitGimmick& h) {
      hits->push_back({h.GimmickType, h.HitType, h.HitObject.Get()});
    });
  }
  // A trigger area with the tag, as the scene builds them.
  BoxCollider& Area(const std::string& tag, Transform* parent = nullptr) {
    GameObject* obj = GameObject::Create(tag + "Area", parent);
    obj->SetTag(tag);
    auto* box = obj->AddComponent<BoxCollider>();
    box->IsTrigger = true;
    return *box;
  }
  CharacterCollider& Contact() { return *leader_->Collider(); }

  // The object pointer does not own what it names; compare it while the touched object still
  // exists.
  struct Seen {
    Gimmick type;
    Hit hit;
    GameObject* object;
  };
  std::shared_ptr<std::vector<Seen>> hits_;
  Disposable subscription_;
};

TEST_F(CharacterColliderTest, AreasAreReportedByTheirTagOnEnterAndExit) {
  StartAndListen();
  struct Case {
    const char* tag;
    bool reported;
    Gimmick type;
  };
  // The last row is the same word as the first in lower case and expects no report, which pins the
  // tag match as case-sensitive.
  const Case cases[] = {{"Map", true, Gimmick::Map},         {"Entrance", true, Gimmick::Entrance},
                        {"Exit", true, Gimmick::Exit},       {"Shop", true, Gimmick::Shop},
                        {"Factory", true, Gimmick::Factory}, {"Exchange", true, Gimmick::Exchange},
                        {"None", false, Gimmick::None},      {"Untagged", false, Gimmick::None},
                        {"map", false, Gimmick::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    hits_->clear();
    BoxCollider& area = Area(c.tag);
    Contact().OnTriggerEnter(area);
    Contact().OnTriggerExit(area);
    if (!c.reported) {
      EXPECT_TRUE(hits_->empty());
      continue;
    }
    // One enter and one exit give exactly two messages, in call order. This has to be an ASSERT
    // because the checks below index both entries.
    ASSERT_EQ(hits_->size(), 2u);
    EXPECT_EQ((*hits_)[0].type, c.type);
    EXPECT_EQ((*hits_)[0].hit, Hit::Enter);
    EXPECT_EQ((*hits_)[0].object, &area.GetGameObject());
    EXPECT_EQ((*hits_)[1].type, c.type);
    EXPECT_EQ((*hits_)[1].hit, Hit::Exit);
  }
}

TEST_F(CharacterColliderTest, TheUpgradeAreaStartsTheShopWalkAndSwitchesTheCamera) {
  StartAndListen();
  std::vector<GlobalAntEnum::CameraType> cameras;
  // Set before the contact, since the camera switch is expected within the enter call itself: no
  // frame runs between that call and the checks.
  CharacterHooks::ShowCamera = [&cameras](GlobalAntEnum::CameraType c) { cameras.push_back(c); };
  BoxCollider& area = Area("Upgrade");
  Contact().OnTriggerEnter(area);
  EXPECT_EQ(cameras, std::vector<GlobalAntEnum::CameraType>{GlobalAntEnum::CameraType::Upgrade});
  EXPECT_EQ(LeaderModel().CurrentStateType.Value(), GlobalAntEnum::CharacterStateType::Upgrade);
  // The shop walk takes control away from the joystick, so IsMove is already false when the enter
  // call returns.
  EXPECT_FALSE(LeaderModel().IsMove);
  ASSERT_EQ(hits_->size(), 1u);
  EXPECT_EQ((*hits_)[0].type, Gimmick::Upgrade);
}

TEST_F(CharacterColliderTest, ALockedTrolleyIsOfferedWithItsBodyAndAnUnlockedOneTakesTheLoad) {
  StartAndListen();
  GameObject* body = GameObject::Create("Body");
  // The box hangs under the body because the offer and the unload hook both name the parent, not
  // the box that was touched.
  BoxCollider& box = Area("Trolley", &body->GetTransform());

  Contact().OnTriggerEnter(box);  // no trolley part yet: offered as locked
  ASSERT_EQ(hits_->size(), 1u);
  EXPECT_EQ((*hits_)[0].type, Gimmick::Trolley);
  EXPECT_EQ((*hits_)[0].object, body) << "the offer names the trolley's body, the box's parent";

  int unloads = 0;
  bool unlocked = false;
  // The return value decides the path: true means the trolley took the request and no offer goes
  // out, false leaves it locked. Calls are counted only while unlocked.
  CharacterHooks::UnloadIntoTrolley = [&](GameObject& trolley, BaseStack&) {
    EXPECT_EQ(&trolley, body);
    if (unlocked) ++unloads;
    return unlocked;
  };
  hits_->clear();
  unlocked = true;
  Contact().OnTriggerEnter(box);
  Contact().OnTriggerStay(box);
  Contact().OnTriggerStay(box);
  // One enter and two stays make three calls. The list stays empty because an accepted unload
  // replaces the offer, while the exit further down is still reported.
  EXPECT_EQ(unloads, 3) << "an unlocked trolley is asked again at every step the leader stays";
  EXPECT_TRUE(hits_->empty());
  Contact().OnTriggerExit(box);
  ASSERT_EQ(hits_->size(), 1u);
  EXPECT_EQ((*hits_)[0].hit, Hit::Exit);
}

TEST_F(CharacterColliderTest, APlaceholderGivesWayToTheFragmentGroupAndRewardItemsArePassedOn) {
  StartAndListen();
  GameObject* food = GameObject::Create("Food");
  GameObject* fragments = GameObject::Create("Fragments", &food->GetTransform());
  // The group starts hidden so that the check below can see the contact switch it on.
  fragments->SetActive(false);
  BoxCollider& fake = Area("FoodFake", &food->GetTransform());
  Contact().OnTriggerEnter(fake);
  EXPECT_FALSE(fake.GetGameObject().ActiveSelf());
  EXPECT_TRUE(fragments->ActiveSelf());

  GameObject* touched = nullptr;
  CharacterHooks::PublishRewardItem = [&touched](GameObject& item) { touched = &item; };
  BoxCollider& item = Area("RewardItem");
  Contact().OnTriggerEnter(item);
  EXPECT_EQ(touched, &item.GetGameObject());
  ASSERT_TRUE(hits_->empty()) << "entering a reward item publishes the item, not an area";
  // Enter and exit differ for this tag: entering goes through the item hook alone, leaving sends
  // the ordinary area message.
  Contact().OnTriggerExit(item);
  ASSERT_EQ(hits_->size(), 1u);
  EXPECT_EQ((*hits_)[0].type, Gimmick::RewardItem);
}

// A cookie on the field with the given thresholds, in front of the leader.
class FoodContactTest : public CharacterColliderTest {
 protected:
  // Each power threshold is paired with the speed factor that goes with it. The cookie stands 30
  // units from the leader's origin, and tests touch its fragments through direct handler calls.
  Food& PlaceFood(float p1, float s1, float p2, float s2, float p3, float s3, int blocks) {
    GameObject* obj = Resources::Instantiate("Prefabs/Food/Cookie", nullptr);
    EXPECT_NE(obj, nullptr);
    obj->GetTransform().SetPosition({0.f, 0.f, 30.f});
    StageContentEntity content{};
    content.Id = 1;
    content.AntPower1 = p1;
    content.AntBreakSpeed1 = s1;
    content.AntPower2 = p2;
    content.AntBreakSpeed2 = s2;
    content.AntPower3 = p3;
    content.AntBreakSpeed3 = s3;
    content.BlockId = 1;
    content.BlockCount = blocks;
    content.CoinRate = 1.f;
    Food* food = obj->GetComponent<Food>();
    food->Init(content);
    return *food;
  }
  // Looks the child up anew on each call. A broken fragment is deactivated and stays a child, so
  // the indices of the others do not shift.
  Collider& FragmentCollider(Food& food, int i) {
    return *food.FoodFragment()->GetTransform().GetChild(i)->GetGameObject().GetComponent<Collider>();
  }
  // This is the colour the leader's tween is heading for, so it can be checked right after a
  // contact. AntTints reads the tint the ants show now, which needs frames to arrive.
  Color LeaderTint() { return leader_->_view->TargetBodyColor(); }
  std::vector<Color> AntTints() {
    std::vector<Color> tints;
    for (MinionAnt* ant : ActiveAnts()) tints.push_back(ant->_bodyColor->Tint);
    return tints;
  }
};

TEST_F(FoodContactTest, AWeakLeaderIsStoppedTintedRedAndCannotBreakAStrongOneBreaksIt) {
  // Must come before Start, which copies the formation rows into the catalogue the crowd reads.
  // Two places on one ring stand at 0 and 180 degrees.
  AddFormation(0, 2, 1.f);
  StartAndListen();
  int blockMessages = 0;
  Disposable blocks =
      MessageBroker::Default().Receive(GlobalEventName::Block, [&blockMessages] { ++blockMessages; });
  // The leader's power is the sum of four shares, 4 + 2 + 2 + 2 = 10, so it falls short of the
  // lowest threshold, 12.
  Food& food = PlaceFood(/*P1*/ 12, /*S1*/ 0, 14, 0.5f, 16, 0.8f, /*blocks*/ 7);
  const int fragments = food.FragmentCount();
  // The test touches fragment 0 while weak and fragment 1 while strong, so it needs at least two.
  ASSERT_GT(fragments, 1);

  // Power 10 is below P1, and S1 = 0 stops the leader dead.
  Contact().OnTriggerEnter(FragmentCollider(food, 0));
  EXPECT_EQ(LeaderModel().CurrentStateType.Value(), GlobalAntEnum::CharacterStateType::Crush);
  EXPECT_FLOAT_EQ(LeaderModel().SpeedReactiveProperty.Value(), 0.f);
  EXPECT_EQ(food.FragmentCount(), fragments);
  EXPECT_EQ(LeaderTint(), Color(1.f, 0.f, 0.f, 1.f));
  // At 30 frames a second, 50 frames are about 1.67 s, enough for the tween to finish before exact
  // colours are compared.
  Frames(50);  // the colour tween is 1.5 s
  for (const Color& c : AntTints())
    EXPECT_EQ(c, Color(1.f, 0.f, 0.f, 1.f)) << "the crowd turns red with the leader";
  ASSERT_EQ(Contact().TouchingFragments().size(), 1u);
  // Touching the same fragment again does not list it twice.
  Contact().OnTriggerEnter(FragmentCollider(food, 0));
  EXPECT_EQ(Contact().TouchingFragments().size(), 1u);

  Contact().OnTriggerExit(FragmentCollider(food, 0));
  EXPECT_TRUE(Contact().TouchingFragments().empty());
  EXPECT_EQ(LeaderTint(), GlobalColor::NormalAntColor);
  // Runs the tint back to normal and gives late block messages time to show up before the count is
  // checked for zero.
  Frames(50);
  EXPECT_EQ(blockMessages, 0);

  // With InfinityPower the same food breaks at once, and no tint.
  leader_->SetRewardItem(GlobalAntEnum::RewardType::InfinityPower, true);
  EXPECT_TRUE(Service::Stage().IsInfinityPowerReactiveProperty());
  Contact().OnTriggerEnter(FragmentCollider(food, 1));
  EXPECT_EQ(food.FragmentCount(), fragments - 1);
  EXPECT_EQ(LeaderTint(), GlobalColor::NormalAntColor);
  // A fragment that breaks on contact is not left in the touching list, so there is nothing to
  // hold a tint.
  EXPECT_TRUE(Contact().TouchingFragments().empty());
  Frames(10);
  EXPECT_GT(blockMessages, 0) << "the broken fragment throws its blocks";

  leader_->SetRewardItem(GlobalAntEnum::RewardType::InfinityPower, false);
  // Ending the reward restores the computed power of 10 and leaves nothing of the boost behind.
  EXPECT_FLOAT_EQ(LeaderModel().PowerReactiveProperty.Value(), 10.f);
}

TEST_F(FoodContactTest, AFragmentThatVanishesWhileTouchedDoesNotLeaveTheTintBehind) {
  StartAndListen();
  Food& food = PlaceFood(12, 0, 14, 0.5f, 16, 0.8f, 7);
  Contact().OnTriggerEnter(FragmentCollider(food, 0));
  Contact().OnTriggerEnter(FragmentCollider(food, 1));
  ASSERT_EQ(Contact().TouchingFragments().size(), 2u);

  // A trolley breaks one of them: it is deactivated and reports no exit.
  food.Break(FragmentCollider(food, 0).GetGameObject());
  // No exit call arrives for the broken fragment, so the list can drop it only when a frame runs.
  // The tint hangs on the list as a whole: with one of two fragments left it stays red.
  Frames(1);
  EXPECT_EQ(Contact().TouchingFragments().size(), 1u);
  EXPECT_EQ(LeaderTint(), Color(1.f, 0.f, 0.f, 1.f)) << "the other is still pushed against";

  // The second fragment is destroyed outright, where the first was merely deactivated, so both
  // ways of vanishing are covered.
  World::Get().Destroy(&FragmentCollider(food, 1).GetGameObject());
  Frames(2);
  EXPECT_TRUE(Contact().TouchingFragments().empty());
  EXPECT_EQ(LeaderTint(), GlobalColor::NormalAntColor);
}

TEST_F(FoodContactTest, WithTheZeroSpeedSwitchTheColourFollowsTheSpeedInstead) {
  Food::BreakableFragmentWhenZeroSpeedHook = [] { return true; };
  StartAndListen();
  Food& food = PlaceFood(12, 0, 14, 0.5f, 16, 0.8f, 7);
  const int fragments = food.FragmentCount();
  Contact().OnTriggerEnter(FragmentCollider(food, 0));
  // Power 10 is still below 12, so it is the switch and not strength that breaks the fragment
  // here.
  EXPECT_EQ(food.FragmentCount(), fragments - 1) << "the tutorial lets a stopped leader break it";
  EXPECT_EQ(LeaderTint(), Color(1.f, 0.f, 0.f, 1.f)) << "speed 0 shows red";
  // Fifteen frames are half a second, twice the reset_speed_time of 0.25 that the stage sets.
  Frames(15);  // the slowdown ends and the speed comes back
  EXPECT_GT(LeaderModel().SpeedReactiveProperty.Value(), 0.f);
  EXPECT_EQ(LeaderTint(), GlobalColor::NormalAntColor);
}

TEST_F(CharacterColliderTest, ABlockThatMayBeTradedIsPickedUpOntoTheLoad) {
  StartAndListen();
  GameObject* block = Resources::Instantiate("Prefabs/Block/Block", nullptr);
  ASSERT_NE(block, nullptr);
  auto* stack = block->GetComponent<BaseStack>();
  ASSERT_NE(stack, nullptr);
  stack->Init({1, 0, true, GlobalAntEnum::StackTaskType::Single});
  // The block is listed in the stack on its own object, giving that stack a count of one to hand
  // over.
  stack->StackList.emplace_back(block->GetComponent<Block>());
  Frames(1);
  Contact().OnTriggerEnter(*block->GetComponent<Collider>());
  // The block moves and is not copied: the leader's count goes from 0 to 1 as the block's own
  // stack goes from 1 to 0, both within the enter call.
  EXPECT_EQ(LeaderModel().Stack->StackCount(), 1);
  EXPECT_EQ(stack->StackCount(), 0);
}

}  // namespace
}  // namespace af::leader_test

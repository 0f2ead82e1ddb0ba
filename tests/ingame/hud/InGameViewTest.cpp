// The HUD on its own: the capacity bar's colour change and clamping, the progress bar's markers,
// the next-stage button of a resumed session, confetti, the pop texts, the blinker, the field
// pickup, and the routing of trigger areas to the panels.
#include "ingame/session/InGameView.h"

#include <string>
#include <utility>
#include <vector>

#include "ingame/character/CharacterHooks.h"
#include "ingame/hud/BlinkUI.h"
#include "ingame/hud/BlockCapacity.h"
#include "ingame/hud/GimmickRoute.h"
#include "ingame/hud/HudTestSupport.h"
#include "ingame/hud/ProgressRewardMarker.h"
#include "ingame/hud/RewardItem.h"
#include "ingame/hud/SlidePanel.h"
#include "ingame/hud/StageProgressBar.h"
#include "ingame/shared/HitGimmick.h"
#include "ingame/stack/BaseStack.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace af {
namespace {

using hud_test::HudTest;
using A = GimmickRoute::Action;
using G = GlobalAntEnum::GimmickType;
using H = GlobalAntEnum::HitType;

// Drives the HUD's widgets one at a time on a headless layout, with small known numbers in place
// of a played stage. A test starts the engine, builds the view, binds it to a model or a stack and
// then calls a widget and reads it back, running frames at 30 a second where something moves or
// waits. For the panels, recorders stand in for the popup parts and write to one shared log, so a
// test sees both what the view asked for and where the panel ended up. The order matters:
// parameters go in before the view is built, and the recorders before the view's Init.
class CapacityTest : public HudTest {
 protected:
  // Gives a bar bound to a stack of its own. The parameters are passed to Start before the view
  // exists, and the bar gets its stack, with the maximum set, before Init. The default rate of 0.8
  // puts the colour change of a capacity of 10 at a count of 8.
  BlockCapacity* Bar(int32_t capacity, float changeColor = 0.8f) {
    auto params = field_test::DefaultParams();
    params["block_capacity_change_color"] = changeColor;
    Start(params);
    MakeView();
    stack_ = GameObject::Create("Stack")->AddComponent<BaseStack>();
    stack_->SetMaxStack(capacity);
    BlockCapacity* bar = view_->_blockCapacity.Get();
    bar->_stack = stack_;
    bar->Init();
    return bar;
  }
  std::string Label(BlockCapacity* bar) { return bar->_blockCapacityText->Value; }
  BaseStack* stack_ = nullptr;
};

TEST_F(CapacityTest, TurnsRedFromTheChangeColourRate) {
  BlockCapacity* bar = Bar(10);
  // 7 of 10 is 0.7 and stays normal, while 8 of 10 meets the 0.8 rate exactly and is already red:
  // the limit itself counts as a warning.
  const std::tuple<int32_t, bool, const char*> cases[] = {
      {0, false, "0/10"}, {7, false, "7/10"}, {8, true, "8/10"}, {10, true, "10/10"}};
  for (const auto& [count, red, text] : cases) {
    bar->UpdateCapacityBar(count);
    EXPECT_EQ(bar->IsWarning(), red) << count;
    EXPECT_EQ(Label(bar), text);
    EXPECT_FLOAT_EQ(bar->Fill(), static_cast<float>(count) / 10.f);
  }
}

TEST_F(CapacityTest, AFillPastTheCapacityOrAgainstNoCapacityStaysInTheBar) {
  BlockCapacity* bar = Bar(10);
  // Only the fill is clamped. The text goes on showing the true load, so 25 of 10 reads "25/10" on
  // a full bar, and a count of -1 gives an empty one.
  bar->UpdateCapacityBar(25);  // a load kept from InfinityCapacity after it ended
  EXPECT_FLOAT_EQ(bar->Fill(), 1.f);
  EXPECT_EQ(Label(bar), "25/10");
  bar->UpdateCapacityBar(-1);
  EXPECT_FLOAT_EQ(bar->Fill(), 0.f);

  // With a maximum of 0 there is nothing to divide by: no load reads as empty, and a load of 3 as
  // full and red.
  stack_->SetMaxStack(0);
  bar->UpdateCapacityBar(0);
  EXPECT_FLOAT_EQ(bar->Fill(), 0.f);
  bar->UpdateCapacityBar(3);
  EXPECT_FLOAT_EQ(bar->Fill(), 1.f);
  EXPECT_TRUE(bar->IsWarning());
}

TEST_F(CapacityTest, InfinityCoversTheNumberWhileItRuns) {
  BlockCapacity* bar = Bar(10);
  // The huge maximum is what keeps the bar from warning: 40 of a billion is a fill near 0, far
  // below 0.8. The text shortens the maximum to "1B".
  stack_->SetMaxStack(1000000000);
  stack_->StackCountReactiveProperty.SetValue(40);
  bar->SetInfinityCapacityUI(true);
  EXPECT_TRUE(bar->IsInfinityShown());
  EXPECT_FALSE(bar->_normal->ActiveSelf());
  EXPECT_FALSE(bar->IsWarning());
  EXPECT_EQ(Label(bar), "40/1B");

  // The load is still 40 and no new count arrives, so the bar has to catch up on these two calls
  // alone. 40 of 10 is clamped to a full, red bar.
  stack_->SetMaxStack(10);
  bar->SetInfinityCapacityUI(false);
  EXPECT_FALSE(bar->IsInfinityShown());
  EXPECT_TRUE(bar->_normal->ActiveSelf());
  EXPECT_FLOAT_EQ(bar->Fill(), 1.f);
  EXPECT_TRUE(bar->IsWarning());
}

TEST_F(HudTest, TheProgressBarPlacesOneMarkerPerRewardAndClampsItsFill) {
  Start();
  MakeView();
  auto model = SessionModel(100, 0);
  view_->Init(*model);
  StageProgressBar* bar = view_->_stageProgress.Get();
  ASSERT_NE(bar, nullptr);
  // Markers sit at their reward's rate times the bar's width, so the width is read from the
  // layout. On a bar 200 wide they would stand at 60 and 180.
  const float width = bar->_bar->Rect()->SizeDelta.x;
  ASSERT_NE(bar->Marker(1), nullptr);
  EXPECT_EQ(bar->Marker(2), nullptr);  // a slot of kind None has no marker
  ASSERT_NE(bar->Marker(3), nullptr);
  EXPECT_FLOAT_EQ(bar->Marker(1)->GetGameObject().GetComponent<RectTransform>()->AnchoredPosition.x,
                  0.3f * width);
  EXPECT_FLOAT_EQ(bar->Marker(3)->GetGameObject().GetComponent<RectTransform>()->AnchoredPosition.x,
                  0.9f * width);

  // Collects each reward the bar hands out, to be compared at the end with the stars shown.
  std::vector<GlobalAntEnum::ClearType> granted;
  bar->OnProgressReward = [&](GlobalAntEnum::ClearType type, const StageOrderEntity&) {
    granted.push_back(type);
  };
  // With 100 blocks in the stage, 50 fills half the bar and 140 is clamped to 1.
  view_->stageProgress->UpdateProgressBar(50);
  EXPECT_FLOAT_EQ(bar->Fill(), 0.5f);
  view_->stageProgress->UpdateProgressBar(140);
  EXPECT_FLOAT_EQ(bar->Fill(), 1.f);
  // Slot 2 has no reward, so asking for it first must neither crash on the missing marker nor call
  // OnProgressReward. Only Progress1 ends up in the list, and the marker of slot 3 keeps its star
  // hidden.
  view_->stageProgress->ShowProgressReward(GlobalAntEnum::ClearType::Progress2);
  view_->stageProgress->ShowProgressReward(GlobalAntEnum::ClearType::Progress1);
  EXPECT_TRUE(bar->Marker(1)->IsStarShown());
  EXPECT_FALSE(bar->Marker(3)->IsStarShown());
  EXPECT_EQ(granted, std::vector<GlobalAntEnum::ClearType>{GlobalAntEnum::ClearType::Progress1});
}

TEST_F(HudTest, AProgressBarOfAStageWithoutBlocksStaysEmpty) {
  Start();
  MakeView();
  // A total of 0 would make the fill 0 divided by 0; it has to come out as 0.
  auto model = SessionModel(0, 0);
  view_->Init(*model);
  view_->stageProgress->UpdateProgressBar(0);
  EXPECT_FLOAT_EQ(view_->_stageProgress->Fill(), 0.f);
}

// What the session does when it binds: the count handler runs once on the starting count.
void BindCount(InGameModel& model) {
  // Call it after the view's Init: the button reacts to the progress set here, and Init alone
  // leaves it hidden.
  model.SetProgress(model.BlockCount.Value());
}

TEST_F(HudTest, AResumedSessionPastTheThresholdShowsTheNextStageButtonWithoutConfetti) {
  Start();
  MakeView();
  auto model = SessionModel(100, 7);  // resumed at 70 %: past the 50 % button threshold
  view_->Init(*model);
  // Even a model resumed at 70 % shows no button until the count handler has run.
  EXPECT_FALSE(view_->_nextStageButton->GetGameObject().ActiveSelf());
  BindCount(*model);
  EXPECT_TRUE(view_->IsNextStageButtonShown());
  EXPECT_TRUE(view_->_nextStageButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(view_->ConfettiCount(), 0);
  // 70 % is past the 50 % for showing the button but short of the 90 % for stressing it. So after
  // 40 frames the button rests at its original scale and doesn't pulse.
  EXPECT_FALSE(view_->IsNextStageButtonEmphasized());
  Frames(40);
  EXPECT_NEAR(view_->_nextStageButton->GetTransform().LocalScale().x, view_->_nextButtonOriginalScale.x,
              1e-3f);
}

TEST_F(HudTest, AFreshSessionKeepsTheButtonHiddenUntilTheThreshold) {
  Start();
  MakeView();
  auto model = SessionModel(100, 0);
  view_->Init(*model);
  BindCount(*model);
  EXPECT_FALSE(view_->IsNextStageButtonShown());
  EXPECT_FALSE(view_->_nextStageButton->GetGameObject().ActiveSelf());
  // 50 of 100 blocks is exactly the 0.5 threshold, and reaching it is enough.
  model->BlockCount.SetValue(50);
  BindCount(*model);
  EXPECT_TRUE(view_->IsNextStageButtonShown());
}

TEST_F(HudTest, ASecondConfettiCutsTheFirstShortAndRunsItsFullTime) {
  Start();
  MakeView();
  auto model = SessionModel(100, 0);
  view_->Init(*model);
  view_->ShowConfetti();
  EXPECT_TRUE(view_->IsConfettiShown());
  Frames(60);  // 2 s
  // The confetti lasts 3 seconds from the latest call. The second call comes at 2 seconds and so
  // runs to 5; the last check, 155 frames in, is just past that. Both calls are counted, even
  // though the first was cut short.
  view_->ShowConfetti();
  Frames(60);  // 4 s: the first timer would have hidden it at 3 s
  EXPECT_TRUE(view_->IsConfettiShown());
  Frames(35);
  EXPECT_FALSE(view_->IsConfettiShown());
  EXPECT_EQ(view_->ConfettiCount(), 2);
}

TEST_F(HudTest, TheFullTextPopsGrowsHoldsAndGoes) {
  Start();
  MakeView();
  auto model = SessionModel(100, 0);
  view_->Init(*model);
  GameObject* full = view_->_fullText.Get();
  EXPECT_FALSE(full->ActiveSelf());
  view_->ShowFullText();
  EXPECT_TRUE(full->ActiveSelf());
  // 31 frames is just over a second, by which time the text has grown to its full size.
  Frames(31);
  EXPECT_NEAR(full->GetTransform().LocalScale().x, 1.f, 1e-3f);
  // Shown again while it runs: the later call owns the text, so it is not cut off by the first one.
  view_->ShowFullText();
  // This is 81 frames after the first call but only 50 after the second. Twenty more make 70,
  // about 2.3 seconds, and the second showing is over as well.
  Frames(50);
  EXPECT_TRUE(full->ActiveSelf());
  Frames(20);
  EXPECT_FALSE(full->ActiveSelf());
}

TEST_F(HudTest, TheBlinkerBlinksOnceShownAndHidesClean) {
  Start();
  MakeView();
  BlinkUI* blink = hud_.Blinker;
  blink->Init();
  EXPECT_FALSE(blink->GetGameObject().ActiveSelf());
  blink->SetFadeUI(true);
  EXPECT_FLOAT_EQ(blink->Alpha(), 1.f);
  EXPECT_TRUE(blink->IsBlinking());
  // Half a second in, the alpha has left 1, which gives the next call a value it could wrongly
  // reset.
  Frames(15);
  const float midway = blink->Alpha();
  EXPECT_LT(midway, 1.f);
  blink->SetFadeUI(true);  // already shown: the blink goes on where it was
  EXPECT_FLOAT_EQ(blink->Alpha(), midway);
  // The blink has no end of its own: it still runs after another second and stops only when it is
  // hidden.
  Frames(30);
  EXPECT_TRUE(blink->IsBlinking());
  // Hiding takes effect in the call itself, without a frame, and leaves the alpha at 0.
  blink->SetFadeUI(false);
  EXPECT_FALSE(blink->GetGameObject().ActiveSelf());
  EXPECT_FALSE(blink->IsBlinking());
  EXPECT_FLOAT_EQ(blink->Alpha(), 0.f);
}

TEST_F(HudTest, APickupDroppedToCollectAtOnceHasItsLargeBoxAwakeAtOnce) {
  auto params = field_test::DefaultParams();
  params["reward_item_collider_scale"] = 2.f;
  params["reward_item_on_collider_time"] = 1.5f;
  Start(params);
  // The box starts as a disabled trigger, so if it is enabled later, Init or its timer has done
  // it.
  auto make = [] {
    auto* obj = GameObject::Create("Pickup");
    obj->SetTag("RewardItem");
    auto* box = obj->AddComponent<BoxCollider>();
    box->IsTrigger = true;
    box->SetEnabled(false);
    return obj->AddComponent<RewardItem>();
  };
  RewardItemEntity record{};
  record.Id = 2;
  RewardItem* atOnce = make();
  atOnce->Init(record, false);
  // With false the pickup is to be collected at once: its box is enabled inside Init and is five
  // times the size of the other one's.
  auto* box = atOnce->GetGameObject().GetComponent<BoxCollider>();
  EXPECT_TRUE(box->Enabled());
  EXPECT_EQ(box->Size, Vector3(10.f));

  RewardItem* shown = make();
  shown->Init(record, true);
  // With true the box has the size of the scale parameter, 2, and sleeps for 1.5 seconds, which is
  // 45 frames. It is still off after 40 frames and on after 48.
  auto* small = shown->GetGameObject().GetComponent<BoxCollider>();
  EXPECT_EQ(small->Size, Vector3(2.f));
  EXPECT_FALSE(small->Enabled());
  Frames(40);
  EXPECT_FALSE(small->Enabled());
  Frames(8);
  EXPECT_TRUE(small->Enabled());
}

// The route is a plain lookup from area and hit type to an action, so it needs no engine and no
// fixture. An area with nothing to open, or a value outside the enum such as 42, gives None rather
// than failing.
TEST(GimmickRoute, EveryAreaLeadsToItsPanelOrCamera) {
  struct Row {
    G gimmick;
    A enter, exit;
  };
  const Row rows[] = {
      {G::Upgrade, A::ShowUpgradePopup, A::None},
      {G::Map, A::ShowMapPopup, A::HideMapPopup},
      {G::Entrance, A::ShowNestCamera, A::None},
      {G::Exit, A::ShowPlayerCamera, A::None},
      {G::Shop, A::ShowLockedPopup, A::HideLockedPopup},
      {G::Factory, A::ShowLockedPopup, A::HideLockedPopup},
      {G::RewardItem, A::None, A::HideRewardItemPopup},
      {G::Trolley, A::ShowTrolleyPopup, A::HideTrolleyPopup},
      {G::Exchange, A::None, A::None},
      {G::None, A::None, A::None},
      {static_cast<G>(42), A::None, A::None},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(GimmickRoute::For(row.gimmick, H::Enter).What, row.enter) << static_cast<int>(row.gimmick);
    EXPECT_EQ(GimmickRoute::For(row.gimmick, H::Exit).What, row.exit) << static_cast<int>(row.gimmick);
    // A hit that is neither an enter nor an exit leads nowhere, whatever the area.
    EXPECT_EQ(GimmickRoute::For(row.gimmick, H::None).What, A::None);
  }
  // The locked popup serves two areas, so its title and text come with the route.
  EXPECT_EQ(GimmickRoute::For(G::Shop, H::Enter).Title, "Shop");
  EXPECT_EQ(GimmickRoute::For(G::Shop, H::Enter).Desc, "Level 10");
  EXPECT_EQ(GimmickRoute::For(G::Factory, H::Enter).Title, "Factory");
  EXPECT_EQ(GimmickRoute::For(G::Factory, H::Enter).Desc, "Level 20");
}

// The panels as the view sees them: each records what the view asked of it and slides its panel.
struct Calls {
  // Kept in the order of the calls, so one comparison checks what was called, with what and when.
  std::vector<std::string> Log;
};

// The panel starts inactive and at the hidden position, the same state a finished hide leaves
// behind, so a first show and a later one begin alike.
SlidePanel* MakePanel(const char* name) {
  auto* obj = GameObject::Create(name);
  auto* rect = obj->AddComponent<RectTransform>();
  rect->AnchoredPosition = SlidePanel::kHiddenPosition;
  auto* panel = obj->AddComponent<SlidePanel>();
  panel->SetRect(rect);
  obj->SetActive(false);
  return panel;
}

// Init only logs, because the view itself slides in the panel it gets from Panel. Sliding out is
// the part's own job, so Hide has to pass the call on; without that the panel would stay on screen
// after the area is left.
struct RecordingLocked : InGameView::LockedPopupPart {
  Calls* calls = nullptr;
  Ref<SlidePanel> panel;
  SlidePanel* Panel() override { return panel.Get(); }
  void Init(const std::string& title, const std::string& desc) override {
    calls->Log.push_back("locked " + title + " " + desc);
  }
  void Hide() override {
    calls->Log.push_back("locked hide");
    panel->Hide();
  }
};

// Logs the name of the object that was hit, which shows that the view passes the hit on both when
// the area is entered and when it is left.
struct RecordingTrolley : InGameView::TrolleyPopupPart {
  Calls* calls = nullptr;
  Ref<SlidePanel> panel;
  SlidePanel* Panel() override { return panel.Get(); }
  void Init(const HitGimmick& hit) override { calls->Log.push_back("trolley " + hit.HitObject->Name()); }
  void HideMove(const HitGimmick& hit) override {
    calls->Log.push_back("trolley leave " + hit.HitObject->Name());
    panel->Hide();
  }
};

// Has no panel to hand out: the view asks this part to show and hide, and the movement is left to
// it.
struct RecordingMap : InGameView::MapPopupPart {
  Calls* calls = nullptr;
  void Init() override { calls->Log.push_back("map init"); }
  void Show() override { calls->Log.push_back("map show"); }
  void Hide() override { calls->Log.push_back("map hide"); }
};

// Logs the pickup's name, which proves that the item touched is the one that reaches the popup.
struct RecordingRewardItem : InGameView::RewardItemPopupPart {
  Calls* calls = nullptr;
  Ref<SlidePanel> panel;
  SlidePanel* Panel() override { return panel.Get(); }
  void Init(RewardItem& item) override { calls->Log.push_back("reward " + item.GetGameObject().Name()); }
  void Hide() override {
    calls->Log.push_back("reward hide");
    panel->Hide();
  }
};

class RoutingTest : public HudTest {
 protected:
  // The recorders must be in place before the view's Init, which already calls the map part. The
  // view owns them, while they point back to the fixture's log. The model is a member so that it
  // stays alive after SetUp for the view bound to it.
  void SetUp() override {
    HudTest::SetUp();
    Start();
    MakeView();
    locked_ = MakePanel("Locked");
    trolley_ = MakePanel("Trolley");
    reward_ = MakePanel("RewardItem");
    // Held by its own type first, because the log and the panel can't be reached once it sits in
    // the view's slot of the base type.
    auto locked = std::make_unique<RecordingLocked>();
    locked->calls = &calls_;
    locked->panel = Ref<SlidePanel>(locked_);
    view_->lockedPopup = std::move(locked);
    auto trolley = std::make_unique<RecordingTrolley>();
    trolley->calls = &calls_;
    trolley->panel = Ref<SlidePanel>(trolley_);
    view_->trolleyPopup = std::move(trolley);
    auto map = std::make_unique<RecordingMap>();
    map->calls = &calls_;
    view_->mapPopup = std::move(map);
    auto reward = std::make_unique<RecordingRewardItem>();
    reward->calls = &calls_;
    reward->panel = Ref<SlidePanel>(reward_);
    view_->rewardItemPopup = std::move(reward);
    model_ = SessionModel(100, 0);
    view_->Init(*model_);
    area_ = GameObject::Create("Area");
  }
  // Enter and Exit send the same area object, so the trolley's entries both name "Area".
  void Enter(G g) { view_->ShowGimmickHitUI(HitGimmick(g, H::Enter, area_)); }
  void Exit(G g) { view_->HideGimmickHitUI(HitGimmick(g, H::Exit, area_)); }
  static bool Shown(SlidePanel* p) { return p->GetGameObject().ActiveSelf(); }
  static Vector2 At(SlidePanel* p) { return p->_rect->AnchoredPosition; }
  // Empties the log as it reads it, so each comparison sees only the calls made since the last
  // one.
  std::vector<std::string> TakeCalls() { return std::exchange(calls_.Log, {}); }

  Calls calls_;
  SlidePanel* locked_ = nullptr;
  SlidePanel* trolley_ = nullptr;
  SlidePanel* reward_ = nullptr;
  std::unique_ptr<InGameModel> model_;
  GameObject* area_ = nullptr;
};

TEST_F(RoutingTest, EachAreaSlidesItsPanelToItsPlaceAndLeavingTellsThePanel) {
  using V = std::vector<std::string>;
  // This entry comes from the Init in SetUp; taking it leaves the log empty for the cases below.
  EXPECT_EQ(TakeCalls(), V{"map init"});
  const std::tuple<G, SlidePanel*, Vector2, V, V> cases[] = {
      {G::Shop, locked_, InGameView::kLockedPopupPosition, V{"locked Shop Level 10"}, V{"locked hide"}},
      {G::Factory, locked_, InGameView::kLockedPopupPosition, V{"locked Factory Level 20"}, V{"locked hide"}},
      {G::Trolley, trolley_, InGameView::kTrolleyPopupPosition, V{"trolley Area"}, V{"trolley leave Area"}},
  };
  // The part is told within the call, so the log is checked before any frame runs. The slide needs
  // time: ten frames, a third of a second, are enough for it in either direction.
  for (const auto& [gimmick, panel, at, entered, left] : cases) {
    Enter(gimmick);
    EXPECT_EQ(TakeCalls(), entered);
    Frames(10);
    EXPECT_TRUE(Shown(panel)) << static_cast<int>(gimmick);
    EXPECT_EQ(At(panel), at);
    Exit(gimmick);
    EXPECT_EQ(TakeCalls(), left);
    Frames(10);
    EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(At(panel), SlidePanel::kHiddenPosition);
  }
  // The map popup moves itself; the upgrade popup opens through its hook.
  Enter(G::Map);
  Exit(G::Map);
  EXPECT_EQ(TakeCalls(), (V{"map show", "map hide"}));
  int opened = 0;
  view_->ShowUpgradePopupHook = [&] { ++opened; };
  // No recorder is involved here: the area leads straight to the hook, once for each enter.
  Enter(G::Upgrade);
  EXPECT_EQ(opened, 1);
}

TEST_F(RoutingTest, LeavingATrolleyAreaNeverShownStillTellsThePanelAndKeepsItAway) {
  TakeCalls();
  // The hide reaches a panel that is inactive and already away. It must neither wake it nor move
  // it.
  Exit(G::Trolley);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"trolley leave Area"});
  Frames(10);
  EXPECT_FALSE(Shown(trolley_));
  EXPECT_EQ(At(trolley_), SlidePanel::kHiddenPosition);
}

TEST_F(RoutingTest, ShowingAPanelOnItsWayOutCancelsTheHide) {
  int hidden = 0;
  // The panel is let all the way in first, so that the hide below starts from an open panel.
  locked_->Show(InGameView::kLockedPopupPosition);
  Frames(10);
  locked_->Hide([&] { ++hidden; });
  Frames(3);  // on its way out
  EXPECT_TRUE(locked_->IsHiding());
  // Comes while the hide is running, so the panel must turn back, stay active and drop the
  // callback of that hide.
  locked_->Show(InGameView::kLockedPopupPosition);
  Frames(15);
  EXPECT_TRUE(Shown(locked_));
  EXPECT_TRUE(locked_->IsOpen());
  EXPECT_EQ(At(locked_), InGameView::kLockedPopupPosition);
  // The cancelled hide's end never comes, not even later.
  Frames(30);
  EXPECT_EQ(hidden, 0);
  // The two callbacks add 1 and 10, so the sum tells which ran and how often: 11 is each of them
  // once, while a lost one would leave 1 or 10.
  locked_->Hide([&] { ++hidden; });
  Frames(3);
  // Asked again on its way out (the area left twice, the close button): both ends come, once each.
  locked_->Hide([&] { hidden += 10; });
  Frames(15);
  EXPECT_EQ(hidden, 11);
  EXPECT_FALSE(Shown(locked_));
}

TEST_F(RoutingTest, TheCameraAreasSwitchTheCamera) {
  std::vector<GlobalAntEnum::CameraType> shown;
  // The hook outlives the test and the lambda refers to a local list, so it is cleared again
  // before the list goes away.
  CharacterHooks::ShowCamera = [&](GlobalAntEnum::CameraType type) { shown.push_back(type); };
  Enter(G::Entrance);
  Exit(G::Entrance);
  Enter(G::Exit);
  Exit(G::Exit);
  CharacterHooks::ShowCamera = nullptr;
  // Four hits give two entries, because leaving either area has no action.
  EXPECT_EQ(shown, (std::vector<GlobalAntEnum::CameraType>{GlobalAntEnum::CameraType::Nest,
                                                           GlobalAntEnum::CameraType::Player}));
}

TEST_F(RoutingTest, ATouchedPickupSlidesItsPanelInAndLeavingItsAreaClosesIt) {
  TakeCalls();
  auto* item = GameObject::Create("Magnet");
  auto* reward = item->AddComponent<RewardItem>();
  // Entering a pickup's area has no route of its own, so the popup is opened with the item itself.
  // Leaving does go through the route, which is why Exit closes it.
  view_->ShowRewardItemPopup(*reward);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"reward Magnet"});
  Frames(10);
  EXPECT_TRUE(Shown(reward_));
  EXPECT_EQ(At(reward_), InGameView::kRewardItemPopupPosition);
  Exit(G::RewardItem);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"reward hide"});
  Frames(10);
  EXPECT_FALSE(Shown(reward_));
}

}  // namespace
}  // namespace af

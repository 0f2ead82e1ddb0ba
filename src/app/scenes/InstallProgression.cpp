/*
 * Builds the progression panels and the tutorial, then connects them to the session through two
 * kinds of links. The view gets small forwarder objects, which it owns, each passing its calls on
 * to a component in the scene. The presenter, exchange, food, character and upgrade popup get
 * hooks that lead to the tutorial. The order matters: panels exist before the view is bound to
 * them, the progress bar is wrapped before its multiplier hook is set, and the tutorial has its
 * nest before its hand is aimed at the shop.
 */
#include "app/scenes/InstallProgression.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/Service.h"
#include "ingame/character/CharacterHooks.h"
#include "ingame/construction/InGameFactory.h"
#include "ingame/exchange/Exchange.h"
#include "ingame/exchange/Nest.h"
#include "ingame/exchange/UpgradeShop.h"
#include "ingame/food/Food.h"
#include "ingame/hud/ScreenAnchor.h"
#include "ingame/hud/SlidePanel.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/session/InGameView.h"
#include "ingame/shared/HitGimmick.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/LockedPopup.h"
#include "progression/MapPopup.h"
#include "progression/RewardItemCountDown.h"
#include "progression/RewardItemPopup.h"
#include "progression/RewardMultiplierPopup.h"
#include "progression/StageProgress.h"
#include "progression/TrolleyPopup.h"
#include "progression/Tutorial.h"
#include "progression/UnlockProgressPopup.h"
#include "progression/UpgradePopup.h"
#include "services/PlayerService.h"
#include "ui/SafeAreaPadding.h"
#include "ui/WideScreenResize.h"
#include "ui/ZnPopupManager.h"

namespace af {

namespace {

// The view's parts, forwarded to the progression screens' components (which their scene owns).
struct RewardItemPopupForward : InGameView::RewardItemPopupPart {
  // The view owns this forwarder but not the popup, so the two can end at different times; each
  // method therefore tests the Ref, and Panel answers null when there is no popup.
  Ref<RewardItemPopup> popup;
  SlidePanel* Panel() override { return popup ? popup.Get()->Panel() : nullptr; }
  void Init(RewardItem& item) override {
    if (RewardItemPopup* p = popup.Get()) p->Init(item);
  }
  void Hide() override {
    if (RewardItemPopup* p = popup.Get()) p->Hide();
  }
};

// Its field is called column where the other forwarders say popup; ForwardTo tells the two apart
// by that name.
struct CountDownForward : InGameView::RewardItemCountDownPart {
  Ref<RewardItemCountDown> column;
  void Init() override {
    if (RewardItemCountDown* c = column.Get()) c->Init();
  }
  void StartRewardItem(GlobalAntEnum::RewardType type) override {
    if (RewardItemCountDown* c = column.Get()) c->StartRewardItem(type);
  }
};

struct TrolleyPopupForward : InGameView::TrolleyPopupPart {
  Ref<TrolleyPopup> popup;
  SlidePanel* Panel() override { return popup ? popup.Get()->Panel() : nullptr; }
  void Init(const HitGimmick& hit) override {
    if (TrolleyPopup* p = popup.Get()) p->Init(hit);
  }
  void HideMove(const HitGimmick& hit) override {
    if (TrolleyPopup* p = popup.Get()) p->HideMove(hit);
  }
};

struct MapPopupForward : InGameView::MapPopupPart {
  Ref<MapPopup> popup;
  void Init() override {
    if (MapPopup* p = popup.Get()) p->Init();
  }
  void Show() override {
    if (MapPopup* p = popup.Get()) p->Show();
  }
  void Hide() override {
    // Hide on the map popup returns a routine, which the popup itself has to run through
    // StartRoutine; the other forwarders call Hide directly.
    if (MapPopup* p = popup.Get()) p->StartRoutine(p->Hide());
  }
  void UnlockNextStage() override {
    if (MapPopup* p = popup.Get()) p->UnlockNextStage();
  }
};

struct LockedPopupForward : InGameView::LockedPopupPart {
  Ref<LockedPopup> popup;
  SlidePanel* Panel() override { return popup ? popup.Get()->Panel() : nullptr; }
  void Init(const std::string& title, const std::string& desc) override {
    if (LockedPopup* p = popup.Get()) p->Init(title, desc);
  }
  void Hide() override {
    if (LockedPopup* p = popup.Get()) p->Hide();
  }
};

// The tutorial's hand: over the upgrade counter on the screen, tapping towards it.
GameObject* BuildTutorialHand(Transform& parent, GameObject* shop) {
  // Two objects share the work: the holder carries the ScreenAnchor that keeps it on the shop,
  // while the hand below it has its own offset, so moving the hand does not disturb the anchoring.
  auto* holderObj = GameObject::Create("TutorialHand", &parent);
  auto* holder = holderObj->AddComponent<RectTransform>();
  // Equal anchors and no size reduce the holder to a point, and the hand's position is an offset
  // from that point.
  holder->AnchorMin = holder->AnchorMax = {0.f, 0.f};
  holder->SizeDelta = {0.f, 0.f};
  auto* anchor = holderObj->AddComponent<ScreenAnchor>();
  // Shop is null when there is no nest or the nest has no shop; the hand is still built, with an
  // empty target.
  anchor->Target = Ref<GameObject>(shop);
  anchor->Offset = {0.f, 1.2f, 0.f};
  auto* handObj = GameObject::Create("Hand", &holderObj->GetTransform());
  auto* hand = handObj->AddComponent<RectTransform>();
  hand->SizeDelta = {170.f, 170.f};
  hand->AnchoredPosition = Tutorial::kHandFrom;
  auto* glyph = handObj->AddComponent<Text>();
  glyph->Value = "\xE2\x98\x9E";  // a hand pointing right, at the counter
  glyph->FontSize = 150.f;
  glyph->TintColor = {1.f, 1.f, 1.f, 1.f};
  glyph->OutlineWidth = 7.f;
  glyph->OutlineColor = {0.231f, 0.165f, 0.078f, 1.f};
  glyph->RaycastTarget = false;
  // Handed back inactive, so it stays unseen until something switches it on.
  handObj->SetActive(false);
  return handObj;
}

// Makes a forwarder and points it at its target, choosing the field at compile time:
// RewardItemPopupForward has popup and takes the first branch, CountDownForward lacks it and takes
// the second. A new forwarder must name its Ref popup or column, or this does not compile.
template <typename Forward, typename Target>
std::unique_ptr<Forward> ForwardTo(Target* target) {
  auto forward = std::make_unique<Forward>();
  if constexpr (requires { forward->popup; })
    forward->popup = Ref<Target>(target);
  else
    forward->column = Ref<Target>(target);
  return forward;
}

}  // namespace

// A presenter without a view or a factory is accepted: the bindings that need the absent one are
// skipped, and without a view parts.Progress stays null. The panels and the tutorial are built
// either way.
ProgressionParts InstallProgression(InGamePresenter& presenter) {
  ProgressionParts parts;
  // A second call on the same scene hands back what the first made rather than stacking a second set.
  if (auto* existing = World::Get().FindObjectOfType<UpgradePopup>(true)) {
    // The upgrade popup stands for the whole set: finding it means the rest was built too, so the
    // others are looked up and no hook is set again.
    parts.Upgrade = existing;
    parts.Unlock = World::Get().FindObjectOfType<UnlockProgressPopup>(true);
    parts.Multiplier = World::Get().FindObjectOfType<RewardMultiplierPopup>(true);
    parts.RewardItem = World::Get().FindObjectOfType<RewardItemPopup>(true);
    parts.CountDown = World::Get().FindObjectOfType<RewardItemCountDown>(true);
    parts.Trolley = World::Get().FindObjectOfType<TrolleyPopup>(true);
    parts.Map = World::Get().FindObjectOfType<MapPopup>(true);
    parts.Locked = World::Get().FindObjectOfType<LockedPopup>(true);
    parts.Tutorial = World::Get().FindObjectOfType<::af::Tutorial>(true);
    // The progress part is no scene component but an object the view owns, so it is recovered from
    // the view's slot; the cast gives null if that slot holds another type.
    if (InGameView* view = presenter._view.Get())
      parts.Progress = dynamic_cast<StageProgress*>(view->stageProgress.get());
    return parts;
  }
  // Above the HUD, below the popup framework's layer.
  auto* canvasObj = GameObject::Create("ProgressionCanvas");
  // 40 also lies over the joystick's canvas at 10 and the skin entry's at 21.
  canvasObj->AddComponent<Canvas>()->SortOrder = 40;
  auto* canvasRect = canvasObj->AddComponent<RectTransform>();
  // On a screen wider than the portrait reference the panels scale by the height, so none is pushed
  // past the top or the bottom.
  canvasObj->AddComponent<WideScreenResize>();
  Transform& canvas = canvasRect->GetTransform();

  // The countdown cells and the field panels keep inside the safe area; the cells come first so an
  // open panel covers them.
  auto* fieldObj = GameObject::Create("FieldPanels", &canvas);
  auto* fieldRect = fieldObj->AddComponent<RectTransform>();
  fieldRect->StretchToParent();
  fieldObj->AddComponent<SafeAreaPadding>();
  Transform& field = fieldRect->GetTransform();
  parts.CountDown = RewardItemCountDown::Build(field);
  parts.Locked = LockedPopup::Build(field);
  parts.Trolley = TrolleyPopup::Build(field);
  parts.Map = MapPopup::Build(field);
  parts.RewardItem = RewardItemPopup::Build(field);

  // These three hang on the canvas itself, outside the padded FieldPanels, so the safe area does
  // not confine them. Created after FieldPanels, they also cover the panels in it.
  parts.Upgrade = UpgradePopup::Build(canvas);
  parts.Unlock = UnlockProgressPopup::Build(canvas);
  parts.Multiplier = RewardMultiplierPopup::Build(canvas);

  if (InGameView* view = presenter._view.Get()) {
    // The wrapper takes over the bar the view had, leaving the view's slot empty until the wrapper
    // is put there two lines on. The HUD must have filled the slot by now, or there is no bar to
    // wrap. parts.Progress is a plain pointer to an object the view owns and is valid only while
    // the view keeps it.
    auto progress = std::make_unique<StageProgress>(std::move(view->stageProgress), parts.Unlock, &presenter);
    parts.Progress = progress.get();
    view->stageProgress = std::move(progress);
    view->rewardItemPopup = ForwardTo<RewardItemPopupForward>(parts.RewardItem);
    view->rewardItemCountDown = ForwardTo<CountDownForward>(parts.CountDown);
    view->trolleyPopup = ForwardTo<TrolleyPopupForward>(parts.Trolley);
    view->mapPopup = ForwardTo<MapPopupForward>(parts.Map);
    view->lockedPopup = ForwardTo<LockedPopupForward>(parts.Locked);
    Ref<UpgradePopup> upgrade(parts.Upgrade);
    view->ShowUpgradePopupHook = [upgrade] {
      if (UpgradePopup* p = upgrade.Get()) p->Show();
    };
  }
  if (parts.Progress) {
    // The plain amount is already credited when the offer opens (a reload or a declined video keeps
    // it), so the video adds what the multiplied amount has over it.
    Ref<RewardMultiplierPopup> multiplier(parts.Multiplier);
    // Init comes before MultipliedValue is read. With a count of 10 and a MultipliedValue of 30,
    // extra is 20, which on top of the 10 already credited makes 30. A multiplied value below the
    // count gives 0, so diamonds are never taken away.
    parts.Progress->ShowMultiplyPopupHook = [multiplier](int32_t count) {
      RewardMultiplierPopup* popup = multiplier.Get();
      if (!popup) return;
      popup->Init(count);
      const int32_t extra = std::max(0, popup->MultipliedValue - count);
      auto showWallet = [] {
        if (auto* popups = ZnPopupManager::Instance()) popups->ShowWallet();
      };
      popup->ShowMultiplyPopup(
          [extra, showWallet] {
            // Credited before the wallet is shown. The other callback shows the wallet without
            // adding anything.
            Service::Player().AddDiamond(extra);
            showWallet();
          },
          showWallet);
    };
  }

  // The first stage's tutorial: the session starts it, the exchange, the shop and the food ask it.
  auto* tutorialObj = GameObject::Create("Tutorial");
  parts.Tutorial = tutorialObj->AddComponent<::af::Tutorial>();
  // With no factory the nest stays unset, which leaves shop null below.
  if (InGameFactory* factory = presenter._factory.Get()) parts.Tutorial->_nest = factory->Nest;
  Nest* nest = parts.Tutorial->_nest.Get();
  UpgradeShop* shop = nest ? nest->UpgradeShop.Get() : nullptr;
  parts.Tutorial->_tutorialHand =
      Ref<GameObject>(BuildTutorialHand(field, shop ? &shop->GetGameObject() : nullptr));
  // The hooks below share this Ref. Those on Exchange, Food and CharacterHooks are static and
  // outlast the scene, so a raw pointer captured there could be left dangling.
  Ref<Tutorial> tutorial(parts.Tutorial);
  presenter.TutorialInitHook = [tutorial] {
    if (Tutorial* t = tutorial.Get()) t->Init();
  };
  Exchange::CheckShopTutorialHook = [tutorial] {
    if (Tutorial* t = tutorial.Get()) t->CheckShopTutorial();
  };
  // Reads the flag at each call, so a later change to it reaches the food; no tutorial object is
  // needed for this.
  Food::BreakableFragmentWhenZeroSpeedHook = [] { return Tutorial::BreakableFragmentWhenZeroSpeed; };
  CharacterHooks::SetTutorialArrowColor = [tutorial](GameObject& arrow) -> std::shared_ptr<Material> {
    Tutorial* t = tutorial.Get();
    // Callers get a null material when the tutorial is gone.
    return t ? t->SetTutorialArrowColor(arrow) : nullptr;
  };
  // The upgrade popup reports back through these two hooks, so it can be built before the tutorial
  // exists.
  parts.Upgrade->SetFinishTutorialHook = [tutorial] {
    if (Tutorial* t = tutorial.Get()) t->SetFinishTutorial();
  };
  parts.Upgrade->CheckUpgradeTutorialHook = [tutorial] {
    if (Tutorial* t = tutorial.Get()) t->CheckUpgradeTutorial();
  };
  return parts;
}

}  // namespace af

/*
 * Puts the session's HUD on screen: it starts the widgets, runs the pop-up texts, confetti,
 * next-stage button and fade, and opens or closes popups for gimmick hits. The widgets are handed
 * over first, then wrapped in small forwarding parts, and Init starts them from the model before
 * the presenter binds its own handlers. After that, control arrives from the presenter's
 * subscriptions and from the two model flags this view watches itself. Widgets are held as Refs
 * and looked up at each use, so a missing or destroyed one is skipped. Generation counters and
 * one-way flags keep repeated calls from disturbing an animation that is already running.
 */
#include "ingame/session/InGameView.h"

#include "base/Service.h"
#include "ingame/character/CharacterHooks.h"
#include "ingame/character/CharacterModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/exchange/RewardExchange.h"
#include "ingame/hud/BlockCapacity.h"
#include "ingame/hud/GimmickRoute.h"
#include "ingame/hud/RewardItem.h"
#include "ingame/hud/SlidePanel.h"
#include "ingame/hud/StageProgressBar.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/shared/HitGimmick.h"
#include "ingame/shared/InGameInstance.h"
#include "ingame/stack/TruckStack.h"
#include "platform/core/GameObject.h"
#include "platform/core/TimerManager.h"
#include "platform/core/TweenManager.h"
#include "platform/core/TweenShortcuts.h"
#include "platform/core/TweenWait.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ParameterService.h"

namespace af {

namespace {

// Null when the instance, its presenter or the model is missing. It looks the session up at each
// call because the part interface below passes no model along.
InGameModel* SessionModel() {
  InGameInstance* instance = InGameInstance::I();
  InGamePresenter* presenter = instance ? instance->InGamePresenter.Get() : nullptr;
  return presenter ? presenter->Model.get() : nullptr;
}

// Lets the presenter drive the progress bar through the part interface without knowing the widget.
// The bar is held as a Ref, so a call after it is destroyed does nothing.
struct StageProgressForward : InGameView::StageProgressPart {
  Ref<StageProgressBar> bar;
  void SetDefaultUI() override {
    StageProgressBar* b = bar.Get();
    InGameModel* model = SessionModel();
    if (!b || !model) return;
    // The presenter calls this after Bind. Reward flags raised before their own handlers were
    // subscribed would otherwise not reach the bar, so the current values of all three are handed
    // over here.
    b->SetDefaultUI(
        {model->IsClearProgress1.Value(), model->IsClearProgress2.Value(), model->IsClearProgress3.Value()});
  }
  void UpdateProgressBar(int32_t count) override {
    if (StageProgressBar* b = bar.Get()) b->UpdateProgressBar(count);
  }
  void ShowProgressReward(GlobalAntEnum::ClearType clearType) override {
    if (StageProgressBar* b = bar.Get()) b->ShowProgressReward(clearType);
  }
};

struct BlockCapacityForward : InGameView::BlockCapacityPart {
  Ref<BlockCapacity> bar;
  void UpdateCapacityBar(int32_t count) override {
    if (BlockCapacity* b = bar.Get()) b->UpdateCapacityBar(count);
  }
  void SetInfinityCapacityUI(bool active) override {
    if (BlockCapacity* b = bar.Get()) b->SetInfinityCapacityUI(active);
  }
};

}  // namespace

// Runs before the presenter's Bind, and needs SetWidgets to have run. The countdown and map parts
// are used without a null check, so they must be set by then as well.
void InGameView::Init(InGameModel& model) {
  if (!_fadePanel) BuildFadePanel();

  // The parts were bound when the layout was built (a wrapper such as the progress rewards may hold
  // them now); here the widgets behind them start.
  if (StageProgressBar* bar = _stageProgress.Get())
    bar->Init(model.StageConfig.StageOrder(), model.TotalBlockCount);
  if (BlockCapacity* bar = _blockCapacity.Get()) {
    // The bar gets the leader's stack before its own Init. With no leader or no leader model yet,
    // it starts without one.
    if (InGameInstance* instance = InGameInstance::I())
      if (auto* leader = instance->PlayerPresenter.Get(); leader && leader->Model)
        bar->SetStack(leader->Model->Stack.Get());
    bar->Init();
  }
  rewardItemCountDown->Init();
  mapPopup->Init();
  if (RewardExchange* reward = _rewardExchange.Get()) reward->Init();

  if (Button* button = _nextStageButton.Get()) {
    // Taken while the button still has its layout scale. Showing the button sets the scale to 0,
    // and both button animations use this saved value as their target or base, so reading it later
    // would lose the real size.
    _nextButtonOriginalScale = button->GetTransform().LocalScale();
    Ref<Button> ref(button);
    Disposables().Add(button->OnClick().Subscribe([ref] {
      // One press is enough: the stage change runs once, and the button takes no second press.
      if (Button* b = ref.Get()) b->SetInteractable(false);
      if (InGameInstance* instance = InGameInstance::I())
        if (InGamePresenter* presenter = instance->InGamePresenter.Get())
          presenter->ChangeStage(GlobalAntEnum::TransitionScene::Next);
    }));
    // Must come before the flag subscriptions below; hiding the button after them could undo a
    // show they had triggered.
    button->GetGameObject().SetActive(false);
  }
  if (Text* label = _stageNum.Get()) label->Value = "Stage" + std::to_string(model.StageNum);
  // The stage card is hidden here along with the others, so ShowStageCard has to follow this loop;
  // the other way round, the card would vanish at once.
  for (const Ref<GameObject>* text : {&_fullText, &_comboText, &_confetti, &_stageCard})
    if (GameObject* obj = text->Get()) obj->SetActive(false);
  ShowStageCard(model.StageNum);

  // A session resumed past the next-stage threshold raises the flag while the session binds, before
  // its own handler listens: the button must show then too, only without the confetti. During play
  // this runs just before the session's handler, which adds the confetti; the second show is a no-op.
  Ref<InGameView> self(this);
  Disposables().Add(model.IsShowNextStageButtonProgress.Subscribe(
      [self](const bool& on) {
        if (InGameView* v = self.Get(); v && on) v->ShowNextStageButton();
      },
      true));
  Disposables().Add(model.IsEmphasizeNextStageButtonProgress.Subscribe(
      [self](const bool& on) {
        // Pulses only a button that has already appeared. If the emphasis flag comes while the
        // button is still hidden, this handler leaves it alone.
        if (InGameView* v = self.Get(); v && on && v->_isNextStageButtonShown) v->EmphasizeNextStageButton();
      },
      true));
}

// Must run before BindHudParts and Init, which both read these fields. A widget left null switches
// off just its own piece of the HUD.
void InGameView::SetWidgets(const Widgets& widgets) {
  _stageNum = widgets.StageNum;
  _stageProgress = widgets.StageProgress;
  _blockCapacity = widgets.BlockCapacity;
  _rewardExchange = widgets.RewardExchange;
  _fullText = widgets.FullText;
  _comboText = widgets.ComboText;
  _stageCard = widgets.StageCard;
  _nextStageButton = widgets.NextStageButton;
  _confetti = widgets.Confetti;
}

// A part is replaced only when its widget exists; otherwise the previous part stays in place.
// Calling this again would drop a wrapper put around a part since the first call.
void InGameView::BindHudParts() {
  if (StageProgressBar* bar = _stageProgress.Get()) {
    auto part = std::make_unique<StageProgressForward>();
    part->bar = Ref<StageProgressBar>(bar);
    stageProgress = std::move(part);
  }
  if (BlockCapacity* bar = _blockCapacity.Get()) {
    auto part = std::make_unique<BlockCapacityForward>();
    part->bar = Ref<BlockCapacity>(bar);
    blockCapacity = std::move(part);
  }
}

void InGameView::BuildFadePanel() {
  // The fade panel sits over everything of the game scene and lets every press through until it fades.
  auto* canvasObj = GameObject::Create("FadeCanvas", &GetTransform());
  canvasObj->AddComponent<Canvas>()->SortOrder = 90;
  canvasObj->AddComponent<RectTransform>()->StretchToParent();
  auto* panelObj = GameObject::Create("FadePanel", &canvasObj->GetTransform());
  panelObj->AddComponent<RectTransform>()->StretchToParent();
  auto* image = panelObj->AddComponent<Image>();
  image->TintColor = {0.f, 0.f, 0.f, 0.f};
  image->RaycastTarget = false;
  _fadePanel = Ref<Image>(image);
}

// The stage change awaits this before it loads the scene, so the screen is black by then. Without
// a panel it ends at once and the change still goes on; a duration of 0 or less turns the panel
// black with no animation.
Routine InGameView::ShowFadePanel() {
  Image* image = _fadePanel.Get();
  if (!image) co_return;
  image->GetGameObject().SetActive(true);
  image->RaycastTarget = true;  // no press reaches the game while it fades
  const float duration = Param("fade_panel_time");
  if (duration <= 0.f) {
    image->TintColor.a = 1.f;
    co_return;
  }
  Ref<Image> ref = _fadePanel;
  // Starts from the present alpha, not from 0. Each step goes through the Ref, so a step after the
  // panel is destroyed writes nothing.
  Tween tween = DOValue(image->TintColor.a, 1.f, duration, [ref](float a) {
    if (auto* i = ref.Get()) i->TintColor.a = a;
  });
  tween.SetTarget(WeakLife(Life()));
  co_await WaitForCompletion(tween);
}

float InGameView::FadeAlpha() const {
  const Image* image = _fadePanel.Get();
  return image ? image->TintColor.a : 0.f;
}

// Grows the text for 1 s, holds it for 0.5 s and shrinks it for 0.5 s, about 2 s in all. The
// counter decides who owns the text: the first call takes 1, a second call during the hold takes
// 2, and when the first resumes it finds 2 instead of 1 and leaves without shrinking or hiding.
// The counter is read after the waits, so it must outlive the routine; callers pass a field of the
// view.
Routine InGameView::ShowPopText(Ref<GameObject> text, int* generation) {
  GameObject* obj = text.Get();
  if (!obj) co_return;
  // A newer call takes the text over; this one then leaves it alone.
  const int mine = ++*generation;
  // Stops the scaling of an earlier call, which would otherwise write the same scale as the tween
  // started below.
  KillTweensOf(*obj);
  obj->SetActive(true);
  obj->GetTransform().SetLocalScale(Vector3(0.f));
  co_await WaitForCompletion(DOScale(obj->GetTransform(), 1.f, 1.f));
  co_await WaitSeconds(0.5f);
  // The object may have been destroyed during the waits, so the Ref is tested again before it is
  // used.
  if (*generation != mine || !text) co_return;
  co_await WaitForCompletion(DOScale(text.Get()->GetTransform(), 0.f, 0.5f));
  if (*generation != mine) co_return;
  if (GameObject* o = text.Get()) o->SetActive(false);
}

// Each text has its own counter, so the combo text or the stage card never cuts this one short.
void InGameView::ShowFullText() {
  StartRoutine(ShowPopText(_fullText, &_fullGeneration));
}

void InGameView::ShowStageCard(int32_t stageNum) {
  GameObject* card = _stageCard.Get();
  if (!card) return;
  if (auto* label = card->GetComponentInChildren<Text>(true))
    label->Value = "STAGE " + std::to_string(stageNum);
  StartRoutine(ShowPopText(_stageCard, &_stageCardGeneration));
}

void InGameView::ShowComboText() {
  StartRoutine(ShowPopText(_comboText, &_comboGeneration));
}

void InGameView::ShowConfetti() {
  // A burst still running is cut short (its hide runs now) so the new one gets its full time.
  HideConfetti();
  GameObject* confetti = _confetti.Get();
  if (!confetti) return;
  if (Camera* camera = Camera::Main()) {
    const Transform& eye = camera->GetTransform();
    // Places the burst 9 units ahead of the camera and 2.5 above its line of sight. A camera at
    // the origin with forward (0, 0, 1) and up (0, 1, 0) gives (0, 2.5, 9). Without a main camera
    // the burst plays where it last stood.
    confetti->GetTransform().SetPosition(eye.Position() + eye.Forward() * 9.f + eye.Up() * 2.5f);
  }
  confetti->SetActive(true);
  if (auto* particles = confetti->GetComponent<ParticleSystem>()) particles->Play();
  ++_confettiCount;
  Ref<InGameView> self(this);
  // Real time: a paused or slowed game still clears the confetti after three seconds.
  _showConfettiTween = TimerManager::Default().Timer(
      kConfettiSeconds, WeakLife(Life()),
      [self] {
        if (InGameView* v = self.Get()) v->HideConfetti();
      },
      true);
}

void InGameView::HideConfetti() {
  // The timer goes first, even when nothing is showing: one left over from an earlier burst would
  // hide the next burst too soon.
  _showConfettiTween.Dispose();
  GameObject* confetti = _confetti.Get();
  if (!confetti || !confetti->ActiveSelf()) return;
  if (auto* particles = confetti->GetComponent<ParticleSystem>()) particles->Stop(true);
  confetti->SetActive(false);
}

bool InGameView::IsConfettiShown() const {
  return _confetti && _confetti.Get()->ActiveSelf();
}

// Reached both from the view's own subscription and from the presenter's handler, so the flag lets
// only the first call through. A second run would drop the button back to scale 0 and replay the
// entrance.
void InGameView::ShowNextStageButton() {
  if (_isNextStageButtonShown) return;
  _isNextStageButtonShown = true;
  Button* button = _nextStageButton.Get();
  if (!button) return;
  Transform& t = button->GetTransform();
  // Set before the button is activated, so it doesn't flash at full size ahead of the growth.
  t.SetLocalScale(Vector3(0.f));
  button->GetGameObject().SetActive(true);
  _nextButtonTween = DOScale(t, _nextButtonOriginalScale, 1.f).SetEase(Ease::OutElastic);
}

void InGameView::EmphasizeNextStageButton() {
  if (_isNextStageButtonEmphasized) return;
  _isNextStageButtonEmphasized = true;
  Button* button = _nextStageButton.Get();
  if (!button) return;
  // The entrance may still be running, and two tweens would fight over the same scale. Resetting
  // to the saved scale then gives the pulse a fixed base: with a saved scale of 1 it swings
  // between 1 and 1.2, 0.8 s each way, without end.
  _nextButtonTween.Kill();
  Transform& t = button->GetTransform();
  t.SetLocalScale(_nextButtonOriginalScale);
  _nextButtonTween =
      DOScale(t, _nextButtonOriginalScale * 1.2f, 0.8f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void InGameView::ShowRewardItemPopup(RewardItem& item) {
  if (SlidePanel* panel = rewardItemPopup->Panel()) panel->Show(kRewardItemPopupPosition);
  rewardItemPopup->Init(item);
}

void InGameView::HideRewardItemPopup() {
  rewardItemPopup->Hide();
}

void InGameView::ShowUpgradePopup() {
  if (ShowUpgradePopupHook) ShowUpgradePopupHook();
}

void InGameView::ShowMapPopup() {
  mapPopup->Show();
}

void InGameView::HideMapPopup() {
  mapPopup->Hide();
}

void InGameView::ShowLockedPopup(const std::string& title, const std::string& desc) {
  if (SlidePanel* panel = lockedPopup->Panel()) panel->Show(kLockedPopupPosition);
  lockedPopup->Init(title, desc);
}

void InGameView::HideLockedPopup() {
  lockedPopup->Hide();
}

void InGameView::ShowTrolleyPopup(const HitGimmick& hit) {
  if (SlidePanel* panel = trolleyPopup->Panel()) panel->Show(kTrolleyPopupPosition);
  trolleyPopup->Init(hit);
}

void InGameView::HideTrolleyPopup(const HitGimmick& hit) {
  // Also when it never showed: the popup keeps a never-shown panel away and still starts a released
  // trolley.
  trolleyPopup->HideMove(hit);
}

// The route table turns the gimmick type into an action for entering; an action with no case here
// is ignored. The camera cases go through a hook that may be unset, and are then skipped.
void InGameView::ShowGimmickHitUI(const HitGimmick& hit) {
  const GimmickRoute route = GimmickRoute::For(hit.GimmickType, GlobalAntEnum::HitType::Enter);
  switch (route.What) {
    case GimmickRoute::Action::ShowUpgradePopup:
      ShowUpgradePopup();
      break;
    case GimmickRoute::Action::ShowMapPopup:
      ShowMapPopup();
      break;
    case GimmickRoute::Action::ShowNestCamera:
      if (CharacterHooks::ShowCamera) CharacterHooks::ShowCamera(GlobalAntEnum::CameraType::Nest);
      break;
    case GimmickRoute::Action::ShowPlayerCamera:
      if (CharacterHooks::ShowCamera) CharacterHooks::ShowCamera(GlobalAntEnum::CameraType::Player);
      break;
    case GimmickRoute::Action::ShowLockedPopup:
      ShowLockedPopup(std::string(route.Title), std::string(route.Desc));
      break;
    case GimmickRoute::Action::ShowTrolleyPopup:
      ShowTrolleyPopup(hit);
      break;
    default:
      break;
  }
}

// The exit side is not a mirror of the enter side: the reward item popup is closed here though no
// enter case opens it, while the upgrade popup and the cameras have no exit case.
void InGameView::HideGimmickHitUI(const HitGimmick& hit) {
  const GimmickRoute route = GimmickRoute::For(hit.GimmickType, GlobalAntEnum::HitType::Exit);
  switch (route.What) {
    case GimmickRoute::Action::HideMapPopup:
      HideMapPopup();
      break;
    case GimmickRoute::Action::HideLockedPopup:
      HideLockedPopup();
      break;
    case GimmickRoute::Action::HideRewardItemPopup:
      HideRewardItemPopup();
      break;
    case GimmickRoute::Action::HideTrolleyPopup:
      HideTrolleyPopup(hit);
      break;
    default:
      break;
  }
}

void InGameView::ShowReviewPopup() {
  IReviewService& review = Service::Review();
  if (!review.ShouldShowReview()) return;
  review.SetEnabledReview(false);
  review.SetEnabledFirstReview(false);
}

}  // namespace af

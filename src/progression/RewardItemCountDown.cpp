/*
 * Builds the reward-item cells and moves each between its time panel and its video button.
 * StartRewardItem runs SetRewardAction on the cells of running items, which restarts the stage
 * service's timer; its ticks come back through the subscription made in Init, and a tick of 0 runs
 * FinishReward, which leads on to ShowRewardBtn. The flags _isShowCountDown and buttonShown_
 * change before the slides begin, so they tell where a cell is heading, not what is on screen yet.
 * Build fills the references that Init binds, so it comes first.
 */
#include "progression/RewardItemCountDown.h"

#include <string>

#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/exchange/RewardExchange.h"
#include "ingame/hud/PositionFade.h"
#include "ingame/session/InGamePresenter.h"
#include "platform/core/GameObject.h"
#include "platform/core/TweenManager.h"
#include "platform/core/TweenWait.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/FieldPanelWidgets.h"
#include "progression/ProgressionWidgets.h"
#include "progression/SessionLinks.h"
#include "services/ParameterService.h"
#include "services/RewardItemService.h"
#include "services/StageService.h"

namespace af {

namespace w = progression_widgets;
using RT = GlobalAntEnum::RewardType;

namespace {

// The column's first cell sits under the reward exchange's button and its countdown.
constexpr float kFirstCellY = -930.f;
// Each cell sits one step below the last: -930, -1030, -1130 and -1230.
constexpr float kCellStep = 100.f;

// The reward type's number doubles as the item's id. A type without a record gets a default entity
// that carries just the id, so building a cell goes on without its data.
RewardItemEntity ItemOf(RT type) {
  const int32_t id = static_cast<int32_t>(type);
  for (const auto& item : GD::M().RewardItemList)
    if (item.Id == id) return item;
  RewardItemEntity none;
  none.Id = id;
  return none;
}

void AddFade(RectTransform* rect, float shownX, float hiddenX) {
  auto* fade = rect->GetGameObject().AddComponent<PositionFade>();
  fade->SetWidgets(rect, rect->GetGameObject().AddComponent<CanvasGroup>());
  fade->ShownX = shownX;
  fade->HiddenX = hiddenX;
  fade->Apply();
}

RewardItemCountDownCell* BuildCell(Transform& parent, RT type, float y) {
  RectTransform* cellRect = w::Rect("RewardItemCountDownCell", &parent, {0.f, y}, {0.f, 96.f});
  // Anchored to the parent's top right corner with no width, so the negative x values of the timer
  // and the button count leftward from the right edge.
  cellRect->AnchorMin = cellRect->AnchorMax = {1.f, 1.f};
  auto* cell = cellRect->GetGameObject().AddComponent<RewardItemCountDownCell>();
  cell->type = type;
  const RewardItemEntity item = ItemOf(type);

  RectTransform* timer = w::Rect("CountDownTimer", &cellRect->GetTransform(),
                                 {RewardItemCountDownCell::kTimerHiddenX, 0.f}, {230.f, 88.f});
  w::Panel(*timer, {0.231f, 0.165f, 0.078f, 0.82f}, 44.f, 4.f)->OutlineColor = {1, 1, 1, 0.9f};
  field_panels::BuildRewardItemIcon(timer->GetTransform(), {-74.f, 0.f}, 78.f).Show(item);
  Text* time =
      w::Label("CountDown", &timer->GetTransform(), "0:00", 46.f, {1, 1, 1, 1}, {38.f, 0.f}, {130.f, 70.f});
  AddFade(timer, RewardItemCountDownCell::kTimerShownX, RewardItemCountDownCell::kTimerHiddenX);

  RectTransform* button = w::Rect("RewardButton", &cellRect->GetTransform(),
                                  {RewardItemCountDownCell::kButtonHiddenX, 0.f}, {112.f, 112.f});
  auto* reward = button->GetGameObject().AddComponent<Button>();
  field_panels::BuildRewardItemIcon(button->GetTransform(), {0.f, 0.f}, 112.f).Show(item);
  RectTransform* badge = w::Rect("Video", &button->GetTransform(), {-40.f, 40.f}, {50.f, 50.f});
  w::Panel(*badge, {0.898f, 0.224f, 0.208f, 1.f}, 0.f, 3.f)->ImageShape = Image::Shape::Circle;
  w::Label("Glyph", &badge->GetTransform(), "\xE2\x96\xB6", 24.f, {1, 1, 1, 1}, {2.f, 0.f}, {50.f, 50.f});
  AddFade(button, RewardItemCountDownCell::kButtonShownX, RewardItemCountDownCell::kButtonHiddenX);
  // Stays unpressable until ShowRewardBtn finds the item unlocked.
  reward->SetInteractable(false);

  cell->_countDownTimer = Ref<RectTransform>(timer);
  cell->_countDown = Ref<Text>(time);
  cell->_rewardBtn = Ref<Button>(reward);
  return cell;
}

}  // namespace

// Slides a part sideways from wherever it is now, so a slide that turns round midway does not
// jump. The slot holds that part's last tween; killing it first keeps two slides from writing the
// same position. Without a rect the answer is an empty tween.
Tween RewardItemCountDownCell::Move(const Ref<RectTransform>& rect, float x, Tween& slot) {
  slot.Kill();
  RectTransform* r = rect.Get();
  if (!r) return Tween();
  Ref<RectTransform> ref = rect;
  // The height is taken once at the start, and each step writes it back unchanged.
  const float y = r->AnchoredPosition.y;
  slot = DOValue(r->AnchoredPosition.x, x, kMoveTime,
                 [ref, y](float v) {
                   if (RectTransform* t = ref.Get()) t->AnchoredPosition = {v, y};
                 })
             .SetEase(Ease::OutQuad)
             .SetTarget(WeakLife(r->Life()));
  return slot;
}

// Answers an empty reference when the button is gone, which Move accepts.
Ref<RectTransform> RewardItemCountDownCell::ButtonRect() const {
  return Ref<RectTransform>(_rewardBtn ? _rewardBtn->GetGameObject().GetComponent<RectTransform>() : nullptr);
}

void RewardItemCountDownCell::Init() {
  if (Button* b = _rewardBtn.Get()) Disposables().Add(b->OnClick().Subscribe([this] { OnClickReward(); }));
  _rewardItemDurationTime = ParamInt("reward_item_duration_time");
  Ref<RewardItemCountDownCell> self(this);
  Disposables().Add(Service::Stage().SubscribeRewardItemTime(WeakLife(Life()), [self](int32_t time) {
    RewardItemCountDownCell* c = self.Get();
    if (!c) return;
    if (Text* t = c->_countDown.Get()) t->Value = RewardExchange::CountDownText(time);
    // The test is on the time alone, so a cell whose item was not running goes through
    // FinishReward too; its time panel then slides to the hidden place it already has.
    if (time == 0) c->StartRoutine(c->FinishReward());
  }));
  StartRoutine(ShowRewardBtn());
}

Routine RewardItemCountDownCell::SetRewardAction() {
  // Comes before the early return, so a start during a running countdown still gives the full time
  // while the panel stays where it is.
  Service::Stage().StartRewardItemTimer(_rewardItemDurationTime);
  if (_isShowCountDown) co_return;
  // Set before the panel slides in, so it does not arrive with the text of the last countdown.
  if (Text* t = _countDown.Get()) t->Value = RewardExchange::CountDownText(_rewardItemDurationTime);
  // The flags change before the first wait: a second start during the slides then stops at the
  // check above, and OnClickReward refuses a press on the leaving button.
  _isShowCountDown = true;
  buttonShown_ = false;
  if (Button* b = _rewardBtn.Get()) b->SetInteractable(false);
  // The button is out before the time comes in, as both use the same strip of the edge. At 0.25
  // for each slide the change takes 0.5.
  Tween out = Move(ButtonRect(), kButtonHiddenX, buttonMove_);
  co_await WaitForCompletion(out);
  Tween in = Move(_countDownTimer, kTimerShownX, timerMove_);
  co_await WaitForCompletion(in);
}

Routine RewardItemCountDownCell::FinishReward() {
  // Cleared before the wait, so that a start during the slide sets it anew and the check after the
  // wait can notice it.
  _isShowCountDown = false;
  if (InGamePresenter* presenter = session_links::Presenter()) presenter->SetRewardItem(type, false);
  Tween out = Move(_countDownTimer, kTimerHiddenX, timerMove_);
  co_await WaitForCompletion(out);
  // Started again meanwhile: the time stays and the button waits for the next end.
  if (_isShowCountDown) co_return;
  co_await ShowRewardBtn();
}

Routine RewardItemCountDownCell::ShowRewardBtn() {
  // For an item not kept this leaves buttonShown_ as it is and the button hidden, so the cell
  // stays empty after its countdown.
  if (!Service::RewardItem().IsPlayerUnlock(static_cast<int32_t>(type))) co_return;
  buttonShown_ = true;
  if (Button* b = _rewardBtn.Get()) b->SetInteractable(true);
  Tween in = Move(ButtonRect(), kButtonShownX, buttonMove_);
  co_await WaitForCompletion(in);
}

void RewardItemCountDownCell::OnClickReward() {
  // buttonShown_ turns away presses once a countdown has begun, and videoPending_ keeps a second
  // video from being asked before the first has answered.
  if (!buttonShown_ || videoPending_) return;
  videoPending_ = true;
  if (Button* b = _rewardBtn.Get()) b->SetInteractable(false);
  // The answers may come after the cell is gone, so both callbacks look it up through this
  // reference instead of using the raw pointer.
  Ref<RewardItemCountDownCell> self(this);
  session_links::RequestRewardVideo(
      [self] {
        RewardItemCountDownCell* c = self.Get();
        if (!c) return;
        c->videoPending_ = false;
        Service::Analytics().SendReleaseRewardItemEvent(GlobalAntEnum::ReleaseRewardType::UI, c->type,
                                                        session_links::StageOrderId());
        // The button is not made pressable on this path; the next ShowRewardBtn does that.
        if (InGamePresenter* presenter = session_links::Presenter()) presenter->SetRewardItem(c->type, true);
        session_links::RestartAdsTimer(Param("delay_reset_interstitial_timer_after_reward_item"));
      },
      [self] {
        RewardItemCountDownCell* c = self.Get();
        if (!c) return;
        c->videoPending_ = false;
        // No video: the offer stays where it was.
        if (Button* b = c->_rewardBtn.Get(); b && c->buttonShown_) b->SetInteractable(true);
      });
}

RewardItemCountDown* RewardItemCountDown::Build(Transform& parent) {
  RectTransform* root = w::Rect("RewardItemCountDown", &parent, {0.f, 0.f}, {0.f, 0.f});
  // The root fills the parent, so the cells' corner anchor falls on the parent's own corner.
  root->StretchToParent();
  auto* column = root->GetGameObject().AddComponent<RewardItemCountDown>();
  Transform& t = root->GetTransform();
  column->_powerRewardItemCountDownCell =
      Ref<RewardItemCountDownCell>(BuildCell(t, RT::InfinityPower, kFirstCellY));
  column->_capacityRewardItemCountDownCell =
      Ref<RewardItemCountDownCell>(BuildCell(t, RT::InfinityCapacity, kFirstCellY - kCellStep));
  column->_magnetRewardItemCountDownCell =
      Ref<RewardItemCountDownCell>(BuildCell(t, RT::Magnet, kFirstCellY - 2.f * kCellStep));
  column->_minionsRewardItemCountDownCell =
      Ref<RewardItemCountDownCell>(BuildCell(t, RT::Minions, kFirstCellY - 3.f * kCellStep));
  return column;
}

void RewardItemCountDown::Init() {
  for (RT t : {RT::InfinityPower, RT::InfinityCapacity, RT::Magnet, RT::Minions})
    if (RewardItemCountDownCell* cell = Cell(t)) cell->Init();
}

// The running flags are read from the stage service, so the new item's flag must be set before
// this call. With two items running the shared timer is restarted twice in a row with the same
// duration, which still leaves it at the full time.
void RewardItemCountDown::StartRewardItem(GlobalAntEnum::RewardType rewardType) {
  (void)rewardType;  // every running item is treated alike
  auto& stage = Service::Stage();
  const std::pair<bool, RT> running[] = {
      {stage.IsInfinityPowerReactiveProperty(), RT::InfinityPower},
      {stage.IsInfinityCapacityReactiveProperty(), RT::InfinityCapacity},
      {stage.IsMagnetReactiveProperty(), RT::Magnet},
      {stage.IsMinionsReactiveProperty(), RT::Minions},
  };
  for (const auto& [on, t] : running)
    if (on)
      if (RewardItemCountDownCell* cell = Cell(t)) cell->StartRoutine(cell->SetRewardAction());
}

// Answers null for a reward type that has no cell here, and also when the cell's reference is
// empty, so callers check it.
RewardItemCountDownCell* RewardItemCountDown::Cell(GlobalAntEnum::RewardType rewardType) const {
  switch (rewardType) {
    case RT::InfinityPower:
      return _powerRewardItemCountDownCell.Get();
    case RT::InfinityCapacity:
      return _capacityRewardItemCountDownCell.Get();
    case RT::Magnet:
      return _magnetRewardItemCountDownCell.Get();
    case RT::Minions:
      return _minionsRewardItemCountDownCell.Get();
    default:
      return nullptr;
  }
}

}  // namespace af

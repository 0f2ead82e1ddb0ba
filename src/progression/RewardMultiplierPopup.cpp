/*
 * Runs a timed offer of a plain gem amount or a larger one for a rewarded video. Build lays the
 * popup out hidden, Init fills in the texts and the countdown length, and ShowMultiplyPopup opens
 * it with two callbacks, so Init has to run first. A shared Showing record holds the callbacks of
 * one opening. The buttons, the countdown's end and the video's answers all settle through that
 * record, then Hide shrinks the window and switches the object off.
 */
#include "progression/RewardMultiplierPopup.h"

#include <algorithm>
#include <string>

#include "base/GlobalAntEnum.h"
#include "base/Service.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionWidgets.h"
#include "services/ParameterService.h"
#include "services/WordService.h"

namespace af {

namespace w = progression_widgets;

namespace {

constexpr float kScaleTime = 1.f;
constexpr Color kGem{0.31f, 0.765f, 0.969f, 1.f};

Tween ScaleTo(Ref<RectTransform> rect, float end, float duration) {
  return DOValue(rect.Get() ? rect->VisualScale : 0.f, end, duration, [rect](float v) {
    if (RectTransform* r = rect.Get()) r->VisualScale = v;
  });
}

// A gem with its amount beside it, "x5", centred at `x` in the window.
Text* GemAmount(const char* name, Transform& window, float x, float size) {
  // With x = -230 the gem is placed at -300 and its amount at -120.
  RectTransform* gem = w::Rect(name, &window, {x - 70.f, 40.f}, {size, size});
  Image* image = w::Panel(*gem, kGem, 0.f, 5.f);
  image->ImageShape = Image::Shape::Circle;
  image->OutlineColor = w::kOutline;
  w::Label("Glyph", &gem->GetTransform(), "\xE2\x97\x86", size * 0.55f, {1, 1, 1, 1}, {0.f, 0.f},
           {size, size});
  // The text stays blank until Init writes it. Left alignment keeps the gap to the gem the same
  // for one digit or three.
  Text* amount = w::Label("Amount", &window, "", 70.f, w::kOutline, {x + 110.f, 40.f}, {200.f, 110.f});
  amount->Alignment = Text::Align::MiddleLeft;
  return amount;
}

}  // namespace

// Marks the showing settled before calling out, so a callback that leads back here finds nothing
// more to do. An unset callback is skipped, but the showing still counts as settled.
void RewardMultiplierPopup::Showing::Settle(bool rewarded) {
  if (Settled) return;
  Settled = true;
  const auto& outcome = rewarded ? Rewarded : Canceled;
  if (outcome) outcome();
}

RewardMultiplierPopup* RewardMultiplierPopup::Build(Transform& canvas) {
  RectTransform* root = w::Rect("RewardMultiplierPopup", &canvas, {0.f, 0.f}, {0.f, 0.f});
  root->StretchToParent();
  auto* popup = root->GetGameObject().AddComponent<RewardMultiplierPopup>();
  // Above the middle of the screen: the bottom banner never covers the buttons.
  RectTransform* window = w::Rect("Window", &root->GetTransform(), {0.f, 120.f}, {820.f, 760.f});
  w::Panel(*window, w::kWindow, 56.f, 8.f);
  // Zero scale makes the first opening grow from nothing.
  window->VisualScale = 0.f;
  Transform& wt = window->GetTransform();
  RectTransform* header = w::Rect("Header", &wt, {0.f, 300.f}, {804.f, 140.f});
  w::Panel(*header, w::kHeader, 48.f);
  Text* title = w::Label("Title", &header->GetTransform(), "", 68.f, w::kOutline, {0.f, 0.f}, {740.f, 130.f});

  Text* plain = GemAmount("PlainGem", wt, -230.f, 110.f);
  w::Label("Arrow", &wt, "\xE2\x96\xB6", 60.f, w::kOutline, {-35.f, 40.f}, {80.f, 110.f});
  Text* multiplied = GemAmount("MultipliedGem", wt, 170.f, 140.f);
  multiplied->FontSize = 84.f;

  RectTransform* barBack = w::Rect("CountDown", &wt, {0.f, -95.f}, {620.f, 44.f});
  w::Panel(*barBack, w::kBarBack, 20.f, 3.f);
  RectTransform* fill = w::Rect("Fill", &barBack->GetTransform(), {0.f, 0.f}, {620.f, 44.f});
  fill->StretchToParent();
  Image* fillImage = w::Panel(*fill, w::kHeader, 20.f);
  auto* slider = barBack->GetGameObject().AddComponent<Slider>();
  slider->Fill = Ref<Image>(fillImage);
  // Only the countdown moves the bar; the player cannot drag it.
  slider->SetInteractable(false);

  Button* ad = w::RoundButton("AdButton", &wt, "\xE2\x96\xB6 GET", w::kPurple, {0.f, -205.f}, {440.f, 130.f});
  Button* noThanks =
      w::RoundButton("NoThanksButton", &wt, "No, thanks", w::kGrey, {0.f, -315.f}, {360.f, 80.f});

  popup->_window = Ref<RectTransform>(window);
  popup->_title = Ref<Text>(title);
  popup->_rewardCountDefaultText = Ref<Text>(plain);
  popup->_rewardCountMultiplyText = Ref<Text>(multiplied);
  popup->_progressBarSlider = Ref<Slider>(slider);
  popup->_adButton = Ref<Button>(ad);
  popup->_noThanksButton = Ref<Button>(noThanks);
  // The object stays inactive until ShowMultiplyPopup switches it on.
  root->GetGameObject().SetActive(false);
  return popup;
}

void RewardMultiplierPopup::Init(int32_t count) {
  if (Text* t = _title.Get()) t->Value = Service::Word().GetWord("multiply_gem_reward_popup_title");
  // A negative setting becomes 0, so the tween is never given a negative duration.
  _popupCountDownTime = std::max(0.f, Param("multiply_gem_popup_countdown_time"));
  // The larger amount comes from the settings alone and is not computed from `count`: a count of 5
  // and a setting of 50 show "x5" and "x50".
  MultipliedValue = ParamInt("multiply_gem_popup_value");
  if (Text* t = _rewardCountDefaultText.Get()) t->Value = "x" + std::to_string(count);
  if (Text* t = _rewardCountMultiplyText.Get()) t->Value = "x" + std::to_string(MultipliedValue);
  if (Slider* s = _progressBarSlider.Get()) s->SetValueWithoutNotify(1.f);
  SetButtons(true);
}

void RewardMultiplierPopup::ShowMultiplyPopup(std::function<void()> onRewarded,
                                              std::function<void()> onCanceled) {
  // A second diamond reward while the first offer is open: the first keeps its plain amount.
  if (showing_ && !showing_->VideoPending) showing_->Settle(false);
  // Each opening gets its own record. If a video is still pending for the previous one, its
  // callbacks keep that older record alive and settle it later, apart from this one.
  showing_ = std::make_shared<Showing>();
  showing_->Rewarded = std::move(onRewarded);
  showing_->Canceled = std::move(onCanceled);
  open_ = true;
  GetGameObject().SetActive(true);
  SetButtons(true);

  // Stops a shrink left running by Hide, so two tweens do not write the same scale.
  scale_.Kill();
  scale_ = ScaleTo(_window, 1.f, kScaleTime).SetTarget(Life()).SetUpdate(true).SetEase(Ease::OutBack);

  // Drops the subscriptions of an earlier opening; otherwise one press would run its handler
  // twice.
  handlers_.Dispose();
  if (Button* b = _adButton.Get()) handlers_.Add(b->OnClick().Subscribe([this] { OnClickAd(); }));
  if (Button* b = _noThanksButton.Get()) handlers_.Add(b->OnClick().Subscribe([this] { OnClickNoThanks(); }));

  _countDownTween.Kill();
  Ref<Slider> slider = _progressBarSlider;
  // The bar's value is the share of time left: with 5 seconds set, it stands at 0.6 after 2
  // seconds. Reaching 0 takes the same path as a press on the refusal button.
  _countDownTween = DOValue(1.f, 0.f, _popupCountDownTime,
                            [slider](float v) {
                              if (Slider* s = slider.Get()) s->SetValueWithoutNotify(v);
                            })
                        .SetTarget(Life())
                        .SetUpdate(true)
                        // A countdown: the bar runs down evenly.
                        .SetEase(Ease::Linear)
                        .OnComplete([this] { OnClickNoThanks(); });
}

// A press counts only while the showing is unsettled and no video has been asked for, so a double
// press cannot request two videos.
void RewardMultiplierPopup::OnClickAd() {
  if (!showing_ || showing_->Settled || showing_->VideoPending) return;
  // The choice is made: the bar stops, so running out while the video plays declines nothing.
  showing_->VideoPending = true;
  _countDownTween.Kill();
  SetButtons(false);
  // The callbacks hold this record itself, not the member, which may point to a newer showing by
  // the time the video answers.
  std::shared_ptr<Showing> showing = showing_;
  Ref<RewardMultiplierPopup> self(this);
  Service::Ad().ShowRewardVideoAd(
      [showing, self] {
        // A network that answers twice settles nothing twice.
        if (showing->Settled) return;
        // Settling comes before the popup is touched, so the reward is given even if the popup has
        // been destroyed meanwhile.
        showing->VideoPending = false;
        showing->Settle(true);
        if (InGameInstance* session = InGameInstance::I()) {
          if (session->SetAdsTimer) session->SetAdsTimer(0);
          if (session->SetAdsTimerDelay)
            session->SetAdsTimerDelay(Param("delay_reset_interstitial_timer_after_reward_item"));
        }
        // The event carries order id 0 when no session or no stage order can be found.
        int32_t orderId = 0;
        if (InGameInstance* session = InGameInstance::I(); session && session->StageOrder)
          if (const StageOrderEntity* order = session->StageOrder()) orderId = order->Id;
        Service::Analytics().SendReleaseRewardItemEvent(GlobalAntEnum::ReleaseRewardType::UI,
                                                        GlobalAntEnum::RewardType::ExtraGem, orderId);
        // Hides the popup only if it still shows the offer this video belonged to; a newer offer
        // stays open.
        if (RewardMultiplierPopup* p = self.Get(); p && p->showing_ == showing) p->Hide();
      },
      // A failed or closed-early video leaves the plain amount, once.
      [showing, self] {
        if (showing->Settled) return;
        showing->VideoPending = false;
        showing->Settle(false);
        if (RewardMultiplierPopup* p = self.Get(); p && p->showing_ == showing) p->Hide();
      });
}

// Reached by the button and by the countdown's end. The guard makes it do nothing once a video is
// pending or the showing is settled.
void RewardMultiplierPopup::OnClickNoThanks() {
  if (!showing_ || showing_->Settled || showing_->VideoPending) return;
  showing_->Settle(false);
  Hide();
}

// Input is cut off at once, before the shrink plays, so presses on the shrinking window do
// nothing.
void RewardMultiplierPopup::Hide() {
  _countDownTween.Kill();
  SetButtons(false);
  handlers_.Dispose();
  // Cleared before the tween starts because its completion reads it: if ShowMultiplyPopup sets it
  // again in the meantime, the object is not switched off.
  open_ = false;
  scale_.Kill();
  Ref<GameObject> object(&GetGameObject());
  scale_ = ScaleTo(_window, 0.f, kScaleTime)
               .SetTarget(Life())
               .SetUpdate(true)
               .SetEase(Ease::InBack)
               .OnComplete([this, object] {
                 if (!open_)
                   if (GameObject* o = object.Get()) o->SetActive(false);
               });
}

void RewardMultiplierPopup::SetButtons(bool interactable) {
  if (Button* b = _adButton.Get()) b->SetInteractable(interactable);
  if (Button* b = _noThanksButton.Get()) b->SetInteractable(interactable);
}

// Returns 0 when the slider is gone, the same value as a countdown that has run out.
float RewardMultiplierPopup::Remaining() const {
  const Slider* s = _progressBarSlider.Get();
  return s ? s->Value() : 0.f;
}

float RewardMultiplierPopup::Scale() const {
  const RectTransform* r = _window.Get();
  return r ? r->VisualScale : 0.f;
}

}  // namespace af

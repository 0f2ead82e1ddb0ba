/*
 * Builds the reward window and runs each showing as a coroutine: optional delay, content and
 * sound, opening tween, hold, closing tween, then the wallet. Build leaves the window at scale 0,
 * and from then on VisualScale alone decides whether it is seen; the tweens and ShowNow write it.
 * Showings that overlap work on the same window, so the last writer wins.
 */
#include "progression/UnlockProgressPopup.h"

#include <algorithm>

#include "audio/ZnAudioManager.h"
#include "base/Globals.h"
#include "base/Service.h"
#include "platform/core/GameObject.h"
#include "platform/core/TweenManager.h"
#include "platform/core/TweenWait.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionWidgets.h"
#include "services/ParameterService.h"
#include "ui/ZnPopupManager.h"

namespace af {

namespace w = progression_widgets;

namespace {

// Whole milliseconds of a keyword's seconds, never negative.
float Seconds(std::string_view key) {
  const float s = Param(key);
  // The cast to int drops any fraction of a millisecond: 0.2504 becomes 250.4, then 250, then
  // 0.25. Zero, negative values and NaN fail the test and give 0.
  return s > 0.f ? static_cast<float>(static_cast<int>(s * 1000.f)) / 1000.f : 0.f;
}

Tween ScaleTo(Ref<RectTransform> rect, float end, float duration) {
  // The tween starts from the window's present scale, so a showing that begins while another still
  // holds the window open does not snap it back to 0. Each step asks the Ref again because the
  // window may be gone before the tween ends.
  return DOValue(rect.Get() ? rect->VisualScale : 0.f, end, std::max(duration, 0.f), [rect](float v) {
    if (RectTransform* r = rect.Get()) r->VisualScale = v;
  });
}

}  // namespace

UnlockProgressPopup* UnlockProgressPopup::Build(Transform& canvas) {
  RectTransform* root = w::Rect("UnlockProgressPopup", &canvas, {0.f, 0.f}, {0.f, 0.f});
  root->StretchToParent();
  auto* popup = root->GetGameObject().AddComponent<UnlockProgressPopup>();
  RectTransform* window = w::Rect("Window", &root->GetTransform(), {0.f, 260.f}, {720.f, 420.f});
  w::Panel(*window, w::kWindow, 48.f, 8.f);
  window->VisualScale = 0.f;
  Transform* wt = &window->GetTransform();
  RectTransform* header = w::Rect("Header", wt, {0.f, 150.f}, {704.f, 110.f});
  w::Panel(*header, w::kHeader, 40.f);
  w::Label("Title", &header->GetTransform(), "Reward!", 64.f, w::kOutline, {0.f, 0.f}, {600.f, 100.f});
  RectTransform* icon = w::Rect("Icon", wt, {-220.f, -40.f}, {170.f, 170.f});
  Image* iconImage = w::Panel(*icon, w::kHeader, 0.f, 6.f);
  iconImage->ImageShape = Image::Shape::Circle;
  Text* glyph = w::Label("Glyph", &icon->GetTransform(), "", 90.f, {1, 1, 1, 1}, {0.f, 0.f}, {150.f, 150.f});
  glyph->OutlineWidth = 4.f;
  glyph->OutlineColor = w::kOutline;
  Text* text = w::Label("Text", wt, "", 60.f, w::kOutline, {90.f, -40.f}, {440.f, 170.f});
  text->Wrap = true;
  popup->_window = Ref<RectTransform>(window);
  popup->_unlockProgressPopupIcon = Ref<Image>(iconImage);
  popup->_iconGlyph = Ref<Text>(glyph);
  popup->_unlockProgressPopupText = Ref<Text>(text);
  return popup;
}

void UnlockProgressPopup::SetContent(ProgressRewardType type, const std::string& text) {
  if (Text* t = _unlockProgressPopupText.Get()) t->Value = text;
  // The kind's icon: a gold coin, a blue gem, a green flag for the next stage.
  Color tint = w::kHeader;
  // Coin is the fallback look: a type other than Diamond or Stage keeps this glyph and the header
  // tint.
  const char* glyph = "$";
  if (type == ProgressRewardType::Diamond) tint = {0.31f, 0.765f, 0.969f, 1.f}, glyph = "\xE2\x97\x86";
  if (type == ProgressRewardType::Stage) tint = w::kGreen, glyph = "\xE2\x98\x85";
  if (Image* icon = _unlockProgressPopupIcon.Get()) icon->TintColor = tint;
  if (Text* g = _iconGlyph.Get()) g->Value = glyph;
}

// Counts the request at once, even if its delay is still to run, and does not stop a routine
// already under way.
void UnlockProgressPopup::Play(ProgressRewardType type, const std::string& text, float waitSeconds) {
  ++plays_;
  StartRoutine(Run(type, text, waitSeconds));
}

void UnlockProgressPopup::ShowNow(ProgressRewardType type, const std::string& text) {
  SetContent(type, text);
  if (RectTransform* r = _window.Get()) r->VisualScale = 1.f;
}

// The text is taken by value because the coroutine goes on after Play has returned, when a
// reference to the caller's string could dangle.
Routine UnlockProgressPopup::Run(ProgressRewardType type, std::string text, float waitSeconds) {
  if (waitSeconds > 0.f) co_await WaitSecondsRealtime(waitSeconds);
  // Set after the delay, so a waiting reward leaves the text on screen alone until its turn.
  SetContent(type, text);
  if (auto* audio = GAM::I()) audio->PlaySE("unlock");
  // OutBack carries the scale a little past 1 before it settles; InBack below swells first, then
  // shrinks to 0.
  Tween open = ScaleTo(_window, 1.f, Seconds("show_unlock_progress_popup_duration"))
                   .SetTarget(Life())
                   .SetUpdate(true)
                   .SetEase(Ease::OutBack);
  co_await WaitForCompletion(open);
  co_await WaitSecondsRealtime(Seconds("show_unlock_progress_popup_display_time"));
  Tween close = ScaleTo(_window, 0.f, Seconds("close_unlock_progress_popup_duration"))
                    .SetTarget(Life())
                    .SetUpdate(true)
                    .SetEase(Ease::InBack);
  co_await WaitForCompletion(close);
  if (auto* popups = ZnPopupManager::Instance()) popups->ShowWallet();
}

float UnlockProgressPopup::Scale() const {
  const RectTransform* r = _window.Get();
  return r ? r->VisualScale : 0.f;
}

const std::string& UnlockProgressPopup::ShownText() const {
  // Static, so the returned reference stays valid after the call when the text widget is missing.
  static const std::string empty;
  const Text* t = _unlockProgressPopupText.Get();
  return t ? t->Value : empty;
}

}  // namespace af

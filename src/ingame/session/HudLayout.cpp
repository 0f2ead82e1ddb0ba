/*
 * Creates the HUD's object tree in code, one builder per group of widgets, and collects the
 * pointers the view needs. The builders add their parts under the safe-area root in call order,
 * which is also the drawing order, later over earlier; the confetti stays outside the canvas.
 * Build passes the filled widget set to the view, then adds the coin layer, and lets the view bind
 * its HUD parts last. The blinker, the floating numbers and the wallet counter go back to the
 * caller in Built.
 */
#include "ingame/session/HudLayout.h"

#include "ingame/exchange/RewardExchange.h"
#include "ingame/hud/BlinkUI.h"
#include "ingame/hud/BlockCapacity.h"
#include "ingame/hud/FloatingNumbers.h"
#include "ingame/hud/HudWidgets.h"
#include "ingame/hud/PositionFade.h"
#include "ingame/hud/ScreenAnchor.h"
#include "ingame/hud/StageProgressBar.h"
#include "ingame/hud/WalletCounter.h"
#include "ingame/session/InGameView.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSettings.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/SafeAreaPadding.h"
#include "ui/WideScreenResize.h"

namespace af {

namespace {

using W = HudWidgets;

// The shared backing colour of the progress and capacity frames.
const Color kInk = W::Hex(0x2B2F3A, 0.8f);

// The three rows at the top are anchored to the top centre with negative offsets going down: the
// stage label at -315, this bar at -420 and the capacity bar at -520. Moving one means checking
// its neighbours.
void BuildProgress(Transform& root, InGameView::Widgets& widgets) {
  RectTransform* stage = W::Rect(root, "StageNum", {0.5f, 1.f}, {0.f, -315.f}, {400.f, 80.f});
  widgets.StageNum = W::Label(*stage, "Stage1", 64.f);

  RectTransform* frame = W::Rect(root, "StageProgress", {0.5f, 1.f}, {0.f, -420.f}, {820.f, 56.f});
  W::Panel(*frame, kInk, 28.f, 6.f, {1, 1, 1, 0.9f});
  // The bar is smaller than its frame, 800 by 38 in 820 by 56, which leaves a rim of 10 at the
  // ends and 9 above and below.
  RectTransform* fill = W::Rect(frame->GetTransform(), "Bar", {0.5f, 0.5f}, {0.f, 0.f}, {800.f, 38.f});
  Image* bar = W::Panel(*fill, W::Hex(0xFFB300), 19.f);
  // The empty bar matches the "0%" label below, so the two agree before StageProgressBar receives
  // a value.
  bar->FillAmount = 0.f;
  auto* progress = frame->GetGameObject().AddComponent<StageProgressBar>();
  // Created after the bar, so the percentage is drawn over the fill.
  RectTransform* percent = W::Rect(frame->GetTransform(), "Percent", {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 44.f});
  progress->SetWidgets(bar, W::Label(*percent, "0%", 36.f));
  widgets.StageProgress = progress;
}

// Builds two readouts at the bar's centre, a count and an infinity sign, and gives BlockCapacity
// both objects along with the bar and the count's text, so that it can switch between them.
void BuildCapacity(Transform& root, InGameView::Widgets& widgets) {
  RectTransform* frame = W::Rect(root, "BlockCapacity", {0.5f, 1.f}, {0.f, -520.f}, {560.f, 70.f});
  W::Panel(*frame, kInk, 35.f, 6.f, {1, 1, 1, 0.9f});
  RectTransform* fill = W::Rect(frame->GetTransform(), "Bar", {0.5f, 0.5f}, {0.f, 0.f}, {540.f, 50.f});
  Image* bar = W::Panel(*fill, BlockCapacity::kNormalColor, 25.f);
  auto* capacity = frame->GetGameObject().AddComponent<BlockCapacity>();
  RectTransform* normal = W::Rect(frame->GetTransform(), "Normal", {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 56.f});
  Text* count = W::Label(*normal, "0/0", 44.f);
  RectTransform* infinity =
      W::Rect(frame->GetTransform(), "Infinity", {0.5f, 0.5f}, {0.f, 2.f}, {200.f, 66.f});
  W::Label(*infinity, "\u221E", 70.f, W::Hex(0xFFEB3B));
  // The count is the starting readout; with both active the sign would lie across the numbers.
  infinity->GetGameObject().SetActive(false);
  capacity->SetWidgets(bar, count, &normal->GetGameObject(), &infinity->GetGameObject());
  widgets.BlockCapacity = capacity;
}

// The holder carries the RewardExchange component, with the countdown and the button as its
// children. The countdown is created first so that the button is drawn over it where they overlap.
void BuildRewardExchange(Transform& root, InGameView::Widgets& widgets) {
  RectTransform* holder = W::Rect(root, "RewardExchange", {1.f, 1.f}, {-120.f, -700.f}, {210.f, 210.f});
  // The countdown hides behind the right edge and slides out while the reward exchange runs.
  // The countdown tucks under the button's lower edge and fades out there; it slides out while the
  // reward exchange runs.
  RectTransform* timer = W::Rect(holder->GetTransform(), "CountDown", {0.5f, 0.f},
                                 RewardExchange::kCountDownHidden, {170.f, 60.f});
  // The pivot is at the top centre, so the countdown hangs down from its position, and the shown
  // and hidden positions tell where its upper edge goes.
  timer->Pivot = {0.5f, 1.f};
  W::Panel(*timer, W::Hex(0x7B1FA2), 30.f, 5.f, {1, 1, 1, 0.9f});
  auto* fade = timer->GetGameObject().AddComponent<PositionFade>();
  fade->SetWidgets(timer, timer->GetGameObject().AddComponent<CanvasGroup>());
  // HiddenX is the x of the position the countdown was created at, so the fade starts from the
  // hidden end. Apply comes after the widgets and both ends are set, since it has nothing to work
  // with before.
  fade->ShownX = RewardExchange::kCountDownShown.x;
  fade->HiddenX = RewardExchange::kCountDownHidden.x;
  fade->Apply();
  RectTransform* timerText = W::Stretch(timer->GetTransform(), "Text");
  Text* countDown = W::Label(*timerText, "0:00", 40.f);

  Text* up = nullptr;
  Button* button = W::LabelButton(holder->GetTransform(), "Button", {0.5f, 0.5f}, {0.f, 0.f}, {210.f, 210.f},
                                  W::Hex(0xAB47BC), "", 40.f, &up);
  // Lifts the label's lower anchor to half the button's height and insets it, which keeps the
  // lower half for the "Down" label. That one is 60 high around y 50, so it spans 20 to 80, below
  // the middle at 105.
  if (auto* upRect = up ? up->Rect() : nullptr) {
    upRect->AnchorMin = {0.f, 0.5f};
    upRect->SizeDelta = {-24.f, -20.f};
  }
  RectTransform* downRect = W::Rect(button->GetTransform(), "Down", {0.5f, 0.f}, {0.f, 50.f}, {190.f, 60.f});
  Text* down = W::Label(*downRect, "", 30.f);
  // The badge is a child of the button, not of the holder, so it follows the button if that moves
  // or scales. It sits at the upper left corner, 20 inward on both axes.
  RectTransform* badge = W::Rect(button->GetTransform(), "Video", {0.f, 1.f}, {20.f, -20.f}, {64.f, 64.f});
  W::Circle(*badge, W::Hex(0xE53935), 4.f, {1, 1, 1, 1});
  RectTransform* badgeGlyph = W::Stretch(badge->GetTransform(), "Glyph");
  W::Label(*badgeGlyph, "\u25B6", 30.f, {1, 1, 1, 1}, 0.f);

  auto* reward = holder->GetGameObject().AddComponent<RewardExchange>();
  reward->SetWidgets(button, up, down, countDown, timer);
  widgets.RewardExchange = reward;
}

// Places the three big texts around the screen's centre. "FULL!" spans 185 to 335 above it and
// "COMBO!" starts at 345, so these two can show together. The view receives the objects rather
// than the labels, and they are left active here.
void BuildTexts(Transform& root, InGameView::Widgets& widgets) {
  RectTransform* full = W::Rect(root, "FullText", {0.5f, 0.5f}, {0.f, 260.f}, {600.f, 150.f});
  W::Label(*full, "FULL!", 120.f, W::Hex(0xFF5252), 10.f);
  widgets.FullText = &full->GetGameObject();
  RectTransform* combo = W::Rect(root, "ComboText", {0.5f, 0.5f}, {0.f, 420.f}, {700.f, 150.f});
  W::Label(*combo, "COMBO!", 120.f, W::Hex(0xFFD54F), 10.f);
  widgets.ComboText = &combo->GetGameObject();
  // The card that says which stage has begun.
  RectTransform* card = W::Rect(root, "StageCard", {0.5f, 0.5f}, {0.f, 120.f}, {800.f, 180.f});
  W::Label(*card, "STAGE 1", 140.f, W::Hex(0xFFFFFF), 12.f);
  widgets.StageCard = &card->GetGameObject();
}

// Anchored to the bottom centre, so the button keeps its distance from the lower edge at any
// screen height. No click handler is attached here; the view gets the button itself.
void BuildNextButton(Transform& root, InGameView::Widgets& widgets) {
  Button* next = W::LabelButton(root, "NextStageButton", {0.5f, 0.f}, {0.f, 520.f}, {480.f, 150.f},
                                W::Hex(0x43A047), "NEXT STAGE \u25B6", 58.f);
  widgets.NextStageButton = next;
}

// Creates the warning mark at the lower left corner as a mere starting place; ScreenAnchor is
// there to position it. It is returned instead of joining the widgets, because the caller receives
// it through Built.
BlinkUI* BuildBlinker(Transform& root) {
  RectTransform* rect = W::Rect(root, "Blinker", {0.f, 0.f}, {0.f, 0.f}, {120.f, 120.f});
  W::Circle(*rect, W::Hex(0xE53935), 8.f, {1, 1, 1, 1});
  RectTransform* mark = W::Stretch(rect->GetTransform(), "Mark");
  W::Label(*mark, "!", 90.f, {1, 1, 1, 1}, 0.f);
  auto* group = rect->GetGameObject().AddComponent<CanvasGroup>();
  // Touches pass through the mark to whatever lies beneath, so a warning never swallows input.
  group->BlocksRaycasts = false;
  rect->GetGameObject().AddComponent<ScreenAnchor>()->Offset = {0.f, 3.2f, 0.f};
  auto* blink = rect->GetGameObject().AddComponent<BlinkUI>();
  blink->SetWidgets(group);
  return blink;
}

GameObject* BuildConfetti() {
  // World-space confetti, placed in front of the camera whenever it bursts.
  auto* obj = GameObject::Create("Confetti");
  auto* particles = obj->AddComponent<ParticleSystem>(ParticleSettings::Confetti(160));
  // Activating the object does not start a burst by itself; whoever shows the confetti must also
  // play it.
  particles->Settings.PlayOnEnable = false;
  obj->SetActive(false);
  return obj;
}

}  // namespace

HudLayout::Built HudLayout::Build(InGameView& view) {
  Built built;
  auto* canvasObj = GameObject::Create("HudCanvas", &view.GetTransform());
  auto* canvas = canvasObj->AddComponent<Canvas>();
  canvas->SortOrder = kSortOrder;
  canvasObj->AddComponent<RectTransform>()->StretchToParent();
  // A landscape window scales the HUD by its height, so it keeps its size and leaves the play clear.
  canvasObj->AddComponent<WideScreenResize>();
  built.Canvas = canvasObj;

  // The ordinary widgets go under this padded root, while the coin layer further down hangs
  // directly on the canvas and spans its full area.
  RectTransform* safe = W::Stretch(canvasObj->GetTransform(), "SafeArea");
  safe->GetGameObject().AddComponent<SafeAreaPadding>();
  Transform& root = safe->GetTransform();

  InGameView::Widgets widgets;
  BuildProgress(root, widgets);
  BuildCapacity(root, widgets);
  BuildRewardExchange(root, widgets);
  BuildTexts(root, widgets);
  BuildNextButton(root, widgets);
  built.Blinker = BuildBlinker(root);
  widgets.Confetti = BuildConfetti();
  // Called once the builders have filled the struct; a widget added later would not be in the set
  // passed here.
  view.SetWidgets(widgets);

  // Flying coins go over everything else of the HUD, so the counter sits last.
  RectTransform* coins = W::Stretch(canvasObj->GetTransform(), "FlyingCoins");
  coins->GetGameObject().AddComponent<ScreenAnchor>();
  built.Numbers = coins->GetGameObject().AddComponent<FloatingNumbers>();
  built.Wallet = coins->GetGameObject().AddComponent<WalletCounter>();
  // Comes last because the canvas, the widgets and the counters must exist by now. The caller has
  // not received Built yet, so binding cannot depend on pointers the caller stores from it.
  view.BindHudParts();
  return built;
}

}  // namespace af

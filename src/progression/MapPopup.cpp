/*
 * Drives the map panel, from which the player moves to the stage before or after. Build lays out
 * three stage dots and two buttons, and Init then sets them from the session's model and the
 * replay state; UnlockNextStage later opens the way forward during play. Going back first asks for
 * a rewarded video and changes stage in its callback, while going forward changes stage at once.
 * Both go through the session's presenter and do nothing to the stage when there is none.
 */
#include "progression/MapPopup.h"

#include <cstdio>
#include <memory>
#include <string>

#include "base/GlobalAntEnum.h"
#include "base/Service.h"
#include "base/SharedEnums.h"
#include "ingame/hud/SlidePanel.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/session/InGameView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/FieldPanelWidgets.h"
#include "progression/ProgressionWidgets.h"
#include "progression/SessionLinks.h"
#include "services/ParameterService.h"
#include "services/StageService.h"

namespace af {

namespace w = progression_widgets;

namespace {

constexpr Vector2 kSize{900.f, 780.f};
constexpr float kButtonRowY = -30.f;
const char* const kDefaultTitle = "Map";

// "{0}" of a title written as a number with up to seven significant digits, so 0.3 x 100 reads 30.
std::string General(float value) {
  // Seven significant digits with sign and exponent take about a dozen characters, so the buffer
  // cannot be too short.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

// Returns the number's label rather than the dot, since the number is all that changes later. Text
// size follows the dot: 54 for a dot of 120, 76.5 for one of 170.
Text* StageDot(Transform& parent, const char* name, float x, float size, Color tint) {
  RectTransform* dot = w::Rect(name, &parent, {x, 130.f}, {size, size});
  Image* disc = w::Panel(*dot, tint, 0.f, 6.f);
  disc->ImageShape = Image::Shape::Circle;
  Text* number =
      w::Label("Number", &dot->GetTransform(), "", size * 0.45f, {1, 1, 1, 1}, {0.f, 0.f}, {size, size});
  number->OutlineWidth = 4.f;
  number->OutlineColor = w::kOutline;
  return number;
}

}  // namespace

MapPopup* MapPopup::Build(Transform& parent) {
  field_panels::Frame frame = field_panels::Build("MapPopup", parent, kSize, w::kGreen);
  auto* popup = frame.Rect->GetGameObject().AddComponent<MapPopup>();
  Transform& t = frame.Rect->GetTransform();
  popup->_slide = Ref<SlidePanel>(frame.Slide);
  popup->_closeBtn = Ref<Button>(frame.Close);
  popup->_title = Ref<Text>(frame.Title);
  frame.Title->Value = kDefaultTitle;

  // A path of three stages, the one being played in the middle.
  w::Panel(*w::Rect("Path", &t, {0.f, 130.f}, {560.f, 22.f}), w::kBarBack, 11.f);
  popup->_prevStage = Ref<Text>(StageDot(t, "PrevStage", -280.f, 120.f, w::kGrey));
  popup->_nextStage = Ref<Text>(StageDot(t, "NextStage", 280.f, 120.f, w::kGrey));
  popup->_thisStage = Ref<Text>(StageDot(t, "ThisStage", 0.f, 170.f, w::kHeader));

  popup->_prevBtn = w::RoundButton("PrevButton", &t, "\xE2\x96\xB6 Back", w::kPurple, {-210.f, kButtonRowY},
                                   {360.f, 120.f});
  popup->_nextBtn = w::RoundButton("NextButton", &t, "Next \xE2\x96\xB6\xE2\x96\xB6", w::kGreen,
                                   {210.f, kButtonRowY}, {360.f, 120.f});
  return popup;
}

// The subscriptions are added to the component's Disposables and not cleared here, so a second
// call would make one press act twice.
void MapPopup::Init() {
  if (Button* b = _closeBtn.Get())
    Disposables().Add(b->OnClick().Subscribe([this] { StartRoutine(Hide()); }));
  if (Button* b = _prevBtn.Get()) Disposables().Add(b->OnClick().Subscribe([this] { OnClickPrev(); }));
  if (Button* b = _nextBtn.Get()) Disposables().Add(b->OnClick().Subscribe([this] { OnClickNext(); }));

  InGameModel* model = session_links::Model();
  // Without a model the order is 0, which hides the Back button and leaves the title and numbers
  // as built.
  const int32_t order = model ? model->StageConfig.StageOrder().Id : 0;
  const bool replaying = Service::Stage().RetryStageOrder != 0;
  // No stage before the first; and a replay goes back no further (its way out is Next).
  if (Button* b = _prevBtn.Get()) b->GetGameObject().SetActive(order > 1 && !replaying);
  // Outside a replay, Next is visible but cannot be pressed until UnlockNextStage.
  if (Button* b = _nextBtn.Get()) b->SetInteractable(replaying);
  // Must follow SetActive above, because hidden buttons are left out of the row: with Back hidden,
  // Next moves from x 210 to the centre.
  field_panels::LayoutRow({_prevBtn.Get(), _nextBtn.Get()}, kButtonRowY, 60.f);

  if (model) {
    const StageOrderEntity& entity = model->StageConfig.StageOrder();
    // For other reward types the title set in Build stays.
    if (Text* t = _title.Get(); t && entity.RewardType1 == ProgressRewardType::Stage)
      t->Value = "Stage release at " + General(entity.ProgressRate1 * 100.f) + "%";
    if (Text* t = _thisStage.Get()) t->Value = std::to_string(order);
    if (Text* t = _prevStage.Get()) t->Value = order > 1 ? std::to_string(order - 1) : "";
    if (Text* t = _nextStage.Get()) t->Value = std::to_string(order + 1);
  }
}

void MapPopup::Show() {
  if (SlidePanel* slide = _slide.Get()) slide->Show(InGameView::kMapPopupPosition);
}

// Starts the slide and waits for its end, so a caller can await the panel's departure. With no
// panel it ends at once.
Routine MapPopup::Hide() {
  SlidePanel* slide = _slide.Get();
  if (!slide) co_return;
  // Shared with the slide's callback, which may run after this routine has been dropped; a local
  // flag would no longer exist by then.
  auto done = std::make_shared<bool>(false);
  slide->Hide([done] { *done = true; });
  Ref<SlidePanel> ref(slide);
  // The slide's callback alone is not enough to end the wait: the panel may be destroyed or opened
  // again before it runs, and the routine must not hang on either.
  auto gone = WaitUntil([done, ref] { return *done || !ref || ref.Get()->IsOpen(); });
  co_await std::move(gone);
}

void MapPopup::UnlockNextStage() {
  // Init's replay rule is overridden here, so this must come after Init, which would disable the
  // button again outside a replay.
  if (Button* b = _nextBtn.Get()) b->SetInteractable(true);
  if (Text* t = _title.Get()) t->Value = "NextStage";
}

// Only one request may be open at a time: presses made while a video is pending are ignored, and
// both outcomes clear the flag so that the player can try again. The callbacks hold a Ref instead
// of `this`, because the scene may end before the video reports.
void MapPopup::OnClickPrev() {
  if (videoPending_) return;
  videoPending_ = true;
  Ref<MapPopup> self(this);
  session_links::RequestRewardVideo(
      [self] {
        MapPopup* p = self.Get();
        if (!p) return;
        // Cleared before the stage change, after which this panel may not be around.
        p->videoPending_ = false;
        Service::Analytics().SendPrevStageEvent();
        if (InGamePresenter* presenter = session_links::Presenter())
          presenter->ChangeStage(GlobalAntEnum::TransitionScene::Prev);
        session_links::RestartAdsTimer(Param("delay_reset_interstitial_timer_after_map"));
      },
      [self] {
        if (MapPopup* p = self.Get()) p->videoPending_ = false;
      });
}

// Needs no check of its own whether the next stage is open, since the button cannot be pressed
// until then.
void MapPopup::OnClickNext() {
  if (InGamePresenter* presenter = session_links::Presenter())
    presenter->ChangeStage(GlobalAntEnum::TransitionScene::Next);
}

}  // namespace af

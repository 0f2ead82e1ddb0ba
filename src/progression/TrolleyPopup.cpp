/*
 * Offers the release of a locked trolley for a video, for diamonds or as a one-time gift. Init
 * finds the trolley of the entered area, remembers it and chooses the buttons; the click handlers
 * unlock it, and HideMove sends it off when the leader leaves. The open flag gates Init and the
 * clicks, and the shared panel behaviour comes from OfferPanel.
 */
#include "progression/TrolleyPopup.h"

#include <memory>
#include <string>

#include "base/GlobalAntEnum.h"
#include "base/Service.h"
#include "ingame/hud/SlidePanel.h"
#include "ingame/shared/HitGimmick.h"
#include "ingame/vehicles/Trolley.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/FieldPanelWidgets.h"
#include "progression/ProgressionWidgets.h"
#include "progression/SessionLinks.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"

namespace af {

namespace w = progression_widgets;

namespace {

constexpr Vector2 kSize{900.f, 780.f};

// Null when the area object is gone or has no trolley.
Trolley* TrolleyOf(const HitGimmick& gimmick) {
  GameObject* area = gimmick.HitObject.Get();
  return area ? Trolley::OfArea(*area) : nullptr;
}

// A trolley drawn flat: a tray on two wheels with a block in it.
void TrolleyPicture(Transform& parent, Vector2 at) {
  RectTransform* root = w::Rect("Picture", &parent, at, {220.f, 200.f});
  Image* disc = w::Panel(*root, {0.137f, 0.718f, 0.961f, 1.f}, 0.f, 6.f);
  disc->ImageShape = Image::Shape::Circle;
  Transform& t = root->GetTransform();
  w::Panel(*w::Rect("Block", &t, {0.f, 30.f}, {70.f, 60.f}), {1.f, 0.76f, 0.24f, 1.f}, 10.f, 4.f);
  w::Panel(*w::Rect("Tray", &t, {0.f, -15.f}, {150.f, 50.f}), {0.93f, 0.33f, 0.31f, 1.f}, 12.f, 5.f);
  for (float x : {-45.f, 45.f}) {
    Image* wheel = w::Panel(*w::Rect("Wheel", &t, {x, -55.f}, {40.f, 40.f}), w::kOutline, 0.f);
    wheel->ImageShape = Image::Shape::Circle;
  }
}

}  // namespace

// The label, the affordability check and the payment all read the price here, so they use the same
// setting.
int32_t TrolleyPopup::Price() {
  return ParamInt("trolley_need_used_diamond_count");
}

TrolleyPopup* TrolleyPopup::Build(Transform& parent) {
  field_panels::Frame frame =
      field_panels::Build("TrolleyPopup", parent, kSize, {0.137f, 0.718f, 0.961f, 1.f});
  auto* popup = frame.Rect->GetGameObject().AddComponent<TrolleyPopup>();
  Transform& t = frame.Rect->GetTransform();
  popup->AdoptFrame(frame, "\xE2\x96\xB6 Unlock");
  frame.Title->Value = "Trolley";
  TrolleyPicture(t, field_panels::kPicturePosition);
  field_panels::Body(t, "Unlock the trolley: it carries blocks to the nest for you.");

  return popup;
}

// Entering again while the panel is open changes nothing, so the offer and its remembered trolley
// stay.
void TrolleyPopup::Init(const HitGimmick& gimmick) {
  if (_isOpen) return;
  Trolley* trolley = TrolleyOf(gimmick);
  if (!trolley) {
    // Nothing to release here: the panel the view slid in goes away again.
    Hide();
    return;
  }
  _trolley = Ref<Trolley>(trolley);
  _isOpen = true;

  BeginShowing();
  const int32_t price = Price();
  // The gift needs a nonzero setting and a stored flag that is still false. OnClickFree sets that
  // flag, so later trolleys get the paid offers.
  if (ParamInt("is_first_trolley_free") == 0 || Service::Player().IsTutorialTrolley()) {
    Offer(_rewardBtn, [this] { OnClickReward(); });
    // With a price of 30 and 20 diamonds owned, only the video is offered.
    if (Service::Player().Diamond() >= price) Offer(_diamondBtn, [this] { OnClickDiamond(); });
  } else {
    // The first trolley is a gift: the leader waits for the press.
    session_links::SetLeaderMove(false);
    Offer(_freeBtn, [this] { OnClickFree(); });
    // The leader was just stopped and it is OnClickFree that lets it walk again, so the close
    // button is taken away.
    if (Button* b = _closeBtn.Get()) b->GetGameObject().SetActive(false);
  }
  OnClose([this] { Hide(); });
  LayoutOffer();
  if (Text* t = _diamondText.Get()) t->Value = std::to_string(price);
}

// The trolley is copied for the answer because the panel may be closed, or opened for another
// trolley, before the video ends.
void TrolleyPopup::OnClickReward() {
  if (!_isOpen) return;
  const Ref<Trolley> trolley = _trolley;
  AskVideo([this, trolley](bool stillShowing) {
    Trolley* t = trolley.Get();
    // The trolley may have gone or been traded while the video played; then neither the event nor
    // the unlock happens.
    if (!t || t->IsTrade) return;
    Service::Analytics().SendReleaseTrolleyEvent(session_links::StageOrderId());
    t->UnLockedTrolley();
    // The release counts even if the panel was left, but only a panel still on this offer is
    // closed.
    if (stillShowing) Hide();
    session_links::RestartAdsTimer(Param("delay_reset_interstitial_timer_after_reward_item"));
  });
}

// Payment comes first: if it fails, nothing is unlocked and the panel stays open. A pending video
// blocks it, so the player does not pay for what the video may give.
void TrolleyPopup::OnClickDiamond() {
  if (!_isOpen || IsVideoPending()) return;
  if (!Service::Player().PayDiamond(Price())) return;
  Service::Analytics().SendUsedDiamondEvent(GlobalAntEnum::DiamondUseType::Trolley);
  OpenRewardItem();
  session_links::ShowWallet();
}

void TrolleyPopup::OnClickFree() {
  if (!_isOpen) return;
  OpenRewardItem();
  Service::Player().SetIsTutorialTrolley(true);
  // Undoes the stop made by Init.
  session_links::SetLeaderMove(true);
  Hide();
}

void TrolleyPopup::OpenRewardItem() {
  session_links::RestartAdsTimer();
  if (Trolley* trolley = _trolley.Get()) trolley->UnLockedTrolley();
  Hide();
}

// Looks the trolley up from the area instead of using the remembered one, so a trolley whose panel
// never opened also starts.
void TrolleyPopup::HideMove(const HitGimmick& gimmick) {
  if (Trolley* trolley = TrolleyOf(gimmick)) trolley->StartMove();
  Hide();
}

// Clearing the flag makes late clicks do nothing and lets the next Init open the panel.
void TrolleyPopup::Hide() {
  _isOpen = false;
  EndShowing();
}

}  // namespace af

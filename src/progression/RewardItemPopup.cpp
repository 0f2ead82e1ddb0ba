/*
 * Shows the offer for one pickup and starts its item once the player has watched, paid or pressed
 * the free button. Init copies the item and remembers the pickup, the three click handlers go
 * through StartItem, and Hide ends the showing. While _isOpen is set Init ignores further pickups.
 * The video path carries its own copies of item and pickup, because its answer can come when the
 * panel already shows another one.
 */
#include "progression/RewardItemPopup.h"

#include <string>

#include "base/GlobalAntEnum.h"
#include "base/Service.h"
#include "base/SharedEnums.h"
#include "ingame/hud/RewardItem.h"
#include "ingame/hud/SlidePanel.h"
#include "ingame/session/InGameModel.h"
#include "ingame/session/InGamePresenter.h"
#include "platform/core/GameObject.h"
#include "platform/core/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionWidgets.h"
#include "progression/SessionLinks.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "services/RewardItemService.h"

namespace af {

namespace w = progression_widgets;

namespace {

constexpr Vector2 kSize{900.f, 780.f};
// The time for one way, so the hand is back at its start after 2.
constexpr float kPointerTime = 1.f;

}  // namespace

RewardItemPopup* RewardItemPopup::Build(Transform& parent) {
  field_panels::Frame frame =
      field_panels::Build("RewardItemPopup", parent, kSize, {0.671f, 0.278f, 0.737f, 1.f});
  auto* popup = frame.Rect->GetGameObject().AddComponent<RewardItemPopup>();
  Transform& t = frame.Rect->GetTransform();
  // Builds the offer buttons, so it must come before the hand is hung on the free button.
  popup->AdoptFrame(frame, "\xE2\x96\xB6 Start");
  popup->_title = Ref<Text>(frame.Title);
  popup->_icon = field_panels::BuildRewardItemIcon(t, field_panels::kPicturePosition, 200.f);

  popup->_desc = Ref<Text>(field_panels::Body(t, ""));

  // The pointing hand rides above the free button and taps it.
  Text* hand = w::Label("Tutorial", &popup->_freeBtn->GetTransform(), "\xE2\x98\x9F", 130.f, {1, 1, 1, 1},
                        kTutorialFrom, {150.f, 150.f});
  hand->OutlineWidth = 6.f;
  hand->OutlineColor = w::kOutline;
  // The hand moves over the free button and must not catch the presses meant for it.
  hand->RaycastTarget = false;
  popup->_tutorial = Ref<RectTransform>(hand->Rect());
  hand->GetGameObject().SetActive(false);
  return popup;
}

int32_t RewardItemPopup::Price() const {
  return item_.Diamond;
}

void RewardItemPopup::Init(RewardItem& rewardItem) {
  if (_isOpen) return;
  _isOpen = true;
  item_ = rewardItem.RewardItemEntity;
  pickup_ = Ref<GameObject>(&rewardItem.GetGameObject());

  // Clears the last showing's handlers and offers, so it comes before any Offer; LayoutOffer
  // follows them all because it places the buttons that are shown.
  BeginShowing();
  if (rewardItem.IsShowReward) {
    Offer(_rewardBtn, [this] { OnClickReward(); });
    // Offered just when affordable: at a price of 30 it appears with 30 diamonds but not with 29.
    if (Service::Player().Diamond() >= Price()) Offer(_diamondBtn, [this] { OnClickDiamond(); });
  } else {
    // The tutorial's pickup: the leader waits on it until the free start is pressed.
    if (InGameModel* model = session_links::Model()) model->SetGameStatus(GameStatus::Tutorial);
    session_links::SetLeaderMove(false);
    Offer(_freeBtn, [this] { OnClickFree(); });
    StartPointer();
    // Closing is taken away here because only OnClickFree sets the status back to Play and lets
    // the leader move again.
    if (Button* b = _closeBtn.Get()) b->GetGameObject().SetActive(false);
  }
  OnClose([this] { Hide(); });
  LayoutOffer();

  _icon.Show(item_);
  if (Text* t = _title.Get()) t->Value = item_.Name.value_or("");
  if (Text* t = _desc.Get()) t->Value = item_.Desc.value_or("");
  if (Text* t = _diamondText.Get()) t->Value = std::to_string(Price());
}

void RewardItemPopup::OnClickReward() {
  if (!_isOpen) return;
  const RewardItemEntity item = item_;
  const Ref<GameObject> pickup = pickup_;
  AskVideo([this, item, pickup](bool stillShowing) {
    // StartItem switches the pickup off, so an inactive one has already been used.
    if (!pickup || !pickup.Get()->ActiveSelf()) return;
    Service::Analytics().SendReleaseRewardItemEvent(GlobalAntEnum::ReleaseRewardType::Drop,
                                                    static_cast<GlobalAntEnum::RewardType>(item.Id),
                                                    session_links::StageOrderId());
    StartItem(item, pickup);
    // Hiding regardless would close a panel that has since been opened for another pickup.
    if (stillShowing) Hide();
    session_links::RestartAdsTimer(Param("delay_reset_interstitial_timer_after_reward_item"));
  });
}

void RewardItemPopup::OnClickDiamond() {
  // While a video is pending the same pickup must not be paid for as well.
  if (!_isOpen || IsVideoPending()) return;
  {
    // The diamonds and the item they buy are one commit.
    auto purchase = Service::Player().BeginAction();
    // When the payment fails nothing is started and the panel stays open.
    if (!Service::Player().PayDiamond(Price())) return;
    OpenRewardItem();
  }
  Service::Analytics().SendUsedDiamondEvent(GlobalAntEnum::DiamondUseType::DropReward);
  session_links::RestartAdsTimer();
  session_links::ShowWallet();
}

void RewardItemPopup::OnClickFree() {
  if (!_isOpen) return;
  StopPointer();
  if (InGameModel* model = session_links::Model()) model->SetGameStatus(GameStatus::Play);
  OpenRewardItem();
  session_links::SetLeaderMove(true);
  Hide();
}

void RewardItemPopup::OpenRewardItem() {
  // Runs before Hide, which empties the pickup_ that is passed here by reference.
  StartItem(item_, pickup_);
  Hide();
}

void RewardItemPopup::StartItem(const RewardItemEntity& item, const Ref<GameObject>& pickup) {
  // Does not depend on a presenter: without one the item is still created for the player and the
  // pickup still leaves the field.
  Service::RewardItem().CreatePlayerRewardItem(item.Id);
  if (InGamePresenter* presenter = session_links::Presenter())
    presenter->SetRewardItem(static_cast<GlobalAntEnum::RewardType>(item.Id), true);
  if (GameObject* p = pickup.Get()) p->SetActive(false);
}

void RewardItemPopup::Hide() {
  // Closed at once for presses and for the next opening; the panel slides away meanwhile.
  _isOpen = false;
  StopPointer();
  pickup_ = Ref<GameObject>();
  EndShowing();
}

void RewardItemPopup::StartPointer() {
  RectTransform* hand = _tutorial.Get();
  if (!hand) return;
  // A pointer still running from an earlier start would move the same hand.
  pointer_.Kill();
  // The tween reads its starting point from the hand, so the hand has to be put back before the
  // tween is made.
  hand->AnchoredPosition = kTutorialFrom;
  hand->GetGameObject().SetActive(true);
  Ref<RectTransform> ref(hand);
  pointer_ = To<Vector2>([ref] { return ref ? ref.Get()->AnchoredPosition : kTutorialFrom; },
                         [ref](const Vector2& p) {
                           if (RectTransform* r = ref.Get()) r->AnchoredPosition = p;
                         },
                         kTutorialTo, kPointerTime)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetTarget(WeakLife(hand->Life()));
}

// Can be called when no pointer runs, as Hide does after a video or diamond start.
void RewardItemPopup::StopPointer() {
  pointer_.Kill();
  if (RectTransform* hand = _tutorial.Get()) {
    hand->AnchoredPosition = kTutorialFrom;
    hand->GetGameObject().SetActive(false);
  }
}

}  // namespace af

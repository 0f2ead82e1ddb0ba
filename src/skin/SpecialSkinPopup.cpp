/*
 * Sells one special skin in a popup with a live model. Open creates the popup, fills it through
 * Init and only then shows it. A press on the button runs Buy, which takes the coins, passes the
 * skin to the caller's action and plays a closing animation that ends by hiding the popup. The
 * preview lives from Init until the popup hides or is destroyed.
 */
#include "skin/SpecialSkinPopup.h"

#include <string>

#include "audio/ZnVibrateManager.h"
#include "base/Service.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/PlayerService.h"
#include "skin/SkinWidgets.h"
#include "ui/ZnPopupManager.h"

namespace af {

namespace w = skin_widgets;

// Gives null when there is no popup manager or it cannot create the popup; onClick is then dropped
// without being called.
SpecialSkinPopup* SpecialSkinPopup::Open(const SkinEntity& skin, OnClick onClick) {
  ZnPopupManager* popups = ZnPopupManager::Instance();
  if (!popups) return nullptr;
  auto* popup = popups->Create<SpecialSkinPopup>(Popup::SpecialSkinPopup, false);
  if (!popup) return nullptr;
  popup->Init(skin, std::move(onClick));
  popup->Show();
  return popup;
}

void SpecialSkinPopup::Build() {
  const w::PopupFrame frame =
      w::BuildPopupFrame(GetTransform(), "Special skin", {900.f, 1240.f}, 680.f, 60.f);
  _closeBtn = Ref<Button>(frame.Close);
  _rawImage = Ref<RawImage>(frame.Preview);
  Button* buy = w::CaptionButton("BuyButton", frame.Window, "", w::kGreen, {0.f, -470.f}, {480.f, 150.f});
  _getCoinBtn = Ref<Button>(buy);
  if (Text* caption = w::CaptionOf(*buy)) {
    // The coin and the price label take the place of the standard caption.
    caption->GetGameObject().SetActive(false);
  }
  // The price with a coin before it.
  RectTransform* coin = w::Rect("Coin", &buy->GetTransform(), {-130.f, 0.f}, {86.f, 86.f});
  Image* coinImage = w::Fill(*coin, {1.f, 0.8f, 0.15f, 1.f}, 0.f, 6.f);
  coinImage->ImageShape = Image::Shape::Circle;
  // Fill has already applied a brown outline and made the image take touches; both are replaced
  // here, so a press on the coin belongs to the button.
  coinImage->OutlineColor = {0.78f, 0.54f, 0.f, 1.f};
  coinImage->RaycastTarget = false;
  Text* price = w::Label("Price", &buy->GetTransform(), "", 70.f, w::kWhite, {50.f, 0.f}, {300.f, 120.f});
  price->OutlineWidth = 4.f;
  price->OutlineColor = w::kBrown;
  _coinText = Ref<Text>(price);
}

void SpecialSkinPopup::Init(const SkinEntity& skin, OnClick onClick) {
  Init();
  skin_ = skin;
  onClick_ = std::move(onClick);
  bought_ = false;
  // The stage must exist before Place puts the model on it further down.
  Preview.Init(_rawImage.Get());
  Ref<SpecialSkinPopup> self(this);
  Disposables().Add(OnHide().Subscribe([self](const Unit&) {
    if (SpecialSkinPopup* p = self.Get()) p->Preview.Release();
  }));
  if (Text* price = _coinText.Get()) price->Value = std::to_string(skin.Coin);
  if (Button* buy = _getCoinBtn.Get()) {
    // Having exactly the price is enough: 500 coins can buy a skin costing 500, while 499 leave
    // the button disabled.
    buy->SetInteractable(Service::Player().Coin() >= skin.Coin);
    Disposables().Add(buy->OnClick().Subscribe([self] {
      if (SpecialSkinPopup* p = self.Get()) p->Buy();
    }));
  }
  Preview.Place(skin);
  if (BaseAnimationPlayer* animation = Preview.Animation()) animation->Play("Idle");
}

bool SpecialSkinPopup::Buy() {
  Button* buy = _getCoinBtn.Get();
  // Stops a second purchase while the closing animation is still playing.
  if (bought_ || !buy || !buy->GetGameObject().ActiveSelf()) return false;
  auto& player = Service::Player();
  {
    // The payment, the ownership and the wearing are one commit; nothing is given unless the
    // payment went through (the coins may have changed since the dialog opened).
    auto purchase = player.BeginAction();
    if (!player.PayCoin(skin_.Coin)) {
      // After a refused payment the button stays visible but disabled, and bought_ remains false.
      buy->SetInteractable(false);
      return false;
    }
    // Set before the caller's action runs, so a call to Buy from inside it returns false instead
    // of paying twice.
    bought_ = true;
    buy->GetGameObject().SetActive(false);
    if (auto* haptics = ZnVibrateManager::Instance()) haptics->PlayVibrate(VibrateType::Medium);
    if (onClick_) onClick_(skin_);
  }
  // Outside the block, so purchase has already been destroyed when the wallet appears.
  if (auto* popups = ZnPopupManager::Instance()) popups->ShowWallet();
  if (BaseAnimationPlayer* animation = Preview.Animation()) {
    Ref<SpecialSkinPopup> self(this);
    // The callback runs once "Joy" has played through or another state has replaced it, so the
    // popup stays up for the animation.
    animation->Play("Joy", [self] {
      if (SpecialSkinPopup* p = self.Get()) p->Hide();
    });
  }
  return true;
}

void SpecialSkinPopup::OnDestroy() {
  // Covers a popup destroyed without hiding first. After a normal hide this is a repeated call,
  // and the preview's destructor makes another, so Release must tolerate being run again.
  Preview.Release();
  BasePopup::OnDestroy();
}

}  // namespace af

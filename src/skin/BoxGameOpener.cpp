/*
 * Decides when the box game opens and ties its result to the scene. Start shows the keys and, if
 * there are enough, launches OpenLater, which sits out the delay and any other popup before it
 * calls Open. Open creates and deals the popup and listens for opened boxes; the skin box fires
 * OnLookChanged and leads to PresentAward's dialog.
 */
#include "skin/BoxGameOpener.h"

#include "base/Service.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "skin/BoxCell.h"
#include "skin/SelectBoxPopup.h"
#include "skin/SkinAwardPopup.h"
#include "ui/ZnPopupManager.h"

namespace af {

namespace {
// The award dialog comes once the opened box has burst.
constexpr float kAwardDelay = 0.5f;
}  // namespace

std::optional<SkinEntity> BoxGameOpener::HiddenSkin() {
  auto& skins = Service::Skin();
  if (auto skin = skins.GetGachaSkin(SkinType::Normal)) return skin;
  return skins.GetGachaSkin(SkinType::Item);
}

void BoxGameOpener::Start() {
  if (IsHidden && IsHidden()) return;
  if (auto* popups = ZnPopupManager::Instance()) popups->ShowKey(Service::Player().Key());
  if (Service::Player().Key() >= kKeysToOpen) StartRoutine(OpenLater());
}

Routine BoxGameOpener::OpenLater() {
  co_await WaitSeconds(kOpenDelay);
  // Another popup (an offer, the map) is up: the box game waits for it.
  while (auto* popups = ZnPopupManager::Instance()) {
    if (popups->PopupCount() == 0) break;
    co_await WaitSeconds(0.5f);
  }
  // Tested again after the waits: keys may have been spent meanwhile, or Open may have been called
  // directly, and a second popup must not be stacked on the first.
  if (Service::Player().Key() >= kKeysToOpen && !current_) Open();
}

SelectBoxPopup* BoxGameOpener::Open() {
  ZnPopupManager* popups = ZnPopupManager::Instance();
  if (!popups) return nullptr;
  auto* popup = popups->Create<SelectBoxPopup>(Popup::SelectBoxPopup, true);
  if (!popup) return nullptr;
  popups->ShowWallet();
  // The game shows its own keys of the turn.
  popups->HideKey();
  current_ = Ref<SelectBoxPopup>(popup);
  // The result is not needed here: when no box can be dealt, the popup shows a message and its
  // close button instead.
  popup->Init(HiddenSkin());
  Ref<BoxGameOpener> self(this);
  popup->OnBoxOpened = [self](BoxCell& cell) {
    BoxGameOpener* opener = self.Get();
    if (!opener) return;
    if (!cell.IsSkinBox() || !opener->current_ || !opener->current_->HiddenSkin()) return;
    if (opener->OnLookChanged) opener->OnLookChanged();
    // PresentAward takes the skin by value, so its delay does not depend on the popup still being
    // there.
    opener->StartRoutine(opener->PresentAward(*opener->current_->HiddenSkin()));
  };
  // Brings back the key display that was hidden above, with the count left after the game.
  Disposables().Add(popup->OnHide().Subscribe([self](const Unit&) {
    if (auto* p = ZnPopupManager::Instance()) p->ShowKey(Service::Player().Key());
  }));
  popup->Show();
  return popup;
}

Routine BoxGameOpener::PresentAward(SkinEntity skin) {
  co_await WaitSeconds(kAwardDelay);
  ZnPopupManager* popups = ZnPopupManager::Instance();
  if (!popups) co_return;
  SkinAwardPopup* award = nullptr;
  if (skin.SkinType == SkinType::Item)
    award = popups->Create<ItemPopup>(Popup::ItemPopup, false);
  else
    award = popups->Create<NormalSkinPopup>(Popup::NormalSkinPopup, false);
  if (!award) co_return;
  award_ = Ref<SkinAwardPopup>(award);
  award->Init(skin);
  // It is already worn: both buttons close the dialog.
  Ref<SkinAwardPopup> ref(award);
  auto close = [ref] {
    // A second tap can arrive while the dialog is already closing; the IsHiding test keeps Hide
    // from being called again.
    if (SkinAwardPopup* a = ref.Get(); a && !a->IsHiding()) a->Hide();
  };
  if (Button* get = award->GetBtn.Get()) award->Disposables().Add(get->OnClick().Subscribe(close));
  if (Button* shut = award->CloseBtn.Get()) award->Disposables().Add(shut->OnClick().Subscribe(close));
  award->Show();
  award->StartRoutine(award->ShowAnimation(nullptr));
}

}  // namespace af

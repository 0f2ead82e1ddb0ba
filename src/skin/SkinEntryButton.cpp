/*
 * Puts a round button on the canvas and turns a tap on it into leaving the session for the skin
 * scene. Build makes a stretched holder that carries the component and a child that carries the
 * button. Start subscribes the tap, and Update shows or hides the child as IsHidden says. The
 * picture is read from the services in Build and again when Refresh is called.
 */
#include "skin/SkinEntryButton.h"

#include <string>

#include "base/Service.h"
#include "ingame/session/InGamePresenter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/GlobalSceneName.h"
#include "services/PlayerService.h"
#include "services/ResourcesData.h"
#include "services/SkinService.h"
#include "skin/SkinWidgets.h"

namespace af {

namespace w = skin_widgets;

SkinEntryButton* SkinEntryButton::Build(Transform& canvas, InGamePresenter& presenter) {
  RectTransform* holder = w::Rect("SkinEntry", &canvas, {0.f, 0.f}, {0.f, 0.f});
  holder->StretchToParent();
  // The component sits on the holder, not on the button object it hides, so hiding the button
  // leaves Update's own object active.
  auto* entry = holder->GetGameObject().AddComponent<SkinEntryButton>();
  entry->_presenter = Ref<InGamePresenter>(&presenter);

  // At the left edge, level with the reward-exchange button on the right, over the key panel.
  RectTransform* rect = w::Rect("SkinButton", &holder->GetTransform(), {120.f, 270.f}, {190.f, 190.f});
  rect->AnchorMin = rect->AnchorMax = {0.f, 0.5f};
  Image* back = w::Fill(*rect, {0.31f, 0.76f, 0.97f, 1.f}, 0.f, 8.f);
  back->ImageShape = Image::Shape::Circle;
  back->OutlineColor = w::kWhite;
  auto* button = rect->GetGameObject().AddComponent<Button>();
  entry->_button = Ref<Button>(button);
  RectTransform* icon = w::Rect("Icon", &rect->GetTransform(), {0.f, 12.f}, {150.f, 150.f});
  auto* image = icon->GetGameObject().AddComponent<Image>();
  image->PreserveAspect = true;
  image->RaycastTarget = false;
  entry->_icon = Ref<Image>(image);
  entry->Refresh();
  Text* caption =
      w::Label("Caption", &rect->GetTransform(), "Skins", 46.f, w::kWhite, {0.f, -78.f}, {190.f, 60.f});
  caption->OutlineWidth = 4.f;
  caption->OutlineColor = w::kBrown;
  return entry;
}

void SkinEntryButton::Start() {
  Ref<SkinEntryButton> self(this);
  if (Button* b = _button.Get())
    Disposables().Add(b->OnClick().Subscribe([self] {
      if (SkinEntryButton* e = self.Get()) e->Open();
    }));
  // Applies IsHidden at once, without waiting for the next Update.
  Update();
}

void SkinEntryButton::Update() {
  Button* b = _button.Get();
  if (!b) return;
  // An unset IsHidden means shown.
  const bool shown = !(IsHidden && IsHidden());
  // Compares the button's own flag; its state in the hierarchy would differ on each call under an
  // inactive parent.
  if (b->GetGameObject().ActiveSelf() != shown) b->GetGameObject().SetActive(shown);
}

void SkinEntryButton::Refresh() {
  Image* image = _icon.Get();
  if (!image) return;
  // When the worn id has no entry, the picture stays as it was.
  if (auto skin = Service::Skin().GetSkinEntity(Service::Player().PlayerSkinId()))
    image->Sprite = std::string(ResourcesData::SkinThumbPath) + "/" + skin->Name.value_or("");
}

bool SkinEntryButton::IsShown() const {
  const Button* b = _button.Get();
  return b && b->GetGameObject().ActiveInHierarchy();
}

void SkinEntryButton::Open() {
  // Open is public, so a call that does not come from the button is also ignored while the button
  // is hidden.
  if (!IsShown()) return;
  if (InGamePresenter* presenter = _presenter.Get())
    presenter->LeaveForScene(std::string(GlobalSceneName::Skin));
}

}  // namespace af

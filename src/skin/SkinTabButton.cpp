/*
 * Builds a tab in neutral colours first, then lets Init give it its final colours and click
 * action. The caption takes no touches of its own, so a press on the text still reaches the button
 * beneath.
 */
#include "skin/SkinTabButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "skin/SkinWidgets.h"

namespace af {

namespace w = skin_widgets;

SkinTabButton* SkinTabButton::Build(const char* name, Transform& parent, const char* caption,
                                    Vector2 position) {
  RectTransform* rect = w::Rect(name, &parent, position, {300.f, 120.f});
  auto* tab = rect->GetGameObject().AddComponent<SkinTabButton>();
  // Grey holds only until Init tints this same image.
  tab->_mainColor = Ref<Image>(w::Fill(*rect, w::kGrey, 40.f, 6.f));
  tab->_btn = Ref<Button>(rect->GetGameObject().AddComponent<Button>());
  tab->_text = Ref<Text>(
      w::Label("Caption", &rect->GetTransform(), caption, 54.f, w::kWhite, {0.f, 0.f}, {270.f, 100.f}));
  return tab;
}

void SkinTabButton::Init(std::function<void()> onClick, Color mainColor, Color textColor) {
  // The subscription is kept in click_, so it belongs to the tab, and an empty onClick is accepted
  // and simply does nothing when pressed.
  if (Button* b = _btn.Get())
    click_ = b->OnClick().Subscribe([onClick] {
      if (onClick) onClick();
    });
  if (Image* image = _mainColor.Get()) image->TintColor = mainColor;
  if (Text* text = _text.Get()) text->TintColor = textColor;
}

}  // namespace af

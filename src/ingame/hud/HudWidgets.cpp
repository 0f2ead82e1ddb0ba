/*
 * Builds HUD widgets in code by stacking components: Rect or Stretch makes a child object with a
 * rectangle, and Panel, Circle or Label then adds one graphic to that object. LabelButton chains
 * them and puts its text on a stretched child, apart from the image on the button's own object.
 * Panel and Circle leave raycasts off, so decoration takes no touches; LabelButton turns them on
 * again for its own image.
 */
#include "ingame/hud/HudWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace af {

RectTransform* HudWidgets::Rect(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position,
                                Vector2 size) {
  auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
  rect->AnchorMin = rect->AnchorMax = anchor;
  // The pivot is the middle whatever the anchor, so the position places the widget's centre.
  rect->Pivot = {0.5f, 0.5f};
  rect->AnchoredPosition = position;
  rect->SizeDelta = size;
  return rect;
}

RectTransform* HudWidgets::Stretch(Transform& parent, const std::string& name) {
  auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
  rect->StretchToParent();
  return rect;
}

Image* HudWidgets::Panel(RectTransform& rect, Color color, float cornerRadius, float outline,
                         Color outlineColor) {
  auto* image = rect.GetGameObject().AddComponent<Image>();
  image->ImageShape = cornerRadius > 0.f ? Image::Shape::Rounded : Image::Shape::Rect;
  image->CornerRadius = cornerRadius;
  image->TintColor = color;
  image->OutlineWidth = outline;
  image->OutlineColor = outlineColor;
  image->RaycastTarget = false;
  return image;
}

Image* HudWidgets::Circle(RectTransform& rect, Color color, float outline, Color outlineColor) {
  auto* image = rect.GetGameObject().AddComponent<Image>();
  image->ImageShape = Image::Shape::Circle;
  image->TintColor = color;
  image->OutlineWidth = outline;
  image->OutlineColor = outlineColor;
  image->RaycastTarget = false;
  return image;
}

Text* HudWidgets::Label(RectTransform& rect, const std::string& value, float fontSize, Color color,
                        float outline) {
  auto* text = rect.GetGameObject().AddComponent<Text>();
  text->Value = value;
  text->FontSize = fontSize;
  text->TintColor = color;
  text->BestFit = true;
  // Best fit may shrink a long text to 40% of the asked size and no further: 40 goes down to 16.
  text->MinFontSize = fontSize * 0.4f;
  text->OutlineWidth = outline;
  text->OutlineColor = {0.12f, 0.12f, 0.16f, 0.9f};
  return text;
}

Button* HudWidgets::LabelButton(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position,
                                Vector2 size, Color color, const std::string& label, float fontSize,
                                Text** labelOut) {
  RectTransform* rect = Rect(parent, name, anchor, position, size);
  // The corners grow with the height: a button 100 units high gets a radius of 35.
  Image* image = Panel(*rect, color, size.y * 0.35f, 8.f, {1, 1, 1, 0.95f});
  image->RaycastTarget = true;
  auto* button = rect->GetGameObject().AddComponent<Button>();
  RectTransform* labelRect = Stretch(rect->GetTransform(), "Label");
  // On a stretched rectangle the size delta is relative to the parent, so the label is 30 units
  // narrower and 16 lower than the button.
  labelRect->SizeDelta = {-30.f, -16.f};
  Text* text = Label(*labelRect, label, fontSize);
  if (labelOut) *labelOut = text;
  return button;
}

// Takes the red, green and blue bytes from the low 24 bits: 0xFFC83A gives 255, 200 and 58, or
// about 1.0, 0.78 and 0.23.
Color HudWidgets::Hex(unsigned rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
          static_cast<float>(rgb & 0xFF) / 255.f, alpha};
}

}  // namespace af

/*
 * Builds canvas objects by stacking components on one game object: Rect creates the object, Panel
 * adds an image to it, Label adds a text, and RoundButton joins these with a Button. RoundButton
 * and CaptionOf both rely on the child name "Caption", so it must change in both or in neither.
 */
#include "progression/ProgressionWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace af::progression_widgets {

RectTransform* Rect(const char* name, Transform* parent, Vector2 anchoredPosition, Vector2 size) {
  auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->AnchoredPosition = anchoredPosition;
  rect->SizeDelta = size;
  return rect;
}

Image* Panel(RectTransform& rect, Color tint, float cornerRadius, float outline) {
  auto* image = rect.GetGameObject().AddComponent<Image>();
  // A radius of 0 or less gives a plain rectangle.
  image->ImageShape = cornerRadius > 0.f ? Image::Shape::Rounded : Image::Shape::Rect;
  image->CornerRadius = cornerRadius;
  image->TintColor = tint;
  image->OutlineWidth = outline;
  image->OutlineColor = kOutline;
  return image;
}

Text* Label(const char* name, Transform* parent, const std::string& value, float fontSize, Color tint,
            Vector2 anchoredPosition, Vector2 size) {
  RectTransform* rect = Rect(name, parent, anchoredPosition, size);
  auto* text = rect->GetGameObject().AddComponent<Text>();
  text->Value = value;
  text->FontSize = fontSize;
  text->TintColor = tint;
  text->BestFit = true;
  // Half the asked size is the lower bound for best fit, such as 23 for a label of 46.
  text->MinFontSize = fontSize * 0.5f;
  text->Wrap = false;
  return text;
}

Button* RoundButton(const char* name, Transform* parent, const std::string& caption, Color tint,
                    Vector2 anchoredPosition, Vector2 size) {
  RectTransform* rect = Rect(name, parent, anchoredPosition, size);
  // The look scales with the height: a button 100 high gets a corner radius of 45 and a caption
  // size of 42.
  Panel(*rect, tint, size.y * 0.45f, 5.f);
  auto* button = rect->GetGameObject().AddComponent<Button>();
  Text* text = Label("Caption", &rect->GetTransform(), caption, size.y * 0.42f, {1, 1, 1, 1}, {0, 0},
                     {size.x - 24.f, size.y});
  text->OutlineWidth = 3.f;
  text->OutlineColor = kOutline;
  return button;
}

// Looks at direct children alone and answers null when none is named "Caption", so callers check
// the result.
Text* CaptionOf(Button& button) {
  for (Transform* child : button.GetTransform().Children())
    if (child->GetGameObject().Name() == "Caption") return child->GetGameObject().GetComponent<Text>();
  return nullptr;
}

}  // namespace af::progression_widgets

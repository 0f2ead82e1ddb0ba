/*
 * Builds the rectangles, labels, buttons and popup frames of the skin screens by adding a shared
 * style to the HUD's builders. The larger pieces are made from the smaller ones: a caption button
 * is a filled rectangle with a label in it, and a popup frame combines all of these.
 */
#include "skin/SkinWidgets.h"

#include "ingame/hud/HudWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace af::skin_widgets {

RectTransform* Rect(const char* name, Transform* parent, Vector2 position, Vector2 size) {
  // Without a parent there is nothing to measure from, so a new root object is made and both
  // position and size are ignored.
  if (!parent) return GameObject::Create(name)->AddComponent<RectTransform>();
  return HudWidgets::Rect(*parent, name, {0.5f, 0.5f}, position, size);
}

Image* Fill(RectTransform& rect, Color tint, float radius, float outline) {
  Image* image = HudWidgets::Panel(rect, tint, radius, outline, kBrown);
  // A filled rectangle takes the touches over it (buttons are made of them).
  image->RaycastTarget = true;
  return image;
}

Text* Label(const char* name, Transform* parent, const std::string& value, float fontSize, Color tint,
            Vector2 position, Vector2 size, bool bold) {
  Text* text = HudWidgets::Label(*Rect(name, parent, position, size), value, fontSize, tint, 0.f);
  // The lower limit is half the requested size, so a label of 54 has a minimum of 27.
  text->MinFontSize = fontSize * 0.5f;
  text->Font = bold ? "LatinBold" : "Latin";
  text->RaycastTarget = false;
  return text;
}

Button* CaptionButton(const char* name, Transform* parent, const std::string& caption, Color tint,
                      Vector2 position, Vector2 size) {
  RectTransform* rect = Rect(name, parent, position, size);
  // Corners and caption scale with the height: a button 120 high gets a radius of 54 and a font
  // size of 48.
  Fill(*rect, tint, size.y * 0.45f, 6.f);
  auto* button = rect->GetGameObject().AddComponent<Button>();
  Text* text = Label("Caption", &rect->GetTransform(), caption, size.y * 0.4f, kWhite, {0, 0},
                     {size.x - 30.f, size.y - 10.f});
  text->OutlineWidth = 4.f;
  text->OutlineColor = kBrown;
  return button;
}

// Finds the label by the child name that CaptionButton gives it, so the two must stay the same.
// The result is null when there is no such child or it has no Text.
Text* CaptionOf(Button& button) {
  Transform* caption = button.GetTransform().Find("Caption");
  return caption ? caption->GetGameObject().GetComponent<Text>() : nullptr;
}

}  // namespace af::skin_widgets

namespace af::skin_widgets {

PopupFrame BuildPopupFrame(Transform& root, const std::string& title, Vector2 windowSize, float previewSize,
                           float previewY) {
  PopupFrame frame;
  RectTransform* window = Rect("Window", &root, {0.f, 0.f}, windowSize);
  Fill(*window, kCream, 56.f, 8.f);
  frame.Window = &window->GetTransform();
  // In a window 1240 high the header's centre is at 620 - 93 = 527 and its top at 612. That leaves
  // 8 at the top and, being 16 narrower, 8 at each side, so the window's outline of 8 stays
  // visible.
  RectTransform* header =
      Rect("Header", frame.Window, {0.f, windowSize.y / 2.f - 93.f}, {windowSize.x - 16.f, 170.f});
  Fill(*header, kYellow, 48.f);
  frame.Title =
      Label("Title", &header->GetTransform(), title, 72.f, kBrown, {0.f, 0.f}, {windowSize.x - 220.f, 150.f});
  frame.Close = CaptionButton("CloseButton", frame.Window, "\xC3\x97", kRed,
                              {windowSize.x / 2.f - 80.f, windowSize.y / 2.f - 80.f}, {120.f, 120.f});
  if (Text* cross = CaptionOf(*frame.Close)) cross->FontSize = 84.f;
  // With a size of 0 or less no well is made and Preview stays null, which the popup has to
  // expect.
  if (previewSize > 0.f) {
    // The well is 20 larger than the picture, leaving a rim of 10 all round.
    RectTransform* well =
        Rect("PreviewWell", frame.Window, {0.f, previewY}, {previewSize + 20.f, previewSize + 20.f});
    Fill(*well, {0.87f, 0.93f, 0.98f, 1.f}, 60.f, 6.f);
    RectTransform* picture = Rect("Preview", &well->GetTransform(), {0.f, 0.f}, {previewSize, previewSize});
    auto* raw = picture->GetGameObject().AddComponent<RawImage>();
    raw->RaycastTarget = false;
    frame.Preview = raw;
  }
  return frame;
}

}  // namespace af::skin_widgets

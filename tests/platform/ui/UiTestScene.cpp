/*
 * Builds fixed widget trees in the current World and reports where they land on screen. Each
 * builder makes a root canvas, hangs widgets from it with Rect and then adds the components that
 * draw. Where a scene struct is returned, Box converts the finished layout to pixels, so the
 * struct holds plain numbers and no pointers into the world. Those numbers depend on the canvas
 * scale at that moment: set the Screen size before building, and build again after changing it.
 */
#include "UiTestScene.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace af::uitest {

namespace {

// Both anchors sit on one point, so SizeDelta is the widget's full size, not an inset. The
// position is measured from that point of the parent with y up: anchor (0.5, 1) with (0, -80) lies
// 80 units below the middle of the parent's top edge. The pivot keeps its default.
RectTransform* Rect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* o = World::Get().CreateGameObject(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->AnchorMin = r->AnchorMax = anchor;
  r->AnchoredPosition = pos;
  r->SizeDelta = size;
  return r;
}

// A screen canvas at the root of the world.
Canvas* RootCanvas(const std::string& name) {
  GameObject* root = World::Get().CreateGameObject(name);
  root->AddComponent<RectTransform>();
  return root->AddComponent<Canvas>();
}

// The canvas counts y upwards and the screen downwards, so the top-left pixel comes from the
// rectangle's upper edge, y + height. On a 540 x 960 screen at scale 0.5, a rectangle at (100,
// 200) sized 400 x 100 has its top-left at canvas (100, 300), which gives pixel (50, 810) and a
// size of 200 x 50.
PixelBox Box(const Canvas& canvas, const RectTransform& r) {
  const UiRect w = r.WorldRect();
  const Vector2 topLeft = canvas.CanvasToScreen({w.x, w.y + w.height});
  const float s = canvas.ScaleFactor();
  return {topLeft.x, topLeft.y, w.width * s, w.height * s};
}

}  // namespace

PopupScene BuildPopupScene() {
  Canvas* canvas = RootCanvas("PopupCanvas");
  GameObject* root = &canvas->GetGameObject();
  canvas->SortOrder = 5;

  PopupScene scene;
  scene.panelColor = Color(0.15f, 0.18f, 0.25f, 1.f);
  scene.textColor = Color(1, 1, 1, 1);

  RectTransform* panel = Rect("Panel", &root->GetTransform(), {0.5f, 0.5f}, {0, 0}, {900, 640});
  auto* panelImage = panel->GetGameObject().AddComponent<Image>();
  panelImage->ImageShape = Image::Shape::Rounded;
  panelImage->CornerRadius = 60;
  panelImage->OutlineWidth = 6;
  panelImage->OutlineColor = Color(1.f, 0.8f, 0.2f, 1.f);
  panelImage->TintColor = scene.panelColor;

  RectTransform* title = Rect("Title", &panel->GetTransform(), {0.5f, 1}, {0, -80}, {800, 100});
  auto* titleText = title->GetGameObject().AddComponent<Text>();
  titleText->Value = "Error";
  titleText->FontSize = 64;
  titleText->TintColor = Color(1.f, 0.8f, 0.2f, 1.f);

  RectTransform* message = Rect("Message", &panel->GetTransform(), {0.5f, 0.5f}, {0, 20}, {800, 160});
  auto* messageText = message->GetGameObject().AddComponent<Text>();
  messageText->Value = "Network is unstable...";
  messageText->FontSize = 60;
  messageText->TintColor = scene.textColor;

  RectTransform* button = Rect("Yes", &panel->GetTransform(), {0.5f, 0}, {0, 110}, {360, 130});
  auto* buttonImage = button->GetGameObject().AddComponent<Image>();
  buttonImage->ImageShape = Image::Shape::Rounded;
  // Half of the height of 130, so the ends of the button are full half circles. Change the two
  // together.
  buttonImage->CornerRadius = 65;
  buttonImage->TintColor = Color(0.2f, 0.7f, 0.3f, 1.f);
  button->GetGameObject().AddComponent<Button>();
  // A child of the button with the same size, so it follows the button when that is moved.
  RectTransform* caption = Rect("Caption", &button->GetTransform(), {0.5f, 0.5f}, {0, 0}, {360, 130});
  auto* captionText = caption->GetGameObject().AddComponent<Text>();
  captionText->Value = "OK";
  captionText->FontSize = 56;
  captionText->OutlineWidth = 3;

  scene.panel = Box(*canvas, *panel);
  scene.message = Box(*canvas, *message);
  scene.title = Box(*canvas, *title);
  scene.button = Box(*canvas, *button);
  // Repeats the panel's CornerRadius of 60 in pixels, 30 at scale 0.5. The two numbers must be
  // changed together.
  scene.cornerRadius = 60 * canvas->ScaleFactor();
  return scene;
}

void BuildBusyScene(int widgets) {
  GameObject* root = &RootCanvas("BusyCanvas")->GetGameObject();
  // Rows of a panel with an icon and a label each, like a shop list.
  for (int i = 0; i < widgets / 3; ++i) {
    // Columns of 30 rows, 60 apart, so rows 56 high do not touch. The column number relies on
    // integer division before the cast: row 99 is row 9 of column 3, at (1100, 580).
    const float y = 40.f + static_cast<float>(i % 30) * 60.f;
    const float x = 200.f + static_cast<float>(i / 30) * 300.f;
    RectTransform* row = Rect("Row" + std::to_string(i), &root->GetTransform(), {0, 0}, {x, y}, {280, 56});
    auto* bg = row->GetGameObject().AddComponent<Image>();
    bg->ImageShape = Image::Shape::Rounded;
    bg->CornerRadius = 12;
    RectTransform* icon = Rect("Icon", &row->GetTransform(), {0, 0.5f}, {28, 0}, {44, 44});
    icon->GetGameObject().AddComponent<Image>()->ImageShape = Image::Shape::Circle;
    RectTransform* label = Rect("Label", &row->GetTransform(), {0.5f, 0.5f}, {20, 0}, {200, 50});
    auto* t = label->GetGameObject().AddComponent<Text>();
    t->Value = "Item " + std::to_string(i);
    t->FontSize = 32;
  }
}

PanelScene BuildTranslucentPanel() {
  Canvas* canvas = RootCanvas("PanelCanvas");
  GameObject* root = &canvas->GetGameObject();
  // A fixed size, not a stretched one, so it covers the whole canvas at 1080 x 1920 but not one
  // that is taller or wider.
  RectTransform* backdrop = Rect("Backdrop", &root->GetTransform(), {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  backdrop->GetGameObject().AddComponent<Image>()->TintColor = Color(1, 1, 1, 1);
  // At scale 1 the fractional offsets put the edges between whole pixels, so they have to be
  // blended. The fill is half transparent while the outline is opaque, which makes any overlap of
  // the two visible in the result.
  RectTransform* panel = Rect("Panel", &root->GetTransform(), {0.5f, 0.5f}, {13.3f, -7.7f}, {801, 533});
  auto* image = panel->GetGameObject().AddComponent<Image>();
  image->ImageShape = Image::Shape::Rounded;
  image->CornerRadius = 50;
  image->OutlineWidth = 8;
  image->OutlineColor = Color(0.9f, 0.2f, 0.1f, 1.f);
  image->TintColor = Color(0.1f, 0.3f, 0.6f, 0.5f);
  RectTransform* circle = Rect("Circle", &root->GetTransform(), {0.5f, 0.5f}, {-5.6f, 640.3f}, {481, 481});
  auto* round = circle->GetGameObject().AddComponent<Image>();
  round->ImageShape = Image::Shape::Circle;
  round->OutlineWidth = 8;
  round->OutlineColor = image->OutlineColor;
  round->TintColor = image->TintColor;
  PanelScene scene;
  scene.panel = Box(*canvas, *panel);
  scene.circle = Box(*canvas, *circle);
  // These repeat the 50 and 8 set on the panel above. The circle has the same outline width, so
  // one value serves both shapes.
  scene.cornerRadius = 50 * canvas->ScaleFactor();
  scene.outline = 8 * canvas->ScaleFactor();
  return scene;
}

void BuildOutlinedText(bool asCopies) {
  GameObject* root = &RootCanvas("TextCanvas")->GetGameObject();
  RectTransform* panel = Rect("Panel", &root->GetTransform(), {0.5f, 0.5f}, {0, 0}, {1000, 400});
  panel->GetGameObject().AddComponent<Image>()->TintColor = Color(0.5f, 0.5f, 0.5f, 1.f);
  const float width = 9.f;
  const Color outline(0.7f, 0.1f, 0.1f, 1.f);
  // Letters whose outlines reach into each other's strokes.
  auto label = [&](Vector2 shift, const Color& tint, float outlineWidth) {
    RectTransform* r = Rect("Label", &root->GetTransform(), {0.5f, 0.5f}, shift, {900, 300});
    auto* t = r->GetGameObject().AddComponent<Text>();
    t->Value = "AVAWAY 8%";
    t->FontSize = 110;
    t->TintColor = tint;
    t->OutlineWidth = outlineWidth;
    t->OutlineColor = outline;
  };
  if (asCopies) {
    for (int k = 0; k < 8; ++k) {
      // The factor is a quarter of pi, so eight steps go once round the circle. Each copy lies 9
      // units from the centre, the diagonal ones too: k = 1 shifts by about (6.36, 6.36), not (9,
      // 9).
      const float angle = static_cast<float>(k) * 0.785398163f;
      label({std::cos(angle) * width, std::sin(angle) * width}, outline, 0.f);
    }
    // Created last so that it is drawn over the copies; earlier, they would cover its strokes.
    label({0, 0}, Color(1, 1, 1, 1), 0.f);
  } else {
    label({0, 0}, Color(1, 1, 1, 1), width);
  }
}

}  // namespace af::uitest

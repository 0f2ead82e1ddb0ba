/*
 * Builds the shared parts of the field panels from code and returns plain structs of pointers to
 * the widgets, which each panel keeps and fills in. Build makes the hidden window, and Body,
 * BuildRewardItemIcon and BuildOffer add content to it. Positions inside the window are measured
 * from its centre, with y growing upwards. The offer buttons start hidden on one spot, so a panel
 * must first activate those it wants and then call LayoutRow to spread them out.
 */
#include "progression/FieldPanelWidgets.h"

#include <string>
#include <vector>

#include "ingame/construction/InGameFactory.h"
#include "ingame/hud/SlidePanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCache.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionWidgets.h"
#include "services/ResourcesData.h"

namespace af::field_panels {

namespace w = progression_widgets;

namespace {

// What the badge shows for one reward kind: its colour, and the symbol used when there is no
// sprite.
struct Look {
  Color Tint;
  const char* Glyph;
};

// The badge colour and fallback symbol of each reward kind (1 power, 2 capacity, 3 magnet, 4 minions).
Look LookOf(int32_t id) {
  switch (id) {
    // Light badges: the pictures are in the items' own strong colours.
    case 1:
      return {{1.f, 0.878f, 0.51f, 1.f}, "\xE2\x9A\xA1"};  // lightning
    case 2:
      return {{0.733f, 0.871f, 0.984f, 1.f}, "\xE2\x88\x9E"};  // infinity
    case 3:
      return {{1.f, 0.8f, 0.737f, 1.f}, "\xE2\x88\xA9"};  // a magnet's horseshoe
    case 4:
      return {{0.784f, 0.902f, 0.788f, 1.f}, "\xE2\x9C\x9A"};  // plus
    default:
      // An id outside 1 to 4 still gets a visible badge, purple with a question mark.
      return {w::kPurple, "?"};
  }
}

}  // namespace

Frame Build(const char* name, Transform& parent, Vector2 size, Color header) {
  Frame frame;
  RectTransform* rect = w::Rect(name, &parent, SlidePanel::kHiddenPosition, size);
  // Anchor and pivot both sit at the bottom centre, so the panel's position is the offset of its
  // bottom edge from the parent's bottom edge, whatever its height.
  rect->AnchorMin = rect->AnchorMax = {0.5f, 0.f};
  rect->Pivot = {0.5f, 0.f};
  w::Panel(*rect, w::kWindow, 56.f, 8.f);
  frame.Rect = rect;
  frame.Slide = rect->GetGameObject().AddComponent<SlidePanel>();
  frame.Slide->SetRect(rect);

  Transform& t = rect->GetTransform();
  const float top = size.y * 0.5f;
  // For a 900 x 780 window, top is 390: the header is 884 x 134 centred at y 315, so it reaches
  // from 248 to 382 and leaves 8 units free at the top and at both sides.
  RectTransform* head = w::Rect("Header", &t, {0.f, top - 75.f}, {size.x - 16.f, 134.f});
  w::Panel(*head, header, 48.f);
  frame.Title =
      w::Label("Title", &head->GetTransform(), "", 64.f, {1, 1, 1, 1}, {0.f, 0.f}, {size.x - 240.f, 120.f});
  frame.Title->OutlineWidth = 4.f;
  frame.Title->OutlineColor = w::kOutline;

  // The centre lies 30 units in from the right edge and 20 below the top, so the 104-unit disc
  // sticks out over the corner.
  RectTransform* close = w::Rect("CloseButton", &t, {size.x * 0.5f - 30.f, top - 20.f}, {104.f, 104.f});
  Image* disc = w::Panel(*close, {0.93f, 0.33f, 0.31f, 1.f}, 0.f, 6.f);
  disc->ImageShape = Image::Shape::Circle;
  w::Label("Cross", &close->GetTransform(), "\xE2\x9C\x95", 56.f, {1, 1, 1, 1}, {0.f, 0.f}, {90.f, 90.f});
  frame.Close = close->GetGameObject().AddComponent<Button>();

  // Deactivated only after its children are built; the caller gets a complete panel that stays
  // unseen until it is shown.
  rect->GetGameObject().SetActive(false);
  return frame;
}

Text* Body(Transform& window, const std::string& text) {
  // 540 units wide around x 110, the text runs from -160 to 380, which leaves the left side to the
  // picture centred at kPicturePosition.
  Text* body = w::Label("Desc", &window, text, 46.f, w::kOutline, {110.f, 130.f}, {540.f, 200.f});
  body->Font = "Latin";
  body->Wrap = true;
  body->Alignment = Text::Align::MiddleLeft;
  return body;
}

RewardItemIcon BuildRewardItemIcon(Transform& parent, Vector2 at, float size) {
  RewardItemIcon icon;
  RectTransform* badge = w::Rect("Icon", &parent, at, {size, size});
  icon.Badge = w::Panel(*badge, w::kPurple, 0.f, 6.f);
  icon.Badge->ImageShape = Image::Shape::Circle;
  // The sprite is slightly smaller than the badge, 184 units on a badge of 200, and keeps its
  // proportions, so the badge colour remains as a rim.
  RectTransform* sprite = w::Rect("Sprite", &badge->GetTransform(), {0.f, 0.f}, {size * 0.92f, size * 0.92f});
  icon.Sprite = sprite->GetGameObject().AddComponent<Image>();
  icon.Sprite->PreserveAspect = true;
  icon.Sprite->RaycastTarget = false;
  icon.Glyph =
      w::Label("Glyph", &badge->GetTransform(), "", size * 0.6f, {1, 1, 1, 1}, {0.f, 0.f}, {size, size});
  icon.Glyph->OutlineWidth = 4.f;
  icon.Glyph->OutlineColor = w::kOutline;
  return icon;
}

// Shows either the sprite or the symbol, never both, over a badge tinted by the item's id. A
// missing name, one that fails the resource name check and a sprite with a negative cache id all
// end in the symbol. It may be called again for another item, since each call sets the tint, both
// contents and both active states.
void RewardItemIcon::Show(const RewardItemEntity& item) const {
  const Look look = LookOf(item.Id);
  if (Badge) Badge->TintColor = look.Tint;
  const std::string name = item.Name.value_or("");
  // A name from downloaded data is only ever a file name under the sprite folder.
  const std::string path = InGameFactory::IsSafeResourceName(name)
                               ? std::string(ResourcesData::RewardItemThumbPath) + "/" + name
                               : "";
  const bool hasSprite = !path.empty() && SpriteCache::Id(path) >= 0;
  if (Sprite) {
    Sprite->Sprite = hasSprite ? path : "";
    Sprite->GetGameObject().SetActive(hasSprite);
  }
  if (Glyph) {
    Glyph->Value = look.Glyph;
    Glyph->GetGameObject().SetActive(!hasSprite);
  }
}

// Measures the active buttons first and then places them from left to right, so hidden ones leave
// no hole. Two buttons of 360 with a gap of 60 take 780 units: x starts at -390 and the centres
// land at -210 and 210. A single button lands at 0. Widths come from SizeDelta.x, so the buttons
// need a fixed size rather than stretching anchors.
void LayoutRow(std::initializer_list<Button*> buttons, float y, float gap) {
  std::vector<RectTransform*> shown;
  float width = 0.f;
  for (Button* b : buttons)
    if (b && b->GetGameObject().ActiveSelf())
      if (auto* r = b->GetGameObject().GetComponent<RectTransform>()) {
        shown.push_back(r);
        width += r->SizeDelta.x;
      }
  // With no buttons the unsigned size() - 1 below would wrap round to a huge count of gaps.
  if (shown.empty()) return;
  width += gap * static_cast<float>(shown.size() - 1);
  float x = -width * 0.5f;
  for (RectTransform* r : shown) {
    r->AnchoredPosition = {x + r->SizeDelta.x * 0.5f, y};
    x += r->SizeDelta.x + gap;
  }
}

Offer BuildOffer(Transform& window, const char* videoCaption, float y) {
  Offer offer;
  offer.Video = w::RoundButton("RewardButton", &window, videoCaption, w::kPurple, {0.f, y}, {360.f, 120.f});
  offer.Diamond =
      w::RoundButton("DiamondButton", &window, "", {0.118f, 0.533f, 0.898f, 1.f}, {0.f, y}, {360.f, 120.f});
  if (Text* caption = w::CaptionOf(*offer.Diamond)) {
    // The price beside its gem, both centred together.
    caption->Rect()->SizeDelta = {200.f, 120.f};
    // Moved right to make room for the gem, which is centred at -70.
    caption->Rect()->AnchoredPosition = {40.f, 0.f};
    offer.Price = caption;
  }
  w::Label("Gem", &offer.Diamond->GetTransform(), "\xE2\x97\x86", 64.f, {0.31f, 0.765f, 0.969f, 1.f},
           {-70.f, 0.f}, {64.f, 64.f})
      ->OutlineWidth = 3.f;
  offer.Free = w::RoundButton("FreeButton", &window, "FREE", w::kGreen, {0.f, y}, {400.f, 120.f});
  // All three share x 0 until LayoutRow separates them, so they must not be seen before that.
  for (Button* b : {offer.Video, offer.Diamond, offer.Free}) b->GetGameObject().SetActive(false);
  return offer;
}

}  // namespace af::field_panels

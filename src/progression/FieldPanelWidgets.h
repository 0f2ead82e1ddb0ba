#pragma once
// The look the field panels share (the reward-item, trolley, map and locked panels): a white window
// anchored at the bottom centre of the screen that grows up from its bottom edge, with a coloured
// header for its title and a round close button on its top right corner. Shown at their places
// their lowest part sits below the screen's edge and behind the bottom banner, so everything a
// player reads or presses is laid out in the upper part (ContentBottom up).
#include <initializer_list>
#include <string>

#include "data/records/RewardItemRecords.h"
#include "platform/core/Types.h"

namespace af {

class Button;
class GameObject;
class Image;
class RectTransform;
class SlidePanel;
class Text;
class Transform;

namespace field_panels {

// The lowest point, from the panel's centre, of what a player must see: above the banner (150 units
// at the bottom of the screen) for a panel stopping 125 units below the screen's edge.
inline constexpr float kBannerHeight = 150.f;

struct Frame {
  RectTransform* Rect = nullptr;
  SlidePanel* Slide = nullptr;
  Text* Title = nullptr;
  Button* Close = nullptr;
};

// Builds the hidden panel of `size` under `parent`, with `header` behind its title.
Frame Build(const char* name, Transform& parent, Vector2 size, Color header);

// Where an offer panel shows its picture, left of its body text.
inline constexpr Vector2 kPicturePosition{-290.f, 130.f};
// The panel's body text, right of its picture.
Text* Body(Transform& window, const std::string& text);

// A reward item's picture: its sprite ("Sprites/RewardItem/<Name>") over a round badge in the item's
// colour, or, when no sprite can be read, a symbol of the item drawn on the badge.
struct RewardItemIcon {
  Image* Badge = nullptr;
  Image* Sprite = nullptr;
  Text* Glyph = nullptr;
  void Show(const RewardItemEntity& item) const;
};
RewardItemIcon BuildRewardItemIcon(Transform& parent, Vector2 at, float size);

// The ways to pay for what a panel offers, side by side on one row (each hidden until the panel
// shows it): a rewarded video, diamonds with their price beside a gem, or free.
struct Offer {
  Button* Video = nullptr;
  Button* Diamond = nullptr;
  Text* Price = nullptr;
  Button* Free = nullptr;
};
Offer BuildOffer(Transform& window, const char* videoCaption, float y);

// Places the active buttons of a row side by side, centred on `y`, `gap` apart.
void LayoutRow(std::initializer_list<Button*> buttons, float y, float gap);

}  // namespace field_panels
}  // namespace af

#pragma once
// Small builders for the HUD's canvas widgets, so the layout reads as a list of rectangles, shapes
// and labels rather than as component plumbing.
#include <string>

#include "platform/core/Types.h"

namespace af {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

struct HudWidgets {
  // A child rectangle anchored at `anchor` (one point of the parent) with its pivot there too.
  static RectTransform* Rect(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position,
                             Vector2 size);
  static RectTransform* Stretch(Transform& parent, const std::string& name);
  static Image* Panel(RectTransform& rect, Color color, float cornerRadius, float outline = 0.f,
                      Color outlineColor = {0, 0, 0, 1});
  static Image* Circle(RectTransform& rect, Color color, float outline = 0.f,
                       Color outlineColor = {0, 0, 0, 1});
  static Text* Label(RectTransform& rect, const std::string& value, float fontSize,
                     Color color = {1, 1, 1, 1}, float outline = 6.f);
  // A rounded button with a centred label.
  static Button* LabelButton(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position,
                             Vector2 size, Color color, const std::string& label, float fontSize,
                             Text** labelOut = nullptr);
  static Color Hex(unsigned rgb, float alpha = 1.f);
};

}  // namespace af

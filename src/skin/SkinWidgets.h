#pragma once
// The skin screen's and its popups' look over the HUD's widget builders: cream windows with a dark
// brown outline, round buttons with an outlined caption, everything placed from its parent's centre.
#include <string>

#include "platform/core/Types.h"

namespace af {

class Button;
class Image;
class RectTransform;
class Text;
class Transform;

namespace skin_widgets {

inline constexpr Color kCream{1.f, 0.992f, 0.965f, 1.f};      // #FFFDF6
inline constexpr Color kBrown{0.231f, 0.165f, 0.078f, 1.f};   // #3B2A14
inline constexpr Color kYellow{1.f, 0.761f, 0.239f, 1.f};     // #FFC23D
inline constexpr Color kGreen{0.259f, 0.741f, 0.31f, 1.f};    // #42BD4F
inline constexpr Color kBlue{0.259f, 0.647f, 0.961f, 1.f};    // #42A5F5
inline constexpr Color kPurple{0.671f, 0.278f, 0.737f, 1.f};  // #AB47BC
inline constexpr Color kRed{0.941f, 0.337f, 0.29f, 1.f};      // #F0564A
inline constexpr Color kGrey{0.604f, 0.639f, 0.71f, 1.f};     // #9AA3B5
inline constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};

// A rect under `parent` at `position` (from the parent's centre, y up) of `size` canvas units.
RectTransform* Rect(const char* name, Transform* parent, Vector2 position, Vector2 size);
// A rounded (or, with radius 0, square) filled image on the rect, outlined in brown.
Image* Fill(RectTransform& rect, Color tint, float radius, float outline = 0.f);
Text* Label(const char* name, Transform* parent, const std::string& value, float fontSize, Color tint,
            Vector2 position, Vector2 size, bool bold = true);
// A rounded button whose caption is its child "Caption".
Button* CaptionButton(const char* name, Transform* parent, const std::string& caption, Color tint,
                      Vector2 position, Vector2 size);
Text* CaptionOf(Button& button);

}  // namespace skin_widgets
}  // namespace af

namespace af {

class RawImage;

namespace skin_widgets {

// The frame of the skin system's popups: a cream window with a yellow header and its title, a close
// button in the corner, and (when `previewSize` > 0) the raw image of a 3-D preview in a round well.
struct PopupFrame {
  Transform* Window = nullptr;
  Text* Title = nullptr;
  Button* Close = nullptr;
  RawImage* Preview = nullptr;
};
PopupFrame BuildPopupFrame(Transform& root, const std::string& title, Vector2 windowSize, float previewSize,
                           float previewY);

}  // namespace skin_widgets
}  // namespace af

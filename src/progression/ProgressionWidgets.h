#pragma once
// Small builders for the progression screens' canvas objects, so the upgrade popup and the reward
// popup share one look: white rounded windows with a dark outline, yellow headers, round buttons
// with an outlined caption.
#include <string>

#include "platform/core/Types.h"

namespace af {

class Button;
class Image;
class RectTransform;
class Text;
class Transform;

namespace progression_widgets {

inline constexpr Color kWindow{1.f, 0.992f, 0.965f, 1.f};      // #FFFDF6
inline constexpr Color kOutline{0.231f, 0.165f, 0.078f, 1.f};  // #3B2A14
inline constexpr Color kHeader{1.f, 0.761f, 0.239f, 1.f};      // #FFC23D
inline constexpr Color kGreen{0.259f, 0.741f, 0.31f, 1.f};
inline constexpr Color kPurple{0.671f, 0.278f, 0.737f, 1.f};  // #AB47BC
inline constexpr Color kGrey{0.604f, 0.639f, 0.71f, 1.f};
inline constexpr Color kBarBack{0.87f, 0.85f, 0.8f, 1.f};

RectTransform* Rect(const char* name, Transform* parent, Vector2 anchoredPosition, Vector2 size);
Image* Panel(RectTransform& rect, Color tint, float cornerRadius, float outline = 0.f);
Text* Label(const char* name, Transform* parent, const std::string& value, float fontSize, Color tint,
            Vector2 anchoredPosition, Vector2 size);
// A rounded button with a caption; the caption is the button object's child "Caption".
Button* RoundButton(const char* name, Transform* parent, const std::string& caption, Color tint,
                    Vector2 anchoredPosition, Vector2 size);
Text* CaptionOf(Button& button);

}  // namespace progression_widgets
}  // namespace af

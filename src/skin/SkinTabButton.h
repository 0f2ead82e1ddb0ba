#pragma once
// One tab of the skin screen: a coloured button with its caption.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class Button;
class Image;
class Text;
class Transform;

class SkinTabButton : public Component {
 public:
  Ref<Image> _mainColor;
  Ref<Button> _btn;
  Ref<Text> _text;

  static SkinTabButton* Build(const char* name, Transform& parent, const char* caption, Vector2 position);
  // `onClick` becomes a listener of the button; the main image and the caption take the colours.
  void Init(std::function<void()> onClick, Color mainColor, Color textColor);

 private:
  Disposable click_;
};

}  // namespace af

#pragma once
// A HUD panel that slides up from below the screen to its anchored position over 0.25 s and back
// down when hidden: the locked, trolley, map and reward-item panels. It has a title, a line of text
// and an optional action button. Showing it while it is on its way out turns it round, so a quick
// exit and re-entry never leaves it hidden.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "platform/core/Types.h"

namespace af {

class Button;
class RectTransform;
class Text;

class SlidePanel : public Component {
 public:
  static constexpr float kSlideTime = 0.25f;

  Ref<RectTransform> _rect;
  Ref<Text> _title;
  Ref<Text> _desc;
  Ref<Button> _action;
  Ref<Text> _actionText;
  // Where the panel waits while hidden, below the screen's bottom edge.
  Vector2 HiddenPosition{0.f, -900.f};

  // The panel's rectangle, texts and action button, for a panel built in code.
  void SetWidgets(RectTransform* rect, Text* title, Text* desc, Button* action, Text* actionText);
  // Activates the panel, sets its texts and slides it to `position`.
  void Show(Vector2 position, const std::string& title, const std::string& desc);
  // Slides it away and deactivates it at the end; a panel never shown just stays away.
  void Hide();
  // The action button's label and what it does; an empty action hides the button.
  void SetAction(const std::string& label, std::function<void()> onClick);

  // Shown, or on its way in.
  bool IsOpen() const { return _isOpen; }
  const std::string& Title() const;
  const std::string& Desc() const;

 private:
  void Slide(Vector2 to, bool deactivateAtEnd);

  bool _isOpen = false;
  Tween _slide;
  std::function<void()> _onAction;
  bool _actionBound = false;
};

}  // namespace af

#pragma once
// The slide of a HUD panel that comes up from below the screen when the leader walks into a trigger
// area (the locked, trolley, map and reward-item panels): activated and moved to its anchored place
// over 0.25 s, moved back down to (0, -650) and deactivated when it hides. What the panel shows and
// does belongs to its popup; this is only the movement, shared by the view that opens the panel and
// the popup that closes it. Showing a panel while it is on its way out cancels the hide: it turns
// round and stays open, and the hide's end (the deactivation and its callback) never comes.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "platform/core/Types.h"

namespace af {

class RectTransform;

class SlidePanel : public Component {
 public:
  static constexpr float kSlideTime = 0.25f;
  static constexpr Vector2 kHiddenPosition{0.f, -650.f};

  Ref<RectTransform> _rect;
  // Where the panel waits while hidden, below the screen's bottom edge.
  Vector2 HiddenPosition = kHiddenPosition;

  // The rectangle that moves (the panel's own by default).
  void SetRect(RectTransform* rect) { _rect = rect; }
  // Activates the panel and slides it to `position`; a hide on its way is cancelled.
  void Show(Vector2 position);
  // Slides it away; at the end it is deactivated and `onHidden` runs. A panel that is not open is
  // put where a hidden panel waits at once, deactivated, and `onHidden` runs at once.
  void Hide(std::function<void()> onHidden = {});

  // Shown, or on its way in.
  bool IsOpen() const { return _isOpen; }
  // On its way out.
  bool IsHiding() const { return _isHiding; }

 private:
  void FinishHide();

  bool _isOpen = false;
  bool _isHiding = false;
  Tween _slide;
  // What the hide on its way runs at its end (a hide asked again meanwhile adds its own).
  std::vector<std::function<void()>> _onHidden;
};

}  // namespace af

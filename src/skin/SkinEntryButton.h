#pragma once
// The game screen's way to the skin screen: a round button with the worn skin's picture on the HUD,
// hidden while `IsHidden` says so (the first stage's tutorial). A tap leaves the session for the
// skin screen; the session that comes back resumes from what was stored.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"

namespace af {

class Button;
class GameObject;
class Image;
class InGamePresenter;
class Transform;

class SkinEntryButton : public Component {
 public:
  Ref<Button> _button;
  Ref<Image> _icon;
  Ref<InGamePresenter> _presenter;
  std::function<bool()> IsHidden;

  static SkinEntryButton* Build(Transform& canvas, InGamePresenter& presenter);
  bool IsShown() const;
  // Shows the worn skin's picture (after a skin was won in the box game).
  void Refresh();
  // The button's action.
  void Open();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace af

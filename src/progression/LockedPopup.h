#pragma once
// The panel of a building that is not open yet (the shop, the factory): its name and the level it
// opens at, with a padlock.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"

namespace af {

class Button;
class SlidePanel;
class Text;
class Transform;

class LockedPopup : public Component {
 public:
  Ref<Text> _title;
  Ref<Text> _desc;
  Ref<Button> _closeBtn;
  Ref<SlidePanel> _slide;
  bool _isOpen = false;

  static LockedPopup* Build(Transform& parent);

  SlidePanel* Panel() { return _slide.Get(); }
  void Init(const std::string& title, const std::string& desc);
  void Hide();

 private:
  Disposable close_;
};

}  // namespace af

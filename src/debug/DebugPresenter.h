#pragma once
// The debug menu's keyboard: the digit keys 1 to 9 open the pages while no list is open, Space
// closes the open list, R loads the running scene again. Keys typed into a text field stay there.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af::debug_menu {

class MainMenu;

class DebugPresenter : public Component {
 public:
  Ref<MainMenu> _menu;

  // A key code that went down: "1" (49) opens the first page, "2" the second, and so on.
  void OnClickKeyBoard(int keyCode);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace af::debug_menu

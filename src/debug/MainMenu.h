#pragma once
// The debug menu itself: its button opens the list of pages, one entry per page in order.
#include <vector>

#include "debug/Menu.h"

namespace af {
class Button;
}  // namespace af

namespace af::debug_menu {

class MainMenu : public Menu {
 public:
  Ref<Button> _btn;
  std::vector<Ref<Menu>> Menus;

  // Lets a tap of the button open the list of pages (once; later calls change nothing).
  void Listen();
  void Show() override;
  // Opens page `index` of Menus in the menu's Root; false when there is no such page.
  bool OpenPage(int index);
  // The first list open under Root, or null.
  DebugListView* OpenList() const;

 private:
  bool listening_ = false;
};

}  // namespace af::debug_menu

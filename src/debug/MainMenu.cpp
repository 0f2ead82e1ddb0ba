/*
 * Lists the pages as entries and opens them by tap or by index, handing each page the menu's own
 * Root first, because the page builds its list there.
 */
#include "debug/MainMenu.h"

#include "debug/DebugListView.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace af::debug_menu {

void MainMenu::Listen() {
  if (listening_) return;
  Button* button = _btn.Get();
  if (!button) return;
  // Set only once a button is found, so a call made while _btn is still empty can be repeated
  // later.
  listening_ = true;
  Ref<MainMenu> self(this);
  Disposables().Add(button->OnClick().Subscribe([self] {
    if (MainMenu* menu = self.Get()) menu->Show();
  }));
}

void MainMenu::Show() {
  DebugListView* view = CreateList();
  if (!view) return;
  for (const Ref<Menu>& page : Menus) {
    Menu* menu = page.Get();
    if (!menu) continue;
    menu->SetRoot(Root.Get());
    // The entry keeps a Ref instead of the raw pointer, so a tap after the page is gone does
    // nothing.
    Ref<Menu> target(menu);
    view->AddMenu(menu->Title, [target] {
      if (Menu* m = target.Get()) m->Show();
    });
  }
}

bool MainMenu::OpenPage(int index) {
  if (index < 0 || index >= static_cast<int>(Menus.size())) return false;
  Menu* menu = Menus[index].Get();
  if (!menu) return false;
  menu->SetRoot(Root.Get());
  menu->Show();
  return true;
}

DebugListView* MainMenu::OpenList() const {
  GameObject* root = Root.Get();
  if (!root) return nullptr;
  for (const Transform* child : root->GetTransform().Children())
    if (auto* view = child->GetGameObject().GetComponent<DebugListView>(); view && !view->IsClosed())
      return view;
  return nullptr;
}

}  // namespace af::debug_menu

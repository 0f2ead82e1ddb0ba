#pragma once
// The base of every debug page: where its lists are placed, the list it has open, and its title in
// the main list. A page fills a new list in Show.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {
class GameObject;
}  // namespace af

namespace af::debug_menu {

class DebugListView;

class Menu : public Component {
 public:
  Ref<GameObject> Root;
  Ref<DebugListView> list;
  std::string Title;

  virtual void SetRoot(GameObject* root);
  virtual void Show() {}
  // Closes the open list, if any.
  virtual void Hide();
  // A new "DebugList" under Root, remembered in `list`; null (logged) without a Root or template.
  virtual DebugListView* CreateList();
};

}  // namespace af::debug_menu

/*
 * Fills a new list with two entries that have no tap action.
 */
#include "debug/InGame.h"

#include "debug/DebugListView.h"

namespace af::debug_menu {

void InGame::Show() {
  DebugListView* view = CreateList();
  if (!view) return;
  view->AddItem("クリア", nullptr);
  view->AddItem("ゲームオーバー", nullptr);
}

}  // namespace af::debug_menu

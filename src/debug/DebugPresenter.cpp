/*
 * Turns each frame's key presses into calls on the MainMenu of the same object, which Start looks
 * up and hooks to its button.
 */
#include "debug/DebugPresenter.h"

#include <string>

#include "debug/DebugListView.h"
#include "debug/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"

namespace af::debug_menu {

void DebugPresenter::Start() {
  _menu = GetGameObject().GetComponent<MainMenu>();
  if (MainMenu* menu = _menu.Get()) menu->Listen();
}

void DebugPresenter::OnClickKeyBoard(int keyCode) {
  MainMenu* menu = _menu.Get();
  if (!menu) return;
  // Key code 49 ("1") gives index 0 and 51 gives 2; a code below 49 turns negative and is refused,
  // and an index past the last page opens nothing.
  const int k = keyCode - KeyCode::Alpha1;
  if (k < 0 || k > 9 || menu->OpenList() || k >= static_cast<int>(menu->Menus.size())) return;
  menu->OpenPage(k);
}

void DebugPresenter::Update() {
  MainMenu* menu = _menu.Get();
  if (!menu || InputField::Focused()) return;
  if (Input::AnyKeyDown())
    for (int code : Input::KeysDown()) OnClickKeyBoard(code);
  if (Input::GetKeyDown(KeyCode::Space))
    if (DebugListView* open = menu->OpenList()) open->Close();
  if (Input::GetKeyDown(KeyCode::R)) SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

}  // namespace af::debug_menu

/*
 * Gives the pages their common list handling: CreateList places a copy of the list template under
 * Root and remembers it in `list`, which Hide closes and forgets.
 */
#include "debug/Menu.h"

#include <string>

#include "debug/DebugListView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/ResourcesData.h"
#include "ui/ZnResource.h"

namespace af::debug_menu {

void Menu::SetRoot(GameObject* root) {
  Root = root;
}

void Menu::Hide() {
  if (DebugListView* open = list.Get()) open->Close();
  list = nullptr;
}

DebugListView* Menu::CreateList() {
  GameObject* root = Root.Get();
  if (!root) {
    Log::Error("debug menu: the page \"" + Title + "\" has no place for its list");
    return nullptr;
  }
  const std::string path = std::string(ResourcesData::Debug) + "/DebugList";
  GameObject* obj = ZnResource::Instantiate(path, LoadType::BuildIn, &root->GetTransform());
  DebugListView* view = obj ? obj->GetComponent<DebugListView>() : nullptr;
  if (!view) {
    Log::Error("debug menu: the template " + path + " gives no list");
    // An object without a DebugListView would stay under Root with nobody holding it, so it is
    // destroyed before giving up.
    if (obj) World::Get().Destroy(obj);
    return nullptr;
  }
  list = view;
  return view;
}

}  // namespace af::debug_menu

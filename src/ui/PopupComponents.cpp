#include "ui/PopupComponents.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/CommonPopup.h"
#include "ui/KeyPanel.h"
#include "ui/WalletPanel.h"

namespace af {

namespace {

// The component T on the object at `path` of the instance, or an empty handle (logged) when the
// template names a path or component that is not there.
template <class T>
Ref<T> Resolve(PrefabContext& ctx, const std::string& path, const char* field) {
  if (path.empty()) return {};
  GameObject* obj = ctx.Find(path);
  T* c = obj ? obj->GetComponent<T>() : nullptr;
  if (!c) Log::Error(std::string("template field ") + field + ": nothing usable at \"" + path + "\"");
  return c ? Ref<T>(c) : Ref<T>();
}

template <class T>
void Bind(PrefabContext& ctx, const PrefabProps& props, const char* field, Ref<T>& target) {
  std::string path = props.String(field);
  if (path.empty()) return;
  ctx.AfterBuild([&ctx, &target, path, field] { target = Resolve<T>(ctx, path, field); });
}

}  // namespace

void ReadBasePopupFields(BasePopup& popup, const PrefabProps& props, PrefabContext& ctx) {
  Bind(ctx, props, "_title", popup._title);
  Bind(ctx, props, "_description", popup._description);
  Bind(ctx, props, "_yesTxt", popup._yesTxt);
  Bind(ctx, props, "_noTxt", popup._noTxt);
  Bind(ctx, props, "_yesBtn", popup._yesBtn);
  Bind(ctx, props, "_noBtn", popup._noBtn);
  Bind(ctx, props, "_closeBtn", popup._closeBtn);
  if (props.Has("showStateName")) popup.ShowStateName = props.String("showStateName");
  if (props.Has("hideStateName")) popup.HideStateName = props.String("hideStateName");
}

void RegisterPopupComponents() {
  ComponentRegistry::Register("CommonPopup", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
    auto* popup = owner.AddComponent<CommonPopup>();
    if (popup) ReadBasePopupFields(*popup, props, ctx);
    return popup;
  });
  ComponentRegistry::Register("WalletPanel", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
    auto* panel = owner.AddComponent<WalletPanel>();
    if (!panel) return nullptr;
    Bind(ctx, props, "_coin", panel->_coin);
    Bind(ctx, props, "_diamond", panel->_diamond);
    return panel;
  });
  ComponentRegistry::Register("KeyCell", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
    auto* cell = owner.AddComponent<KeyCell>();
    if (!cell) return nullptr;
    std::string path = props.String("_onKey");
    if (!path.empty())
      ctx.AfterBuild([&ctx, cell, path] {
        if (GameObject* o = ctx.Find(path)) cell->_onKey = Ref<GameObject>(o);
        else Log::Error("template field _onKey: nothing at \"" + path + "\"");
      });
    return cell;
  });
  ComponentRegistry::Register("KeyPanel", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
    auto* panel = owner.AddComponent<KeyPanel>();
    if (!panel) return nullptr;
    std::vector<std::string> paths = props.Strings("keys");
    ctx.AfterBuild([&ctx, panel, paths] {
      for (const auto& p : paths) {
        Ref<KeyCell> cell = Resolve<KeyCell>(ctx, p, "keys");
        if (cell.Get()) panel->keys.push_back(cell);
      }
    });
    return panel;
  });
}

}  // namespace af

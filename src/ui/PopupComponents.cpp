/*
 * Registers one factory per component type name. Each factory adds its component to the object
 * being built and binds the fields from the template's properties, with the PrefabContext
 * resolving the child paths. Registration has to come before a template that names one of these
 * types is instantiated.
 */
#include "ui/PopupComponents.h"

#include <string>

#include "platform/assets/PrefabFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/CommonPopup.h"
#include "ui/KeyPanel.h"
#include "ui/WalletPanel.h"

namespace af {

// Works on the base class, so the factory of a derived popup can call it and then bind the fields
// of its own.
void ReadBasePopupFields(BasePopup& popup, const PrefabProps& props, PrefabContext& ctx) {
  BindComponent(ctx, props, "_title", popup._title);
  BindComponent(ctx, props, "_description", popup._description);
  BindComponent(ctx, props, "_yesTxt", popup._yesTxt);
  BindComponent(ctx, props, "_noTxt", popup._noTxt);
  BindComponent(ctx, props, "_yesBtn", popup._yesBtn);
  BindComponent(ctx, props, "_noBtn", popup._noBtn);
  BindComponent(ctx, props, "_closeBtn", popup._closeBtn);
  // The state names are replaced only when the template gives them; otherwise the popup keeps its
  // defaults. PopupAnimations::AddDefaults names its states by the result.
  if (props.Has("showStateName")) popup.ShowStateName = props.String("showStateName");
  if (props.Has("hideStateName")) popup.HideStateName = props.String("hideStateName");
}

void RegisterPopupComponents() {
  ComponentRegistry::Register(
      "CommonPopup", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* popup = owner.AddComponent<CommonPopup>();
        if (popup) ReadBasePopupFields(*popup, props, ctx);
        return popup;
      });
  ComponentRegistry::Register(
      "WalletPanel", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* panel = owner.AddComponent<WalletPanel>();
        // Without a component there is nothing to bind, and the null goes back to the registry's
        // caller.
        if (!panel) return nullptr;
        BindComponent(ctx, props, "_coin", panel->_coin);
        BindComponent(ctx, props, "_diamond", panel->_diamond);
        return panel;
      });
  ComponentRegistry::Register(
      "KeyCell", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* cell = owner.AddComponent<KeyCell>();
        if (!cell) return nullptr;
        // Bound as an object, not a component, because KeyCell switches the whole object on and
        // off.
        BindObject(ctx, props, "_onKey", cell->_onKey);
        return cell;
      });
  ComponentRegistry::Register(
      "KeyPanel", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* panel = owner.AddComponent<KeyPanel>();
        if (!panel) return nullptr;
        // The order of the list matters: KeyPanel::Init lights from index 0, so the template lists
        // the slots in the order they should light up.
        BindComponents(ctx, props, "keys", panel->keys);
        return panel;
      });
}

}  // namespace af

/*
 * Registers a factory for the debug list and for each kind of entry, so that a template naming one
 * of these types gets the component with its fields bound. Each factory adds the component to the
 * owner, returns null if that fails, and then binds the named props. RegisterItem holds the part
 * the entries share and takes a function for the rest. Registration has to come before the first
 * template that uses these types is built.
 */
#include "debug/DebugComponents.h"

#include "debug/DebugChangeValueItem.h"
#include "debug/DebugInputFIeldItem.h"
#include "debug/DebugItem.h"
#include "debug/DebugListView.h"
#include "debug/DebugToggleItem.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/PrefabFields.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace af {

namespace {

using namespace debug_menu;

// Works for each entry kind because they all derive from DebugItem, which holds these two fields.
void BindItemFields(DebugItem& item, const PrefabProps& props, PrefabContext& ctx) {
  BindComponent(ctx, props, "_title", item._title);
  BindComponent(ctx, props, "_btn", item._btn);
}

// An entry kind: the component and the fields beside the label and button.
template <class T, class Extra>
void RegisterItem(const char* name, Extra bindExtra) {
  // bindExtra is captured by value, since the factory is called after RegisterItem has returned.
  ComponentRegistry::Register(
      name, [bindExtra](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* item = owner.AddComponent<T>();
        if (!item) return nullptr;
        BindItemFields(*item, props, ctx);
        bindExtra(*item, props, ctx);
        return item;
      });
}

}  // namespace

void RegisterDebugComponents() {
  ComponentRegistry::Register(
      "DebugListView", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* view = owner.AddComponent<DebugListView>();
        if (!view) return nullptr;
        BindComponent(ctx, props, "_scroll", view->_scroll);
        BindComponent(ctx, props, "_closeBtn", view->_closeBtn);
        return view;
      });
  // The plain entry has no fields of its own, so its extra step is empty.
  RegisterItem<DebugItem>("DebugItem", [](DebugItem&, const PrefabProps&, PrefabContext&) {});
  RegisterItem<DebugToggleItem>("DebugToggleItem",
                                [](DebugToggleItem& item, const PrefabProps& props, PrefabContext& ctx) {
                                  BindComponent(ctx, props, "_toggle", item._toggle);
                                  // The component's own value is the fallback, so a template
                                  // without this prop keeps the default.
                                  item._isOn = props.Bool("_isOn", item._isOn);
                                });
  RegisterItem<DebugInputFIeldItem>(
      "DebugInputFIeldItem", [](DebugInputFIeldItem& item, const PrefabProps& props, PrefabContext& ctx) {
        BindComponent(ctx, props, "_input", item._input);
      });
  RegisterItem<DebugChangeValueItem>(
      "DebugChangeValueItem", [](DebugChangeValueItem& item, const PrefabProps& props, PrefabContext& ctx) {
        BindComponent(ctx, props, "_plus", item._plus);
        BindComponent(ctx, props, "_minus", item._minus);
      });
}

}  // namespace af

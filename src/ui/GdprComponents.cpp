/*
 * Registers the creators that turn template entries into the settings, consent and sound popups
 * and their helper components. A creator adds its component and reads plain values at once, but
 * references to other objects are only queued: Bind stores the path and resolves it when the whole
 * instance has been built. The popups' Awake reads those references to wire its controls, so it
 * has to run after that step.
 */
#include "ui/GdprComponents.h"

#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/ConfigPopup.h"
#include "ui/ConfirmationOfTermsPopup.h"
#include "ui/GDPRConfigPopup.h"
#include "ui/PartnerLinkCell.h"
#include "ui/PopupComponents.h"
#include "ui/SafeAreaPadding.h"
#include "ui/SettingPanel.h"
#include "ui/SoundPopup.h"
#include "ui/WideScreenResize.h"

namespace af {

namespace {

// What a field of type T finds on the object at a path: the component T, or the object itself.
template <class T>
T* At(GameObject& obj) {
  // The choice is made at compile time, so GetComponent is never instantiated for GameObject,
  // which is the object itself and not a component on it.
  if constexpr (std::is_same_v<T, GameObject>)
    return &obj;
  else
    return obj.GetComponent<T>();
}

// Points `target` at the object or component named by the path in `props[field]` once the instance is
// built; a path that leads nowhere usable is logged and leaves the field empty.
template <class T>
void Bind(PrefabContext& ctx, const PrefabProps& props, const char* field, Ref<T>& target) {
  std::string path = props.String(field);
  // A field the template leaves empty is treated as optional: nothing is logged and the reference
  // stays null, which the popups check before use.
  if (path.empty()) return;
  // The path is copied into the callback, but ctx and target are held by reference and field as a
  // bare pointer. The context and the component must therefore still exist when the callbacks run,
  // and field should be a string literal, as in the calls below.
  ctx.AfterBuild([&ctx, &target, path, field] {
    GameObject* obj = ctx.Find(path);
    T* found = obj ? At<T>(*obj) : nullptr;
    if (!found)
      Log::Error(std::string("template ") + std::string(ctx.PrefabPath()) + " field " + field +
                 ": nothing usable at \"" + path + "\"");
    target = Ref<T>(found);
  });
}

// For components that take nothing from the template: the properties and the context are ignored.
template <class T>
void RegisterPlain(const char* name) {
  ComponentRegistry::Register(name, [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
    return owner.AddComponent<T>();
  });
}

}  // namespace

// Each name registered here is the key for its creator, and the field names given to Bind must
// match the template's property names exactly. A misspelt field reads as absent and leaves the
// reference empty.
void RegisterGdprComponents() {
  ComponentRegistry::Register(
      "ConfigPopup", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* p = owner.AddComponent<ConfigPopup>();
        if (!p) return nullptr;
        // The fields shared by all popups, such as the title and the yes button, are read by one
        // common helper; the lines after it add only what this popup has of its own.
        ReadBasePopupFields(*p, props, ctx);
        Bind(ctx, props, "_termsOfUseBtn", p->_termsOfUseBtn);
        Bind(ctx, props, "_privacyPolicyBtn", p->_privacyPolicyBtn);
        Bind(ctx, props, "_contactUsBtn", p->_contactUsBtn);
        Bind(ctx, props, "_dataSettingBtn", p->_dataSettingBtn);
        // The member's present value, 0.5 from the class, is passed as the default for a template
        // that sets no interval.
        p->InputInterval = props.Float("InputInterval", p->InputInterval);
        return p;
      });
  ComponentRegistry::Register(
      "ConfirmationOfTermsPopup",
      [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* p = owner.AddComponent<ConfirmationOfTermsPopup>();
        if (!p) return nullptr;
        ReadBasePopupFields(*p, props, ctx);
        Bind(ctx, props, "_termsOfUseBtn", p->_termsOfUseBtn);
        Bind(ctx, props, "_privacyPolicyUseBtn", p->_privacyPolicyUseBtn);
        Bind(ctx, props, "_agreeAllToggle", p->_agreeAllToggle);
        p->InputInterval = props.Float("InputInterval", p->InputInterval);
        return p;
      });
  ComponentRegistry::Register(
      "GDPRConfigPopup", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* p = owner.AddComponent<GDPRConfigPopup>();
        if (!p) return nullptr;
        ReadBasePopupFields(*p, props, ctx);
        Bind(ctx, props, "_deleteAllMyDataBtn", p->_deleteAllMyDataBtn);
        // This target is a GameObject, so the object at the path is taken as it is, because the
        // popup only switches it on and off. The scroll content below is bound the same way.
        Bind(ctx, props, "_disableImageObject", p->_disableImageObject);
        Bind(ctx, props, "_deleteAllMyDataBtnText", p->_deleteAllMyDataBtnText);
        Bind(ctx, props, "_shareMyDataToggle", p->_shareMyDataToggle);
        Bind(ctx, props, "_scrollViewContent", p->_scrollViewContent);
        p->InputInterval = props.Float("InputInterval", p->InputInterval);
        return p;
      });
  ComponentRegistry::Register(
      "SoundPopup", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* p = owner.AddComponent<SoundPopup>();
        if (!p) return nullptr;
        ReadBasePopupFields(*p, props, ctx);
        Bind(ctx, props, "_seToggle", p->_seToggle);
        Bind(ctx, props, "_bgmToggle", p->_bgmToggle);
        Bind(ctx, props, "_vibeToggle", p->_vibeToggle);
        return p;
      });
  ComponentRegistry::Register(
      "PartnerLinkCell", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* c = owner.AddComponent<PartnerLinkCell>();
        if (!c) return nullptr;
        Bind(ctx, props, "_linkBtn", c->_linkBtn);
        Bind(ctx, props, "_btnText", c->_btnText);
        // A plain text needs no other object, so it is read now instead of after the build.
        c->_url = props.String("_url");
        c->InputInterval = props.Float("InputInterval", c->InputInterval);
        return c;
      });
  ComponentRegistry::Register(
      "SettingPanel", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* s = owner.AddComponent<SettingPanel>();
        // A failed AddComponent skips the binding and returns null, the same result as the early
        // returns above.
        if (s) {
          Bind(ctx, props, "_settingBtn", s->_settingBtn);
          Bind(ctx, props, "_soundBtn", s->_soundBtn);
        }
        return s;
      });
  RegisterPlain<SafeAreaPadding>("SafeAreaPadding");
  RegisterPlain<WideScreenResize>("WideScreenResize");
}

}  // namespace af

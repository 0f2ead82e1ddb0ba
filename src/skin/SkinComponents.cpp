/*
 * Teaches the component registry to make the skin components by name. Each factory adds its
 * component to the object it is given and returns it, passing on a null if adding failed. Popups
 * are also built there, so Build has run before the factory returns, while a SkinLook takes its
 * data from the prefab's properties.
 */
#include "skin/SkinComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/PrefabProps.h"
#include "platform/core/GameObject.h"
#include "skin/SelectBoxPopup.h"
#include "skin/SkinAwardPopup.h"
#include "skin/SkinLook.h"
#include "skin/SpecialSkinPopup.h"
#include "ui/BaseAnimationPlayer.h"

namespace af {

// Run this before instantiating prefabs that name these types, since the registry can only find
// what has been registered.
void RegisterSkinComponents() {
  // SkinLook::Read searches a template's JSON for this same type name, so the two strings must
  // change together.
  ComponentRegistry::Register("SkinLook",
                              [](GameObject& owner, const PrefabProps& props, PrefabContext&) -> Component* {
                                auto* look = owner.AddComponent<SkinLook>();
                                if (look) look->Look = SkinLookData::FromProps(props);
                                return look;
                              });
  // The animated part of a skin model, of a box or of a preview (its controller on the same object).
  ComponentRegistry::Register("BaseAnimationPlayer",
                              [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
                                return owner.AddComponent<BaseAnimationPlayer>();
                              });
  ComponentRegistry::Register("SpecialSkinPopup",
                              [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
                                auto* popup = owner.AddComponent<SpecialSkinPopup>();
                                if (popup) popup->Build();
                                return popup;
                              });
  ComponentRegistry::Register("NormalSkinPopup",
                              [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
                                auto* popup = owner.AddComponent<NormalSkinPopup>();
                                // Build gets just the title, as ItemPopup's does below; the skin
                                // itself arrives later through Init.
                                if (popup) popup->Build("New skin!");
                                return popup;
                              });
  ComponentRegistry::Register("SelectBoxPopup",
                              [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
                                auto* popup = owner.AddComponent<SelectBoxPopup>();
                                if (popup) popup->Build();
                                return popup;
                              });
  ComponentRegistry::Register("ItemPopup",
                              [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
                                auto* popup = owner.AddComponent<ItemPopup>();
                                // ItemPopup overrides nothing of SkinAwardPopup, so ShowAnimation
                                // waits without a cheer.
                                if (popup) popup->Build("New item!");
                                return popup;
                              });
}

}  // namespace af

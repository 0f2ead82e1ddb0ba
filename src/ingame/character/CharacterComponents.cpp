/*
 * Tells the component registry how to build the leader's parts from prefab data. Each registered
 * function adds its component to the owner, then ties named prefab fields to the component's
 * members through the build context, and returns null if the component could not be added.
 * Registration has to come before a prefab using these names is built. The truck's pick-up capsule
 * is the one reference that may be searched for instead of named, and that search is put off until
 * after the build.
 */
#include "ingame/character/CharacterComponents.h"

#include <string>

#include "ingame/ants/MinionAnts.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/character/CharacterTruck.h"
#include "ingame/character/CharacterView.h"
#include "ingame/stack/TruckStack.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/PrefabFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace af {

namespace {}  // namespace

void RegisterCharacterComponents() {
  ComponentRegistry::Register("CharacterPresenter",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext& ctx) -> Component* {
                                auto* c = owner.AddComponent<CharacterPresenter>();
                                if (!c) return nullptr;
                                // The quoted names are keys in the prefab data. Renaming a member
                                // must leave its key as it is, or existing prefabs lose the
                                // reference.
                                BindComponent(ctx, p, "_view", c->_view);
                                BindComponent(ctx, p, "_stack", c->_stack);
                                BindComponent(ctx, p, "_minionAnts", c->_minionAnts);
                                BindComponent(ctx, p, "Truck", c->Truck);
                                BindObject(ctx, p, "_contact", c->_contact);
                                return c;
                              });
  ComponentRegistry::Register("CharacterView",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext& ctx) -> Component* {
                                auto* c = owner.AddComponent<CharacterView>();
                                if (!c) return nullptr;
                                BindObject(ctx, p, "_arrowObject", c->_arrowObject);
                                BindObject(ctx, p, "_ant", c->_ant);
                                BindObject(ctx, p, "_powerEffect", c->_powerEffect);
                                BindObject(ctx, p, "_magnetEffect", c->_magnetEffect);
                                BindComponent(ctx, p, "_bodyColor", c->_bodyColor);
                                BindComponent(ctx, p, "_headColor", c->_headColor);
                                BindComponent(ctx, p, "_upgradeEffect", c->_upgradeEffect);
                                BindObject(ctx, p, "_blinker", c->_blinker);
                                return c;
                              });
  // The registered name is Truck although the class is CharacterTruck; prefabs refer to the
  // former.
  ComponentRegistry::Register("Truck",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext& ctx) -> Component* {
                                auto* c = owner.AddComponent<CharacterTruck>();
                                if (c) ReadCharacterTruckFields(*c, owner, p, ctx);
                                return c;
                              });
}

void ReadCharacterTruckFields(CharacterTruck& c, GameObject& owner, const PrefabProps& p,
                              PrefabContext& ctx) {
  // A prefab without an offset gets kBehindLeader.
  c.Offset = p.Vec3("offset", CharacterTruck::kBehindLeader);
  BindComponent(ctx, p, "Stack", c.Stack);
  BindObject(ctx, p, "_maxEffect", c._maxEffect);
  BindObject(ctx, p, "_upgradeEffect", c._upgradeEffect);
  // The presence of the key decides, not whether it resolves: a prefab that names a collider never
  // falls back to the search.
  if (p.Has("_collider")) {
    BindComponent(ctx, p, "_collider", c._collider);
  } else {
    CharacterTruck* truck = &c;
    // The search waits for AfterBuild so that capsules added to the owner after this component are
    // found too. The callback holds the owner by reference and the truck by pointer, so both must
    // still exist when it runs. The loop does not stop at a match: with two trigger capsules, the
    // later one is kept.
    ctx.AfterBuild([&owner, truck] {
      for (CapsuleCollider* capsule : owner.GetComponents<CapsuleCollider>())
        if (capsule->IsTrigger) truck->_collider = capsule;
    });
  }
}

}  // namespace af

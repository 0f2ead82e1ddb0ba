/*
 * Registers the factories that turn the ant entries of a prefab into components. Each one adds its
 * component to the owner, fills it from the prefab's properties and returns it, or returns null
 * when the component could not be added. Plain values are copied at once, while links to other
 * objects and components go through the build context. The animator's states also wait for the
 * context, since they depend on child objects.
 */
#include "ingame/ants/AntsComponents.h"

#include <string>

#include "ingame/ants/AntAnimationStates.h"
#include "ingame/ants/MinionAnt.h"
#include "ingame/ants/MinionAnts.h"
#include "ingame/ants/TruckAnt.h"
#include "platform/animation/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/PrefabFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace af {

namespace {

// Collects the "position" of each object listed under `key`, in the listed order; with no objects
// the result is empty.
std::vector<Vector3> PointsOf(const PrefabProps& p, const char* key) {
  std::vector<Vector3> points;
  for (const PrefabProps& point : p.Objects(key)) points.push_back(point.Vec3("position"));
  return points;
}

}  // namespace

void RegisterAntsComponents() {
  ComponentRegistry::Register("AntAnimator",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext& ctx) -> Component* {
                                auto* animator = owner.AddComponent<Animator>();
                                if (!animator) return nullptr;
                                // A prefab that gives no speed plays at 1, the normal rate.
                                animator->Speed = p.Float("speed", 1.f);
                                // The parts are looked up once the model's children exist.
                                Ref<Animator> ref(animator);
                                // The animator is held by a Ref and skipped if it is gone by then,
                                // but `owner` is captured by reference and must still exist when
                                // the callback runs. It is also the model being posed, so this
                                // component belongs on the object whose children are Body and
                                // Head.
                                ctx.AfterBuild([ref, &owner] {
                                  if (ref) AntAnimationStates::Build(*ref, owner);
                                });
                                return animator;
                              });
  ComponentRegistry::Register("MinionAnts",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext&) -> Component* {
                                auto* c = owner.AddComponent<MinionAnts>();
                                if (!c) return nullptr;
                                // These keys carry no underscore, unlike the members they fill and
                                // the keys of the bound fields below; they have to match the
                                // prefab's data exactly.
                                c->_spawnPosList = PointsOf(p, "spawnPoints");
                                c->_eggJumpPosList = PointsOf(p, "eggJumpPoints");
                                c->_spawnJumpPos = p.Vec3("spawnJumpPos");
                                return c;
                              });
  ComponentRegistry::Register("MinionAnt",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext& ctx) -> Component* {
                                auto* c = owner.AddComponent<MinionAnt>();
                                if (!c) return nullptr;
                                // The bind calls take the member itself, not a returned value, so
                                // the context can fill it in. The key repeats the member's name,
                                // and renaming the member alone must leave the key as the prefab
                                // has it.
                                BindComponent(ctx, p, "_animation", c->_animation);
                                BindObject(ctx, p, "_ant", c->_ant);
                                BindComponent(ctx, p, "_bodyColor", c->_bodyColor);
                                BindComponent(ctx, p, "_headColor", c->_headColor);
                                BindObject(ctx, p, "_egg", c->_egg);
                                return c;
                              });
  ComponentRegistry::Register("TruckAnt",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext& ctx) -> Component* {
                                auto* c = owner.AddComponent<TruckAnt>();
                                if (!c) return nullptr;
                                BindComponent(ctx, p, "_animation", c->_animation);
                                BindObject(ctx, p, "_ant", c->_ant);
                                return c;
                              });
}

}  // namespace af

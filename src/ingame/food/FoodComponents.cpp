/*
 * Teaches the component registry how to build Food, Block and CrushEffect on an object made from a
 * prefab. Food and Block are added without reading any properties. CrushEffect also has its two
 * particle references bound by path, which is put off until the object tree exists.
 */
#include "ingame/food/FoodComponents.h"

#include <string>

#include "ingame/food/CrushEffect.h"
#include "ingame/food/Food.h"
#include "ingame/stack/Block.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"

namespace af {

namespace {

// Resolves the particle system at `path` of the instance once the whole tree is built.
void BindParticles(PrefabContext& ctx, const PrefabProps& props, const char* field,
                   Ref<ParticleSystem>& target) {
  std::string path = props.String(field);
  // No path leaves the reference empty, and CrushEffect::Awake then looks for a system among the
  // children.
  if (path.empty()) return;
  // The callback keeps references to the context and to the component's field, so both must still
  // exist when it runs. The path is copied because it is local to this function.
  ctx.AfterBuild([&ctx, &target, path, field] {
    GameObject* obj = ctx.Find(path);
    ParticleSystem* system = obj ? obj->GetComponent<ParticleSystem>() : nullptr;
    if (!system) Log::Error(std::string("CrushEffect.") + field + ": no particle system at \"" + path + "\"");
    target = system;
  });
}

}  // namespace

void RegisterFoodComponents() {
  ComponentRegistry::Register("Food",
                              [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
                                return owner.AddComponent<Food>();
                              });
  ComponentRegistry::Register("Block",
                              [](GameObject& owner, const PrefabProps&, PrefabContext&) -> Component* {
                                return owner.AddComponent<Block>();
                              });
  ComponentRegistry::Register(
      "CrushEffect", [](GameObject& owner, const PrefabProps& props, PrefabContext& ctx) -> Component* {
        auto* effect = owner.AddComponent<CrushEffect>();
        if (!effect) return nullptr;
        BindParticles(ctx, props, "_particle1", effect->_particle1);
        BindParticles(ctx, props, "_particle2", effect->_particle2);
        return effect;
      });
}

}  // namespace af

/*
 * Turns the JSON properties of a prefab's components into mesh renderers and colliders on the
 * object being built. Each factory adds its component first or resolves shared assets first, then
 * fills the fields, using a default for what the file omits. Meshes and materials go through the
 * prefab's memo when there is one, so instances share them, while plain values are read again for
 * each instance. Registration has to run before a prefab that uses these names is built.
 */
#include "platform/assets/AssetComponents.h"

#include <utility>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/MaterialLibrary.h"
#include "platform/assets/MeshLibrary.h"
#include "platform/assets/PrefabMemo.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace af {

namespace {

struct RendererParts {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
};

// Returns null after logging when the descriptor cannot be resolved. The callers still add their
// component then, just without a mesh.
std::shared_ptr<Mesh> ResolveMesh(const JsonValue& descriptor, PrefabContext& ctx, GameObject& owner) {
  // The owner prefab is only needed for names of its own "meshes" table; it is in the cache while
  // one of its instances is being built.
  std::shared_ptr<const Prefab> prefab =
      ctx.PrefabPath().empty() ? nullptr : Resources::Load(ctx.PrefabPath());
  std::string error;
  auto mesh = MeshLibrary::Resolve(descriptor, prefab.get(), error);
  if (!mesh)
    Log::Error("prefab " + std::string(ctx.PrefabPath()) + ": mesh of \"" + owner.Name() + "\": " + error);
  return mesh;
}

// A string is a resource path and an object is an inline description. A missing value or one of
// another kind gives the shared default material without a message.
std::shared_ptr<Material> ResolveMaterial(const PrefabProps& props) {
  const JsonValue* m = props.Raw("material");
  if (!m) return MaterialLibrary::Default();
  if (m->kind == JsonValue::Kind::String) return MaterialLibrary::Load(m->text);
  if (m->IsObject()) return MaterialLibrary::FromDescription(PrefabProps(m));
  return MaterialLibrary::Default();
}

// The resolved pair is kept in the prefab's memo, so later instances share it without reading JSON.
template <class T, class Build>
std::shared_ptr<T> Memoized(PrefabContext& ctx, const void* key, Build&& build) {
  if (PrefabMemo* memo = ctx.Memo()) return memo->Get<T>(key, std::forward<Build>(build));
  return build();
}

Component* MakeMeshRenderer(GameObject& owner, const PrefabProps& props, PrefabContext& ctx) {
  // The key is the address of this component's JSON, so two renderers in one prefab have separate
  // entries even if their text is equal. Mesh and material travel in one entry because a key holds
  // both results.
  auto parts = Memoized<RendererParts>(ctx, props.Json(), [&] {
    auto p = std::make_shared<RendererParts>();
    if (const JsonValue* mesh = props.Raw("mesh"))
      p->mesh = ResolveMesh(*mesh, ctx, owner);
    else
      Log::Warn("prefab " + std::string(ctx.PrefabPath()) + ": MeshRenderer of \"" + owner.Name() +
                "\" has no mesh");
    p->material = ResolveMaterial(props);
    return p;
  });
  auto* renderer = owner.AddComponent<MeshRenderer>(parts->mesh, parts->material);
  // Tint is a field of the renderer, not of the shared material, so it is set outside the memo and
  // one instance can change it without recolouring the others.
  if (renderer) renderer->Tint = props.ColorValue("tint", Color(1, 1, 1, 1));
  return renderer;
}

void FillCollider(Collider& c, const PrefabProps& props) {
  c.Center = props.Vec3("center", Vector3(0.f));
  c.IsTrigger = props.Bool("isTrigger", false);
  // Layers as numbers 0..31: "layer" is the volume's own, "ignoreLayers" those it never meets.
  const int layer = props.Int("layer", 0);
  // Layer 3 becomes the mask 1 << 3 = 8. A number outside 0..31 leaves the collider's initial
  // layer, since shifting a 32-bit value that far is undefined.
  if (layer >= 0 && layer < 32) c.Layer = 1u << layer;
  if (const JsonValue* ignore = props.Raw("ignoreLayers"); ignore && ignore->IsArray())
    for (const JsonValue& l : ignore->items)
      if (l.kind == JsonValue::Kind::Number && l.number >= 0 && l.number < 32)
        c.LayerMask &= ~(1u << static_cast<int>(l.number));
}

Component* MakeBox(GameObject& owner, const PrefabProps& props, PrefabContext&) {
  auto* c = owner.AddComponent<BoxCollider>();
  if (!c) return nullptr;
  FillCollider(*c, props);
  c->Size = props.Vec3("size", Vector3(1.f));
  return c;
}

Component* MakeSphere(GameObject& owner, const PrefabProps& props, PrefabContext&) {
  auto* c = owner.AddComponent<SphereCollider>();
  if (!c) return nullptr;
  FillCollider(*c, props);
  c->Radius = props.Float("radius", 0.5f);
  return c;
}

Component* MakeCapsule(GameObject& owner, const PrefabProps& props, PrefabContext&) {
  auto* c = owner.AddComponent<CapsuleCollider>();
  if (!c) return nullptr;
  FillCollider(*c, props);
  c->Radius = props.Float("radius", 0.5f);
  c->Height = props.Float("height", 2.f);
  // Values outside 0..2 are pulled to the nearest end, so 5 becomes 2.
  c->Direction = std::clamp(props.Int("direction", 1), 0, 2);
  return c;
}

Component* MakeMeshCollider(GameObject& owner, const PrefabProps& props, PrefabContext& ctx) {
  auto* c = owner.AddComponent<MeshCollider>();
  if (!c) return nullptr;
  FillCollider(*c, props);
  c->Convex = props.Bool("convex", true);
  if (const JsonValue* mesh = props.Raw("mesh")) {
    // The key is the mesh value inside the component, not the component's own JSON as in
    // MakeMeshRenderer, so a Mesh entry and a RendererParts entry do not meet under one key.
    c->SharedMesh = Memoized<Mesh>(ctx, mesh, [&] { return ResolveMesh(*mesh, ctx, owner); });
  } else {
    // Without a mesh of its own the shape is the object's visible mesh, whichever component the
    // file lists first.
    GameObject* object = &owner;
    // The callback holds plain pointers; they only have to last until the tree is built, as it
    // runs before Instantiate returns. An object without a MeshRenderer keeps the collider's
    // initial mesh.
    ctx.AfterBuild([c, object] {
      if (auto* renderer = object->GetComponent<MeshRenderer>()) c->SharedMesh = renderer->MeshPtr;
    });
  }
  return c;
}

}  // namespace

void RegisterAssetComponents() {
  ComponentRegistry::Register("MeshRenderer", MakeMeshRenderer);
  ComponentRegistry::Register("BoxCollider", MakeBox);
  ComponentRegistry::Register("SphereCollider", MakeSphere);
  ComponentRegistry::Register("CapsuleCollider", MakeCapsule);
  ComponentRegistry::Register("MeshCollider", MakeMeshCollider);
}

}  // namespace af

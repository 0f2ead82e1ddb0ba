/*
 * Gives the component registry a factory for each of "Truck", "Trolley" and "SplineRoute". A
 * factory adds its component to the owner, copies the plain values out of the template properties
 * at once and returns the component, or null when it could not be added. References to other
 * objects wait until the instance is built, so the two Bind helpers queue those lookups with
 * AfterBuild. The route's points and twists come from raw JSON through two readers that give an
 * empty list when the property is missing or is no array.
 */
#include "ingame/vehicles/VehiclesComponents.h"

#include <string>

#include "ingame/character/CharacterComponents.h"
#include "ingame/stack/BaseStack.h"
#include "ingame/stack/TruckStack.h"
#include "ingame/vehicles/SplineRoute.h"
#include "ingame/vehicles/Trolley.h"
#include "ingame/vehicles/Truck.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/codec/JsonValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace af {

namespace {

// Resolves a field once the instance is built: the component T on the object at the path (or
// below it). A path that names nothing usable is logged and leaves the field empty.
template <class T>
void BindComponent(PrefabContext& ctx, const PrefabProps& props, const char* field, Ref<T>& target) {
  // A template without the field queues no lookup and logs nothing, so the target keeps the value
  // it was constructed with.
  if (!props.Has(field)) return;
  std::string path = props.String(field);
  // The callback runs after this function has returned. The path is a local and is copied, while
  // ctx and target are held by reference, so the context and the component owning the field must
  // still exist then. The field name is kept as a bare pointer and needs text that lives as long,
  // such as the literals passed below.
  ctx.AfterBuild([&ctx, &target, path, field] {
    GameObject* obj = ctx.Find(path);
    T* c = obj ? obj->GetComponentInChildren<T>(true) : nullptr;
    if (!c) Log::Error(std::string("template field ") + field + ": nothing usable at \"" + path + "\"");
    target = c;
  });
}

// The counterpart of BindComponent for a field that holds the object itself, so no component is
// looked up on it. The same lifetime rules apply to ctx, target and field.
void BindObject(PrefabContext& ctx, const PrefabProps& props, const char* field, Ref<GameObject>& target) {
  if (!props.Has(field)) return;
  std::string path = props.String(field);
  ctx.AfterBuild([&ctx, &target, path, field] {
    GameObject* obj = ctx.Find(path);
    if (!obj) Log::Error(std::string("template field ") + field + ": no object at \"" + path + "\"");
    target = obj;
  });
}

// The route's control points, [[x, y, z], ...]; entries that are not three numbers are skipped.
std::vector<Vector3> ReadPoints(const PrefabProps& props) {
  std::vector<Vector3> points;
  const JsonValue* raw = props.Raw("points");
  if (!raw || !raw->IsArray()) return points;
  for (const JsonValue& p : raw->items) {
    if (!p.IsArray() || p.items.size() != 3) continue;
    bool numbers = true;
    // The kinds are checked before any number is read, and one wrong entry drops the whole point.
    // With [[0,0,0],[1,"a",2],[4,0,0]] the result has two points, and (4,0,0) moves up to index 1.
    for (const JsonValue& c : p.items) numbers = numbers && c.kind == JsonValue::Kind::Number;
    if (!numbers) continue;
    points.emplace_back(static_cast<float>(p.items[0].number), static_cast<float>(p.items[1].number),
                        static_cast<float>(p.items[2].number));
  }
  return points;
}

// An entry that is no number becomes 0 instead of being skipped, so the later twists keep their
// index: [10, "x", 30] gives 10, 0, 30.
std::vector<float> ReadTwists(const PrefabProps& props) {
  std::vector<float> twists;
  const JsonValue* raw = props.Raw("twists");
  if (!raw || !raw->IsArray()) return twists;
  for (const JsonValue& t : raw->items)
    twists.push_back(t.kind == JsonValue::Kind::Number ? static_cast<float>(t.number) : 0.f);
  return twists;
}

}  // namespace

void RegisterVehiclesComponents() {
  ComponentRegistry::Register("Truck",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext& ctx) -> Component* {
                                auto* c = owner.AddComponent<Truck>();
                                if (!c) return nullptr;
                                // Fills the fields shared with the base cart; the close distance
                                // below is read here because it belongs to Truck itself.
                                ReadCharacterTruckFields(*c, owner, p, ctx);
                                c->_closeDistance = p.Float("_closeDistance", Truck::kDefaultCloseDistance);
                                return c;
                              });
  ComponentRegistry::Register("Trolley",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext& ctx) -> Component* {
                                auto* c = owner.AddComponent<Trolley>();
                                if (!c) return nullptr;
                                // The member's current value serves as the fallback, so the
                                // defaults stay in the class's own initialisers and a template
                                // needs to name just what it changes.
                                c->_duration = p.Float("_duration", c->_duration);
                                c->_rotation = p.Bool("_rotation", c->_rotation);
                                c->_offset = p.Float("_offset", c->_offset);
                                c->_speed = p.Float("_speed", c->_speed);
                                c->_curveBaseLength = p.Float("_curveBaseLength", c->_curveBaseLength);
                                BindComponent(ctx, p, "_spline", c->_spline);
                                BindComponent(ctx, p, "_stackCollider", c->_stackCollider);
                                BindObject(ctx, p, "_normal", c->_normal);
                                BindObject(ctx, p, "_locked", c->_locked);
                                return c;
                              });
  ComponentRegistry::Register("SplineRoute",
                              [](GameObject& owner, const PrefabProps& p, PrefabContext&) -> Component* {
                                auto* c = owner.AddComponent<SplineRoute>();
                                if (!c) return nullptr;
                                c->Points = ReadPoints(p);
                                c->Twists = ReadTwists(p);
                                c->DeformSegmentLength = p.Float("segmentLength", 0.f);
                                // Counted after ReadPoints has dropped malformed entries, so a
                                // list of three points with two bad ones is reported too. The
                                // component is still returned.
                                if (c->Points.size() < 2)
                                  Log::Error("SplineRoute: a route needs at least two points");
                                return c;
                              });
}

}  // namespace af

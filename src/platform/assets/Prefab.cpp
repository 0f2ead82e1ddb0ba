/*
 * Turns a parsed prefab document into a tree of PrefabNode. Build fixes path and document inside
 * the new Prefab, then PlanBuilder walks the JSON recursively, filling nodes in place and loading
 * nested prefabs through the caller's loader. Structural errors travel back up as a failed Result
 * and discard the whole prefab, while odd fields only log a warning. Component plans keep views
 * into the stored document, so they depend on that document staying put.
 */
#include "platform/assets/Prefab.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/core/Log.h"

namespace af {

namespace {

// Holds references only, so it must not outlive the path and loader it was given; Build uses it as
// a local.
struct PlanBuilder {
  const std::string& path;
  const Prefab::NestedLoader& loadNested;

  void Warn(const std::string& where, const std::string& what) const {
    Log::Warn("prefab " + path + ": " + where + ": " + what);
  }

  // Reads an optional [x, y, z]; a present but malformed value is reported and ignored.
  bool ReadVec3(const PrefabProps& props, std::string_view key, const std::string& where,
                Vector3& out) const {
    if (!props.Has(key)) return false;
    // Vec3 hands back its fallback for any malformed value, so a NaN in x marks the failure. `out`
    // is written only on success, which keeps the caller's default.
    const Vector3 nan(std::numeric_limits<float>::quiet_NaN());
    const Vector3 v = props.Vec3(key, nan);
    if (std::isnan(v.x)) {
      Warn(where, "\"" + std::string(key) + "\" is not an array of three numbers");
      return false;
    }
    out = v;
    return true;
  }

  // `where` is the trail of names from the root, used in messages only. An error in any descendant
  // is returned unchanged through every level.
  Result<void> Node(const JsonValue& value, const std::string& where, PrefabNode& node) const {
    if (!value.IsObject()) return Fail(where + " is not an object");
    const PrefabProps props(&value);
    if (const JsonValue* nested = props.Raw("prefab")) {
      if (nested->kind != JsonValue::Kind::String || nested->text.empty())
        return Fail(where + ": \"prefab\" is not a resource path");
      // Loading happens while the outer prefab is still being built, so a nested prefab that fails
      // makes the outer one fail too.
      node.Nested = loadNested(nested->text);
      if (!node.Nested) return Fail(where + ": nested prefab \"" + nested->text + "\" could not be loaded");
    }
    // Name, tag and active count as given when the key is present, even with a wrong type:
    // "active": "yes" sets HasActive and leaves Active true. Position and rotation count only when
    // they parse.
    node.HasName = props.Has("name");
    node.Name = props.String("name");
    node.HasTag = props.Has("tag");
    node.Tag = props.String("tag", "Untagged");
    node.HasActive = props.Has("active");
    node.Active = props.Bool("active", true);
    node.HasPosition = ReadVec3(props, "position", where, node.Position);
    Vector3 euler(0.f);
    node.HasRotation = ReadVec3(props, "rotation", where, euler);
    // Euler angles in degrees, applied z, then x, then y, as the transforms of the scene do.
    node.Rotation = glm::angleAxis(glm::radians(euler.y), Vector3(0, 1, 0)) *
                    glm::angleAxis(glm::radians(euler.x), Vector3(1, 0, 0)) *
                    glm::angleAxis(glm::radians(euler.z), Vector3(0, 0, 1));
    node.HasScale = ReadVec3(props, "scale", where, node.Scale);
    if (!node.HasScale && props.Raw("scale") && props.Raw("scale")->kind == JsonValue::Kind::Number) {
      node.Scale = Vector3(props.Float("scale", 1.f));
      node.HasScale = true;
    }

    if (const JsonValue* components = props.Raw("components")) {
      if (!components->IsArray()) {
        Warn(where, "\"components\" is not an array");
      } else {
        for (size_t i = 0; i < components->items.size(); ++i) {
          const JsonValue& c = components->items[i];
          const PrefabProps cp(&c);
          const std::string type = cp.String("type");
          if (!c.IsObject() || type.empty()) {
            Warn(where, "component " + std::to_string(i) + " has no \"type\"");
            continue;
          }
          PrefabComponentPlan plan;
          plan.Type = type;
          // A view of the entry inside the document, not a copy.
          plan.Props = cp;
          plan.Enabled = cp.Bool("enabled", true);
          node.Components.push_back(std::move(plan));
        }
      }
    }
    if (const JsonValue* children = props.Raw("children")) {
      if (!children->IsArray()) {
        Warn(where, "\"children\" is not an array");
      } else {
        // Sized before the recursion so that the reference passed for each child stays valid while
        // its subtree is filled.
        node.Children.resize(children->items.size());
        for (size_t i = 0; i < children->items.size(); ++i) {
          const JsonValue& child = children->items[i];
          // The index stands in for a missing name in messages: an unnamed second child of the
          // root is reported as "root/#1".
          const std::string name = PrefabProps(&child).String("name", "#" + std::to_string(i));
          auto r = Node(child, where + "/" + name, node.Children[i]);
          if (!r) return r;
        }
      }
    }
    return {};
  }
};

// "Prefabs/InGame/Ant" gives "Ant"; a path without a slash comes back whole.
std::string StemOf(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Result<std::shared_ptr<Prefab>> Prefab::Build(std::string path, JsonValue document,
                                              const NestedLoader& loadNested) {
  std::shared_ptr<Prefab> prefab(new Prefab());
  prefab->path_ = std::move(path);
  // The plan points into the document, so it is built only once the document sits in its final place.
  prefab->document_ = std::move(document);
  // Bound to the member path_, since the parameter has already been moved from.
  PlanBuilder builder{prefab->path_, loadNested};
  auto r = builder.Node(prefab->document_, "root", prefab->root_);
  if (!r) return Fail(r.Error());
  // An unnamed root takes the last part of its path. A nested root is left unnamed so that the
  // inner prefab's name survives.
  if (!prefab->root_.HasName && !prefab->root_.Nested) {
    prefab->root_.Name = StemOf(prefab->path_);
    prefab->root_.HasName = true;
  }
  return prefab;
}

// The result points into this prefab's document, so it is valid only while the prefab lives.
const JsonValue* Prefab::NamedMesh(std::string_view name) const {
  const JsonValue* meshes = document_.Find("meshes");
  return meshes ? meshes->Find(name) : nullptr;
}

}  // namespace af

/*
 * Builds meshes from JSON descriptors and shares equal ones. Resolve finds the definition, writes
 * it as canonical text with mesh names expanded, and uses that text as the cache key; only on a
 * miss does it generate the geometry. Generation recurses through merged parts, baking each part's
 * transform and colour into the vertices of one mesh. Names and nesting are followed the same way
 * in both passes, so the key describes what is built.
 */
#include "platform/assets/MeshLibrary.h"

#include <charconv>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>

#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/codec/JsonText.h"

namespace af {

namespace {

constexpr float kPi = 3.14159265358979f;
// Bounds both recursions, so definitions that refer to each other end in an error and not in a
// stack overflow.
constexpr int kMaxDepth = 16;

std::unordered_map<std::string, std::shared_ptr<Mesh>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<Mesh>> cache;
  return cache;
}

// Finds a named definition: "Name" in the owner's own table, "Meshes/File:Name" in a shared file.
// `keep` holds the shared file while the definition is read.
const JsonValue* FindNamed(std::string_view name, const Prefab* owner, std::shared_ptr<const JsonValue>& keep,
                           std::string& error) {
  const size_t colon = name.find(':');
  if (colon == std::string_view::npos) {
    const JsonValue* found = owner ? owner->NamedMesh(name) : nullptr;
    if (!found) error = "no mesh named \"" + std::string(name) + "\" in the prefab's \"meshes\"";
    return found;
  }
  // "Meshes/Ants:Head" splits at the first colon into the file "Meshes/Ants" and the entry "Head".
  // The returned pointer points into the document held by `keep`, so the caller must hold that for
  // as long as it reads the definition.
  const std::string_view file = name.substr(0, colon), entry = name.substr(colon + 1);
  keep = Resources::LoadJson(file);
  const JsonValue* meshes = keep ? keep->Find("meshes") : nullptr;
  const JsonValue* found = meshes ? meshes->Find(entry) : nullptr;
  if (!found) error = "no mesh \"" + std::string(entry) + "\" in " + std::string(file);
  return found;
}

// to_chars writes the shortest text that reads back as the same double, whatever the locale. So 1
// and 1.0 both give "1", and two different numbers cannot share a key. The shortest form of a
// double fits well within 32 characters.
void AppendNumber(std::string& out, double d) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
  out.append(buf, p);
}

// The descriptor as compact text, with named parts replaced by their definitions, so that equal
// text means an equal mesh whichever prefab the names came from.
bool Canonical(const JsonValue& v, const Prefab* owner, std::string& out, int depth, std::string& error) {
  // Arrays, objects and followed names each add a level. A merge that names itself gains three per
  // round (parts array, part object, definition) and is refused at depth 17.
  if (depth > kMaxDepth) {
    error = "mesh definitions nest too deeply (a reference loop?)";
    return false;
  }
  switch (v.kind) {
    case JsonValue::Kind::Null:
      out += "null";
      break;
    case JsonValue::Kind::Bool:
      out += v.boolean ? "true" : "false";
      break;
    case JsonValue::Kind::Number:
      AppendNumber(out, v.number);
      break;
    case JsonValue::Kind::String:
      JsonText::AppendString(out, v.text);
      break;
    case JsonValue::Kind::Array:
      out += '[';
      for (size_t i = 0; i < v.items.size(); ++i) {
        if (i) out += ',';
        if (!Canonical(v.items[i], owner, out, depth + 1, error)) return false;
      }
      out += ']';
      break;
    case JsonValue::Kind::Object:
      out += '{';
      // Members are written in file order, so the same fields in another order make another key.
      // That costs a second cache entry but cannot return a wrong mesh.
      for (size_t i = 0; i < v.members.size(); ++i) {
        if (i) out += ',';
        const auto& [key, value] = v.members[i];
        JsonText::AppendString(out, key);
        out += ':';
        // Writing the definition in place of its name keeps apart two prefabs that use one name
        // for different shapes. An unknown name fails here, before geometry is built. Bare names
        // inside the definition are also looked up in `owner`, as Build does.
        if (key == "mesh" && value.kind == JsonValue::Kind::String) {
          std::shared_ptr<const JsonValue> keep;
          const JsonValue* def = FindNamed(value.text, owner, keep, error);
          if (!def || !Canonical(*def, owner, out, depth + 1, error)) return false;
        } else if (!Canonical(value, owner, out, depth + 1, error)) {
          return false;
        }
      }
      out += '}';
      break;
  }
  return true;
}

// A vertex is scaled first, then turned about z, x and y in that order, then moved. With scale 2
// and position (1, 0, 0), the point (1, 0, 0) lands on (3, 0, 0).
glm::mat4 PartTransform(const PrefabProps& p) {
  const Vector3 euler = glm::radians(p.Vec3("rotation", Vector3(0.f)));
  Vector3 scale = p.Vec3("scale", Vector3(1.f));
  // A single number means the same scale on all three axes.
  if (p.Raw("scale") && p.Raw("scale")->kind == JsonValue::Kind::Number)
    scale = Vector3(p.Float("scale", 1.f));
  const Quaternion q = glm::angleAxis(euler.y, Vector3(0, 1, 0)) * glm::angleAxis(euler.x, Vector3(1, 0, 0)) *
                       glm::angleAxis(euler.z, Vector3(0, 0, 1));
  return glm::translate(glm::mat4(1.f), p.Vec3("position", Vector3(0.f))) * glm::mat4_cast(q) *
         glm::scale(glm::mat4(1.f), scale);
}

bool HasTransform(const PrefabProps& p) {
  return p.Has("position") || p.Has("rotation") || p.Has("scale");
}

// Takes the first of "outline", "sector" and "polygon" that is present and returns the contour in
// order. Failure is reported through `error`, which the caller has to check, as the returned list
// may then be empty or too short.
std::vector<Vector2> Outline(const PrefabProps& p, std::string& error) {
  std::vector<Vector2> outline;
  if (const JsonValue* points = p.Raw("outline")) {
    for (const JsonValue& point : points->IsArray() ? points->items : std::vector<JsonValue>{}) {
      if (!point.IsArray() || point.items.size() != 2 || point.items[0].kind != JsonValue::Kind::Number ||
          point.items[1].kind != JsonValue::Kind::Number) {
        error = "\"outline\" holds a point that is not [x, z]";
        return {};
      }
      outline.emplace_back(static_cast<float>(point.items[0].number),
                           static_cast<float>(point.items[1].number));
    }
  } else if (p.Has("sector")) {
    // A pie slice (inner 0) or a slice of a ring, from `from` to `to` degrees.
    const PrefabProps s = p.Object("sector");
    const float r = s.Float("radius", 1.f), inner = s.Float("inner", 0.f);
    const float from = glm::radians(s.Float("from", 0.f)), to = glm::radians(s.Float("to", 90.f));
    const int segments = std::max(1, s.Int("segments", 4));
    // Both ends are included, so n segments give n + 1 points. The defaults, 4 segments from 0 to
    // 90 degrees, give 0, 22.5, 45, 67.5 and 90.
    for (int i = 0; i <= segments; ++i) {
      const float a = from + (to - from) * static_cast<float>(i) / segments;
      outline.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    if (inner <= 1e-6f) {
      outline.emplace_back(0.f, 0.f);
    } else {
      // The inner arc runs backwards so that the contour goes round the ring slice as one loop;
      // running it forwards would make the edges cross. Four segments give 10 points in all,
      // against 6 for a pie slice with its centre.
      for (int i = segments; i >= 0; --i) {
        const float a = from + (to - from) * static_cast<float>(i) / segments;
        outline.emplace_back(inner * std::cos(a), inner * std::sin(a));
      }
    }
  } else if (p.Has("polygon")) {
    // A regular polygon, optionally a star when `innerRadius` is given.
    const PrefabProps s = p.Object("polygon");
    const int sides = std::max(3, s.Int("sides", 6));
    const float r = s.Float("radius", 0.5f), star = s.Float("innerRadius", 0.f);
    const float start = glm::radians(s.Float("start", 90.f));
    for (int i = 0; i < sides; ++i) {
      const float a = start + 2.f * kPi * i / sides;
      outline.emplace_back(r * std::cos(a), r * std::sin(a));
      // Each inner point lies half a step after its outer one. With 5 sides the outer points are
      // 72 degrees apart, the inner ones sit 36 degrees further on, and the outline has 10 points.
      if (star > 0.f) {
        const float b = a + kPi / sides;
        outline.emplace_back(star * std::cos(b), star * std::sin(b));
      }
    }
  }
  if (outline.size() < 3 && error.empty()) error = "an extrusion needs an outline of three or more points";
  return outline;
}

// Generates the geometry for one descriptor, calling itself for the parts of a merge. `depth`
// grows by one per merge level, which also guards calls from BuildMesh, where no canonical pass
// has run before.
Result<Mesh> Build(const PrefabProps& p, const Prefab* owner, int depth) {
  if (depth > kMaxDepth) return Fail("mesh definitions nest too deeply (a reference loop?)");
  const std::string shape = p.String("shape");
  const Color color = p.ColorValue("color", Color(1, 1, 1, 1));
  // These are the common defaults. Shapes that need another default, such as the rounded box's
  // radius and the torus's segments, read the property again themselves.
  const float radius = p.Float("radius", 0.5f);
  const int segments = p.Int("segments", 12);
  Mesh mesh;
  if (shape == "box") {
    mesh = Mesh::Box(p.Vec3("size", Vector3(1.f)), color);
  } else if (shape == "roundedBox") {
    mesh = Mesh::RoundedBox(p.Vec3("size", Vector3(1.f)), p.Float("radius", 0.1f), p.Int("bevel", 2), color);
  } else if (shape == "sphere") {
    mesh = Mesh::Sphere(radius, segments, p.Int("rings", 8), color);
  } else if (shape == "dome") {
    mesh = Mesh::Dome(radius, segments, p.Int("rings", 4), color);
  } else if (shape == "capsule") {
    mesh = Mesh::Capsule(radius, p.Float("height", 2.f), segments, p.Int("rings", 4), color);
  } else if (shape == "cylinder") {
    mesh = p.Has("radiusTop")
               ? Mesh::Cone(radius, p.Float("radiusTop", radius), p.Float("height", 1.f), segments, color)
               : Mesh::Cylinder(radius, p.Float("height", 1.f), segments, color);
  } else if (shape == "cone") {
    mesh = Mesh::Cone(radius, p.Float("radiusTop", 0.f), p.Float("height", 1.f), segments, color);
  } else if (shape == "torus") {
    mesh = Mesh::Torus(radius, p.Float("tube", 0.15f), p.Int("segments", 16), p.Int("sides", 8), color);
  } else if (shape == "extrusion") {
    std::string error;
    const std::vector<Vector2> outline = Outline(p, error);
    if (!error.empty()) return Fail(error);
    mesh = Mesh::Extrusion(outline, p.Float("height", 1.f), color);
  } else if (shape == "merge") {
    const JsonValue* parts = p.Raw("parts");
    if (!parts || !parts->IsArray()) return Fail("a merged mesh needs \"parts\"");
    for (size_t i = 0; i < parts->items.size(); ++i) {
      const JsonValue& part = parts->items[i];
      if (!part.IsObject()) return Fail("part " + std::to_string(i) + " is not an object");
      const PrefabProps pp(&part);
      Result<Mesh> built = Fail("");
      if (const JsonValue* ref = pp.Raw("mesh"); ref && ref->kind == JsonValue::Kind::String) {
        std::shared_ptr<const JsonValue> keep;
        std::string error;
        const JsonValue* def = FindNamed(ref->text, owner, keep, error);
        if (!def) return Fail("part " + std::to_string(i) + ": " + error);
        // The definition's own transform is applied inside this call and the part's on top of it
        // below. A definition at (1, 0, 0) used by a part at (0, 2, 0) ends up at (1, 2, 0).
        built = Build(PrefabProps(def), owner, depth + 1);
      } else {
        // The part's own transform is applied here, not inside its build, so it is not applied twice.
        JsonValue bare = part;
        // Only the part's top level is stripped; if it is itself a merge, its nested parts keep
        // their transforms. The work is done on a copy because the descriptor is const and may be
        // shared.
        std::erase_if(bare.members, [](const auto& m) {
          return m.first == "position" || m.first == "rotation" || m.first == "scale";
        });
        built = Build(PrefabProps(&bare), owner, depth + 1);
      }
      if (!built) return Fail("part " + std::to_string(i) + ": " + built.Error());
      // A part of a named mesh may recolour it: the same crumb in another colour.
      const bool recolor = pp.Raw("mesh") && pp.Has("color");
      mesh.Append(built.Value(), PartTransform(pp), recolor, pp.ColorValue("color"));
    }
  } else if (shape.empty()) {
    return Fail("a mesh descriptor needs a \"shape\"");
  } else {
    return Fail("unknown mesh shape \"" + shape + "\"");
  }
  // The transform is baked into the vertices by appending to an empty mesh, so users of the result
  // need not know about it.
  if (HasTransform(p)) {
    Mesh moved;
    moved.Append(mesh, PartTransform(p));
    return moved;
  }
  return mesh;
}

}  // namespace

// The list ends with a null pointer in place of a count. A shape added to Build has to be added
// here too, or callers will not see it.
const char* const* MeshLibrary::ShapeNames() {
  static const char* const names[] = {"box",  "roundedBox", "sphere",    "dome",  "capsule", "cylinder",
                                      "cone", "torus",      "extrusion", "merge", nullptr};
  return names;
}

// Builds a fresh mesh on each call and leaves the cache alone, so the caller owns the result
// outright.
Result<Mesh> MeshLibrary::BuildMesh(const PrefabProps& descriptor, const Prefab* owner) {
  return Build(descriptor, owner, 0);
}

std::shared_ptr<Mesh> MeshLibrary::Resolve(const JsonValue& descriptor, const Prefab* owner,
                                           std::string& error) {
  // Must live to the end of the function, since `def` may point into the shared file while both
  // the key and the mesh are made from it.
  std::shared_ptr<const JsonValue> keep;
  const JsonValue* def = &descriptor;
  if (descriptor.kind == JsonValue::Kind::String) {
    def = FindNamed(descriptor.text, owner, keep, error);
    if (!def) return nullptr;
  }
  if (!def->IsObject()) {
    error = "a mesh is an object or the name of a definition";
    return nullptr;
  }
  std::string key;
  // Making the key reads the whole definition on each call, hit or miss; a hit saves only the
  // geometry work.
  if (!Canonical(*def, owner, key, 0, error)) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto built = Build(PrefabProps(def), owner, 0);
  // Failures are not cached, so the same descriptor is tried again and reports its error each
  // time.
  if (!built) {
    error = built.Error();
    return nullptr;
  }
  auto mesh = std::make_shared<Mesh>(std::move(built).Value());
  cache.emplace(std::move(key), mesh);
  return mesh;
}

int MeshLibrary::UnloadUnused() {
  int dropped = 0;
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    // Only the cache still owns this mesh, so erasing the entry frees it.
    if (it->second.use_count() == 1) {
      it = cache.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

// Meshes in use live on with their owners, but resolving the same descriptor afterwards makes a
// second, separate mesh.
void MeshLibrary::Clear() {
  Cache().clear();
}

int MeshLibrary::CachedCount() {
  return static_cast<int>(Cache().size());
}

}  // namespace af

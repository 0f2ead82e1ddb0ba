/*
 * Hands out recycled scene objects by kind and keeps templates and materials cached by name. A
 * clone request walks the kind's list for a live object not in use, and only when there is none
 * copies the template and registers the copy, so the lists grow on demand. CanHandOut reads the
 * lists and growth counters that cloning writes; a producer that can wait must ask it first,
 * because cloning itself applies no limit.
 */
#include "ingame/pool/ResourcePool.h"

#include <algorithm>

#include "ingame/pool/PoolableResourceBehavior.h"
#include "platform/assets/MaterialLibrary.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace af {

ResourcePool& ResourcePool::Instance() {
  static ResourcePool pool;
  return pool;
}

ResourcePool::Template ResourcePool::LoadTemplate(std::string_view path) {
  // The maps compare with std::less<>, so a string_view finds its entry without building a string.
  // A null result is cached as well, so a path that failed is not tried again until
  // ClearLoadedTemplate.
  if (auto it = PooledTemplateMap.find(path); it != PooledTemplateMap.end()) return it->second;
  Template loaded = Resources::Load(path);
  PooledTemplateMap.emplace(std::string(path), loaded);
  return loaded;
}

GameObject* ResourcePool::CloneObjectInstance(ObjectType kind, const Template& tmpl) {
  return CloneObjectInstance(kind, tmpl, Vector3(0.f), Quaternion(1.f, 0.f, 0.f, 0.f), nullptr);
}

GameObject* ResourcePool::CloneObjectInstance(ObjectType kind, const Template& tmpl, Vector3 position,
                                              Quaternion rotation) {
  return CloneObjectInstance(kind, tmpl, position, rotation, nullptr);
}

GameObject* ResourcePool::CloneObjectInstance(ObjectType kind, const Template& tmpl, Vector3 position,
                                              Quaternion rotation, Transform* parent) {
  auto& list = PooledResources[kind];
  // Objects a scene load destroyed drop out here, so a stale entry is never handed out.
  std::erase_if(list, [](const Entry& e) { return !e.Alive(); });
  for (const Entry& e : list) {
    if (e.Resource->IsUse()) continue;
    GameObject* obj = e.Resource->Self();
    Transform& t = obj->GetTransform();
    // The pose is set after the parent and before the object is taken into use, so it overrides
    // whatever reparenting did and is in place when the object becomes active.
    t.SetParent(parent, true);
    t.SetPosition(position);
    t.SetRotation(rotation);
    e.Resource->PoolObjectInitialize();
    return obj;
  }
  // The template matters only from here on; a null one still gets a free object above.
  if (!tmpl) return nullptr;
  GameObject* obj = Resources::Instantiate(tmpl, parent);
  if (!obj) return nullptr;
  Growth& grown = growth_[kind];
  // The first new copy in a frame restarts the count: after three copies in frame 10 the entry is
  // {10, 3}, and the next copy in frame 11 makes it {11, 1}. Direct requests count too, asked
  // through CanHandOut or not.
  if (grown.Frame != Time::FrameCount()) grown = Growth{Time::FrameCount(), 0};
  ++grown.Count;
  obj->GetTransform().SetPosition(position);
  obj->GetTransform().SetRotation(rotation);
  IPoolableResource* poolable = obj->GetComponent<IPoolableResource>();
  // A prefab without a poolable component of its own gets the default one, which takes the active
  // flag as its in-use state.
  if (!poolable) poolable = obj->AddComponent<PoolableResourceBehavior>();
  RegisterObjectInstance(kind, poolable);
  return obj;
}

bool ResourcePool::CanHandOut(ObjectType kind) {
  auto& list = PooledResources[kind];
  int alive = 0;
  for (const Entry& e : list) {
    if (!e.Alive()) continue;
    if (!e.Resource->IsUse()) return true;
    ++alive;
  }
  // A free object has already returned true, so `alive` holds just the living objects in use.
  if (alive >= kMaxAlivePerKind) return false;
  const Growth& grown = growth_[kind];
  // A stamp from another frame means no growth in this one. After 64 copies in the current frame
  // the answer stays false until the frame changes or an object comes free.
  return grown.Frame != Time::FrameCount() || grown.Count < kMaxGrowthPerFrame;
}

void ResourcePool::RegisterObjectInstance(ObjectType kind, IPoolableResource* poolable) {
  if (!poolable || !poolable->Self()) return;
  auto& list = PooledResources[kind];
  const bool known =
      std::any_of(list.begin(), list.end(), [poolable](const Entry& e) { return e.Resource == poolable; });
  if (!known) list.push_back(Entry{poolable, WeakLife(poolable->Self()->Life())});
}

void ResourcePool::ReleaseObjectInstance(IPoolableResource* poolable) {
  // The entry stays in its list; finalizing it is what lets a later request find it free.
  if (poolable) poolable->PoolObjectFinalize();
}

std::shared_ptr<Material> ResourcePool::LoadMaterial(std::string_view key) {
  if (auto it = PooledMaterialMap.find(key); it != PooledMaterialMap.end()) return it->second;
  // An unknown key is cached as null, which IsPoolMaterial reports as not pooled.
  std::shared_ptr<Material> loaded = MaterialLibrary::Exists(key) ? MaterialLibrary::Load(key) : nullptr;
  PooledMaterialMap.emplace(std::string(key), loaded);
  return loaded;
}

void ResourcePool::RegisterMaterial(std::string_view key, std::shared_ptr<Material> material) {
  PooledMaterialMap.insert_or_assign(std::string(key), std::move(material));
}

bool ResourcePool::IsPoolMaterial(std::string_view key) const {
  auto it = PooledMaterialMap.find(key);
  return it != PooledMaterialMap.end() && it->second != nullptr;
}

void ResourcePool::ClearObjectPool() {
  // Drops the bookkeeping only: the scene objects are not finalized or destroyed here.
  PooledResources.clear();
  growth_.clear();
}
void ResourcePool::ClearLoadedMaterial() {
  PooledMaterialMap.clear();
}
void ResourcePool::ClearLoadedTemplate() {
  PooledTemplateMap.clear();
}

int ResourcePool::Count(ObjectType kind) const {
  // Looks up with find, so asking about a kind never used adds no empty list. Dead entries still
  // waiting for the next clone's sweep are left out of the count.
  auto it = PooledResources.find(kind);
  if (it == PooledResources.end()) return 0;
  return static_cast<int>(
      std::count_if(it->second.begin(), it->second.end(), [](const Entry& e) { return e.Alive(); }));
}

int ResourcePool::InUseCount(ObjectType kind) const {
  auto it = PooledResources.find(kind);
  if (it == PooledResources.end()) return 0;
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                        [](const Entry& e) { return e.Alive() && e.Resource->IsUse(); }));
}

}  // namespace af

#pragma once
// The process-wide object pool: templates by resource path, materials by key, and recycled scene
// objects by kind. Objects of one kind are interchangeable; a pooled object is free exactly while it
// is inactive, and the pool grows to the most objects of a kind in use at one time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ingame/pool/IPoolableResource.h"
#include "platform/assets/Prefab.h"
#include "platform/core/ObjectLife.h"
#include "platform/core/Types.h"
#include "platform/render/Material.h"

namespace af {

class GameObject;
class Transform;

class ResourcePool {
 public:
  enum class ObjectType : int32_t {
    Block = 0,
    Egg = 1,
    CarrySweetWorkAnt = 2,
    DeathEffect = 3,
    SpeedItem = 4,
    CapacityItem = 5,
    MoneyCoinBlastEffect = 6,
    MinionAnt = 7,
    CrushEffect = 8,
    CoinEffect = 9,
    RewardCoinEffect = 10,
  };
  using Template = std::shared_ptr<const Prefab>;

  // One pooled object: the interface and the life of its scene object, so that an object a scene
  // load destroyed is never handed out again.
  struct Entry {
    IPoolableResource* Resource = nullptr;
    WeakLife Life;
    bool Alive() const { return Resource && IsAlive(Life); }
  };

  // New objects one kind gains in one frame when asked through CanHandOut: a producer that can wait
  // (block production) grows the pool in steps of this many, whatever count the master data asks for.
  static constexpr int kMaxGrowthPerFrame = 64;
  // Objects of one kind alive at once when asked through CanHandOut: beyond it such a producer waits
  // for one to come back (blocks come back at the exchange). Above the most blocks a stage may yield
  // together with the block cache, so playable content never waits.
  static constexpr int kMaxAlivePerKind = 6000;

  static ResourcePool& Instance();

  // The cached template of `path`; the first request loads it, and a path that does not load is
  // cached as nothing too.
  Template LoadTemplate(std::string_view path);

  // A free object of `kind` moved to the pose under `parent` (null: the scene root) and activated, or
  // a new copy of `tmpl` there when every object of the kind is in use. Null only when a new copy is
  // needed and the template is null.
  GameObject* CloneObjectInstance(ObjectType kind, const Template& tmpl);
  GameObject* CloneObjectInstance(ObjectType kind, const Template& tmpl, Vector3 position,
                                  Quaternion rotation);
  GameObject* CloneObjectInstance(ObjectType kind, const Template& tmpl, Vector3 position,
                                  Quaternion rotation, Transform* parent);

  // True when an object of `kind` can be handed out now without growing the kind by more than
  // kMaxGrowthPerFrame new objects in this frame or past kMaxAlivePerKind: a free one is there, or the
  // frame's step is not used up and the kind is below its ceiling.
  bool CanHandOut(ObjectType kind);

  // Appends to the kind's list unless already there.
  void RegisterObjectInstance(ObjectType kind, IPoolableResource* poolable);
  void ReleaseObjectInstance(IPoolableResource* poolable);

  // The cached material of `key`; the first request loads "Materials/..." paths from the packaged
  // materials and caches the result.
  std::shared_ptr<Material> LoadMaterial(std::string_view key);
  void RegisterMaterial(std::string_view key, std::shared_ptr<Material> material);
  bool IsPoolMaterial(std::string_view key) const;

  void ClearObjectPool();
  void ClearLoadedMaterial();
  void ClearLoadedTemplate();

  // Objects of the kind that are alive, in use or not.
  int Count(ObjectType kind) const;
  int InUseCount(ObjectType kind) const;

  std::map<std::string, Template, std::less<>> PooledTemplateMap;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> PooledMaterialMap;
  std::map<ObjectType, std::vector<Entry>> PooledResources;

 private:
  struct Growth {
    int64_t Frame = -1;
    int Count = 0;
  };
  std::map<ObjectType, Growth> growth_;
};

}  // namespace af

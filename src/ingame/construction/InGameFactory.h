#pragma once
// Builds the stage of a session from the master records: the field, one food per stage content, the
// background and the trolleys, then initialises the scene's leader and nest, fills the object pool's
// caches, and during play drops field reward items when the block count reaches a drop point.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/RewardItemRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class CharacterPresenter;
class GameObject;
class Nest;
class StageConfiguration;

class InGameFactory : public Component {
 public:
  // Most objects a cache keyword may ask for, so a broken master value cannot allocate without bound.
  static constexpr int32_t kMaxCacheCount = 1000;

  Ref<::af::Nest> Nest;
  Ref<CharacterPresenter> _player;

  // The leader the stage construction initialises, given by the scene builder.
  void SetPlayer(CharacterPresenter* player);
  // Builds the stage of the session's configuration, in the order the session relies on; run once
  // by the session start. The configuration must outlive the factory (the session's model holds it).
  void Init(const StageConfiguration& config);
  // Drops a field reward item when `count` is one of this stage order's drop points.
  void GenerateRewardItem(int32_t count);
  // Re-applies the trolleys' upgrade values after a purchase.
  void SetTrolleyParam();

  // Hooks of the trolley and reward-item issues: binding a built trolley object (its Trolley.Init),
  // re-applying its values, and initialising a dropped reward item (RewardItem.Init(record,
  // isShowReward)). Until they are filled, trolleys stand as scenery and a dropped item only flies.
  std::function<void(GameObject& trolley)> InitTrolleyHook;
  std::function<void(GameObject& trolley)> SetTrolleyParamHook;
  std::function<void(GameObject& item, const RewardItemEntity& record, bool isShowReward)> InitRewardItemHook;
  // The nest's map sign shows that the next stage is unlocked (the map issue fills it in).
  std::function<void()> ShowUnlockMapHook;

  // The whole numbers among the comma-separated pieces, blanks around them allowed, in order.
  static std::vector<int32_t> ParseTrolleyIds(std::string_view text);
  // A master name usable in a resource path: letters, digits, '_' and '-' only.
  static bool IsSafeResourceName(std::string_view name);
  // The number a cache keyword asks for, truncated and clamped to 0..kMaxCacheCount.
  static int32_t CacheCount(std::string_view keyword);

  const std::vector<int32_t>& RewardBlockList() const { return _rewardBlockList; }
  bool IsRewardItem() const { return _isRewardItem; }
  const std::vector<Ref<GameObject>>& TrolleyList() const { return _trolleyList; }
  const std::vector<Ref<GameObject>>& FoodList() const { return foods_; }
  GameObject* Field() const { return field_.Get(); }
  GameObject* Background() const { return background_.Get(); }

 private:
  GameObject* Create(std::string_view folder, const std::string& name);
  void BuildFoods();
  void BuildTrolleys();
  void FillCaches();
  int32_t StageOrderId() const;

  const StageConfiguration* _stageConfig = nullptr;
  std::vector<int32_t> _rewardBlockList;
  bool _isRewardItem = false;
  std::vector<Ref<GameObject>> _trolleyList;
  std::vector<Ref<GameObject>> foods_;
  Ref<GameObject> field_;
  Ref<GameObject> background_;
};

}  // namespace af

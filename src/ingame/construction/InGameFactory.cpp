/*
 * Builds a stage from its configuration and the master data, and later drops reward items into it.
 * Init creates the field, foods, background and trolleys, then initialises the player and the
 * nest, lists the block counts that earn a reward and fills the pool. Objects named by master data
 * go through Create, and one that cannot be made is left out while the build goes on. SetPlayer
 * has to come before Init for the player to be initialised there, and GenerateRewardItem depends
 * on the reward list and the configuration that Init stores.
 */
#include "ingame/construction/InGameFactory.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/Globals.h"
#include "base/Service.h"
#include "data/ZnDataManagerModel.h"
#include "ingame/character/CharacterPresenter.h"
#include "ingame/exchange/Nest.h"
#include "ingame/food/Food.h"
#include "ingame/pool/ResourcePool.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TweenShortcuts.h"
#include "services/ParameterService.h"
#include "services/ResourcesData.h"
#include "services/StageConfiguration.h"

namespace af {

namespace {

// The casts matter because isspace is undefined for negative values, which a plain char can hold
// for bytes outside ASCII.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

// Keeps the pieces between commas that are whole numbers once trimmed, in their order and with
// duplicates: "3, x,12a, 7" gives 3 and 7. Empty pieces and numbers too large for int32_t are
// dropped.
std::vector<int32_t> InGameFactory::ParseTrolleyIds(std::string_view text) {
  std::vector<int32_t> ids;
  while (true) {
    const size_t comma = text.find(',');
    // Without a comma, find returns npos and substr takes all the remaining text, so the last
    // piece is parsed before the loop ends.
    std::string_view piece = Trim(text.substr(0, comma));
    int32_t id = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // from_chars stops at the first character it cannot use, so the end test is what rejects "12a"
    // instead of reading it as 12.
    if (!piece.empty() && ec == std::errc() && end == piece.data() + piece.size()) ids.push_back(id);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return ids;
}

// Dots and slashes are not in the permitted set, so a name such as "../x" is refused, as is an
// empty one.
bool InGameFactory::IsSafeResourceName(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

int32_t InGameFactory::CacheCount(std::string_view keyword) {
  // A negative parameter gives no clones, and a huge one is held at kMaxCacheCount.
  return std::clamp(ParamInt(keyword), 0, kMaxCacheCount);
}

GameObject* InGameFactory::Create(std::string_view folder, const std::string& name) {
  // Names come with downloaded master data: one that could leave its folder is refused.
  if (!IsSafeResourceName(name)) {
    Log::Error("stage construction: the master name \"" + name + "\" is not a resource name");
    return nullptr;
  }
  GameObject* obj = Resources::Instantiate(std::string(folder) + "/" + name, nullptr);
  if (!obj) Log::Error("stage construction: no template " + std::string(folder) + "/" + name);
  return obj;
}

void InGameFactory::SetPlayer(CharacterPresenter* player) {
  _player = player;
}

int32_t InGameFactory::StageOrderId() const {
  return _stageConfig ? _stageConfig->StageOrder().Id : 0;
}

void InGameFactory::Init(const StageConfiguration& config) {
  // Only the address is kept, so the configuration must outlive the later calls that read it, such
  // as GenerateRewardItem.
  _stageConfig = &config;
  auto& m = GD::M();

  if (config.Field() && config.Field()->Name)
    field_ = Ref<GameObject>(Create(ResourcesData::FieldPath, *config.Field()->Name));
  else
    Log::Error("stage construction: the stage has no field");

  BuildFoods();

  const BgEntity* bg = nullptr;
  for (const auto& b : m.BgList)
    if (b.Id == config.Stage().BgId) {
      bg = &b;
      break;
    }
  // A BgId that is not in the list falls back to the first background.
  if (!bg && !m.BgList.empty()) bg = &m.BgList.front();
  if (bg && bg->Name) background_ = Ref<GameObject>(Create(ResourcesData::BgPath, *bg->Name));

  BuildTrolleys();

  if (auto* player = _player.Get()) player->Init();
  if (auto* nest = Nest.Get()) nest->Init();

  // Collects each block count of this stage's drops once: drops at 10, 10 and 20 give 10 and 20.
  // The list is cleared first, so a second Init does not keep the counts of an earlier stage.
  _rewardBlockList.clear();
  for (const auto& drop : m.DropRewardItemList)
    if (drop.StageOrder == StageOrderId() &&
        std::find(_rewardBlockList.begin(), _rewardBlockList.end(), drop.Block) == _rewardBlockList.end())
      _rewardBlockList.push_back(drop.Block);
  _isRewardItem = !_rewardBlockList.empty();

  FillCaches();
}

void InGameFactory::BuildFoods() {
  auto& m = GD::M();
  for (const auto& content : _stageConfig->StageContentList()) {
    auto food = std::find_if(m.FoodList.begin(), m.FoodList.end(),
                             [&](const FoodEntity& f) { return f.Id == content.FoodId; });
    if (food == m.FoodList.end() || !food->Name) continue;
    GameObject* obj = Create(ResourcesData::FoodPath, *food->Name);
    if (!obj) continue;
    Transform& t = obj->GetTransform();
    // The transform is set before Food's Init, which therefore runs on an object that already
    // stands in its place.
    t.SetPosition({content.PosX, content.PosY, content.PosZ});
    t.SetLocalScale({content.ScaleX, content.ScaleY, content.ScaleZ});
    t.SetEulerAngles({content.RotateX, content.RotateY, content.RotateZ});
    if (auto* f = obj->GetComponent<Food>()) f->Init(content);
    foods_.emplace_back(obj);
  }
}

void InGameFactory::BuildTrolleys() {
  auto& m = GD::M();
  const auto& text = _stageConfig->Stage().TrolleyIds;
  if (!text) return;
  // An id that appears twice makes two trolleys, and an unknown id is passed over.
  for (int32_t id : ParseTrolleyIds(*text)) {
    auto trolley = std::find_if(m.TrolleyList.begin(), m.TrolleyList.end(),
                                [id](const TrolleyEntity& e) { return e.Id == id; });
    if (trolley == m.TrolleyList.end() || !trolley->Name) continue;
    GameObject* obj = Create(ResourcesData::TrolleyPath, *trolley->Name);
    if (!obj) continue;
    if (InitTrolleyHook) InitTrolleyHook(*obj);
    _trolleyList.emplace_back(obj);
  }
}

void InGameFactory::FillCaches() {
  auto& pool = ResourcePool::Instance();
  // The keyword is read before each creation, as a parameter may change while the stage builds.
  auto fill = [&pool](ResourcePool::ObjectType kind, const std::string& path, std::string_view keyword) {
    // The template is loaded once for all clones of a kind; without it that cache stays unfilled
    // and the next one is still tried.
    const ResourcePool::Template tmpl = pool.LoadTemplate(path);
    if (!tmpl) return;
    std::vector<GameObject*> made;
    for (int32_t i = 0; i < CacheCount(keyword); ++i)
      if (GameObject* obj = pool.CloneObjectInstance(kind, tmpl)) made.push_back(obj);
    for (GameObject* obj : made) obj->SetActive(false);
  };
  fill(ResourcePool::ObjectType::Block, std::string(ResourcesData::Block) + "/Block",
       "default_block_cache_count");
  fill(ResourcePool::ObjectType::CrushEffect, std::string(ResourcesData::EffectPath) + "/CrushEffect",
       "default_crush_effect_cache_count");
}

void InGameFactory::GenerateRewardItem(int32_t count) {
  if (!_isRewardItem ||
      std::find(_rewardBlockList.begin(), _rewardBlockList.end(), count) == _rewardBlockList.end())
    return;
  auto& m = GD::M();
  std::vector<const DropRewardItemEntity*> candidates;
  for (const auto& drop : m.DropRewardItemList)
    if (drop.StageOrder == StageOrderId() && drop.Block == count) candidates.push_back(&drop);
  // A weighted draw: each id is in the bag as often as its weight says.
  std::vector<int32_t> bag;
  // Weights of 3 and 1 fill the bag with three entries of the first id and one of the second, for
  // chances of 3 in 4 and 1 in 4. A weight of 0 or less adds no entry, and the cap limits how far
  // one drop can grow the bag.
  for (const auto* c : candidates)
    for (int32_t w = 0; w < std::min(c->Weight, kMaxCacheCount); ++w) bag.push_back(c->RewardItemId);
  const int32_t drawn = bag.empty() ? 0 : Random::Default().Choose(bag);
  auto item = std::find_if(m.RewardItemList.begin(), m.RewardItemList.end(),
                           [drawn](const RewardItemEntity& r) { return r.Id == drawn; });
  if (item == m.RewardItemList.end() || !item->Name) return;
  // When several drops share the drawn id and the block count, the first of them decides
  // IsShowReward.
  auto candidate = std::find_if(candidates.begin(), candidates.end(),
                                [drawn](const auto* c) { return c->RewardItemId == drawn; });
  if (candidate == candidates.end()) return;

  // Without a player the item starts from the world origin.
  Vector3 at{0.f};
  if (auto* player = _player.Get()) at = player->GetTransform().Position();
  GameObject* obj = Create(ResourcesData::RewardItemPath, *item->Name);
  if (!obj) return;
  obj->GetTransform().SetPosition(at);
  obj->GetTransform().SetRotation(Quaternion(1.f, 0.f, 0.f, 0.f));
  if (InitRewardItemHook) InitRewardItemHook(*obj, *item, (*candidate)->IsShowReward);
  auto& random = Random::Default();
  // The offset has no y part, so the item comes down at the height it started from, after one jump
  // of 1.5 seconds.
  const Vector3 landing =
      at + Vector3(static_cast<float>(random.Range(-2, 1)), 0.f, static_cast<float>(random.Range(-2, 1)));
  DOJump(obj->GetTransform(), landing, 3.f, 1, 1.5f);
}

void InGameFactory::SetTrolleyParam() {
  // A trolley destroyed since the build leaves an empty Ref, which is skipped.
  for (const auto& trolley : _trolleyList)
    if (GameObject* obj = trolley.Get(); obj && SetTrolleyParamHook) SetTrolleyParamHook(*obj);
}

}  // namespace af

/*
 * Joins the master skin list with the player's owned-skin rows to answer lookups, type lists and
 * the next gacha skin. An unlock adds an owned row, which removes that skin from later gacha
 * candidates. The gacha only picks; its result counts as owned once it has gone through
 * CreatePlayerSkin.
 */
#include "services/SkinService.h"

#include <algorithm>

#include "data/ZnDataManagerModel.h"
#include "services/ParameterService.h"
#include "util/LinqExt.h"

namespace af {

SkinService::SkinService(ZnDataManagerModel& model, ParamLookup getParam)
    : model_(model), getParam_(std::move(getParam)) {}

void SkinService::CreatePlayerSkin(int32_t skinId) {
  if (IsPlayerUnlock(skinId)) return;
  PlayerSkinEntity row{};
  row.Id = model_.PlayerSkinList.CreateIndex();
  row.SkinId = skinId;
  model_.PlayerSkinList.Add(row);
  model_.SavePlayerSkinData();
}

bool SkinService::IsPlayerUnlock(int32_t id) const {
  return model_.PlayerSkinList.Contains([id](const PlayerSkinEntity& s) { return s.SkinId == id; });
}

int SkinService::GetPlayerSkinListCount() const {
  // Counts owned rows of every type, including ids absent from the master list.
  return static_cast<int>(model_.PlayerSkinList.Count());
}

std::optional<SkinEntity> SkinService::GetSkinEntity(int32_t skinId) const {
  for (const auto& s : model_.SkinList)
    if (s.Id == skinId) return s;
  return std::nullopt;
}

std::vector<SkinEntity> SkinService::GetSkinTypeList(SkinType type) const {
  auto list = GetVersionUnlockSkinList(type);
  std::stable_sort(list.begin(), list.end(),
                   [](const SkinEntity& a, const SkinEntity& b) { return a.SortOrder < b.SortOrder; });
  return list;
}

std::vector<SkinEntity> SkinService::GetVersionUnlockSkinList(SkinType type) const {
  std::vector<SkinEntity> list;
  for (const auto& s : model_.SkinList)
    if (s.SkinType == type) list.push_back(s);
  return list;
}

std::optional<SkinEntity> SkinService::GetGachaSkin(SkinType type) const {
  std::vector<SkinEntity> candidates;
  for (const auto& s : GetVersionUnlockSkinList(type))
    if (!IsPlayerUnlock(s.Id)) candidates.push_back(s);
  // An empty lookup reads as 0, which selects the release-order rule with target 1.
  auto param = [this](std::string_view key) { return getParam_ ? getParam_(key) : 0.f; };

  if (param("is_random_release_skin_gacha") == 1.f) return LinqExt::RandomAt(candidates);
  // Taking front() below needs at least one candidate.
  if (candidates.empty()) return std::nullopt;

  // The release-order rule: the target order first, in master order, then random among the rest.
  const int32_t g = ParameterService::ToInt32(param("show_normal_skin_popup_by_gift_param"));
  const int32_t count = model_.PlayerEntity.Peek().PlayerNormalSkinParamCount;
  // Integer division moves the target up by one per g counts: with g 3, counts 0 to 2 give 1, and
  // count 7 gives 2 + 1 = 3. The zero test prevents a division by zero.
  const int32_t target = (g == 0 ? 0 : count / g) + 1;
  const SkinEntity* highest = &candidates.front();
  for (const auto& c : candidates)
    if (c.ReleaseOrder > highest->ReleaseOrder) highest = &c;
  const auto exact = std::find_if(candidates.begin(), candidates.end(),
                                  [target](const SkinEntity& c) { return c.ReleaseOrder == target; });
  if (highest->ReleaseOrder >= target && exact != candidates.end()) return *exact;
  // Reached when no unowned skin has the target order, for instance target 3 with only orders 1
  // and 4 left.
  return LinqExt::RandomAt(candidates);
}

}  // namespace af

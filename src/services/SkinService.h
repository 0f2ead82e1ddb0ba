#pragma once
// The skin catalogue (leader skins, items, special skins), which of them the player owns, and the skin
// the gacha gives next. Ownership lives in the catalogue's player skin list; each unlock is stored
// before it returns.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/SharedEnums.h"
#include "data/records/SkinRecords.h"

namespace af {

class ZnDataManagerModel;

class SkinService {
 public:
  // The parameter lookup the gacha reads its two switches through.
  using ParamLookup = std::function<float(std::string_view key)>;

  SkinService(ZnDataManagerModel& model, ParamLookup getParam);

  // Unlocks the skin unless it is owned already, and stores the skin rows. The id is not checked
  // against the master list.
  void CreatePlayerSkin(int32_t skinId);
  bool IsPlayerUnlock(int32_t id) const;
  int GetPlayerSkinListCount() const;
  std::optional<SkinEntity> GetSkinEntity(int32_t skinId) const;
  // The skins of the type by SortOrder; equal orders keep master order.
  std::vector<SkinEntity> GetSkinTypeList(SkinType type) const;
  // The skins of the type in master order.
  std::vector<SkinEntity> GetVersionUnlockSkinList(SkinType type) const;
  // The unowned skin the gacha of the type gives next; none when every one is owned.
  std::optional<SkinEntity> GetGachaSkin(SkinType type) const;

 private:
  ZnDataManagerModel& model_;
  ParamLookup getParam_;
};

}  // namespace af

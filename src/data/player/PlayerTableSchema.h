#pragma once
// The columns of the five player tables, in stored order, with their kinds and defaults. The stored
// order is the field order of the player records; a column may only ever be appended, because an older
// table is migrated by adding the columns it lacks at its end.
#include <span>
#include <string_view>

#include "data/player/EAttributeType.h"

namespace af {

struct PlayerColumn {
  std::string_view Name;
  EAttributeType Kind;
  // Written into the declaration as it is (a bare word such as Player is taken as that text); unused for
  // the primary key.
  std::string_view Default;
};

std::span<const PlayerColumn> PlayerInfoColumns();
std::span<const PlayerColumn> PlayerAnalyticsColumns();
std::span<const PlayerColumn> PlayerSkinColumns();
std::span<const PlayerColumn> PlayerReleaseActionColumns();
std::span<const PlayerColumn> PlayerRewardItemColumns();
// The columns of a player table by its name; empty for any other name.
std::span<const PlayerColumn> PlayerTableColumns(std::string_view tableName);

}  // namespace af

#pragma once
// Reads the unscrambled text of a master download into a MasterDocument and checks it whole
// before anything is written: the JSON, the "gameMaster" object, two header elements of equal
// width, no row wider or narrower than its header, attributes among the four column forms, no
// null value, values that fit their column, no player or engine table, and for the version master
// the version row 1 and at least one release.
#include <string>
#include <string_view>

#include "data/master/MasterDocument.h"

namespace af {

enum class MasterKind { Version, Game };

struct MasterParseResult {
  bool Ok = false;
  std::string Error;  // what was wrong, for the log; never shown to the player
  MasterDocument Document;
};

struct MasterParser {
  static MasterParseResult Parse(std::string_view text, MasterKind kind);
  // The four column forms a master table may declare.
  static bool IsMasterAttribute(std::string_view attribute);
  // Table names a download may replace: not a player table, not an engine table.
  static bool IsWritableTableName(std::string_view name);
};

}  // namespace af

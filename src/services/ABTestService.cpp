/*
 * Answers keyword lookups from a map copied out of the catalogue's test list.
 */
#include "services/ABTestService.h"

#include "data/ZnDataManagerModel.h"

namespace af {

ABTestService::ABTestService(ZnDataManagerModel& model) : model_(model) {
  CacheMasterData();
}

void ABTestService::CacheMasterData() {
  std::unordered_map<std::string, bool> dict;
  for (const auto& row : model_.ABTestList) dict[row.Keyword.value_or("")] = row.IsTest;
  // Replacing the whole map also drops keywords that have left the table.
  parameterDict_ = std::move(dict);
}

bool ABTestService::IsDuringABTest(std::string_view key) const {
  const auto it = parameterDict_.find(std::string(key));
  return it != parameterDict_.end() && it->second;
}

}  // namespace af

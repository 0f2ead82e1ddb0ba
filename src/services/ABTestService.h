#pragma once
// Feature switches of A/B variants by keyword: the ab_test table as a keyword-to-flag map, built once
// at construction from the catalogue's list.
#include <string>
#include <string_view>
#include <unordered_map>

namespace af {

class ZnDataManagerModel;

class ABTestService {
 public:
  explicit ABTestService(ZnDataManagerModel& model);

  // Rebuilds the map from the catalogue; a later row with the same keyword wins.
  void CacheMasterData();
  // The flag for the keyword, false when it is absent.
  bool IsDuringABTest(std::string_view key) const;

  const std::unordered_map<std::string, bool>& ParameterDict() const { return parameterDict_; }

 private:
  ZnDataManagerModel& model_;
  std::unordered_map<std::string, bool> parameterDict_;
};

}  // namespace af

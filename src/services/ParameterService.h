#pragma once
// Tuning numbers of the master data by keyword: the parameter table as a keyword-to-number map, built
// once at construction from the catalogue's list.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace af {

class ZnDataManagerModel;

class ParameterService {
 public:
  explicit ParameterService(ZnDataManagerModel& model);

  // Rebuilds the map from the catalogue; a later row with the same keyword wins.
  void CacheMasterData();
  // The number for the keyword, 0 when it is absent.
  float GetParam(std::string_view key) const;
  // The number for the keyword, `fallback` when it is absent.
  float GetParam(std::string_view key, float fallback) const;
  // The number as a count: truncated toward zero, NaN gives 0 and values past the 32-bit range are
  // clamped to it (a plain cast of such a float is undefined).
  int32_t GetParamInt(std::string_view key) const { return ToInt32(GetParam(key)); }
  static int32_t ToInt32(float value);

  const std::unordered_map<std::string, float>& ParameterDict() const { return parameterDict_; }

 private:
  ZnDataManagerModel& model_;
  std::unordered_map<std::string, float> parameterDict_;
};

// The registry's parameter for the keyword, `fallback` when the table has none: how game code reads
// its tuning numbers.
float Param(std::string_view key, float fallback = 0.f);
int32_t ParamInt(std::string_view key);

}  // namespace af

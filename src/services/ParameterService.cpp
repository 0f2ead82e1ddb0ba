/*
 * Serves tuning numbers from a map copied out of the catalogue, so a changed list shows only after
 * CacheMasterData runs again; the free functions reach the same lookup through the service
 * registry.
 */
#include "services/ParameterService.h"

#include <cmath>
#include <limits>

#include "base/Service.h"
#include "data/ZnDataManagerModel.h"

namespace af {

ParameterService::ParameterService(ZnDataManagerModel& model) : model_(model) {
  CacheMasterData();
}

void ParameterService::CacheMasterData() {
  std::unordered_map<std::string, float> dict;
  for (const auto& row : model_.ParameterList) dict[row.Keyword.value_or("")] = row.Number;
  parameterDict_ = std::move(dict);
}

float ParameterService::GetParam(std::string_view key) const {
  const auto it = parameterDict_.find(std::string(key));
  return it == parameterDict_.end() ? 0.f : it->second;
}

float ParameterService::GetParam(std::string_view key, float fallback) const {
  const auto it = parameterDict_.find(std::string(key));
  return it == parameterDict_.end() ? fallback : it->second;
}

float Param(std::string_view key, float fallback) {
  return Service::Param().GetParam(key, fallback);
}
int32_t ParamInt(std::string_view key) {
  return Service::Param().GetParamInt(key);
}

// Gives -2 for -2.9 and 2147483647 for 3e9.
int32_t ParameterService::ToInt32(float value) {
  if (std::isnan(value)) return 0;
  const double t = std::trunc(static_cast<double>(value));
  // Compared as double, which holds both 32-bit limits exactly; a float would round the upper one
  // to 2147483648.
  if (t >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (t <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

}  // namespace af

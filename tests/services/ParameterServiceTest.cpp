// The parameter lookup: absent keywords, repeated keywords, when the map is built, and the checked
// conversion of a number to a count.
#include "services/ParameterService.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "LookupRows.h"
#include "data/ZnDataManagerModel.h"

namespace af {
namespace {

using service_test::Parameter;

TEST(ParameterService, AbsentKeywordsReadZeroAndTheLaterOfRepeatedRowsWins) {
  ZnDataManagerModel model;
  // Rows 1 and 3 share a keyword, so the 0 read back can only come from the later row; taking the
  // first would give 1.
  model.ParameterList = {Parameter(1, "offline_playable", 1), Parameter(2, "trade_duration", 0.25f),
                         Parameter(3, "offline_playable", 0)};
  ParameterService params(model);
  EXPECT_EQ(params.GetParam("offline_playable"), 0.f);
  EXPECT_EQ(params.GetParam("trade_duration"), 0.25f);
  EXPECT_EQ(params.GetParam("missing"), 0.f);
  EXPECT_EQ(params.GetParamInt("missing"), 0);
  // Keywords compare exactly.
  EXPECT_EQ(params.GetParam("Trade_duration"), 0.f);
}

TEST(ParameterService, TheMapIsTheListAtConstructionUntilItIsBuiltAgain) {
  ZnDataManagerModel model;
  model.ParameterList = {Parameter(1, "default_skin_id", 2)};
  ParameterService params(model);
  // Replacing the list in the very model the service reads from must not show yet: lookups go to
  // the map, not to the list, so the old 2 stays until CacheMasterData runs.
  model.ParameterList = {Parameter(1, "default_skin_id", 5)};
  EXPECT_EQ(params.GetParam("default_skin_id"), 2.f);
  params.CacheMasterData();
  EXPECT_EQ(params.GetParam("default_skin_id"), 5.f);
}

// In C++ a plain cast of NaN or an out-of-range float to an integer is undefined, hence the
// checked conversion. Floats just below 2^31 are 128 apart, so 2147483520 is the largest one that
// fits and must come through unclamped.
TEST(ParameterService, CountsTruncateTowardZeroAndNeverLeaveTheIntRange) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    int32_t count;
  } cases[] = {
      {2.9f, 2},          {-2.9f, -2},
      {0.f, 0},           {-0.f, 0},
      {1e20f, INT32_MAX}, {-1e20f, INT32_MIN},
      {inf, INT32_MAX},   {-inf, INT32_MIN},
      {std::nanf(""), 0}, {2147483520.f, 2147483520},
  };
  for (const auto& k : cases) EXPECT_EQ(ParameterService::ToInt32(k.value), k.count) << k.value;

  ZnDataManagerModel model;
  model.ParameterList = {Parameter(1, "default_item_id", 3.7f)};
  // The member lookup has to truncate as ToInt32 does: 3.7 reads as 3, not 4.
  EXPECT_EQ(ParameterService(model).GetParamInt("default_item_id"), 3);
}

}  // namespace
}  // namespace af

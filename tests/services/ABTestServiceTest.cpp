// The A/B switch lookup: absent keywords are off, and the later of repeated rows wins.
#include "services/ABTestService.h"

#include <gtest/gtest.h>

#include "LookupRows.h"
#include "data/ZnDataManagerModel.h"

namespace af {
namespace {

using service_test::ABTest;

TEST(ABTestService, AbsentKeywordsAreOffAndTheLaterOfRepeatedRowsWins) {
  ZnDataManagerModel model;
  model.ABTestList = {ABTest(1, "enable_tutorial", false), ABTest(2, "enable_upgrade_camera", true),
                      ABTest(3, "enable_tutorial", true)};
  ABTestService ab(model);
  EXPECT_TRUE(ab.IsDuringABTest("enable_tutorial"));
  EXPECT_TRUE(ab.IsDuringABTest("enable_upgrade_camera"));
  EXPECT_FALSE(ab.IsDuringABTest("spawn_minion_ant_animation"));

  model.ABTestList = {ABTest(1, "enable_tutorial", true), ABTest(2, "enable_tutorial", false)};
  ab.CacheMasterData();
  EXPECT_FALSE(ab.IsDuringABTest("enable_tutorial"));
  EXPECT_FALSE(ab.IsDuringABTest("enable_upgrade_camera"));
}

}  // namespace
}  // namespace af

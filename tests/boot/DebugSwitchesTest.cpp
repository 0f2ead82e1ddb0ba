// The developer switches take effect in a development build: the manual clock offset moves the game
// clock (also after a restart, until it is switched off), and a chosen master environment is loaded
// at the next reboot, with its game master downloaded anew.
#include <gtest/gtest.h>

#include "base/Globals.h"
#include "base/ZnTimeUtil.h"
#include "boot/DebugService.h"
#include "boot/ZnGameManager.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/MainLoop.h"
#include "platform/core/SceneManager.h"
#include "services/GlobalSceneName.h"
#include "services/ParameterService.h"
#include "support/GameFixture.h"

namespace af::test {
namespace {

class DebugSwitches : public GameFixture {};

#if !defined(ANTFEAST_RELEASE_BUILD)

TEST_F(DebugSwitches, TheManualOffsetMovesTheGameClockAndIsKeptUntilSwitchedOff) {
  Boot();
  const int64_t before = ZnTimeUtil::GetNow();
  DebugService::SetManualDateTime(true, 3 * 3600);
  EXPECT_NEAR(static_cast<double>(ZnTimeUtil::GetNow() - before), 3 * 3600.0, 1.0);

  Boot();  // a restart reads the stored offset back
  EXPECT_TRUE(DebugService::IsManualDateTime());
  EXPECT_EQ(DebugService::GetManualDiffTime(), 3 * 3600);
  EXPECT_NEAR(static_cast<double>(ZnTimeUtil::GetNow() - ZnTimeUtil::LocalUnixNow()), 3 * 3600.0, 1.0);

  DebugService::SetManualDateTime(false, 0);
  EXPECT_EQ(ZnTimeUtil::GetNow(), ZnTimeUtil::LocalUnixNow() + ZnTimeUtil::DiffTimeFromServer());
}

TEST_F(DebugSwitches, AChosenEnvironmentIsLoadedAtTheNextRebootAndStaysChosen) {
  Boot();
  const std::string first = GD::M().PlayerEntity.Peek().MasterEnv.value_or("");
  const std::string chosen = first == "dev" ? "prd" : "dev";
  const float gateBefore = Param("fullscreen_ad_show_game_start_time");

  DebugService::SetMasterEnv(chosen);
  DebugService::SetIsForceUpdateMaster(true);
  GM::I()->Reboot();
  SceneManager::LoadScene(std::string(GlobalSceneName::Loading));
  Frames(3);  // the old session goes with the scene
  for (int i = 0; i < 300 && !Presenter(); ++i) MainLoop::Get().RunFrame();
  ASSERT_NE(Presenter(), nullptr);

  EXPECT_EQ(GD::M().PlayerEntity.Peek().MasterEnv.value_or(""), chosen);
  EXPECT_GT(GD::M().PlayerEntity.Peek().GameVersion, 0) << "the chosen environment's game master was loaded";
  EXPECT_FALSE(DebugService::IsForceUpdateMaster()) << "the forced update is spent";
  // The two environments' parameters differ; the catalogue now holds the chosen one's.
  EXPECT_NE(Param("fullscreen_ad_show_game_start_time"), gateBefore);

  Boot();  // a cold start keeps the choice
  EXPECT_EQ(GD::M().PlayerEntity.Peek().MasterEnv.value_or(""), chosen);
}

#endif

}  // namespace
}  // namespace af::test

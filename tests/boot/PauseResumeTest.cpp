// Going to the background and back on the real store: a pause saves the player data and books the
// notifications, a resume cancels them and, when "offline_playable" is 1, blocks play with the
// network popup until a connection is back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/Globals.h"
#include "base/Service.h"
#include "boot/ZnGameManager.h"
#include "data/ZnDataManager.h"
#include "platform/core/MainLoop.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Reachability.h"
#include "services/ParameterService.h"
#include "support/ChildProcess.h"
#include "support/GameFixture.h"
#include "ui/ErrorPopupManager.h"

namespace af {
namespace {

class PauseResumeTest : public test::GameFixture {
 protected:
  size_t Booked() {
    auto j = nlohmann::json::parse(af::testing::ReadFile(DataDir() / "notifications.json"));
    return j["scheduled"].size();
  }
};

TEST_F(PauseResumeTest, PauseSavesAndBooksOnceResumeCancels) {
  Boot();
  GD::M().PlayerEntity.Value().Coin = 77;  // changed in memory only
  GM::I()->OnApplicationPause(true);
  EXPECT_EQ(Booked(), 3u);  // one per row of the push table
  GM::I()->OnApplicationPause(true);
  EXPECT_EQ(Booked(), 3u);  // the earlier bookings were cancelled first
  GM::I()->OnApplicationPause(false);
  EXPECT_EQ(Booked(), 0u);

  // The pause stored the player data: a new start reads it back.
  Boot();
  ASSERT_EQ(SceneManager::ActiveSceneName(), "InGame");
  EXPECT_EQ(GD::M().PlayerEntity.Peek().Coin, 77);
}

TEST_F(PauseResumeTest, ResumeOfflineShowsTheNetworkPopupOnlyWhenOfflinePlayable) {
  Boot();
  auto* gm = GM::I();
  auto* errors = ErrorPopupManager::Instance();
  Reachability::SetOverride(false);
  gm->OnApplicationPause(false);  // the shipped content says 0: no check
  EXPECT_EQ(errors->Current(), nullptr);

  ParameterEntity row{};
  row.Id = 999;
  row.Keyword = "offline_playable";
  row.Number = 1;
  GD::M().ParameterList.push_back(row);
  Service::Slots().Param = std::make_shared<ParameterService>(GD::M());

  gm->IsInMaintenance = true;
  gm->OnApplicationPause(false);
  MainLoop::Get().RunFrame();
  EXPECT_EQ(errors->Current(), nullptr);  // in maintenance the check shows nothing
  gm->IsInMaintenance = false;

  gm->OnApplicationPause(false);
  MainLoop::Get().RunFrame();
  ASSERT_NE(errors->Current(), nullptr);
  EXPECT_EQ(errors->Current()->Title, "Error");
  errors->Current()->TapYes();  // still offline: the popup comes back
  MainLoop::Get().RunFrame();
  ASSERT_NE(errors->Current(), nullptr);
  Reachability::SetOverride(true);
  errors->Current()->TapYes();
  MainLoop::Get().RunFrame();
  EXPECT_EQ(errors->Current(), nullptr);
}

}  // namespace
}  // namespace af

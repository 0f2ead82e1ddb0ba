// Tracking consent: the platform's answer by name becomes the stored status and one record for the
// subscribers; a name that is no status is refused and changes nothing; the boot's step ends on the
// frame after it began; the manager is made from its template when none exists.
#include "outside/AttManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/MainLoop.h"
#include "platform/core/World.h"
#include "platform/sdk/DesktopTrackingConsent.h"
#include "support/HeadlessEngine.h"

namespace af::test {
namespace {

class AttManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHeadlessEngine();
    RegisterOutsideComponents();
  }
  void TearDown() override { ResetHeadlessEngine(); }

  // The records the manager hands its subscribers while `act` runs.
  std::vector<AttStatusDto> Heard(AttManager& att, const std::function<void()>& act) {
    std::vector<AttStatusDto> heard;
    Disposable d =
        att.AttPopupAsObservable().Subscribe([&heard](const AttStatusDto& dto) { heard.push_back(dto); });
    act();
    return heard;
  }
};

TEST_F(AttManagerTest, EachSettingAnswersAsThePlatformWouldAndAnUnknownNameIsRefused) {
  struct Case {
    const char* setting;
    bool taken;
    AttStatus status;
    bool triggered;
  };
  const Case cases[] = {
      {"authorized", true, AttStatus::AUTHORIZED, true},
      {"denied", true, AttStatus::DENIED, false},
      {"restricted", true, AttStatus::OTHER, false},
      {"not_determined", true, AttStatus::OTHER, false},
      {"DENIED", true, AttStatus::DENIED, false},
      {"maybe", false, AttStatus::DENIED, false},
      {"", false, AttStatus::DENIED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    AttManager::SetPlatform(std::make_shared<DesktopTrackingConsent>(c.setting));
    AttManager* att = AttManager::I();
    ASSERT_NE(att, nullptr);
    // A status other than the default first, so a refused answer visibly leaves it alone.
    ASSERT_TRUE(att->OnRequestAuthorizationFinished("DENIED"));
    const auto heard = Heard(*att, [att] { att->OnAttRequest(); });
    EXPECT_EQ(att->GetAttStatus(), c.status);
    ASSERT_EQ(heard.size(), c.taken ? 1u : 0u);
    if (c.taken) {
      EXPECT_EQ(heard[0].attStatus, c.status);
      EXPECT_EQ(heard[0].isAuthorizationTriggered, c.triggered);
    }
  }
  auto refused = AttManager::I()->OnRequestAuthorizationFinished("RESTRICTED");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.Error().find("\"RESTRICTED\""), std::string::npos) << refused.Error();
}

TEST_F(AttManagerTest, TheBootsConsentStepEndsOnTheNextFrameWithTheAnswerStored) {
  AttManager::SetPlatform(std::make_shared<DesktopTrackingConsent>("denied"));
  AttManager* att = AttManager::I();
  ASSERT_NE(att, nullptr);
  bool done = false;
  auto* host = GameObject::Create("Boot")->AddComponent<AttManager>();  // a second copy goes away
  (void)host;
  att->StartRoutine([](AttManager* a, bool* d) -> Routine {
    co_await a->ShowAttPopup();
    *d = true;
  }(att, &done));
  EXPECT_FALSE(done);
  EXPECT_EQ(att->GetAttStatus(), AttStatus::AUTHORIZED) << "nothing asked before the frame has passed";
  MainLoop::Get().RunFrame();
  EXPECT_TRUE(done);
  EXPECT_EQ(att->GetAttStatus(), AttStatus::DENIED);
  EXPECT_EQ(AttManager::I(), att) << "the copy destroyed itself; the first instance is kept";
  EXPECT_EQ(World::Get().FindObjectsOfType<AttManager>(true).size(), 1u);
}

TEST_F(AttManagerTest, TheTrackingSettingsFlagFallsWhenTheAppComesBack) {
  auto platform = std::make_shared<DesktopTrackingConsent>();
  AttManager::SetPlatform(platform);
  AttManager* att = AttManager::I();
  att->OpenTrackingSettings();
  EXPECT_TRUE(att->IsOpenTrackingSettings());
  EXPECT_EQ(platform->SettingsOpened(), 1);
  att->OnApplicationPause(true);
  EXPECT_TRUE(att->IsOpenTrackingSettings());
  att->OnApplicationPause(false);
  EXPECT_FALSE(att->IsOpenTrackingSettings());
  EXPECT_EQ(att->GetIdfa(), "");
  EXPECT_EQ(att->GetIosVersion(), 0.f);
}

}  // namespace
}  // namespace af::test

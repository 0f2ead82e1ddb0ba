// Haptic pulses: none for None, the player's switch respected, held back during an advert
// without touching the stored switch.
#include "audio/ZnVibrateManager.h"

#include <gtest/gtest.h>

#include "app/ProcessState.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace af {
namespace {

TEST(ZnVibrateManager, PulsesExceptNoneAndWhileSuppressed) {
  ProcessState::Reset();
  auto* m = GameObject::Create("Vibe")->AddComponent<ZnVibrateManager>();
  m->PlayVibrate(VibrateType::None);
  EXPECT_FALSE(m->HasVibrator());  // None does not even make a vibrator
  m->PlayVibrate(VibrateType::Heavy);
  m->PlayVibrate(VibrateType::Selection);
  m->SetSuppressed(true);
  m->PlayVibrate(VibrateType::Medium);
  m->SetSuppressed(false);
  auto* desktop = dynamic_cast<DesktopVibrator*>(m->Vibrator());
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(desktop->Pulses(), (std::vector<VibrateType>{VibrateType::Heavy, VibrateType::Selection}));
  ProcessState::Reset();
}

}  // namespace
}  // namespace af

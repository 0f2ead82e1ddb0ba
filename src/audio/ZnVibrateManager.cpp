/*
 * Turns pulse requests into controller rumble: the manager drops those that are None, suppressed
 * or switched off by the player, and makes its vibrator when one is first needed.
 */
#include "audio/ZnVibrateManager.h"

#include "base/Globals.h"
#include "data/ZnDataManager.h"
#include "platform/input/ControllerRumble.h"

namespace af {

void DesktopVibrator::Initialize() {
  ControllerRumble::OpenControllers();
}

void DesktopVibrator::PlayVibrate(VibrateType type) {
  pulses_.push_back(type);
  // Every strength is the same medium pulse, as on phones without a haptic engine's variety.
  ControllerRumble::Pulse(0.5f, 40);
}

void DesktopVibrator::Release() {
  ControllerRumble::CloseControllers();
}

// Returns a heap object, already initialised, which the caller must own.
IVibrate* VibratorFactory::GetVibrator() {
  auto* v = new DesktopVibrator();
  v->Initialize();
  return v;
}

IVibrate* ZnVibrateManager::Vibrator() {
  if (!vibrator_) vibrator_.reset(VibratorFactory::GetVibrator());
  return vibrator_.get();
}

void ZnVibrateManager::PlayVibrate(VibrateType type) {
  if (type == VibrateType::None || suppressed_) return;
  // Without a data manager there is no switch to read, and the pulse goes through.
  if (auto* dm = ZnDataManager::Instance(); dm && !dm->M().PlayerEntity.Peek().EnableVibe) return;
  Vibrator()->PlayVibrate(type);
}

void ZnVibrateManager::OnDestroy() {
  // Release closes the controllers, which destroying the vibrator alone would not do.
  if (vibrator_) vibrator_->Release();
  vibrator_.reset();
  ZnSingletonComponent<ZnVibrateManager>::OnDestroy();
}

}  // namespace af

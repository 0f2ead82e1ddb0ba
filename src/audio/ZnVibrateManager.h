#pragma once
// Short haptic pulses of three strengths. Pulses follow the player's haptics switch, and are held
// back in memory (never by changing the stored switch) while an advert plays.
#include <memory>

#include "audio/IVibrate.h"
#include "base/ZnSingletonComponent.h"

namespace af {

class ZnVibrateManager : public ZnSingletonComponent<ZnVibrateManager> {
 public:
  IVibrate* Vibrator();
  void PlayVibrate(VibrateType type);
  void SetSuppressed(bool suppressed) { suppressed_ = suppressed; }
  bool IsSuppressed() const { return suppressed_; }
  bool HasVibrator() const { return vibrator_ != nullptr; }

 protected:
  void OnDestroy() override;

 private:
  std::unique_ptr<IVibrate> vibrator_;
  bool suppressed_ = false;
};

}  // namespace af

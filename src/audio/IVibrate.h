#pragma once
// A device's haptic pulses behind one small interface, with one implementation per platform.
#include <vector>

#include "base/SharedEnums.h"

namespace af {

class IVibrate {
 public:
  virtual ~IVibrate() = default;
  virtual void Initialize() = 0;
  virtual void PlayVibrate(VibrateType type) = 0;
  virtual void Release() = 0;
};

// The desktop: every pulse is one medium pulse on the connected game controllers, and is recorded.
class DesktopVibrator : public IVibrate {
 public:
  void Initialize() override;
  void PlayVibrate(VibrateType type) override;
  void Release() override;
  const std::vector<VibrateType>& Pulses() const { return pulses_; }

 private:
  std::vector<VibrateType> pulses_;
};

class EmptyVibrator : public IVibrate {
 public:
  void Initialize() override {}
  void PlayVibrate(VibrateType) override {}
  void Release() override {}
};

struct VibratorFactory {
  static IVibrate* GetVibrator();
};

}  // namespace af

#pragma once
// The burst of crumbs where a fragment broke, in the colour of the blocks it threw out. A pooled
// effect: it shows for a second and then deactivates itself, which gives it back to the pool.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace af {

class ParticleSystem;

class CrushEffect : public Component {
 public:
  static constexpr int kShowMilliseconds = 1000;

  Ref<ParticleSystem> _particle1;
  Ref<ParticleSystem> _particle2;

  void Show(const Color& color);

 protected:
  void Awake() override;

 private:
  Routine HideLater();
};

}  // namespace af

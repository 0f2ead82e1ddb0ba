#include "ingame/food/CrushEffect.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace af {

void CrushEffect::Awake() {
  // A template that names no systems uses the first two found below the effect.
  if (_particle1 && _particle2) return;
  std::vector<ParticleSystem*> systems = GetGameObject().GetComponentsInChildren<ParticleSystem>(true);
  if (!_particle1 && !systems.empty()) _particle1 = systems[0];
  if (!_particle2 && systems.size() > 1) _particle2 = systems[1];
}

void CrushEffect::Show(const Color& color) {
  for (ParticleSystem* system : {_particle1.Get(), _particle2.Get()}) {
    if (!system) continue;
    system->SetStartColor(color);
    // A reused effect is activated before it is shown and may already have started its cycle.
    system->Play();
  }
  StopAllRoutines();
  StartRoutine(HideLater());
}

Routine CrushEffect::HideLater() {
  co_await WaitMilliseconds(kShowMilliseconds);
  GetGameObject().SetActive(false);
}

}  // namespace af

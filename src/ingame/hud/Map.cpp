/*
 * Runs the endless pulse of the sign's highlight with two tweens, one for size and one for alpha.
 * SetHighlight stores the object and its renderer and has to come before ShowUnlockMap, which
 * skips whichever of the two is not set.
 */
#include "ingame/hud/Map.h"

#include "platform/core/GameObject.h"
#include "platform/core/TweenManager.h"
#include "platform/core/TweenShortcuts.h"
#include "platform/render/MeshRenderer.h"

namespace af {

void Map::SetHighlight(GameObject& highlight) {
  _map = Ref<GameObject>(&highlight);
  _unlockMap = Ref<MeshRenderer>(highlight.GetComponent<MeshRenderer>());
}

void Map::ShowUnlockMap() {
  // "UnLockStage" may come again (a resumed stage re-sends it): one pulse is enough.
  if (_scaleTween.IsActive()) return;
  if (GameObject* map = _map.Get()) {
    map->SetActive(true);
    _scaleTween = DOScale(map->GetTransform(), kPulseScale, kPulseTime).SetLoops(-1, LoopType::Yoyo);
  }
  if (MeshRenderer* highlight = _unlockMap.Get()) {
    highlight->GetGameObject().SetActive(true);
    // The lambdas hold a Ref and not the raw pointer, so a call after the renderer is gone reads
    // white and writes nothing.
    Ref<MeshRenderer> ref(highlight);
    _alphaTween = To<Color>(
                      [ref] {
                        return ref ? ref.Get()->Tint : Color{1, 1, 1, 1};
                      },
                      [ref](const Color& c) {
                        if (MeshRenderer* r = ref.Get()) r->Tint = c;
                      },
                      Color{1.f, 1.f, 1.f, kPulseAlpha}, kPulseTime)
                      .SetLoops(-1, LoopType::Yoyo)
                      .SetTarget(WeakLife(highlight->Life()));
  }
}

}  // namespace af

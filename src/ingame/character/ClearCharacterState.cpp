/*
 * Starts the dance at once, while the turn to 180 degrees still runs.
 */
#include "ingame/character/ClearCharacterState.h"

#include "platform/core/GameObject.h"
#include "platform/core/TweenShortcuts.h"

namespace af {

void ClearCharacterState::OnStart() {
  DORotate(GetTransform(), Vector3(0.f, 180.f, 0.f), 0.3f);
  Play("dance");
}

}  // namespace af

#include "app/Components.h"

#include "app/scenes/InGameComponents.h"
#include "outside/AttManager.h"
#include "platform/assets/AssetComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "skin/SkinComponents.h"
#include "ui/GdprComponents.h"
#include "ui/PopupComponents.h"

namespace af {

void RegisterAllComponents() {
  RegisterAssetComponents();
  RegisterRenderComponents();
  RegisterUiComponents();
  RegisterPopupComponents();
  RegisterGdprComponents();
  RegisterOutsideComponents();
  // Every folder of the stage: food, stacks, exchange, character, ants and the session's own.
  RegisterInGameComponents();
  RegisterSkinComponents();
}

}  // namespace af

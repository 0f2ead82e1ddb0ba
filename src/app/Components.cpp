#include "app/Components.h"

#include "platform/assets/AssetComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "ui/GdprComponents.h"
#include "ui/PopupComponents.h"

namespace af {

void RegisterAllComponents() {
  RegisterAssetComponents();
  RegisterRenderComponents();
  RegisterUiComponents();
  RegisterPopupComponents();
  RegisterGdprComponents();
}

}  // namespace af

/*
 * Anchors the panel to the safe area as fractions of the screen size, with the first Update always
 * fitting because no orientation is stored yet.
 */
#include "ui/SafeAreaPadding.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace af {

void SafeAreaPadding::Update() {
  const ScreenOrientation now = Screen::Orientation();
  if (now != ScreenOrientation::Unknown && _postOrientation == now) return;
  _postOrientation = now;
  Apply();
}

void SafeAreaPadding::Apply() {
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  const glm::ivec2 size = Screen::CurrentSize();
  if (!rect || size.x <= 0 || size.y <= 0) return;
  const ScreenRect safe = Screen::SafeArea();
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  // With a zero size delta the panel spans exactly its anchors.
  rect->SizeDelta = {0, 0};
  // On a 1000 x 2000 screen, a safe area from y 100 with height 1800 gives vertical anchors 0.05
  // and 0.95.
  rect->AnchorMin = {safe.x / w, safe.y / h};
  rect->AnchorMax = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
}

}  // namespace af

/*
 * Lights the leading slots for a key count and shows or hides the panel as a whole. The count
 * itself is not kept; LitCount reads it back from the slots.
 */
#include "ui/KeyPanel.h"

#include <algorithm>

namespace af {

void KeyPanel::Init(int key) {
  for (auto& k : keys)
    if (auto* cell = k.Get()) cell->SetLit(false);
  // With two slots, 5 keys give clamp(5, 0, 2) = 2, so keys[i] stays in range.
  const int lit = std::clamp(key, 0, std::min(3, static_cast<int>(keys.size())));
  for (int i = 0; i < lit; ++i)
    if (auto* cell = keys[i].Get()) cell->SetLit(true);
}

void KeyPanel::Show() {
  GetGameObject().SetActive(true);
}
void KeyPanel::Hide() {
  GetGameObject().SetActive(false);
}
bool KeyPanel::IsShown() const {
  return GetGameObject().ActiveSelf();
}

int KeyPanel::LitCount() const {
  int n = 0;
  for (const auto& k : keys)
    if (auto* cell = k.Get(); cell && cell->IsLit()) ++n;
  return n;
}

}  // namespace af

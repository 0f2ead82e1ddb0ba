/*
 * Drives the widgets of one upgrade line. Init must come first: it stores the maximum level and
 * rebuilds the separators, and Refresh then measures the level against that maximum to set the
 * fill, the buttons and CanPurchase. With the maximum still 0, Refresh takes level 0 for a
 * complete line and hides both buttons.
 */
#include "progression/UpgradeCell.h"

#include <algorithm>

#include "base/Service.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionWidgets.h"
#include "services/PlayerService.h"

namespace af {

namespace w = progression_widgets;

void UpgradeCell::Init(int32_t currentLevel, int32_t maxLevel) {
  _maxLevel = std::max(0, maxLevel);
  // The old separators go first, so a repeated Init with another maximum does not pile up bars.
  for (auto& s : separators_)
    if (GameObject* obj = s.Get()) World::Get().Destroy(obj);
  separators_.clear();
  if (RectTransform* root = _separationRoot.Get()) {
    const float width = root->SizeDelta.x;
    // One separator at the end of each level's part; the last sits on the bar's end and is hidden, so
    // maxLevel - 1 divide the bar into maxLevel parts.
    for (int32_t i = 1; i <= _maxLevel; ++i) {
      // Positions count from the bar's centre, hence the -0.5. With width 500 and 5 levels, i = 1
      // gives -150 and i = 5 gives 250, the right end. The casts keep i / _maxLevel from being cut
      // to 0 by integer division.
      const float x = width * (static_cast<float>(i) / static_cast<float>(_maxLevel) - 0.5f);
      RectTransform* sep = w::Rect("ProgressCell", &root->GetTransform(), {x, 0.f}, {4.f, root->SizeDelta.y});
      Image* image = w::Panel(*sep, {1.f, 1.f, 1.f, 0.85f}, 0.f);
      image->RaycastTarget = false;
      if (i == _maxLevel) image->SetEnabled(false);
      separators_.push_back(Ref<GameObject>(&sep->GetGameObject()));
    }
  }
  SetFill(currentLevel);
}

void UpgradeCell::Refresh(int32_t level, int32_t nextCost, const std::string& titleDesc) {
  if (Text* t = _titleText.Get()) t->Value = titleDesc;
  NextCost = nextCost;
  SetFill(level);
  Button* coin = _upgradeButton.Get();
  Button* video = _rewardButton.Get();
  // Title and fill are already updated here, so a complete line still shows its current value
  // before the early return.
  if (level >= _maxLevel) {
    // A complete line feeds no badge.
    CanPurchase = false;
    if (coin) coin->GetGameObject().SetActive(false);
    if (video) video->GetGameObject().SetActive(false);
    if (GameObject* tag = _priceTag.Get()) tag->SetActive(false);
    return;
  }
  if (Text* t = _coinText.Get()) t->Value = std::to_string(nextCost);
  CanPurchase = Service::Player().Coin() >= nextCost;
  // With 100 coins and a cost of 120, the video button and price tag replace the coin button; if
  // VideoAvailable is false, the coin button stays, grey and not clickable.
  const bool showVideo = !CanPurchase && VideoAvailable;
  if (coin) {
    coin->GetGameObject().SetActive(!showVideo);
    coin->SetInteractable(CanPurchase);
    if (auto* image = coin->GetGameObject().GetComponent<Image>())
      image->TintColor = CanPurchase ? w::kGreen : w::kGrey;
  }
  if (video) video->GetGameObject().SetActive(showVideo);
  if (GameObject* tag = _priceTag.Get()) tag->SetActive(showVideo);
  if (Text* t = _priceTagText.Get()) t->Value = std::to_string(nextCost);
}

int UpgradeCell::VisibleSeparators() const {
  int n = 0;
  for (const auto& s : separators_)
    if (const GameObject* obj = s.Get())
      if (const auto* image = obj->GetComponent<Image>(); image && image->Enabled()) ++n;
  return n;
}

float UpgradeCell::Fill() const {
  const Image* bar = _progress.Get();
  return bar ? bar->FillAmount : 0.f;
}

void UpgradeCell::SetFill(int32_t level) {
  // A table without rows has no parts to fill; a level past the table fills the bar and no more.
  const float fill = _maxLevel > 0 ? static_cast<float>(level) / static_cast<float>(_maxLevel) : 0.f;
  // Level 2 of 5 fills 0.4; level 7 of 5 gives 1.4 and is held at 1.
  if (Image* bar = _progress.Get()) bar->FillAmount = std::clamp(fill, 0.f, 1.f);
}

}  // namespace af

#pragma once
// One line of the upgrade popup: its title with the line's current value, a bar divided into one part
// per level and filled to the level, and either the coin button (with the price) or, when the coins
// do not reach, the rewarded-video button. A line at its maximum level shows a full bar and neither.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

class UpgradeCell : public Component {
 public:
  int32_t NextCost = 0;
  bool CanPurchase = false;
  int32_t _maxLevel = 0;
  Ref<RectTransform> _separationRoot;
  Ref<Text> _titleText;
  Ref<Image> _progress;
  Ref<Button> _upgradeButton;
  Ref<Button> _rewardButton;
  Ref<Text> _coinText;
  // The next level's price over the video button, greyed, so a line the coins do not reach yet still
  // says what to save for; hidden while the coin button (which carries the price) or nothing shows.
  Ref<GameObject> _priceTag;
  Ref<Text> _priceTagText;
  // Without a rewarded-video provider the coin button stays, greyed and not clickable, in place of the
  // video button, so an unaffordable line still says its price.
  bool VideoAvailable = true;

  // Lays a cell out under `tab` as the `index`-th line (in UpgradePopupLayout.cpp).
  static UpgradeCell* Build(const char* name, Transform& tab, int index);

  void Init(int32_t currentLevel, int32_t maxLevel);
  void Refresh(int32_t level, int32_t nextCost, const std::string& titleDesc);

  // The separators that are seen (the last of the maxLevel made is hidden).
  int VisibleSeparators() const;
  float Fill() const;

 private:
  void SetFill(int32_t level);
  std::vector<Ref<GameObject>> separators_;
};

}  // namespace af

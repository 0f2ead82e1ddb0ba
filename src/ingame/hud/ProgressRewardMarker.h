#pragma once
// One reward marker on the stage's progress bar: the icon of its kind (coins, diamonds, the next
// stage) until its threshold is passed, then a star that pops.
#include <cstdint>

#include "base/SharedEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class GameObject;
class Text;

class ProgressRewardMarker : public Component {
 public:
  ::af::ProgressRewardType ProgressRewardType = ::af::ProgressRewardType::None;
  int32_t Count = 0;
  Ref<GameObject> _progressRewardIcon;
  Ref<Text> _progressRewardText;
  Ref<GameObject> _starIcon;

  void Init(::af::ProgressRewardType type, int32_t count);
  void ShowStarIcon();
  bool IsStarShown() const;

  // A marker built in code: its icon, amount and hidden star, as a child of `parent`.
  static ProgressRewardMarker* Create(Transform& parent);
};

}  // namespace af

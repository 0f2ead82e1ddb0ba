#pragma once
// The panel of a locked trolley's loading area: it releases the trolley for a rewarded video or for
// diamonds, or once for free (the first trolley, while the leader waits for the press). Leaving the
// area closes it and sends a released trolley on its way.
#include <cstdint>

#include "platform/core/Ref.h"
#include "progression/OfferPanel.h"

namespace af {

class Button;
class HitGimmick;
class SlidePanel;
class Text;
class Transform;
class Trolley;

class TrolleyPopup : public OfferPanel {
 public:
  bool _isOpen = false;
  Ref<Trolley> _trolley;

  static TrolleyPopup* Build(Transform& parent);

  // Offers the release of the area's trolley; nothing while open, and the panel goes away again for
  // an area without a trolley.
  void Init(const HitGimmick& gimmick);
  // The leader left the area: a released trolley starts its ride, and the panel goes.
  void HideMove(const HitGimmick& gimmick);
  void Hide();
  // Releases the trolley and closes the panel.
  void OpenRewardItem();

  void OnClickReward();
  void OnClickDiamond();
  void OnClickFree();

  static int32_t Price();
};

}  // namespace af

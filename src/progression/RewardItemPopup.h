#pragma once
// The panel of a reward item the leader walked onto: the item's picture, name and what it does, and
// how to start it: a rewarded video, or diamonds (which also keeps it for good, so its countdown cell
// later offers to start it again), or, for the pickup laid out by the tutorial, free (the leader
// waits, and a pointing hand shows the button). Starting an item ends the panel and takes the pickup
// off the field.
#include <cstdint>

#include "data/records/RewardItemRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "platform/core/Types.h"
#include "progression/FieldPanelWidgets.h"
#include "progression/OfferPanel.h"

namespace af {

class Button;
class GameObject;
class RectTransform;
class RewardItem;
class SlidePanel;
class Text;
class Transform;

class RewardItemPopup : public OfferPanel {
 public:
  // The pointing hand's two ends of its endless move on the free path.
  static constexpr Vector2 kTutorialFrom{167.f, 150.f};
  static constexpr Vector2 kTutorialTo{46.f, 18.f};

  Ref<Text> _title;
  Ref<Text> _desc;
  field_panels::RewardItemIcon _icon;
  Ref<RectTransform> _tutorial;

  // Builds the hidden panel under `parent` (the bottom of the screen).
  static RewardItemPopup* Build(Transform& parent);

  // Fills the panel for `rewardItem` and offers its ways to start; nothing while it is open.
  void Init(RewardItem& rewardItem);
  void Hide();
  // Starts the item (and keeps it for good), takes the pickup off the field and hides the panel.
  void OpenRewardItem();
  // The same for an item and pickup the panel may no longer show (a video watched while the panel
  // closed); a pickup already taken starts nothing again.
  static void StartItem(const RewardItemEntity& item, const Ref<GameObject>& pickup);

  void OnClickReward();
  void OnClickDiamond();
  void OnClickFree();

  bool IsOpen() const { return _isOpen; }
  // The item the panel is about, while it is open.
  const RewardItemEntity& Item() const { return item_; }
  GameObject* Pickup() const { return pickup_.Get(); }

 private:
  void StartPointer();
  void StopPointer();
  int32_t Price() const;

  bool _isOpen = false;
  RewardItemEntity item_;
  Ref<GameObject> pickup_;
  Tween pointer_;
};

}  // namespace af

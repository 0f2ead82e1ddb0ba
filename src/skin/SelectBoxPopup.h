#pragma once
// The box game: nine closed boxes hide coin amounts of the box table and possibly one skin (shown as
// a 3-D preview in its box and at the top). Each box opened spends one of the player's keys; a turn
// has three, and when they are spent a rewarded video gives three more, at most twice, so the nine
// boxes can all be opened. What each box gives is stored as it opens. A box table of fewer than nine
// rows is a content error: no box is dealt.
#include <optional>
#include <vector>

#include "data/records/SkinRecords.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "skin/SkinPreview.h"
#include "ui/BasePopup.h"

namespace af {

class BoxCell;
class Button;
class CanvasGroup;
class GameObject;
class KeyCell;
class RawImage;
class Text;

class SelectBoxPopup : public BasePopup {
 public:
  static constexpr int kMinimumBoxRows = 9;

  Ref<RawImage> _rawImage;
  std::vector<Ref<BoxCell>> _boxCells;
  std::vector<Ref<KeyCell>> _keyCells;
  Ref<Button> _retryKeyBtn;
  Ref<Text> _retryCaption;
  int32_t _keyCount = 3;
  int32_t _retryCount = 0;
  int32_t _boxCount = 9;
  Ref<CanvasGroup> _btnGroup;
  Ref<Button> CloseBtn;
  Ref<GameObject> _coinImage;
  Ref<Text> _message;
  SkinPreview Preview;

  void Build();
  using BasePopup::Init;
  // Deals the boxes; false (and no box) when the box table is too short.
  bool Init(std::optional<SkinEntity> skin);
  void DecreaseKey();
  void ResetKey();
  void SetAllBoxCellInteractable(bool enable);
  void GenerateSkin(const SkinEntity& skin);
  // The retry button's action: a rewarded video, three keys on its success.
  void RetryKey();

  bool IsDealt() const { return dealt_; }
  // A retry's video is showing (its answer has not come yet).
  bool IsRetryPending() const { return retryPending_; }
  const std::optional<SkinEntity>& HiddenSkin() const { return skin_; }
  // Called once a box has opened (after DecreaseKey), with the box.
  std::function<void(BoxCell&)> OnBoxOpened;

 protected:
  void OnDestroy() override;

 private:
  void FadeButtons(bool in);
  bool dealt_ = false;
  bool retryPending_ = false;
  std::optional<SkinEntity> skin_;
  Tween fade_;
};

}  // namespace af

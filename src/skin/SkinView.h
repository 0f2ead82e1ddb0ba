#pragma once
// The skin screen's controls: the three tabs with their underline marks, the grid panel in the tab's
// colour with the paged grid, the two unlock buttons (a leader skin, an item) and the back button.
#include <functional>

#include "data/records/SkinRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "skin/SkinCell.h"

namespace af {

class Button;
class GameObject;
class Image;
class SkinScrollView;
class SkinTabButton;
class Transform;

class SkinView : public Component {
 public:
  Ref<SkinScrollView> _scrollView;
  Ref<Image> _scrollPanel;
  Ref<SkinTabButton> _normalTabBtn, _specialTabBtn, _itemTabBtn;
  Ref<Button> UnlockSkinBtn, UnlockItemBtn, BackBtn;
  Ref<GameObject> _normalUnderOutLine, _specialUnderOutLine, _itemUnderOutLine;
  SkinCell::OnClick _changeSkinAction;

  // Lays the screen out on `canvas` (1080 x 1920 reference; the model stands in its upper part).
  static SkinView* Build(Transform& canvas);

  // Shows the normal tab for `skin`, gives each tab its colours and its listener (each tab shows the
  // entry passed here: the one worn when the screen opened).
  void Init(const SkinEntity& skin, SkinCell::OnClick changeSkinAction);
  void UpdateNormalSkinView(const SkinEntity& skin);
  void UpdateSpecialSkinView(const SkinEntity& skin);
  void UpdateItemView(const SkinEntity& skin);
  // Each unlock button shows only while its gacha has something left to give.
  void ShowGachaBtn();
  void ShowItemGachaBtn();

  SkinType ShownTab() const { return shown_; }

 private:
  void ShowTab(SkinType type, const SkinEntity& skin);
  SkinType shown_ = SkinType::Normal;
};

}  // namespace af

#pragma once
// The paged grid of the skin screen: one page (a SkinList) per SkinData, side by side in a paged
// scroller that the player swipes or steps with the arrow buttons, and a row of page dots, the dot of
// the page on show white and the others grey.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"
#include "skin/SkinList.h"

namespace af {

class Button;
class GameObject;
class Image;
class ScrollRect;
class Transform;

class SkinScrollView : public Component {
 public:
  static constexpr float kPageWidth = 960.f;
  static constexpr float kPageHeight = 580.f;

  Ref<ScrollRect> scroller;
  Ref<GameObject> _pageGroup;
  std::vector<Ref<Image>> _pageList;
  Ref<Button> _prevBtn, _nextBtn;

  static SkinScrollView* Build(Transform& parent, Vector2 position);
  void UpdateData(std::vector<SkinData> pages);
  void SelectCell(int page);
  void UpdateSelection(int page);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  int CurrentPage() const;
  SkinList* Page(int page) const;
  // Every cell of every page, for the screen's tests and the bot.
  std::vector<SkinCell*> Cells() const;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<SkinData> pages_;
  std::vector<Ref<SkinList>> lists_;
};

}  // namespace af

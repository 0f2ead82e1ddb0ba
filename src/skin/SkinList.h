#pragma once
// One page of the skin grid: up to six cells, three by two. Its "scroll" animation is scrubbed by the
// page's place in the scroller (the page leans back and shrinks a little as it slides out).
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "skin/SkinCell.h"

namespace af {

class Animator;
class Transform;

// One page's entries, in catalogue order, and what a tap on an owned cell does.
struct SkinData {
  std::vector<SkinEntity> SkinList;
  SkinCell::OnClick OnClick;
};

class SkinList : public Component {
 public:
  static constexpr int kCellsPerPage = 6;

  Ref<Animator> _animator;
  std::vector<Ref<SkinCell>> _skinCells;
  float currentPosition = 0.f;

  static SkinList* Build(Transform& parent, float width, float height);
  void UpdateContent(const SkinData& page);
  // `position` 0.5 is the page in the middle of the view, 0 one page to the left, 1 to the right.
  void UpdatePosition(float position);

 protected:
  void OnEnable() override;
};

}  // namespace af

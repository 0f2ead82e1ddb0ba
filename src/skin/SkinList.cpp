/*
 * Fills and scales one page of cells. Build creates the cells once, with a "scroll" state that
 * does not advance by itself: UpdatePosition jumps to a point in it at speed 0. UpdateContent
 * gives the same cells new entries, and OnEnable applies the last position again.
 */
#include "skin/SkinList.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "skin/SkinWidgets.h"

namespace af {

SkinList* SkinList::Build(Transform& parent, float width, float height) {
  RectTransform* rect = skin_widgets::Rect("SkinList", &parent, {0.f, 0.f}, {width, height});
  auto* list = rect->GetGameObject().AddComponent<SkinList>();
  // The page is at its full size in the middle of the view and shrinks and fades toward either side.
  auto* animator = rect->GetGameObject().AddComponent<Animator>();
  Ref<RectTransform> page(rect);
  animator->AddState({"scroll", 1.f, false,
                      [page](float t) {
                        RectTransform* r = page.Get();
                        if (!r) return;
                        // Distance from the middle, 0 to 1: t 0.5 gives scale 1, t 0.25 gives
                        // 0.925, and t 0 or 1 gives 0.85.
                        const float away = std::min(1.f, std::abs(2.f * t - 1.f));
                        r->GetTransform().SetLocalScale(Vector3(1.f - 0.15f * away));
                      },
                      0});
  animator->Speed = 0.f;
  list->_animator = Ref<Animator>(animator);
  for (int i = 0; i < kCellsPerPage; ++i)
    list->_skinCells.emplace_back(SkinCell::Build(rect->GetTransform(), i));
  return list;
}

void SkinList::UpdateContent(const SkinData& page) {
  for (size_t k = 0; k < _skinCells.size(); ++k) {
    SkinCell* cell = _skinCells[k].Get();
    if (!cell) continue;
    // A page of four entries leaves cells 4 and 5 inactive; entries beyond the last cell are not
    // shown.
    const bool used = k < page.SkinList.size();
    cell->GetGameObject().SetActive(used);
    if (used) cell->Init(page.SkinList[k], page.OnClick);
  }
}

void SkinList::UpdatePosition(float position) {
  // Stored unclamped and before the check, so OnEnable can apply a position that arrived while the
  // animator was inactive.
  currentPosition = position;
  Animator* animator = _animator.Get();
  if (!animator || !animator->IsActiveAndEnabled()) return;
  animator->Play("scroll", 0, std::clamp(position, 0.f, 1.f));
  animator->Speed = 0.f;
}

void SkinList::OnEnable() {
  UpdatePosition(currentPosition);
}

}  // namespace af

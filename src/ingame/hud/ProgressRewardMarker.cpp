/*
 * Builds a reward marker from two overlapping children, an icon with a text mark and a star, and
 * switches from one to the other. Create makes both and hides the star, Init tints the icon and
 * sets its mark, and ShowStarIcon swaps the icon for the star with a short pop. The children are
 * held as Refs and checked before use, so a marker that has lost one skips the step that needs it.
 */
#include "ingame/hud/ProgressRewardMarker.h"

#include "ingame/hud/HudWidgets.h"
#include "ingame/hud/NumberFormat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"
#include "platform/core/TweenManager.h"
#include "platform/core/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace af {

ProgressRewardMarker* ProgressRewardMarker::Create(Transform& parent) {
  // Anchored at the middle of the parent's left edge, so an x set later is the distance from the
  // bar's left end.
  RectTransform* root = HudWidgets::Rect(parent, "ProgressReward", {0.f, 0.5f}, {0.f, 0.f}, {96.f, 96.f});
  auto* marker = root->GetGameObject().AddComponent<ProgressRewardMarker>();
  RectTransform* icon = HudWidgets::Stretch(root->GetTransform(), "Icon");
  HudWidgets::Circle(*icon, {1, 1, 1, 1}, 7.f, HudWidgets::Hex(0x3A2E1F));
  RectTransform* label = HudWidgets::Stretch(icon->GetTransform(), "Label");
  marker->_progressRewardText = HudWidgets::Label(*label, "", 40.f);
  RectTransform* star = HudWidgets::Stretch(root->GetTransform(), "Star");
  HudWidgets::Circle(*star, HudWidgets::Hex(0xFFC400), 7.f, HudWidgets::Hex(0xB26A00));
  RectTransform* starGlyph = HudWidgets::Stretch(star->GetTransform(), "Glyph");
  HudWidgets::Label(*starGlyph, "\u2605", 64.f, {1, 1, 1, 1}, 3.f);
  star->GetGameObject().SetActive(false);
  marker->_progressRewardIcon = &icon->GetGameObject();
  marker->_starIcon = &star->GetGameObject();
  return marker;
}

void ProgressRewardMarker::Init(::af::ProgressRewardType type, int32_t count) {
  ProgressRewardType = type;
  // The amount is only stored; the icon shows the kind's mark. Both fields are set before the icon
  // check, so they hold even without an icon.
  Count = count;
  GameObject* icon = _progressRewardIcon.Get();
  if (!icon) return;
  // Our icons are shapes in the kind's colour with a short mark, in place of sprite art.
  Color color{1, 1, 1, 1};
  std::string mark;
  switch (type) {
    case ::af::ProgressRewardType::Coin:
      color = HudWidgets::Hex(0xFFC83A);
      mark = "$";
      break;
    case ::af::ProgressRewardType::Diamond:
      color = HudWidgets::Hex(0x5FE3F2);
      mark = "\u25C6";
      break;
    case ::af::ProgressRewardType::Stage:
      color = HudWidgets::Hex(0x66BB6A);
      mark = "\u25B6";
      break;
    // Other kinds keep the white icon and an empty mark.
    default:
      break;
  }
  if (auto* image = icon->GetComponent<Image>()) image->TintColor = color;
  if (Text* text = _progressRewardText.Get()) text->Value = mark;
}

void ProgressRewardMarker::ShowStarIcon() {
  if (GameObject* icon = _progressRewardIcon.Get()) icon->SetActive(false);
  GameObject* star = _starIcon.Get();
  if (!star) return;
  star->SetActive(true);
  // Ends a pop still running, so that a second call does not leave two sequences driving the same
  // scale.
  KillTweensOf(*star);
  Sequence pop = TweenManager::Default().CreateSequence();
  // The star grows to 1.2 in half a second, then shrinks to 0.9 in another half and stays there.
  pop.Append(DOScale(star->GetTransform(), 1.2f, 0.5f));
  pop.Append(DOScale(star->GetTransform(), 0.9f, 0.5f));
  pop.SetTarget(WeakLife(star->Life()));
}

bool ProgressRewardMarker::IsStarShown() const {
  return _starIcon && _starIcon.Get()->ActiveSelf();
}

}  // namespace af

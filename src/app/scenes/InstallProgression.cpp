#include "app/scenes/InstallProgression.h"

#include <algorithm>
#include <memory>

#include "base/Service.h"
#include "ingame/session/InGamePresenter.h"
#include "ingame/session/InGameView.h"
#include "ingame/shared/HitGimmick.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageBroker.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "progression/RewardMultiplierPopup.h"
#include "progression/StageProgress.h"
#include "progression/UnlockProgressPopup.h"
#include "progression/UpgradePopup.h"
#include "services/PlayerService.h"
#include "ui/WideScreenResize.h"
#include "ui/ZnPopupManager.h"

namespace af {

ProgressionParts InstallProgression(InGamePresenter& presenter) {
  ProgressionParts parts;
  // A second call on the same scene hands back what the first made rather than stacking a second set.
  if (auto* existing = World::Get().FindObjectOfType<UpgradePopup>(true)) {
    parts.Upgrade = existing;
    parts.Unlock = World::Get().FindObjectOfType<UnlockProgressPopup>(true);
    parts.Multiplier = World::Get().FindObjectOfType<RewardMultiplierPopup>(true);
    if (InGameView* view = presenter._view.Get())
      parts.Progress = dynamic_cast<StageProgress*>(view->stageProgress.get());
    return parts;
  }
  // Above the HUD, below the popup framework's layer.
  auto* canvasObj = GameObject::Create("ProgressionCanvas");
  canvasObj->AddComponent<Canvas>()->SortOrder = 40;
  auto* canvasRect = canvasObj->AddComponent<RectTransform>();
  // On a screen wider than the portrait reference the panels scale by the height, so none is pushed
  // past the top or the bottom.
  canvasObj->AddComponent<WideScreenResize>();
  Transform& canvas = canvasRect->GetTransform();

  parts.Upgrade = UpgradePopup::Build(canvas);
  parts.Unlock = UnlockProgressPopup::Build(canvas);
  parts.Multiplier = RewardMultiplierPopup::Build(canvas);

  if (InGameView* view = presenter._view.Get()) {
    auto progress = std::make_unique<StageProgress>(std::move(view->stageProgress), parts.Unlock, &presenter);
    parts.Progress = progress.get();
    view->stageProgress = std::move(progress);
  }
  if (parts.Progress) {
    // The plain amount is already credited when the offer opens (a reload or a declined video keeps
    // it), so the video adds what the multiplied amount has over it.
    Ref<RewardMultiplierPopup> multiplier(parts.Multiplier);
    parts.Progress->ShowMultiplyPopupHook = [multiplier](int32_t count) {
      RewardMultiplierPopup* popup = multiplier.Get();
      if (!popup) return;
      popup->Init(count);
      const int32_t extra = std::max(0, popup->MultipliedValue - count);
      auto showWallet = [] {
        if (auto* popups = ZnPopupManager::Instance()) popups->ShowWallet();
      };
      popup->ShowMultiplyPopup(
          [extra, showWallet] {
            Service::Player().AddDiamond(extra);
            showWallet();
          },
          showWallet);
    };
  }

  // The upgrade area opens the shop; the subscription ends with the popup's scene.
  Ref<UpgradePopup> popup(parts.Upgrade);
  parts.Upgrade->Disposables().Add(
      MessageBroker::Default().Receive<HitGimmick>([popup](const HitGimmick& hit) {
        if (hit.GimmickType != GlobalAntEnum::GimmickType::Upgrade ||
            hit.HitType != GlobalAntEnum::HitType::Enter)
          return;
        if (UpgradePopup* p = popup.Get()) p->Show();
      }));
  return parts;
}

}  // namespace af

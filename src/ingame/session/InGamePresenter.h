#pragma once
// Drives one stage session: makes the model, has the stage built and the HUD initialised, wires the
// block count to progress, runs the in-game interstitial countdown, turns reward items on and off
// and performs stage changes. Lives with the game scene; nothing of it survives the reload.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/GlobalAntEnum.h"
#include "ingame/session/InGameModel.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace af {

class InGameFactory;
class InGameView;
class CharacterPresenter;

class InGamePresenter : public Component {
 public:
  std::unique_ptr<InGameModel> Model;
  Ref<InGameFactory> _factory;
  Ref<InGameView> _view;

  // Calls into parts later issues build; each does nothing until filled in.
  std::function<void()> TutorialInitHook;        // Tutorial.Init
  std::function<void()> ShowNestCameraZoomHook;  // CameraManager.ShowNestCameraZoom, at the start
  std::function<void()> ShowZoomHook;            // CameraManager.ShowZoom, when a reward item starts

  // The stage construction and the view the session drives, given by the scene builder.
  void SetFactory(InGameFactory* factory);
  void SetView(InGameView* view);
  // The session start and its bindings; Start runs them once the scene is built.
  void Init();
  void Bind();

  // Arms the interstitial countdown: `time` seconds when above 0, else the stage's interval. A
  // countdown that would start at 0 or below stays off.
  void SetAdsTimer(float time);
  void SetAdsTimerDelay(float second);
  void SetRewardItem(GlobalAntEnum::RewardType type, bool active);
  // Starts a stage change unless one is already running; callers do not wait for it.
  void ChangeStage(GlobalAntEnum::TransitionScene transitionSceneType);
  // Leaves the session for another scene (the skin screen), unless a stage change or another leave
  // is under way: the carried load is paid as a stage change pays it, and the session that comes
  // back resumes from the stored progress.
  void LeaveForScene(std::string sceneName);
  // The coin effects of a stage-change payout.
  void CoinEffect(int32_t coin);

  bool IsChangingStage() const { return _isChangingStage; }
  CharacterPresenter* Player() const;
  // Interstitials the countdown asked for so far (shown or refused by the ad service).
  int InterstitialRequests() const { return _interstitialRequests; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine ChangeStageRoutine(GlobalAntEnum::TransitionScene direction);
  void InterstitialTick();
  float BaseAdsInterval() const;
  void SetLeaderMove(bool isMove);
  void PayCarriedLoad();

  bool _initialised = false;
  bool _isChangingStage = false;
  int _interstitialRequests = 0;
  int _afterUpdateHook = -1;
};

}  // namespace af

#pragma once
// The first stage's guidance: on stage order 1, while the "enable_tutorial" switch is on, the
// exchange and the upgrade shop keep their locked looks until they are due, an arrow on the ground
// shows where to start, the leader's own arrow points at each next goal, the camera looks at it for
// a moment, and a hand on the screen points at the shop when the first upgrade is due. Steps: 1 fill
// the load, 2 bring it to the exchange, 3 buy an upgrade, 4 walk to the map. Most steps have A/B
// switches. The tutorial resumes where the player's stored flags say it stands: after a restart the
// exchange is not locked again once the first exchange was made, and a player who already bought an
// upgrade sees no arrow to the exchange or the shop.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "platform/core/Types.h"

namespace af {

class GameObject;
class Material;
class Nest;
class RectTransform;

class Tutorial : public Component {
 public:
  // Where the ground arrow stands and how it moves.
  static constexpr Vector3 kArrowPosition{0.f, 2.5f, -10.f};
  static constexpr float kArrowLoopZ = -7.f;
  static constexpr float kArrowLoopTime = 2.f;
  // The hand's two ends of its tap, left of the counter on the screen (the counter stands near the
  // screen's right edge, so the hand points at it from the field's side).
  static constexpr Vector2 kHandFrom{-230.f, 60.f};
  static constexpr Vector2 kHandTo{-150.f, 30.f};
  // Each camera look lasts this long (real time).
  static constexpr float kCameraLookSeconds = 2.f;

  // Whether food breaks while the leader's crushing speed is zero; kept for the whole run, written
  // by each first-stage start and by a purchase that ends the tutorial.
  static inline bool BreakableFragmentWhenZeroSpeed = false;

  int32_t _currentTutorialStep = 1;
  bool _isFinish = true;
  int32_t _exchangeBlockCount = 0;
  int32_t _exchangeCoinCount = 0;
  int32_t _changeMapCameraBlockCount = 0;
  int32_t _changeMapArrowBlockCount = 0;
  float _displayExchangeArrowTimeLimit = -1.f;
  float _adTimerAfterTutorial = 0.f;
  bool _displayTutorialArrowWhenStackFull = false;
  bool _displayTutorialArrowWhenExchange = false;
  bool _enableExchangeCameraOnFull = false;
  bool _enableExchangeCameraOnTime = false;
  bool _enableUpgradeCamera = false;
  Ref<GameObject> _tutorialHand;
  Ref<Nest> _nest;
  Ref<GameObject> _arrow;
  std::shared_ptr<Material> _arrowMaterial;

  // The session calls it once the stage is built.
  void Init();
  // After each finished exchange: leads on to the shop when its time has come.
  void CheckShopTutorial();
  // The upgrade popup closed.
  void CheckUpgradeTutorial();
  // A purchase was made: a running tutorial ends.
  void SetFinishTutorial();
  // The leader's arrow in the tutorial's colour; its own material.
  std::shared_ptr<Material> SetTutorialArrowColor(GameObject& arrow);

  bool IsGroundArrowShown() const;
  bool IsHandShown() const;

 protected:
  void OnDestroy() override;

 private:
  void Bind();
  void CreateTutorialArrow();
  void HideTutorialArrow();
  void ShowHand();
  void HideHand();
  void PointAt(GameObject* target);
  void HideLeaderArrow();
  void ShowCamera(int type);
  // A camera look, then back to the leader's camera after kCameraLookSeconds.
  void LookAt(int type, bool back = true);
  // Runs fn after `seconds` of real time, for as long as the tutorial lives.
  void After(float seconds, std::function<void()> fn);
  void OnStackCount(int32_t count);
  void OnBlockCount(int32_t count);
  void OnCrushStarted();
  GameObject* ExchangeObject() const;
  GameObject* ShopObject() const;
  GameObject* MapObject() const;
  void ShowExchange();
  void ShowShop();

  Tween _arrowLoop;
  Tween _handLoop;
  Disposable _exchangeTimer;
  Disposable _adsTimer;
};

}  // namespace af

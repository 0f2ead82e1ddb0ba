#pragma once
// How the leader looks: its body colour (red while it pushes into food it cannot break), the power
// and magnet auras of the reward items, the burst of an upgrade, the warning blinker over it and the
// tutorial arrow that points the way.
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Disposable.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/core/Types.h"
#include "services/GlobalColor.h"

namespace af {

class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;

class CharacterView : public Component {
 public:
  Ref<GameObject> _arrowObject;
  Ref<GameObject> _ant;
  Ref<GameObject> _powerEffect;
  Ref<GameObject> _magnetEffect;
  Ref<MeshRenderer> _bodyColor;
  Ref<MeshRenderer> _headColor;
  Ref<ParticleSystem> _upgradeEffect;
  // The HUD's warning blinker (a later part): the object turned toward the camera, and its calls.
  Ref<GameObject> _blinker;
  std::function<void()> BlinkerInit;
  std::function<void(bool)> BlinkerSetFadeUI;
  // The colours the body and head turn back to: the worn skin's, grey unless the scene dresses it.
  Color NormalBodyColor = GlobalColor::NormalAntColor;
  Color NormalHeadColor = GlobalColor::NormalAntColor;

  void Init();
  void SetTutorialArrow(GameObject* target, bool active);
  void ShowUpgradeEffect(Color color);
  void UpgradePowerAnimation();
  void SetPowerEffect(bool active);
  void SetMagnetEffect(bool active);
  void ChangeBodyColor(bool normal);

  // The colour the body and head are turning to.
  Color TargetBodyColor() const { return _targetColor; }
  const std::shared_ptr<Material>& ArrowMaterial() const { return _arrowMaterial; }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Routine PowerAnimation();

  Disposable _tutorialArrowDispose;
  std::shared_ptr<Material> _arrowMaterial;
  Tween _bodyTween;
  Tween _headTween;
  Color _targetColor = GlobalColor::NormalAntColor;
  Vector3 _arrowPoint{0.f};
  bool _arrowFollow = false;
};

}  // namespace af

#pragma once
// The Loading scene's look: a sky with the title, an ant drawn from circles, a progress bar that
// follows the boot's steps and a status line under it. No step reports how far along it is, so the
// bar moves by whole steps of the list the boot routine goes through.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class GameObject;
class RectTransform;

class LoadingView : public Component {
 public:
  // Under the popup layer, whose popups the boot shows over this screen.
  static constexpr int kSortOrder = -100;

  // A view on a new object of the current scene, with a canvas of its own.
  static LoadingView* Create();

  // The boot's steps in the order the boot routine reports them to BootTrace.
  static const std::vector<std::string_view>& KnownSteps();
  // The share of the known steps reached, 0 to 1: the furthest known step in `steps` counts as
  // reached, names outside the list (the popups' own) count for nothing.
  static float ProgressOf(const std::vector<std::string>& steps);
  // What the status line says while `step` is the last one reported, or after a boot that stopped
  // for `stoppedAt` (when that is not empty).
  static std::string StatusOf(std::string_view step, std::string_view stoppedAt = {});

  float Progress() const { return progress_; }
  // The parts, for tests; null until the view is awake. The status line is given as its text, so
  // that this header does not name the canvas's Text.
  RectTransform* BarFill() const { return fill_.Get(); }
  GameObject* Status() const { return status_.Get(); }
  std::string StatusText() const;
  GameObject* Title() const { return title_.Get(); }
  GameObject* Ant() const { return ant_.Get(); }

  // Follows the boot's trace now (the view also does it every frame).
  void Refresh();

 protected:
  void Awake() override;
  void LateUpdate() override { Refresh(); }

 private:
  void BuildSky(GameObject& root);
  void BuildAnt(GameObject& root);
  void BuildBar(GameObject& root);
  void FitCanvas();

  float progress_ = 0;
  Ref<RectTransform> fill_, antRect_;
  Ref<GameObject> status_, title_, ant_;
};

}  // namespace af

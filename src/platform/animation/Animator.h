#pragma once
// An animation controller with named states on layers. A state has a length in seconds, loops or
// not, and a clip: a function of the state's normalised time that poses the object (a tween-like
// curve on scale, position, rotation, alpha...). The default state of layer 0 plays from the
// moment the controller is enabled. Speed scales every layer.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace af {

class Animator : public Component {
 public:
  using Clip = std::function<void(float normalizedTime)>;
  struct State {
    std::string Name;
    float Length = 1.f;  // seconds; <= 0 ends at once
    bool Loop = false;
    Clip Apply;
    int Layer = 0;
  };

  float Speed = 1.f;

  void AddState(State state);
  bool HasState(std::string_view name, int layer = 0) const;
  // The state the layer starts in; the first state added to a layer unless set.
  void SetDefaultState(std::string_view name, int layer = 0);
  // Starts `name` on `layer` at `normalizedTime` (0 = its beginning); unknown names are logged.
  void Play(std::string_view name, int layer = 0, float normalizedTime = 0.f);
  void SetLayerWeight(int layer, float weight);
  float LayerWeight(int layer) const;

  // The current state of a layer, and how far it has played: elapsed / length, growing past 1 for
  // a state that has ended (looping states too, so "played to its end once" is >= 1).
  const std::string& CurrentStateName(int layer = 0) const;
  float NormalizedTime(int layer = 0) const;
  // Changes each time a state is started on the layer, so a waiter can tell a restart of the same
  // state from the one it noted.
  int StateSerial(int layer = 0) const;

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace af

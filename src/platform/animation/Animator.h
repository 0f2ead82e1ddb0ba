#pragma once
// An animation controller with named states on layers. A state has a length in seconds, loops or
// not, and a clip: a function of the state's normalised time that poses the object (a tween-like
// curve on scale, position, rotation, alpha...). The default state of layer 0 plays from the
// moment the controller is enabled (so do the default states of the other layers). Speed scales every
// layer. Layers are posed in order each Update; layer 0 always counts fully, a higher layer blends
// its transform pose over the layers below by its weight (1 unless set).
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
  void OnDisable() override;
  void Update() override;

 private:
  struct LayerData {
    std::vector<State> states;
    int defaultState = -1;
    int current = -1;
    // Seconds into the current state, scaled by Speed; a double so that a state of n frames' length
    // ends after n frames, not n + 1.
    double elapsed = 0.0;
    float weight = 1.f;
    int serial = 0;
    bool enteredByDefault = false;
  };

  LayerData& EnsureLayer(int layer);
  const LayerData* FindLayer(int layer) const;
  static int FindState(const LayerData& data, std::string_view name);
  static float Normalized(const LayerData& data);
  void EnterState(LayerData& data, int index, float normalizedTime, bool byDefault);
  // Poses the object from every layer's current state.
  void Evaluate();

  std::vector<LayerData> layers_;
  bool enabled_ = false;
};

}  // namespace af

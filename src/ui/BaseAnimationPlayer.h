#pragma once
// Plays named states of the animation controller on the same object and waits for their end: the
// base of every popup, and the animated parts of the gacha's boxes and previews. A template's
// default state is its opening animation; AfterEvent runs once when it has ended.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace af {

class Animator;

class BaseAnimationPlayer : public Component {
 public:
  std::function<void()> AfterEvent;

  // Starts `stateName` on layer 0 from its beginning; `callback` runs when it has played.
  void Play(std::string stateName, std::function<void()> callback = nullptr);
  // The play routine itself, for callers that wait on it. Without a controller the state counts
  // as played at once (after one frame).
  Routine PlayRoutine(std::string stateName, std::function<void()> callback);
  Animator* Controller() const { return animator_.Get(); }

 protected:
  void Awake() override;

 private:
  Routine Opening();
  Ref<Animator> animator_;
};

}  // namespace af

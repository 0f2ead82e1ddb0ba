#pragma once
// A cheap handle to a tween owned by a TweenManager. Every call on a handle whose tween has died
// does nothing, so handles may be kept and used after the tween is gone. Setters return the handle
// so a tween is configured in one expression.
#include <functional>
#include <memory>

#include "platform/core/Ease.h"
#include "platform/core/ObjectLife.h"

namespace af {

class TweenCore;

enum class LoopType {
  Restart,      // every loop plays from the start again
  Yoyo,         // odd loops play backwards
  Incremental,  // every loop starts where the last one ended and moves by the same change (a sequence
                // restarts instead)
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core);

  // The default is OutQuad. Sequences run on linear time and ignore their own ease.
  Tween& SetEase(Ease ease);
  // loops < 0 repeats forever (inside a sequence, once); 0 and 1 both mean a single play.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The start value is read when the delay is over, not when the tween is made.
  Tween& SetDelay(float seconds);
  // Unscaled tweens keep running while the game's time scale is zero, e.g. under a pause popup.
  Tween& SetUpdate(bool unscaled);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  // Runs exactly once, when the last loop ends or Complete() is called. Inside a sequence it runs
  // each time the sequence plays the tween through to its end (once per loop of the sequence).
  Tween& OnComplete(std::function<void()> fn);
  // Runs once when the tween is removed, after completion or a Kill, but not when its target died.
  Tween& OnKill(std::function<void()> fn);
  // Once the target's life ends the tween dies silently: no completion, no OnKill, no more writes.
  Tween& SetTarget(WeakLife target);
  Tween& SetId(const void* id);

  // With complete, jumps to the end first and runs the completion.
  void Kill(bool complete = false);
  // Jumps to the end of the last loop (of the current one if it loops forever), completes and dies.
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played, the delay not included.
  float Elapsed(bool includeLoops = true) const;
  // Seconds of one loop, or of all loops (infinite when it loops forever); the delay not included.
  float Duration(bool includeLoops = true) const;

 protected:
  friend class Sequence;
  std::shared_ptr<TweenCore> Core() const { return core_.lock(); }

 private:
  std::weak_ptr<TweenCore> core_;
};

}  // namespace af

#pragma once
// A tween made of other tweens laid out on one timeline. Tweens added to a sequence are driven by
// it, not by the manager, and a tick that runs past one step's end carries the rest into the next.
// A sequence is also a Tween handle: it loops, delays, completes and dies with a target the same way.
#include <functional>
#include <memory>

#include "platform/core/Tween.h"

namespace af {

class SequenceCore;

class Sequence : public Tween {
 public:
  Sequence() = default;
  // A new, empty sequence in the default manager.
  static Sequence Create();

  // Steps can be added until the sequence starts playing or is put inside another sequence; a tween
  // that has already started, died or belongs to a sequence is refused.
  Sequence& Append(const Tween& tween);
  // Starts together with the last tween appended or inserted.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atTime, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atTime, std::function<void()> fn);

  // The Tween setters again, so a chain keeps the Sequence type.
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
  Sequence& SetDelay(float seconds);
  Sequence& SetUpdate(bool unscaled);
  Sequence& OnStart(std::function<void()> fn);
  Sequence& OnUpdate(std::function<void()> fn);
  Sequence& OnComplete(std::function<void()> fn);
  Sequence& OnKill(std::function<void()> fn);
  Sequence& SetTarget(WeakLife target);
  Sequence& SetId(const void* id);

 private:
  friend class TweenManager;
  explicit Sequence(std::shared_ptr<SequenceCore> core);
  std::shared_ptr<SequenceCore> SeqCore() const;
  Sequence& Place(double atTime, const Tween& tween, bool updateLast);
};

}  // namespace af

/*
 * Lays out tweens, pauses and callbacks on one timeline through a chainable handle over a shared
 * core, which holds the steps. Append, Join and Insert differ in the start time they pick and
 * share Place, which checks both the sequence and the child before handing it over. A refused call
 * changes nothing and still returns the handle, so a chain carries on.
 */
#include "platform/core/Sequence.h"

#include <utility>

#include "platform/core/SequenceCore.h"
#include "platform/core/TweenManager.h"

namespace af {

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

Sequence Sequence::Create() {
  return TweenManager::Default().CreateSequence();
}

std::shared_ptr<SequenceCore> Sequence::SeqCore() const {
  // The cast is unchecked and relies on the constructor taking no core but a SequenceCore.
  return std::static_pointer_cast<SequenceCore>(Core());
}

Sequence& Sequence::Place(double atTime, const Tween& tween, bool updateLast) {
  auto seq = SeqCore();
  auto child = tween.Core();
  if (!seq || !child || seq->killed || !seq->CanChange()) return *this;
  if (child == seq || child->nested || child->started || child->time > 0 || child->killed) return *this;
  seq->AddTween(atTime, std::move(child), updateLast);
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  auto seq = SeqCore();
  // Length is the end of the longest step: after a 1 s Append and a 3 s Join, the next Append
  // starts at 3.
  return seq ? Place(seq->Length(), tween, true) : *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  auto seq = SeqCore();
  // Passing false keeps the last start, so several Joins in a row all begin together.
  return seq ? Place(seq->LastStart(), tween, false) : *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
  return Place(atTime, tween, true);
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto seq = SeqCore();
  // Only the length grows; a Join after a pause still lines up with the tween before it.
  if (seq && !seq->killed && seq->CanChange()) seq->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  auto seq = SeqCore();
  return seq ? InsertCallback(static_cast<float>(seq->Length()), std::move(fn)) : *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
  auto seq = SeqCore();
  if (seq && !seq->killed && seq->CanChange()) seq->AddCallback(atTime, std::move(fn));
  return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
  Tween::SetLoops(loops, type);
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  Tween::SetDelay(seconds);
  return *this;
}

Sequence& Sequence::SetUpdate(bool unscaled) {
  Tween::SetUpdate(unscaled);
  return *this;
}

Sequence& Sequence::OnStart(std::function<void()> fn) {
  Tween::OnStart(std::move(fn));
  return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> fn) {
  Tween::OnUpdate(std::move(fn));
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
  Tween::OnComplete(std::move(fn));
  return *this;
}

Sequence& Sequence::OnKill(std::function<void()> fn) {
  Tween::OnKill(std::move(fn));
  return *this;
}

Sequence& Sequence::SetTarget(WeakLife target) {
  Tween::SetTarget(std::move(target));
  return *this;
}

Sequence& Sequence::SetId(const void* id) {
  Tween::SetId(id);
  return *this;
}

}  // namespace af

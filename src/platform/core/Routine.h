#pragma once
// A routine is a C++20 coroutine run by the RoutineScheduler across frames: it waits for frames,
// game or real seconds, the end of the frame, a condition, or another routine, and is stopped with
// its owner. Routines start lazily: nothing runs until the routine is started or awaited.
//
//   af::Routine Boot() {
//     co_await af::WaitFrames(1);
//     co_await LoadSettings();  // a child routine: Boot continues when it has finished
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace af {

struct RoutineTask;

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // At the end of a child the awaiting parent continues at once, unless the routine was stopped
  // meanwhile; then control goes back to the scheduler, which destroys the frames.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;           // the started routine this body runs in
    std::coroutine_handle<> continuation;  // the parent awaiting this body, if any
    std::exception_ptr exception;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (h_) h_.destroy();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // Destroying a routine destroys its body wherever it is suspended, children included.
  ~Routine() {
    if (h_) h_.destroy();
  }

  // True while there is a body that has not finished (not yet started, or running as a child).
  bool Valid() const noexcept { return h_ && !h_.done(); }

  // Awaiting a routine runs it as a child, at once and within the awaiting routine: the parent
  // continues when the child finishes, and an exception escaping the child is rethrown in the parent.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const {
    if (h_ && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
  }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) noexcept : h_(h) {}
  Handle h_;
};

enum class RoutineWaitKind : uint8_t {
  None,
  Frames,
  GameSeconds,
  RealSeconds,
  EndOfFrame,
  Condition,
  Routine
};

// What a routine waits for, made by the Wait functions below. A wait that is already satisfied when
// it is awaited (zero frames or seconds, a condition already true) continues at once without
// yielding. Otherwise the routine is resumed in the routine phase of a later frame, never in the
// frame it started waiting, except for WaitEndOfFrame, which resumes at the end of the same frame.
// Because a true condition does not yield, a loop around WaitUntil must wait on something that
// turns false again once consumed, or it never gives the frame back.
class RoutineWaiter {
 public:
  RoutineWaiter(RoutineWaitKind kind, double amount, std::function<bool()> condition = nullptr)
      : kind_(kind), amount_(amount), condition_(std::move(condition)) {}

  bool await_ready() const noexcept { return false; }
  // Returns false to continue at once.
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}

 private:
  RoutineWaitKind kind_;
  double amount_;
  std::function<bool()> condition_;
};

// Resumes n frames later; n <= 0 continues at once.
RoutineWaiter WaitFrames(int n);
inline RoutineWaiter NextFrame() {
  return WaitFrames(1);
}
// Seconds of game time, so the time scale stretches them and a time scale of 0 holds them.
RoutineWaiter WaitSeconds(float seconds);
// Seconds of real time, which the time scale does not touch.
RoutineWaiter WaitSecondsRealtime(float seconds);
// A game delay in milliseconds of game time.
RoutineWaiter WaitMilliseconds(int milliseconds);
// Resumes at the end of this frame, after rendering (or of the next one when this frame's end has
// already been reached).
RoutineWaiter WaitEndOfFrame();
// The condition is checked once per frame in the routine phase.
//
// With g++ 12, a lambda written inside the co_await expression must not capture anything with a
// destructor (a shared_ptr, a string, a Tween): that compiler destroys such a closure twice when the
// routine suspends. Capture pointers or references, wait on a shared flag with the overload below,
// or build the waiter first: `auto ready = WaitUntil([state] { ... }); co_await std::move(ready);`.
RoutineWaiter WaitUntil(std::function<bool()> condition);
RoutineWaiter WaitWhile(std::function<bool()> condition);
// Waits until the shared flag is true, as a popup button or a callback sets it.
RoutineWaiter WaitUntil(std::shared_ptr<const bool> flag);

}  // namespace af

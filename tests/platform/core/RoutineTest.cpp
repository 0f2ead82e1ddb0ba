// Routines: when each kind of wait resumes, the order of resumption, children and handles, stopping
// with the owner, exceptions, and that every routine frame is destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

namespace af::test {
namespace {

// Counts the routine frames alive: a Probe local lives exactly as long as its frame.
struct Probe {
  // Shared by all tests in the program, which is why SetUp puts it back to 0.
  static inline int alive = 0;
  Probe() { ++alive; }
  ~Probe() { --alive; }
  // A copy would skip the counting constructor but still run the destructor, and the count would
  // drift below the truth.
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;
};

using Trace = std::vector<std::string>;

// Stamps each entry with the current frame, as in "game@60", so one list checks both order and
// timing. Entries made before the first frame carry 0.
void Note(Trace* trace, const std::string& what) {
  trace->push_back(what + "@" + std::to_string(Time::FrameCount()));
}

class Host : public Component {};

class RoutineTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Probe::alive = 0;
  }
  void TearDown() override {
    CoreTest::TearDown();
    // Read after the base TearDown, because some tests end with routines still waiting and those
    // frames must be gone by then too.
    EXPECT_EQ(Probe::alive, 0) << "a routine frame outlived the test";
  }
  Host* MakeHost(const std::string& name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }
  RoutineScheduler& Scheduler() { return RoutineScheduler::Default(); }

  Trace trace_;
};

// The frame (FrameCount) in which a routine that starts before the first frame continues after one
// wait, for each kind of wait, at 30 frames per second.
struct WaitCase {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture anything. Their parameter is
  // copied into the routine's frame, while captures would stay in the closure object, which may be
  // gone when the routine resumes.
  Routine (*make)(int64_t* resumedAt);
  // 0 means that the routine went on within Start itself, before any frame ran.
  int64_t expectedFrame;
};

Routine ChildWaitingTwoFrames() {
  co_await WaitFrames(2);
}
Routine ChildThatDoesNotWait() {
  co_return;
}

const WaitCase kWaitCases[] = {
    {"no frames",
     [](int64_t* at) -> Routine {
       co_await WaitFrames(0);
       *at = Time::FrameCount();
     },
     0},
    {"one frame",
     [](int64_t* at) -> Routine {
       co_await NextFrame();
       *at = Time::FrameCount();
     },
     1},
    {"three frames",
     [](int64_t* at) -> Routine {
       co_await WaitFrames(3);
       *at = Time::FrameCount();
     },
     3},
    {"half a second",
     [](int64_t* at) -> Routine {
       // At 30 frames per second, 0.5 s is 15 frames; the 100 ms case below comes to 3 in the same
       // way.
       co_await WaitSeconds(0.5f);
       *at = Time::FrameCount();
     },
     15},
    {"100 ms",
     [](int64_t* at) -> Routine {
       co_await WaitMilliseconds(100);
       *at = Time::FrameCount();
     },
     3},
    {"half a real second",
     [](int64_t* at) -> Routine {
       co_await WaitSecondsRealtime(0.5f);
       *at = Time::FrameCount();
     },
     15},
    {"end of frame",
     [](int64_t* at) -> Routine {
       // The routine starts before frame 1, so the first end of frame it can meet is that of frame
       // 1.
       co_await WaitEndOfFrame();
       *at = Time::FrameCount();
     },
     1},
    {"condition already true",
     [](int64_t* at) -> Routine {
       // The condition is tested at the await itself, so one that already holds costs no frame.
       co_await WaitUntil([] { return true; });
       *at = Time::FrameCount();
     },
     0},
    {"condition true from frame 4",
     [](int64_t* at) -> Routine {
       co_await WaitUntil([] { return Time::FrameCount() >= 4; });
       *at = Time::FrameCount();
     },
     4},
    {"while before frame 2",
     [](int64_t* at) -> Routine {
       co_await WaitWhile([] { return Time::FrameCount() < 2; });
       *at = Time::FrameCount();
     },
     2},
    {"child waiting two frames",
     [](int64_t* at) -> Routine {
       // The parent goes on in the same frame in which its child finishes, so the result is 2 and
       // not 3.
       co_await ChildWaitingTwoFrames();
       *at = Time::FrameCount();
     },
     2},
    {"child that does not wait",
     [](int64_t* at) -> Routine {
       co_await ChildThatDoesNotWait();
       *at = Time::FrameCount();
     },
     0},
};

TEST_F(RoutineTest, EachKindOfWaitResumesInItsFrame) {
  for (const auto& k : kWaitCases) {
    SCOPED_TRACE(k.name);
    // The expected frames count from 0, so each case needs a fresh frame counter.
    ResetCore();
    int64_t resumedAt = -1;
    auto handle = Scheduler().Start(k.make(&resumedAt));
    // Stops as soon as the routine has resumed. The limit of 20 lies above the largest expected
    // frame, 15, and a wait that never ends leaves resumedAt at -1.
    for (int frame = 1; frame <= 20 && resumedAt < 0; ++frame) Frames(1);
    EXPECT_EQ(resumedAt, k.expectedFrame);
    EXPECT_TRUE(handle.IsDone());
  }
}

Routine WaitGame(Trace* trace, float seconds) {
  co_await WaitSeconds(seconds);
  Note(trace, "game");
}
Routine WaitReal(Trace* trace, float seconds) {
  co_await WaitSecondsRealtime(seconds);
  Note(trace, "real");
}

TEST_F(RoutineTest, TheTimeScaleStretchesGameSecondsButNotRealSeconds) {
  Time::SetTimeScale(0.5f);
  Scheduler().Start(WaitGame(&trace_, 1.f));
  Scheduler().Start(WaitReal(&trace_, 1.f));
  Frames(60);
  // At half speed each frame adds 1/60 s of game time, so one game second takes 60 frames, while
  // one real second still takes 30.
  EXPECT_EQ(trace_, (Trace{"real@30", "game@60"}));

  // A time scale of 0 holds game time until it is raised again.
  trace_.clear();
  Time::SetTimeScale(0.f);
  Scheduler().Start(WaitGame(&trace_, 0.1f));
  Frames(100);
  EXPECT_TRUE(trace_.empty());
  Time::SetTimeScale(1.f);
  Frames(3);  // the change applies from the next frame, which then needs three steps of 1/30 s
  // 60 frames from the first part, 100 with time held and 3 more to cover 0.1 s give frame 163.
  EXPECT_EQ(trace_, (Trace{"game@163"}));
}

// The name and the wait are taken by value because the routine uses them after the caller's
// expression has ended; references to temporaries would dangle after the first suspension.
Routine Named(Trace* trace, std::string name, RoutineWaiter wait) {
  co_await std::move(wait);
  Note(trace, name);
}

Routine Starter(Trace* trace) {
  co_await NextFrame();
  Note(trace, "starter");
  // Started during the tick: its first segment runs at once, its wait counts from this frame.
  RoutineScheduler::Default().Start([](Trace* t) -> Routine {
    // The closure is a temporary that does not outlast the Start statement, so after a suspension
    // the routine may only rely on its parameter.
    Note(t, "inner.first");
    co_await NextFrame();
    Note(t, "inner.second");
  }(trace));
  Note(trace, "starter.after");
}

Routine WaitsForTheButton(Trace* trace, std::shared_ptr<bool> pressed) {
  co_await WaitUntil(pressed);
  Note(trace, "pressed");
}

TEST_F(RoutineTest, ASharedFlagIsWaitedOnWithoutAClosureInTheAwait) {
  auto pressed = std::make_shared<bool>(false);
  Scheduler().Start(WaitsForTheButton(&trace_, pressed));
  Frames(2);
  *pressed = true;
  // The flag was set between frames 2 and 3, so frame 3 is the first that can see it.
  Frames(1);
  EXPECT_EQ(trace_, (Trace{"pressed@3"}));
  EXPECT_EQ(pressed.use_count(), 1) << "the routine let go of the flag exactly once";
}

TEST_F(RoutineTest, RoutinesDueInOneFrameResumeInTheOrderTheyWereStarted) {
  // Four kinds of wait all fall due in frame 2, and the names are out of alphabetical order.
  // Resuming by kind of wait or by name would therefore show up in the trace.
  Scheduler().Start(Named(&trace_, "c", WaitUntil([] { return Time::FrameCount() >= 2; })));
  Scheduler().Start(Named(&trace_, "a", WaitFrames(2)));
  Scheduler().Start(Starter(&trace_));
  Scheduler().Start(Named(&trace_, "b", WaitSeconds(2.f / 30.f)));
  Frames(2);
  EXPECT_EQ(trace_,
            (Trace{"starter@1", "inner.first@1", "starter.after@1", "c@2", "a@2", "b@2", "inner.second@2"}))
      << "the routine started in frame 1's tick resumed in frame 2, after those started before it";
}

// Starts its routines from its first Update, then makes their conditions true in the same Update.
class UpdateStarter : public Component {
 public:
  explicit UpdateStarter(Trace* trace) : trace_(trace) {}
  bool flag = false;

 protected:
  void Update() override {
    if (started_) return;
    // Set before anything is started, so the three routines are created once although Update runs
    // every frame.
    started_ = true;
    StartRoutine(Named(trace_, "nextFrame", NextFrame()));
    // flag is still false here, so the wait really suspends. It turns true a few lines down,
    // before this frame's routine phase, and the routine must still hold until frame 2.
    StartRoutine(Named(trace_, "condition", WaitUntil([this] { return flag; })));
    // Far shorter than a frame of 1/30 s, yet it must not complete within the frame in which it
    // began.
    StartRoutine(Named(trace_, "seconds", WaitSeconds(0.001f)));
    flag = true;
  }

 private:
  Trace* trace_;
  bool started_ = false;
};

TEST_F(RoutineTest, AWaitBegunDuringUpdateIsNotDueInThatFramesRoutinePhase) {
  GameObject::Create("o")->AddComponent<UpdateStarter>(&trace_);
  Frames(2);
  EXPECT_EQ(trace_, (Trace{"nextFrame@2", "condition@2", "seconds@2"}));
}

Routine EndOfFrameTwice(Trace* trace) {
  co_await WaitEndOfFrame();
  Note(trace, "eof");
  co_await WaitEndOfFrame();
  Note(trace, "eof");
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderingOncePerFrame) {
  MainLoop::Get().AddHook(MainLoop::Phase::Render, [this] { Note(&trace_, "render"); });
  Frames(1);
  // Started between frames: frame 1's end has passed, so the first resume is at the end of frame 2.
  Scheduler().Start(EndOfFrameTwice(&trace_));
  Frames(3);
  // The second wait begins during the end of frame 2 and is not satisfied by that same moment, so
  // it resumes at the end of frame 3.
  EXPECT_EQ(trace_, (Trace{"render@1", "render@2", "eof@2", "render@3", "eof@3", "render@4"}));
}

Routine Thrower(Trace* trace) {
  // Destroyed as the exception unwinds the routine, so the count in TearDown also covers routines
  // that end by throwing.
  Probe probe;
  co_await NextFrame();
  Note(trace, "thrower");
  throw std::runtime_error("bad step");
}

Routine CatchesChild(Trace* trace) {
  try {
    // An exception that leaves the child surfaces at this await, in the frame in which the child
    // threw.
    co_await Thrower(trace);
  } catch (const std::exception& e) {
    Note(trace, std::string("caught ") + e.what());
  }
  // Placed after the handler because C++ does not allow co_await inside a catch block. It shows
  // that the parent can keep waiting normally after the failure.
  co_await NextFrame();
  Note(trace, "parent.after");
}

Routine Steady(Trace* trace) {
  for (int i = 0; i < 3; ++i) {
    co_await NextFrame();
    Note(trace, "steady");
  }
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutineAndAParentMayCatchIt) {
  auto lone = Scheduler().Start(Thrower(&trace_));
  auto parent = Scheduler().Start(CatchesChild(&trace_));
  Scheduler().Start(Steady(&trace_));
  Frames(3);
  EXPECT_TRUE(lone.IsDone());
  EXPECT_TRUE(parent.IsDone());
  EXPECT_TRUE(Logged("bad step"));
  // The lone routine has no parent to catch its exception, so it ends and the text goes to the
  // log. Steady, started last, still gets its turn in frame 1 and in both later frames.
  EXPECT_EQ(trace_, (Trace{"thrower@1", "thrower@1", "caught bad step@1", "steady@1", "parent.after@2",
                           "steady@2", "steady@3"}));
}

Routine Worker(Trace* trace, int frames) {
  Probe probe;
  co_await WaitFrames(frames);
  Note(trace, "worker.done");
}

Routine AwaitsHandle(Trace* trace, RoutineHandle handle) {
  co_await handle;
  Note(trace, "waiter");
}

TEST_F(RoutineTest, AwaitingAHandleContinuesWhenTheOtherRoutineHasFinished) {
  auto worker = Scheduler().Start(Worker(&trace_, 3));
  Scheduler().Start(AwaitsHandle(&trace_, worker));
  // A handle already done continues at once.
  Scheduler().Start(AwaitsHandle(&trace_, RoutineHandle{}));
  Frames(4);
  // The worker finishes in frame 3 and its waiter goes on in that same frame. The empty handle let
  // the other waiter through during Start.
  EXPECT_EQ(trace_, (Trace{"waiter@0", "worker.done@3", "waiter@3"}));

  // A stopped routine counts as done for whoever waits on it.
  trace_.clear();
  auto stopped = Scheduler().Start(Worker(&trace_, 100));
  Scheduler().Start(AwaitsHandle(&trace_, stopped));
  Frames(1);
  stopped.Stop();
  Frames(1);
  // Frames 1 to 4 belong to the first part and frame 5 ran before the Stop, so the waiter goes on
  // in frame 6. The stopped worker never writes its own entry.
  EXPECT_EQ(trace_, (Trace{"waiter@6"}));
}

Routine Looping(Trace* trace, std::string name) {
  Probe probe;
  // Never finishes by itself, so its Probe disappears only when something stops the routine or
  // resets the scheduler.
  for (;;) {
    co_await NextFrame();
    Note(trace, name);
  }
}

Routine ParentOfLooping(Trace* trace) {
  Probe probe;
  co_await Looping(trace, "child");
  // Out of reach while the child loops forever. If this entry appeared, stopping the child would
  // have been taken for finishing it.
  Note(trace, "parent.after");
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwnerButNotWhenOnlyTheComponentIsDisabled) {
  struct Case {
    const char* name;
    std::function<void(Host&)> act;
    bool keepsRunning;
  } cases[] = {
      {"object destroyed", [](Host& h) { World::Get().Destroy(&h.GetGameObject()); }, false},
      {"component destroyed", [](Host& h) { World::Get().Destroy(&h); }, false},
      {"object deactivated", [](Host& h) { h.GetGameObject().SetActive(false); }, false},
      {"parent deactivated", [](Host& h) { h.GetTransform().Parent()->GetGameObject().SetActive(false); },
       false},
      {"StopAllRoutines", [](Host& h) { h.StopAllRoutines(); }, false},
      {"component disabled", [](Host& h) { h.SetEnabled(false); }, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ResetCore();
    trace_.clear();
    auto* parent = GameObject::Create("parent");
    // The host sits below a parent so that one of the cases can switch off an ancestor instead of
    // the object itself.
    auto* host = GameObject::Create("host", &parent->GetTransform())->AddComponent<Host>();
    host->StartRoutine(Looping(&trace_, "own"));
    host->StartRoutine(ParentOfLooping(&trace_));
    // Another owner's routine is not touched.
    MakeHost("other")->StartRoutine(Looping(&trace_, "other"));
    // One frame brings every routine to a wait inside its loop, and the trace is then cleared so
    // that only what follows the action is compared.
    Frames(1);
    trace_.clear();

    k.act(*host);
    if (!k.keepsRunning) {
      // Ended at once: the routine never resumes, not even later in this frame.
      Frames(2);
      EXPECT_EQ(trace_, (Trace{"other@2", "other@3"}));
      // Four frames were alive before: the host's own loop, the waiting parent, its child and the
      // other owner's loop.
      EXPECT_EQ(Probe::alive, 1) << "only the other owner's frame is left";
      EXPECT_EQ(Scheduler().ActiveCount(), 1);
    } else {
      Frames(1);
      EXPECT_EQ(trace_, (Trace{"own@2", "child@2", "other@2"}));
      // Two, although three of the host's frames are alive: an awaited child is not counted apart
      // from its parent.
      EXPECT_EQ(host->RunningRoutineCount(), 2);
    }
  }
}

TEST_F(RoutineTest, StoppingOneHandleOrTheParentStopsExactlyThat) {
  auto* host = MakeHost();
  auto looping = host->StartRoutine(Looping(&trace_, "own"));
  auto parent = host->StartRoutine(ParentOfLooping(&trace_));
  Frames(1);
  // Three frames are alive at this point, so the counts go from 3 to 2 here and to 0 once the
  // parent is stopped.
  host->StopRoutine(looping);
  EXPECT_TRUE(looping.IsDone());
  EXPECT_EQ(Probe::alive, 2) << "the parent and its child are left";
  parent.Stop();
  EXPECT_EQ(Probe::alive, 0) << "stopping the parent destroyed the child's frame too";
  Frames(2);
  EXPECT_EQ(trace_, (Trace{"own@1", "child@1"}));
  EXPECT_EQ(host->RunningRoutineCount(), 0);
}

// The boot's failure path: a child calls its host's failure handler, which starts a last routine
// and stops every routine of the host, the running one included, then the child returns.
class Presenter : public Component {
 public:
  Routine Boot(Trace* trace) {
    Probe probe;
    co_await Download(trace);
    Note(trace, "boot.after.download");
  }
  Routine Download(Trace* trace) {
    co_await NextFrame();
    OnFailed(trace);
    // Still reached after StopAllRoutines, because a running routine cannot be cut off in the
    // middle of its code; the stop takes hold when it next suspends or returns.
    Note(trace, "download.after.failure");
    co_return;
  }
  Routine Popup(Trace* trace) {
    Probe probe;
    Note(trace, "popup.shown");
    // Never true, so only a stop can end this routine.
    co_await WaitUntil([] { return false; });
  }
  void OnFailed(Trace* trace) {
    // The popup runs up to its first wait inside this call, so "popup.shown" is in the trace
    // before the next line stops it with the rest.
    StartRoutine(Popup(trace));
    StopAllRoutines();
  }
};

TEST_F(RoutineTest, ARoutineStoppedFromItsOwnCodeEndsAtItsNextSuspension) {
  auto* presenter = GameObject::Create("presenter")->AddComponent<Presenter>();
  presenter->StartRoutine(presenter->Boot(&trace_));
  Frames(3);
  // Boot's entry is missing: the child's return must not resume a parent that was stopped
  // meanwhile.
  EXPECT_EQ(trace_, (Trace{"popup.shown@1", "download.after.failure@1"}))
      << "the parent did not go on after the stopped child";
  EXPECT_EQ(presenter->RunningRoutineCount(), 0);
  EXPECT_EQ(Probe::alive, 0);
}

TEST_F(RoutineTest, NothingStartsOnAnInactiveObjectOrForADeadOwner) {
  auto* host = MakeHost();
  host->GetGameObject().SetActive(false);
  auto handle = host->StartRoutine(Looping(&trace_, "never"));
  // The caller gets a finished handle instead of an error, so waiting on it would not hang.
  EXPECT_TRUE(handle.IsDone());
  EXPECT_TRUE(Logged("routine not started"));

  WeakLife dead;
  {
    auto life = std::make_shared<ObjectLife>();
    // The only strong pointer dies at the closing brace, leaving an owner that existed and has
    // expired, as opposed to no owner given.
    dead = life;
  }
  EXPECT_TRUE(Scheduler().Start(Looping(&trace_, "never"), dead).IsDone());
  // A routine that is never started is destroyed with its object.
  { Routine unused = Looping(&trace_, "never"); }
  Frames(2);
  EXPECT_TRUE(trace_.empty());
  // Looping's Probe is created only once its body runs, so neither an entry nor a living Probe may
  // remain from the three attempts.
  EXPECT_EQ(Probe::alive, 0);
}

TEST_F(RoutineTest, ResetDestroysWaitingFrames) {
  for (int i = 0; i < 10; ++i) Scheduler().Start(Worker(&trace_, 1000));
  Scheduler().Start(ParentOfLooping(&trace_));
  // Ten workers and one parent; the awaited child is not counted here, but its Probe makes the
  // number of living frames 12.
  EXPECT_EQ(Scheduler().ActiveCount(), 11);
  EXPECT_EQ(Probe::alive, 12);
  Scheduler().Reset();
  EXPECT_EQ(Scheduler().ActiveCount(), 0);
  EXPECT_EQ(Probe::alive, 0);
}

}  // namespace
}  // namespace af::test

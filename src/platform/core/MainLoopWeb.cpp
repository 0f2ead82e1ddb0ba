// The browser's frame loop: the page calls back at its display's rate (its animation frames) and
// each call runs one frame when the game's target frame rate says one is due. Nothing waits: an
// early call just returns, so the page stays free between frames. Run hands the loop to the page
// and never returns to its caller; the page's title names the scene, as a window's title would.
#include <emscripten/emscripten.h>

#include <string>

#include "platform/core/Application.h"
#include "platform/core/Disposable.h"
#include "platform/core/MainLoop.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace af {

namespace {

struct Driven {
  RunLimits Limits;
  double StartTime = 0;
  int64_t Frames = 0;
  double NextFrameAt = 0;  // in seconds of the page's clock
  Disposable Title;
};

Driven& State() {
  static auto* driven = new Driven;
  return *driven;
}

// A call this close to the due time runs the frame: display refreshes do not fall exactly on it.
constexpr double kEarlyAllowance = 0.004;

void OnAnimationFrame() {
  auto& d = State();
  const bool outOfFrames = d.Limits.MaxFrames >= 0 && d.Frames >= d.Limits.MaxFrames;
  const bool outOfTime =
      d.Limits.MaxGameSeconds >= 0 && Time::TimeSinceStart() - d.StartTime + 1e-9 >= d.Limits.MaxGameSeconds;
  if (Application::IsQuitRequested() || outOfFrames || outOfTime) {
    emscripten_cancel_main_loop();
    return;
  }
  const int fps = Time::TargetFrameRate();
  if (fps > 0 && !Time::FixedStepMode()) {
    const double now = emscripten_get_now() / 1000.0;
    const double interval = 1.0 / fps;
    if (now < d.NextFrameAt - kEarlyAllowance) return;
    // After a stall (a hidden tab, a long frame) the schedule starts again from now.
    d.NextFrameAt = now - d.NextFrameAt > interval ? now + interval : d.NextFrameAt + interval;
  }
  MainLoop::Get().RunFrame();
  ++d.Frames;
  // For the page's own tools (the frame rate a test measures).
  EM_ASM({ Module['afFramesRun'] = $0; }, static_cast<double>(d.Frames));
}

}  // namespace

int64_t MainLoop::Run(RunLimits limits) {
  auto& d = State();
  d.Limits = limits;
  d.StartTime = Time::TimeSinceStart();
  d.Frames = 0;
  d.NextFrameAt = 0;
  d.Title = SceneManager::OnSceneLoaded([](const std::string& name) {
    const std::string title = "Antfeast — " + name;
    EM_ASM({ document.title = UTF8ToString($0); }, title.c_str());
  });
  // Simulating an endless loop: the call does not return, and the caller's frame stays as it is, so
  // what the caller set up lives on while the page runs the frames.
  emscripten_set_main_loop(&OnAnimationFrame, 0, 1);
  return d.Frames;
}

}  // namespace af

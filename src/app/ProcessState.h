#pragma once
// The one owner of what lives for the whole process: the engine's world, scenes, scheduler, timers,
// tweens, message bus, main loop, clock, physics, input, screen, log, random generator, resources
// and object pool; the service registry; the running session and the game's static hooks and
// shared values; what a run was configured with; the bot's tally and the boot's trace. A run of the app
// starts from `Reset` and ends with it, and so does every test that makes its own world, so no state of one
// run or test reaches the next.
namespace af {

struct ProcessState {
  // Destroys every object (their OnDestroy may still reach the services), then empties the
  // registry and puts everything else back as it is at program start. The clock is left in
  // real-time mode at its default frame rate.
  static void Reset();
};

}  // namespace af

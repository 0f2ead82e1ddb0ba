#pragma once
// Process-level requests the main loop answers: a quit asked by the player, a popup or the window.
namespace af {

class Application {
 public:
  // The main loop's Run ends after the frame in which the quit was requested.
  static void Quit();
  static bool IsQuitRequested();
  static void ResetQuit();
};

}  // namespace af

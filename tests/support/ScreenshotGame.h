#pragma once
// The whole game drawn for real, offscreen, for the tests that look at it: the app booted in a hidden
// window of a chosen size on the packaged content, stepped with the fixed time step of the headless
// runs, into the game scene's first session. Capture() draws the frame again, reads it back and
// writes it as a PNG in the test temporary folder.
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "data/StoreTestSupport.h"
#include "platform/render/Bitmap.h"

namespace af::test {

class ScreenshotGame {
 public:
  ~ScreenshotGame();
  // Empty when the game scene came; otherwise why not (no GL here: the caller skips).
  std::string Boot(int width, int height, bool autoplay = false);
  void Frames(int n);
  void Seconds(float s);
  // The picture of the current frame, also written to `file` under the temporary folder.
  Bitmap Capture(const std::string& file);
  GameApp& App() { return *app_; }

 private:
  store_test::TempDir dir_;
  std::unique_ptr<GameApp> app_;
};

}  // namespace af::test

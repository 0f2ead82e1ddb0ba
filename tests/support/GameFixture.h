#pragma once
// The whole game, headless, for the tests that play it: the app on the packaged content with the
// network on, over a data directory of the test's own that outlives each run, so a second `Boot`
// is a restart that resumes what the first one stored. `Boot` ends in the game scene with its first
// session made; the helpers step the main loop and reach the session's presenter and leader.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/GameApp.h"
#include "data/StoreTestSupport.h"

namespace af {
class CharacterPresenter;
class InGamePresenter;
}  // namespace af

namespace af::test {

class GameFixture : public ::testing::Test {
 protected:
  void TearDown() override;

  // Ends the running app, if any, and boots a fresh one into the game scene's first session
  // (`autoplay`: the bot plays it; `configure` may change the run's options). A fatal failure if the
  // session does not come.
  void Boot(bool autoplay = false, const std::function<void(AppOptions&)>& configure = {});

  void Frames(int n);
  // Frames of the game's own frame rate for `s` seconds of game time.
  void Seconds(float s);

  // The running session's presenter and leader, null while there is none (between stages).
  InGamePresenter* Presenter();
  CharacterPresenter* Leader();

  const std::filesystem::path& DataDir() const { return dir_.Path(); }
  GameApp& App() { return *app_; }

 private:
  // Declared before the app, so the app (and its open store) is gone before the directory is removed.
  store_test::TempDir dir_;
  std::unique_ptr<GameApp> app_;
};

}  // namespace af::test

#include "support/GameFixture.h"

#include "app/RunReport.h"
#include "ingame/shared/InGameInstance.h"
#include "platform/core/MainLoop.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Reachability.h"
#include "services/GlobalParameter.h"

namespace af::test {

void GameFixture::TearDown() {
  app_.reset();
  // A test may have taken the network away; the next one starts with it back.
  Reachability::SetOverride(std::nullopt);
}

void GameFixture::Boot(bool autoplay, const std::function<void(AppOptions&)>& configure) {
  // The old run's reset comes before the new app is made, as a restart of the program would have it.
  app_.reset();
  AppOptions o;
  o.Headless = true;
  o.DataDir = dir_.Path().string();
  o.Network = true;
  o.Autoplay = autoplay;
  if (configure) configure(o);
  app_ = std::make_unique<GameApp>(o);
  ASSERT_EQ(app_->Start(), "");
  for (int i = 0; i < 300 && !Presenter(); ++i) MainLoop::Get().RunFrame();
  ASSERT_NE(Presenter(), nullptr) << RunReport::Build(AppOptions{}, 0);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "InGame");
}

void GameFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) MainLoop::Get().RunFrame();
}

void GameFixture::Seconds(float s) {
  Frames(static_cast<int>(s * static_cast<float>(GlobalParameter::Fps)));
}

InGamePresenter* GameFixture::Presenter() {
  auto* instance = InGameInstance::I();
  return instance ? instance->InGamePresenter.Get() : nullptr;
}

CharacterPresenter* GameFixture::Leader() {
  auto* instance = InGameInstance::I();
  return instance ? instance->PlayerPresenter.Get() : nullptr;
}

}  // namespace af::test

#pragma once
// One run of the game: sets up the engine, the scenes and the boot's collaborators, runs the
// main loop with the window or headless, and writes the report and screenshot at the end.
#include <memory>

#include "app/AppOptions.h"
#include "boot/ServiceFactory.h"
#include "data/IDataBackend.h"
#include "platform/core/Disposable.h"
#include "platform/sdk/ads/DesktopAdNetwork.h"

namespace af {

class IRenderer;
struct DesktopSdks;

// What the boot's own tests run the app on in place of the outside services and the store: the
// factory's outside entries and the data backend, both scripted.
struct ScriptedBoot {
  std::function<void(ServiceFactory&)> AddOutsideServices;
  std::function<std::unique_ptr<IDataBackend>()> MakeDataBackend;
};

class GameApp {
 public:
  explicit GameApp(AppOptions options, ScriptedBoot scripted = {});
  ~GameApp();
  // Prepares everything up to the first frame; returns an error text, empty on success.
  std::string Start();
  // Runs frames until the limits of the options or a quit; returns the process exit code.
  int Run();
  // Writes the report and the screenshot asked for; returns an error text, empty on success.
  std::string Finish();

  int64_t FramesRun() const { return framesRun_; }
  // The renderer of a started app (the null renderer headless); tests read frames back from it.
  IRenderer* Renderer() const { return renderer_.get(); }

 private:
  AppOptions options_;
  ScriptedBoot scripted_;
  std::unique_ptr<IRenderer> renderer_;
  void AddOutsideServices(ServiceFactory& factory);
  int64_t framesRun_ = 0;
  std::unique_ptr<DesktopSdks> sdks_;
  DesktopAdNetwork ads_;
  Disposable sceneLoaded_;
  Disposable autoplayLoaded_;
};

}  // namespace af

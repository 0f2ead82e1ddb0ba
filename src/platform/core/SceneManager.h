#pragma once
// Scenes by name. A scene is a builder function that creates its objects; loading one replaces the
// objects of the current scene, except those kept by DontDestroyOnLoad.
//
// LoadScene takes effect in the next scene-change phase of the main loop: every root not kept is
// destroyed (OnDisable, OnDestroy), the active name changes, the builder runs (its objects Awake and
// OnEnable as they are made) and the OnSceneLoaded callbacks follow. Start comes in the next Update.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Disposable.h"

namespace af {

class SceneManager {
 public:
  using Builder = std::function<void()>;
  using LoadedCallback = std::function<void(const std::string& sceneName)>;

  // Registering a name again replaces its builder.
  static void RegisterScene(std::string name, Builder build);
  static bool HasScene(std::string_view name);

  // An unregistered name logs an error and changes nothing; a later request before the change wins.
  static void LoadScene(std::string name);
  // Changes the scene now; for tests and tools, never from inside a frame phase.
  static void LoadSceneImmediately(std::string name);

  static const std::string& ActiveSceneName();
  // True from a LoadScene request until the change.
  static bool IsLoading();

  // The callbacks run after each change, in order of subscription; the subscription ends when the
  // returned disposable does.
  [[nodiscard]] static Disposable OnSceneLoaded(LoadedCallback callback);

  // Forgets the scenes, the pending change, the active name and the callbacks; for tests.
  static void Reset();

 private:
  friend class MainLoop;
  // The scene-change phase.
  static void ProcessPendingLoad();
  static void ChangeTo(const std::string& name);
};

}  // namespace af

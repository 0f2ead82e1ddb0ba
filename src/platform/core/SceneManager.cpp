/*
 * Maps names to builder functions and switches scenes by destroying the world's scene objects and
 * running the new builder. LoadScene only stores a name, replacing one already waiting, until
 * ProcessPendingLoad takes it; LoadSceneImmediately drops the waiting name and switches within the
 * call. Both check the name first, and Reset clears builders and waiting name together, so the
 * lookup in ChangeTo finds its entry.
 */
#include "platform/core/SceneManager.h"

#include <map>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace af {

namespace {

struct SceneState {
  std::map<std::string, SceneManager::Builder, std::less<>> scenes;
  std::optional<std::string> pending;
  std::string active;
  std::vector<std::pair<uint64_t, SceneManager::LoadedCallback>> callbacks;
  uint64_t nextCallbackId = 0;
};

// Never destroyed, like the world whose objects' disposables may end these subscriptions at exit.
SceneState& S() {
  static auto* state = new SceneState;
  return *state;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder build) {
  S().scenes[std::move(name)] = std::move(build);
}

bool SceneManager::HasScene(std::string_view name) {
  return S().scenes.find(name) != S().scenes.end();
}

void SceneManager::LoadScene(std::string name) {
  if (!HasScene(name)) {
    Log::Error("LoadScene: no scene is registered as \"" + name + "\"");
    return;
  }
  S().pending = std::move(name);
}

void SceneManager::LoadSceneImmediately(std::string name) {
  if (!HasScene(name)) {
    Log::Error("LoadSceneImmediately: no scene is registered as \"" + name + "\"");
    return;
  }
  S().pending.reset();
  ChangeTo(name);
}

const std::string& SceneManager::ActiveSceneName() {
  return S().active;
}

bool SceneManager::IsLoading() {
  return S().pending.has_value();
}

Disposable SceneManager::OnSceneLoaded(LoadedCallback callback) {
  // Reset does not rewind the counter, so a handle from before it cannot remove a later callback.
  const uint64_t id = ++S().nextCallbackId;
  S().callbacks.emplace_back(id, std::move(callback));
  return Disposable(
      [id] { std::erase_if(S().callbacks, [id](const auto& entry) { return entry.first == id; }); });
}

void SceneManager::Reset() {
  auto& s = S();
  s.scenes.clear();
  s.pending.reset();
  s.active.clear();
  s.callbacks.clear();
}

void SceneManager::ProcessPendingLoad() {
  auto& s = S();
  if (!s.pending) return;
  std::string name = std::move(*s.pending);
  // Cleared before the switch, so a LoadScene made by the builder or a callback stays pending for
  // the next call.
  s.pending.reset();
  ChangeTo(name);
}

void SceneManager::ChangeTo(const std::string& name) {
  auto& s = S();
  auto& world = World::Get();
  world.DestroySceneObjects();
  s.active = name;
  // A copy: the builder may register scenes.
  Builder build = s.scenes.at(name);
  if (build) build();
  // Copies of kept singletons destroy themselves in Awake; they go before the frame is drawn.
  world.FlushDestroyed();
  // Callbacks may subscribe or dispose while this copy is walked; one added now first hears the
  // next load, and one disposed now is still called this time.
  auto callbacks = s.callbacks;
  for (auto& [id, callback] : callbacks)
    if (callback) callback(name);
}

}  // namespace af

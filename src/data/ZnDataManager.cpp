/*
 * Forwards the boot's storage steps to one backend, handing it the model that this object owns.
 * The backend is built on first use and then kept. It is declared after the model and so destroyed
 * first, which lets it still reach the model while it shuts down.
 */
#include "data/ZnDataManager.h"

#include "base/Globals.h"

#include <cassert>

namespace af {

ZnDataManager* GD::I() {
  return ZnDataManager::Instance();
}
ZnDataManagerModel& GD::M() {
  return ZnDataManager::Instance()->M();
}

namespace {
std::function<std::unique_ptr<IDataBackend>()>& BackendFactory() {
  static std::function<std::unique_ptr<IDataBackend>()> factory;
  return factory;
}
}  // namespace

// Must run before the first Awake or storage call; once a backend exists, a new factory no longer
// affects this manager.
void ZnDataManager::SetBackendFactory(std::function<std::unique_ptr<IDataBackend>()> factory) {
  BackendFactory() = std::move(factory);
}

void ZnDataManager::Awake() {
  if (AwakeSingleton()) return;
  EnsureBackend();
}

IDataBackend& ZnDataManager::EnsureBackend() {
  if (!backend_) {
    assert(BackendFactory() && "no data backend configured");
    backend_ = BackendFactory()();
  }
  return *backend_;
}

Routine ZnDataManager::CopyDataFile() {
  return EnsureBackend().CopyDataFile();
}
void ZnDataManager::InitPlayerDAO() {
  EnsureBackend().InitPlayerDAO(model_);
}
Routine ZnDataManager::LoadMasterData(std::function<void()> failedCB) {
  return EnsureBackend().LoadMasterData(model_, std::move(failedCB));
}
void ZnDataManager::CachePlayerData() {
  EnsureBackend().CachePlayerData(model_);
}
void ZnDataManager::CacheMasterData() {
  EnsureBackend().CacheMasterData(model_);
}

}  // namespace af

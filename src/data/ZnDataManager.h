#pragma once
// The data manager: the singleton that owns the catalogue and does the storage work through its
// backend. It lives on the Loading scene's manager object and survives every scene load.
#include <functional>
#include <memory>

#include "base/ZnSingletonComponent.h"
#include "data/IDataBackend.h"
#include "data/ZnDataManagerModel.h"

namespace af {

class ZnDataManager : public ZnSingletonComponent<ZnDataManager> {
 public:
  // The backend is chosen by whoever builds the Loading scene; it is kept across reboots.
  static void SetBackendFactory(std::function<std::unique_ptr<IDataBackend>()> factory);

  ZnDataManagerModel& M() { return model_; }
  IDataBackend* Backend() { return backend_.get(); }

  Routine CopyDataFile();
  void InitPlayerDAO();
  Routine LoadMasterData(std::function<void()> failedCB);
  void CachePlayerData();
  void CacheMasterData();
  // Why the store cannot be used; empty when it can.
  std::string StoreError() { return EnsureBackend().StoreError(); }

 protected:
  void Awake() override;

 private:
  IDataBackend& EnsureBackend();
  ZnDataManagerModel model_;
  std::unique_ptr<IDataBackend> backend_;
};

}  // namespace af

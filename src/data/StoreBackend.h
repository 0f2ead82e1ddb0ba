#pragma once
// The data manager's storage work on the real store: the key-file copy, the one keyed database of
// the run with its player tables, the master load from the content server, and the catalogue fill.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/DataReader.h"
#include "data/IDataBackend.h"
#include "data/PlayerStore.h"
#include "data/master/MasterLoader.h"

namespace af {

struct StoreBackendConfig {
  // The content base address; empty: the built content directory beside the program.
  std::string ContentBaseUrl;
  uint8_t ScrambleKey = 0;
  // How long a master download may take.
  float TimeOutSeconds = 30;
};

class StoreBackend : public IDataBackend {
 public:
  explicit StoreBackend(StoreBackendConfig config);
  ~StoreBackend() override;

  Routine CopyDataFile() override;
  void InitPlayerDAO(ZnDataManagerModel& model) override;
  Routine LoadMasterData(ZnDataManagerModel& model, std::function<void()> failedCB) override;
  void CachePlayerData(ZnDataManagerModel& model) override;
  void CacheMasterData(ZnDataManagerModel& model) override;
  std::string StoreError() const override { return storeError_; }

  PlayerStore& Store() { return store_; }
  const MasterLoader& Loader() const { return *loader_; }
  const std::string& MasterError() const { return masterError_; }
  const std::string& BaseUrl() const { return baseUrl_; }
  // Rows of every stored master table, by name (for the run report).
  std::vector<std::pair<std::string, int64_t>> MasterTableRowCounts();

  // The built content directory as a file address.
  static std::string DefaultContentBaseUrl();

 private:
  std::string baseUrl_;
  PlayerStore store_;
  DataReader reader_{store_};
  std::unique_ptr<MasterLoader> loader_;
  std::string storeError_;
  std::string masterError_;
};

}  // namespace af

#pragma once
// The storage work the data manager does for the boot: the key-file copy, the player tables,
// the master load and the catalogue fill. The data manager forwards to one backend.
#include <functional>
#include <string>

#include "platform/core/Routine.h"

namespace af {

class ZnDataManagerModel;

class IDataBackend {
 public:
  virtual ~IDataBackend() = default;
  // Ends once the key file is in the persistent data directory.
  virtual Routine CopyDataFile() = 0;
  // Opens (creating and migrating) the player tables and loads the player row into the catalogue.
  virtual void InitPlayerDAO(ZnDataManagerModel& model) = 0;
  // Loads the master data into the store; ends when it is there (the boot then runs its caching
  // step), or calls failedCB once and ends.
  virtual Routine LoadMasterData(ZnDataManagerModel& model, std::function<void()> failedCB) = 0;
  virtual void CachePlayerData(ZnDataManagerModel& model) = 0;
  virtual void CacheMasterData(ZnDataManagerModel& model) = 0;
  // Why the store cannot be used (no key file, a database that does not open); empty when it can.
  // The boot stops with an error popup rather than create or overwrite anything.
  virtual std::string StoreError() const { return {}; }
};

}  // namespace af

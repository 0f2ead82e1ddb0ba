#pragma once
// Answers from the app's version and the version tables: must the player update the app, which
// game-master release belongs to this app, must the game master be downloaded again; and notes
// the first start after an app update in the player row.
#include "base/ServiceInterfaces.h"
#include "data/records/Records.h"

namespace af {

class VersionService : public IVersionService {
 public:
  bool IsForceUpdateAppVersion() override;
  ReleasedMasterEntity GetGameMasterReleasedMasterEntity() override;
  int32_t GetGameMasterVersion() override;
  bool IsLocalGameMasterVersionOld();
  bool IsAppVersionUp();
  bool ShouldUpdateGameMaster() override;
  void RefreshAppVersion() override;
};

}  // namespace af

#pragma once
// Scripted doubles of the outside services, the data store and the outside SDKs that the boot calls,
// for the boot's own tests. Each does the least that lets the boot reach the game and records what it
// was asked, in order, so that the boot can be run and checked end to end. The script decides the answers:
// time zone, stored consent, a failing master download, a too-old app.
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "boot/ServiceFactory.h"
#include "data/IDataBackend.h"

namespace af {

struct StandInScript {
  bool GdprTimeZone = false;
  bool AgreedTerms = false;
  bool ShareMyData = true;
  bool MasterDownloadFails = false;
  bool ForceUpdate = false;
  // Rows in the player's skin table at start; 1 is a new install.
  int InitialSkinCount = 1;
  float DefaultSkinId = 2;
  float DefaultItemId = 3;
  // Frames the remote configurations take to arrive.
  int AnalyticsConfigFrames = 1;
  int FirebaseConfigFrames = 1;
  // The remote configuration's "masterEnv" value (empty: none configured).
  std::string RemoteMasterEnv = "prd";
};

class StandInBoot {
 public:
  StandInScript Script;
  // Every call in order, as "Service.Operation" or "Service.Operation:argument".
  std::vector<std::string> Calls;
  // The catalogue's skin rows were filled once; later caching steps keep what the run added.
  bool SkinListFilled = false;
  int AppStartCount = 0;

  void Record(std::string call) { Calls.push_back(std::move(call)); }
  bool Called(std::string_view call) const;
  // Position of the first call, or -1.
  int IndexOf(std::string_view call) const;
};

// Puts the stand-ins in the factory's outside entries.
void AddStandInServices(ServiceFactory& factory, const std::shared_ptr<StandInBoot>& boot);
std::unique_ptr<IDataBackend> MakeStandInDataBackend(std::shared_ptr<StandInBoot> boot);
// The app's scripted boot over the stand-ins: they answer as `boot->Script` says and record into `boot`.
ScriptedBoot MakeStandInBoot(std::shared_ptr<StandInBoot> boot);

}  // namespace af

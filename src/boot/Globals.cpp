#include "boot/Globals.h"

#include "audio/ZnAudioManager.h"
#include "boot/ZnGameManager.h"
#include "data/ZnDataManager.h"

namespace af {

ZnGameManager* GM::I() { return ZnGameManager::Instance(); }
ZnDataManager* GD::I() { return ZnDataManager::Instance(); }
ZnDataManagerModel& GD::M() { return ZnDataManager::Instance()->M(); }

ZnAudioManager* GAM::I() {
  if (!ZnAudioManager::Instance()) ZnAudioManager::CreateFromTemplate();
  return ZnAudioManager::Instance();
}

}  // namespace af

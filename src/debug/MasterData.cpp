/*
 * Builds a page with two information entries and one loading entry per environment in kEnvs. The
 * information titles come from the player service and the player record, and are read again on
 * each tap. A loading entry ends in LoadMaster, which writes the debug settings first and only
 * then restarts the game through the loading scene.
 */
#include "debug/MasterData.h"

#include <array>
#include <memory>

#include "base/Globals.h"
#include "base/Service.h"
#include "boot/DebugService.h"
#include "boot/ZnGameManager.h"
#include "data/ZnDataManagerModel.h"
#include "data/records/PlayerRecords.h"
#include "debug/DebugItem.h"
#include "debug/DebugListView.h"
#include "platform/core/SceneManager.h"
#include "services/GlobalMasterEnv.h"
#include "services/GlobalSceneName.h"
#include "services/PlayerService.h"

namespace af::debug_menu {

namespace {

// The environments offered, in the order of the page.
constexpr std::array<std::string_view, 18> kEnvs{
    GlobalMasterEnv::Dev,   GlobalMasterEnv::TestA, GlobalMasterEnv::TestB, GlobalMasterEnv::TestC,
    GlobalMasterEnv::TestD, GlobalMasterEnv::TestE, GlobalMasterEnv::TestF, GlobalMasterEnv::TestG,
    GlobalMasterEnv::TestH, GlobalMasterEnv::TestI, GlobalMasterEnv::TestJ, GlobalMasterEnv::TestK,
    GlobalMasterEnv::TestL, GlobalMasterEnv::TestM, GlobalMasterEnv::TestN, GlobalMasterEnv::TestO,
    GlobalMasterEnv::Stg,   GlobalMasterEnv::Prd};

// An entry whose title a tap refreshes.
void AddRefreshing(DebugListView& view, std::string (*title)()) {
  // The callback has to be made before AddItem returns the item it will retitle, so both share
  // this holder: it is empty at first, filled by the assignment, and read at tap time.
  auto item = std::make_shared<Ref<DebugItem>>();
  *item = view.AddItem(title(), [item, title] {
    if (DebugItem* i = item->Get()) i->SetTitle(title(), ColorEnum::White);
  });
}

}  // namespace

std::string MasterData::EnvTitle() {
  return "マスタ環境: " + Service::Player().MasterEnv();
}

std::string MasterData::VersionTitle() {
  return "マスタバージョン: " + std::to_string(GD::M().PlayerEntity.Peek().GameVersion);
}

void MasterData::LoadMaster(std::string_view env) {
  DebugService::SetMasterEnv(std::string(env));
  // Both settings are stored before Reboot and the scene load, so that the new boot can find them.
  DebugService::SetIsForceUpdateMaster(true);
  if (ZnGameManager* gm = GM::I()) gm->Reboot();
  SceneManager::LoadScene(std::string(GlobalSceneName::Loading));
}

void MasterData::Show() {
  DebugListView* view = CreateList();
  if (!view) return;
  AddRefreshing(*view, &EnvTitle);
  AddRefreshing(*view, &VersionTitle);
  for (std::string_view env : kEnvs)
    view->AddItem(std::string(env) + "マスタを読み込む", [env] { LoadMaster(env); });
}

}  // namespace af::debug_menu

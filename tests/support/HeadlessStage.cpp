/*
 * Sets up what a stage needs to run in a test without starting the whole app. SetUp builds on the
 * store fixture, resets the engine, registers the components and empties the resource pool. The
 * test then fills the service slots from its catalogue model and may add a data manager or the
 * real analytics service. TearDown clears the process-wide state again, since the slots and the
 * pool would otherwise outlive the fixture.
 */
#include "support/HeadlessStage.h"

#include <filesystem>

#include "app/Components.h"
#include "app/ProcessState.h"
#include "base/Service.h"
#include "data/ZnDataManager.h"
#include "ingame/pool/ResourcePool.h"
#include "outside/AnalyticsService.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/storage/AppPaths.h"
#include "services/ABTestService.h"
#include "services/ParameterService.h"
#include "services/PlayerService.h"
#include "services/RewardItemService.h"
#include "services/ShopService.h"
#include "services/SkinService.h"
#include "services/StageService.h"
#include "services/WordService.h"
#include "support/HeadlessEngine.h"
#include "support/OutsideDoubles.h"

namespace af::test {

namespace {
void ClearPool() {
  ResourcePool& pool = ResourcePool::Instance();
  pool.ClearObjectPool();
  pool.ClearLoadedMaterial();
  pool.ClearLoadedTemplate();
}
}  // namespace

void AddCatalogueOnlyDataManager() {
  // The factory is set before the component exists, so the data manager finds the quiet backend
  // whenever it asks for one.
  ZnDataManager::SetBackendFactory([] { return std::make_unique<QuietDataBackend>(); });
  GameObject::Create("ZnDataManager")->AddComponent<ZnDataManager>();
}

std::shared_ptr<ShopService> MakeShopService(ZnDataManagerModel& model) {
  // The links look up their service only when called, so the shop does not depend on the order in
  // which the slots are filled.
  ShopService::Links links;
  links.Player = [] { return &Service::Player(); };
  links.Param = [](std::string_view key) { return Param(key); };
  return std::make_shared<ShopService>(model, std::move(links));
}

void FillServices(ZnDataManagerModel& model) {
  ServiceSlots& slots = Service::Slots();
  slots.Player = std::make_shared<PlayerService>(model);
  slots.Param = std::make_shared<ParameterService>(model);
  slots.Word = std::make_shared<WordService>(model);
  slots.ABTest = std::make_shared<ABTestService>(model);
  slots.Skin = std::make_shared<SkinService>(model, [](std::string_view key) { return Param(key); });
  slots.Stage = std::make_shared<StageService>(model);
  slots.Shop = MakeShopService(model);
  slots.RewardItem = std::make_shared<RewardItemService>(model);

  // Services that reach outside the game get doubles that stand in for them.
  slots.Ad = std::make_shared<NullAd>();
  slots.Analytics = std::make_shared<NullAnalytics>();
  slots.GDPR = std::make_shared<NullGDPR>();
  slots.Push = std::make_shared<NullPush>();
  slots.Review = std::make_shared<NullReview>();
  slots.Firebase = std::make_shared<NullFirebase>();
  slots.Version = std::make_shared<NullVersion>();
}

void HeadlessStageTest::SetUp() {
  StoreFixture::SetUp();
  ResetHeadlessEngine();
  RegisterAllComponents();
  // The templates as they are in the source tree, whatever another test pointed the loader at.
  Resources::SetRoot(std::filesystem::path(ANTFEAST_SOURCE_DIR) / "assets");
  // The pool is shared by the whole process and may hold templates from another root, so it is
  // emptied once the root is set.
  ClearPool();
}

void HeadlessStageTest::TearDown() {
  // The analytics service in the registry refers to this fixture's SDKs, and the services to the
  // store's catalogue: both go before the fixture does.
  ProcessState::Reset();
  ClearPool();
  Log::SetSink(nullptr);
  Resources::SetRoot(AppPaths::AssetsDir());
}

void HeadlessStageTest::UseGameAnalytics(ZnDataManagerModel& model) {
  AnalyticsService::Links links;
  links.RetryStageOrder = [] { return 0; };
  links.TenjinApiKey = [] { return std::string(); };
  // Replaces the double set by FillServices, so it must be called after it.
  Service::Slots().Analytics =
      std::make_shared<AnalyticsService>(analyticsSdk_, attributionSdk_, model, links);
}

void HeadlessStageTest::Frames(int n) {
  for (int i = 0; i < n; ++i) MainLoop::Get().RunFrame();
}

}  // namespace af::test

#pragma once
// What the tests that build a piece of the game in code share: a clean engine on a fixed step, the
// packaged templates of the source tree, a player store in a temporary directory, a data manager
// whose catalogue the test fills by hand, and a registry holding the game's own services over a
// catalogue with quiet doubles in the outside slots. Each fixture adds the managers and the rows
// its piece reads, and puts its own service or double into a slot where it scripts or records one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "data/IDataBackend.h"
#include "platform/sdk/IAnalyticsSdk.h"
#include "platform/sdk/IAttributionSdk.h"
#include "services/ServiceTestSupport.h"

namespace af {
class ShopService;
class ZnDataManagerModel;
}  // namespace af

namespace af::test {

// A data backend that copies, loads and stores nothing: the data manager only carries the
// catalogue the test fills by hand.
class QuietDataBackend : public IDataBackend {
 public:
  Routine CopyDataFile() override { co_return; }
  void InitPlayerDAO(ZnDataManagerModel&) override {}
  Routine LoadMasterData(ZnDataManagerModel&, std::function<void()>) override { co_return; }
  void CachePlayerData(ZnDataManagerModel&) override {}
  void CacheMasterData(ZnDataManagerModel&) override {}
};

// SDKs under the game's own analytics service that send nowhere; their configuration never arrives.
class QuietAnalyticsSdk : public IAnalyticsSdk {
 public:
  void Start() override {}
  void DesignEvent(std::string_view) override {}
  void SetCustomDimension01(std::string_view) override {}
  void SetCustomDimension02(std::string_view) override {}
  bool IsRemoteConfigsReady() const override { return false; }
  std::string GetRemoteConfigsValueAsString(std::string_view, std::string_view defaultValue) const override {
    return std::string(defaultValue);
  }
  std::string GetABTestingId() const override { return {}; }
};

class QuietAttributionSdk : public IAttributionSdk {
 public:
  void Connect(std::string_view) override {}
  void SendEvent(std::string_view, std::string_view) override {}
};

// Puts a data manager over the quiet backend in the world; its catalogue (GD::M()) starts empty.
void AddCatalogueOnlyDataManager();

// The game's shop over `model`, reading the player and the parameters through the registry at each
// call, as the boot links it.
std::shared_ptr<ShopService> MakeShopService(ZnDataManagerModel& model);

// Fills every slot of the registry: the game's own services (player, parameters, words, A/B
// switches, skins, stage, shop, reward items) over `model`, linked to each other through the
// registry, and the quiet doubles of OutsideDoubles.h in the outside slots. The services read the
// catalogue when they are made, so the rows they need are in `model` first.
void FillServices(ZnDataManagerModel& model);

class HeadlessStageTest : public service_test::StoreFixture {
 protected:
  void SetUp() override;
  // Destroys the objects while the services still exist, then empties the registry and the
  // template pool, so nothing a test made outlives it.
  void TearDown() override;

  // The game's own analytics service over quiet SDKs and `model`, for the pieces whose analytics
  // event is what records a first time in the player's row (the first exchange, the shop tutorial).
  void UseGameAnalytics(ZnDataManagerModel& model);

  void Frames(int n);

 private:
  QuietAnalyticsSdk analyticsSdk_;
  QuietAttributionSdk attributionSdk_;
};

}  // namespace af::test

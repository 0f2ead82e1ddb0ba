#pragma once
// Shared pieces of the game-service tests: a catalogue attached to a real player store in a private
// temporary directory, and a second, fresh look at what that store holds, so a test sees what a crash
// right after a call would keep.
#include <gtest/gtest.h>

#include <memory>

#include "data/DataReader.h"
#include "data/PlayerStore.h"
#include "data/StoreTestSupport.h"
#include "data/ZnDataManagerModel.h"

namespace af::service_test {

// A store opened and read as the boot's settings and caching steps would.
struct OpenedStore {
  PlayerStore store;
  ZnDataManagerModel model;

  ::testing::AssertionResult Open(const std::filesystem::path& dir) {
    StoreResult r = store.Open(dir, store_test::kFastKey);
    if (!r.Ok()) return ::testing::AssertionFailure() << "open: " << r.Message;
    r = store.InitPlayerDAO(model);
    if (!r.Ok()) return ::testing::AssertionFailure() << "player tables: " << r.Message;
    DataReader(store).CachePlayerData(model);
    return ::testing::AssertionSuccess();
  }
};

class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(live_.Open(dir_.Path())); }

  ZnDataManagerModel& Model() { return live_.model; }
  // What the store holds now, read through a connection of its own.
  std::unique_ptr<OpenedStore> Stored() {
    auto s = std::make_unique<OpenedStore>();
    EXPECT_TRUE(s->Open(dir_.Path()));
    return s;
  }

 private:
  store_test::TempDir dir_;
  OpenedStore live_;
};

}  // namespace af::service_test

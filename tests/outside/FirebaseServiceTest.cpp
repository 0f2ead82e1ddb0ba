// Remote configuration: the fetch-and-activate chain, the boot's bounded wait, and the environment
// name read from the file or its default.
#include "outside/FirebaseService.h"

#include <gtest/gtest.h>

#include <fstream>

#include "outside/OutsideTestSupport.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/sdk/FileRemoteConfigSdk.h"

namespace af::test {
namespace {

class FirebaseServiceTest : public OutsideTest {
 protected:
  std::filesystem::path WriteConfig(const std::string& json, const std::string& name = "remote.json") {
    auto file = dir_.Path() / name;
    std::ofstream(file) << json;
    return file;
  }
  RoutineHandle StartWait(FirebaseService& service) {
    return RoutineScheduler::Default().Start(service.RemoteConfigsReady());
  }

  ScratchDir dir_;
};

TEST_F(FirebaseServiceTest, AFetchThatEndedBeforeTheWaitEndsItAtOnce) {
  FileRemoteConfigSdk sdk({WriteConfig(R"({"masterEnv":"testA"})"), 3.0f});
  FirebaseService service(sdk);
  service.InitFirebaseSDK();
  RunSeconds(3.5);
  EXPECT_TRUE(service.IsLoadRemoteConfig());
  EXPECT_TRUE(StartWait(service).IsDone());
  EXPECT_EQ(service.GetRemoteConfigValue("masterEnv"), "testA");
}

TEST_F(FirebaseServiceTest, AWaitStartedBeforeTheFetchEndsWhenTheValuesAreActive) {
  FileRemoteConfigSdk sdk({WriteConfig(R"({"masterEnv":"prdCtrl"})"), 3.0f});
  FirebaseService service(sdk);
  service.InitFirebaseSDK();
  auto wait = StartWait(service);
  RunSeconds(2.8);
  EXPECT_FALSE(wait.IsDone());
  EXPECT_EQ(service.GetRemoteConfigValue("masterEnv"), "prd") << "the default until activation";
  RunSeconds(0.5);
  EXPECT_TRUE(wait.IsDone());
  EXPECT_EQ(service.GetRemoteConfigValue("masterEnv"), "prdCtrl");
}

// Each way the service can stay unfetched: the wait then lasts the whole time-out. The in-app
// default answers when it was handed over; without the service's dependencies nothing was, and the
// service's empty value is all there is.
struct UnfetchedCase {
  const char* name;
  FileRemoteConfigSdk::Settings settings;
  const char* expectedEnv;
};

TEST_F(FirebaseServiceTest, WithoutAFetchTheWaitLastsTheTimeOut) {
  const auto broken = WriteConfig("not json", "broken.json");
  const auto good = WriteConfig(R"({"masterEnv":"testB"})");
  const UnfetchedCase cases[] = {
      {"no network", {good, 0, true, true}, "prd"},
      {"unreadable file", {broken, 0, true, false}, "prd"},
      {"dependencies missing", {good, 0, false, false}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FileRemoteConfigSdk sdk(c.settings);
    FirebaseService service(sdk);
    service.InitFirebaseSDK();
    auto wait = StartWait(service);
    RunSeconds(9.9);
    EXPECT_FALSE(wait.IsDone());
    RunSeconds(0.2);
    EXPECT_TRUE(wait.IsDone());
    EXPECT_EQ(service.GetRemoteConfigValue("masterEnv"), c.expectedEnv);
  }
}

TEST_F(FirebaseServiceTest, AMissingFileIsAFetchWithNoValues) {
  FileRemoteConfigSdk sdk({dir_.Path() / "absent.json"});
  FirebaseService service(sdk);
  service.InitFirebaseSDK();
  Frames(3);
  EXPECT_TRUE(service.IsLoadRemoteConfig());
  EXPECT_EQ(service.GetRemoteConfigValue("masterEnv"), "prd");
  EXPECT_EQ(service.GetRemoteConfigValue("other"), "");
}

TEST_F(FirebaseServiceTest, AnswersForAReplacedServiceAreIgnored) {
  FileRemoteConfigSdk sdk({WriteConfig(R"({"masterEnv":"testA"})"), 1.0f});
  {
    FirebaseService old(sdk);
    old.InitFirebaseSDK();
    Frames(2);
  }
  // The fetch of the destroyed service still answers; it must not reach the dead object.
  RunSeconds(1.5);
  FirebaseService fresh(sdk);
  EXPECT_FALSE(fresh.IsLoadRemoteConfig());
}

TEST(FileRemoteConfigSdk, ReadsStringAndNumberMembers) {
  ScratchDir dir;
  const auto file = dir.Path() / "values.json";
  std::ofstream(file) << R"({"masterEnv":"testC","offline_playable":1,"ratio":0.5,"flag":true,"list":[1]})";
  IRemoteConfigSdk::Defaults values;
  ASSERT_TRUE(FileRemoteConfigSdk::ReadValues(file, &values));
  EXPECT_EQ(values["masterEnv"], "testC");
  EXPECT_EQ(values["offline_playable"], "1");
  EXPECT_EQ(values["ratio"], "0.5");
  EXPECT_EQ(values["flag"], "true");
  EXPECT_EQ(values.count("list"), 0u);
}

}  // namespace
}  // namespace af::test

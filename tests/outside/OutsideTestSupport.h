#pragma once
// Shared pieces of the outside-service tests: a clean engine core with its timers, a temporary data
// directory, and an analytics SDK that records what the services hand it.
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/TimerManager.h"
#include "platform/sdk/IAnalyticsSdk.h"
#include "platform/sdk/IAttributionSdk.h"

namespace af::test {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "antfeast-outside-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary directory";
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The core's reset clears the timers too.
class OutsideTest : public CoreTest {
 protected:
  // Frames of the fixed 30 fps step that cover `seconds` of game time.
  static void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 30 + 0.5)); }
};

struct RecordingAnalyticsSdk : IAnalyticsSdk {
  std::vector<std::string> events;
  std::vector<std::string> dimension01;
  std::vector<std::string> dimension02;
  int starts = 0;
  bool ready = false;
  std::map<std::string, std::string, std::less<>> values;
  std::string variantId;

  void Start() override { ++starts; }
  void DesignEvent(std::string_view eventName) override { events.emplace_back(eventName); }
  void SetCustomDimension01(std::string_view value) override { dimension01.emplace_back(value); }
  void SetCustomDimension02(std::string_view value) override { dimension02.emplace_back(value); }
  bool IsRemoteConfigsReady() const override { return ready; }
  std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view def) const override {
    auto it = values.find(key);
    return it == values.end() ? std::string(def) : it->second;
  }
  std::string GetABTestingId() const override { return variantId; }
};

struct RecordingAttributionSdk : IAttributionSdk {
  std::vector<std::string> connected;
  std::vector<std::pair<std::string, std::string>> events;
  void Connect(std::string_view apiKey) override { connected.emplace_back(apiKey); }
  void SendEvent(std::string_view apiKey, std::string_view name) override {
    events.emplace_back(apiKey, name);
  }
};

}  // namespace af::test

#pragma once
// Remote configuration on the desktop: the values are the string (or number) members of one JSON
// object in a file. A missing file is a successful fetch with no values, so the defaults apply; a file
// that is not a JSON object is a failed fetch. The fetch answers after a delay of game time, and the
// dependency check can be told to fail, so tests can script a slow, failed or unavailable service.
#include <filesystem>
#include <vector>

#include "platform/core/Disposable.h"
#include "platform/sdk/IRemoteConfigSdk.h"

namespace af {

class FileRemoteConfigSdk : public IRemoteConfigSdk {
 public:
  struct Settings {
    std::filesystem::path File;  // empty: no file, the defaults apply
    float FetchDelaySeconds = 0;
    bool DependenciesAvailable = true;
    bool FailFetch = false;  // as a fetch without network
  };

  explicit FileRemoteConfigSdk(Settings settings) : settings_(std::move(settings)) {}

  void CheckDependencies(std::function<void(bool available)> done) override;
  void SetDefaults(Defaults defaults) override { defaults_ = std::move(defaults); }
  void Fetch(double cacheAgeSeconds, std::function<void()> done) override;
  RemoteConfigFetchStatus LastFetchStatus() const override { return status_; }
  void Activate(std::function<void()> done) override;
  std::string GetValue(std::string_view key) const override;
  void GetInstallationToken(bool forceRefresh, std::function<void(std::string)> done) override;

  // Reads the file now: the values, or nothing when the file is not a JSON object. A missing file
  // gives an empty set of values.
  static bool ReadValues(const std::filesystem::path& file, Defaults* values);

 private:
  // Completions run on the next timer tick, never inside the call that asked for them.
  void Later(float seconds, std::function<void()> fn);

  Settings settings_;
  Defaults defaults_;
  Defaults fetched_;
  Defaults active_;
  RemoteConfigFetchStatus status_ = RemoteConfigFetchStatus::Pending;
  std::vector<Disposable> timers_;
};

}  // namespace af

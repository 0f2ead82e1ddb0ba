#pragma once
// The remote-configuration service: a dependency check, in-app defaults, a fetch, activation of the
// fetched values, text values by key, and the installation token. Every completion is delivered on
// the main thread.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace af {

enum class RemoteConfigFetchStatus { Success, Failure, Pending };

class IRemoteConfigSdk {
 public:
  using Defaults = std::map<std::string, std::string, std::less<>>;

  virtual ~IRemoteConfigSdk() = default;
  virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
  virtual void SetDefaults(Defaults defaults) = 0;
  // cacheAgeSeconds 0 always asks the source.
  virtual void Fetch(double cacheAgeSeconds, std::function<void()> done) = 0;
  virtual RemoteConfigFetchStatus LastFetchStatus() const = 0;
  virtual void Activate(std::function<void()> done) = 0;
  // The activated value, else the default, else "".
  virtual std::string GetValue(std::string_view key) const = 0;
  virtual void GetInstallationToken(bool forceRefresh, std::function<void(std::string)> done) = 0;
};

}  // namespace af

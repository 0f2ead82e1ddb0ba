/*
 * Serves configuration values from a JSON file in three stages: a fetch fills fetched_, activation
 * copies that to active_, and GetValue looks in active_ before defaults_. Fetched values thus stay
 * invisible until Activate is called. Completions go through Later, so a caller gets its answer
 * from a timer after its own call has returned.
 */
#include "platform/sdk/FileRemoteConfigSdk.h"

#include <simdjson.h>

#include "platform/core/Log.h"
#include "platform/core/TimerManager.h"
#include "platform/storage/FileBytes.h"

namespace af {

void FileRemoteConfigSdk::Later(float seconds, std::function<void()> fn) {
  timers_.push_back(TimerManager::Default().Timer(seconds, std::move(fn)));
}

void FileRemoteConfigSdk::CheckDependencies(std::function<void(bool available)> done) {
  // Read now rather than in the timer, so the answer reflects the setting at the time of the call.
  const bool available = settings_.DependenciesAvailable;
  Later(0, [done = std::move(done), available] { done(available); });
}

bool FileRemoteConfigSdk::ReadValues(const std::filesystem::path& file, Defaults* values) {
  values->clear();
  if (file.empty()) return true;
  auto bytes = FileBytes::ReadIfExists(file);
  if (!bytes) {
    Log::Warn("remote config: cannot read " + file.string() + ": " + bytes.Error());
    return false;
  }
  // No file counts as success with the values just cleared.
  if (!bytes.Value()) return true;
  const std::string text = ToText(*bytes.Value());
  simdjson::dom::parser parser;
  simdjson::dom::object object;
  if (parser.parse(text).get(object)) {
    Log::Warn("remote config: " + file.string() + " is not a JSON object");
    return false;
  }
  for (auto field : object) {
    std::string_view string;
    int64_t integer = 0;
    double real = 0;
    bool flag = false;
    // The order of these attempts matters: simdjson also converts whole numbers to double, so the
    // integer is tried first. 5 becomes "5", true becomes "true", and null, arrays and nested
    // objects match nothing and are left out.
    if (!field.value.get(string)) {
      values->insert_or_assign(std::string(field.key), std::string(string));
    } else if (!field.value.get(integer)) {
      values->insert_or_assign(std::string(field.key), std::to_string(integer));
    } else if (!field.value.get(real)) {
      // Writes the element itself, not the converted double, so a whole number above the int64
      // range keeps its digits.
      values->insert_or_assign(std::string(field.key), simdjson::to_string(field.value));
    } else if (!field.value.get(flag)) {
      values->insert_or_assign(std::string(field.key), flag ? "true" : "false");
    }
  }
  return true;
}

void FileRemoteConfigSdk::Fetch(double /*cacheAgeSeconds*/, std::function<void()> done) {
  // The file is read when the answer arrives, so a test can still change it during the delay.
  Later(settings_.FetchDelaySeconds, [this, done = std::move(done)] {
    // Read into a local, because ReadValues clears its target first: a failed fetch leaves the
    // values of the last good one in fetched_.
    Defaults values;
    if (settings_.FailFetch || !ReadValues(settings_.File, &values)) {
      status_ = RemoteConfigFetchStatus::Failure;
    } else {
      fetched_ = std::move(values);
      status_ = RemoteConfigFetchStatus::Success;
    }
    done();
  });
}

void FileRemoteConfigSdk::Activate(std::function<void()> done) {
  // A copy, made before the completion is queued, so a later fetch changes nothing until the next
  // activation.
  active_ = fetched_;
  Later(0, std::move(done));
}

std::string FileRemoteConfigSdk::GetValue(std::string_view key) const {
  // A key activated with an empty text still wins over its default.
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return {};
}

void FileRemoteConfigSdk::GetInstallationToken(bool /*forceRefresh*/, std::function<void(std::string)> done) {
  Later(0, [done = std::move(done)] { done("desktop-installation"); });
}

}  // namespace af

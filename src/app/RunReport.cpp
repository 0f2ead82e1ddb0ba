#include "app/RunReport.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "boot/BootTrace.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace af {

std::string RunReport::Build(const AppOptions& options, int64_t framesRun) {
  nlohmann::ordered_json j;
  j["scene"] = SceneManager::ActiveSceneName();
  j["frames"] = framesRun;
  j["game_seconds"] = Time::TimeSinceStart();
  j["seed"] = options.Seed;
  j["headless"] = options.Headless;
  const auto& boot = BootTrace::Get();
  j["boot"] = {{"steps", boot.Steps()}, {"completed", boot.Completed()}, {"stopped_at", boot.StoppedAt()}};
  return j.dump(2) + "\n";
}

std::string RunReport::Write(const std::string& path, const AppOptions& options, int64_t framesRun) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write the report " + path;
    out << Build(options, framesRun);
    if (!out.flush()) return "cannot write the report " + path;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) return "cannot write the report " + path + ": " + ec.message();
  return {};
}

}  // namespace af

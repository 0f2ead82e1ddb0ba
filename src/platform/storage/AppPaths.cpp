/*
 * Works out where the app writes its data and where its packaged files lie. A successful
 * SetDataDir fixes the data directory; without one, the first DataDir call takes the default and
 * keeps it for later calls. The assets directory is looked up anew on each call and shares no
 * state with it.
 */
#include "platform/storage/AppPaths.h"

#include <cstdlib>

namespace af {

namespace {
std::filesystem::path g_dataDir;
}

std::filesystem::path AppPaths::DefaultDataDir() {
#if defined(__EMSCRIPTEN__)
  // The page mounts the browser's storage (IndexedDB) here and loads it before the game starts.
  return "/data";
#endif
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "antfeast";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "antfeast";
  return std::filesystem::current_path() / "antfeast-data";
}

std::string AppPaths::SetDataDir(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create the data directory " + dir.string() + ": " + ec.message();
  // Stored only once the directory exists, so a failed call leaves the earlier choice in force.
  g_dataDir = dir;
  return {};
}

std::filesystem::path AppPaths::AssetsDir() {
  if (const char* env = std::getenv("ANTFEAST_ASSETS"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path() / "assets";
  return exe.parent_path() / "assets";
}

const std::filesystem::path& AppPaths::DataDir() {
  if (g_dataDir.empty()) g_dataDir = DefaultDataDir();
  return g_dataDir;
}

}  // namespace af

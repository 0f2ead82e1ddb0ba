#pragma once
// Where the app keeps its files: the data directory (database, settings, save file, logs of the
// outside services). On Linux $XDG_DATA_HOME/antfeast, by default ~/.local/share/antfeast.
#include <filesystem>
#include <string>

namespace af {

struct AppPaths {
  // Sets the data directory and creates it; returns an error text, empty on success.
  static std::string SetDataDir(const std::filesystem::path& dir);
  static const std::filesystem::path& DataDir();
  static std::filesystem::path DefaultDataDir();
  // The packaged files (settings, prefabs, fonts, sounds): "assets" beside the program, or
  // $ANTFEAST_ASSETS when set.
  static std::filesystem::path AssetsDir();
};

}  // namespace af

#pragma once
// Runs the built content tools as processes, as the build and the people using them do. The tools
// sit beside the game binary in the build directory; the fixtures live in the source tree.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace af::test {

inline std::filesystem::path ToolPath(const std::string& name) {
  return af::testing::BuiltProgram(name);
}

inline std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(ANTFEAST_SOURCE_DIR) / "tests" / "tools" / "fixtures" / name;
}

inline std::string ReadText(const std::filesystem::path& path) {
  return af::testing::ReadFile(path);
}

struct ToolRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// Runs the tool to its end with its output captured; no shell is involved, so arguments need no quoting.
inline ToolRun RunTool(const std::string& name, const std::vector<std::string>& args) {
  const auto outFile = std::filesystem::temp_directory_path() / ("af-tool-out-" + std::to_string(::getpid()));
  const auto errFile = std::filesystem::temp_directory_path() / ("af-tool-err-" + std::to_string(::getpid()));
  ToolRun run;
  run.ExitCode = af::testing::RunToEnd(ToolPath(name), args, outFile, errFile);
  run.Out = ReadText(outFile);
  run.Err = ReadText(errFile);
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return run;
}

}  // namespace af::test

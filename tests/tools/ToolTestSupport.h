#pragma once
// Runs the built content tools as processes, as the build and the people using them do. The tools
// sit beside the game binary in the build directory; the fixtures live in the source tree.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace af::test {

inline std::filesystem::path ToolPath(const std::string& name) {
  return std::filesystem::path(ANTFEAST_BINARY).parent_path() / name;
}

inline std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(ANTFEAST_SOURCE_DIR) / "tests" / "tools" / "fixtures" / name;
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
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
  const std::string program = ToolPath(name).string();
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ToolRun run;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.Out = ReadText(outFile);
  run.Err = ReadText(errFile);
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return run;
}

}  // namespace af::test

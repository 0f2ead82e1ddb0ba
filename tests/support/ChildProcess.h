#pragma once
// Runs the built programs from tests: the game (to a report) and the content server (in the
// background on a free loopback port).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace af::testing {

inline std::filesystem::path BuiltProgram(const std::string& name) {
  return std::filesystem::path(ANTFEAST_BINARY).parent_path() / name;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Starts a program with its output going to a file (its error output too, unless `errors` names
// another file); returns its pid, or -1. No shell is involved, so arguments need no quoting.
inline pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& output, const std::filesystem::path& errors = {}) {
  std::vector<std::string> all{program.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (errors.empty())
    posix_spawn_file_actions_addopen(&actions, 2, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  else
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Runs a program to its end; returns its exit code (or -1).
inline int RunToEnd(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const std::filesystem::path& output, const std::filesystem::path& errors = {}) {
  pid_t pid = Spawn(program, args, output, errors);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The content server on a free loopback port, stopped with the object.
class ContentServer {
 public:
  ContentServer(const std::filesystem::path& root, const std::filesystem::path& workDir) {
    output_ = workDir / "server-out.txt";
    log_ = workDir / "server-log.txt";
    pid_ = Spawn(BuiltProgram("content-server"),
                 {"--root", root.string(), "--port", "0", "--log", log_.string()}, output_);
    for (int i = 0; i < 500 && pid_ > 0 && port_ == 0; ++i) {
      const std::string out = ReadFile(output_);
      if (auto at = out.find("listening on ");
          at != std::string::npos && out.find('\n', at) != std::string::npos)
        port_ = std::stoi(out.substr(at + 13));
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~ContentServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  int Port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Log() const { return ReadFile(log_); }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::filesystem::path output_, log_;
};

}  // namespace af::testing

// content-server: serves a content folder and the server-time endpoint on 127.0.0.1 for the game
// and its tests. The first line on stdout is "listening on PORT"; SIGTERM or SIGINT stop it cleanly.
//
//   content-server --root build/content --port 0 [--keys config/keys.dev.json] [--log FILE] [--maintenance]
//                  [--threads N] [--max-connections N] [--keep-alive-timeout S] [--read-timeout S]
//                  [--write-timeout S]
#include <CLI/CLI.hpp>

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <thread>

#include "content-server/ContentServer.h"
#include "platform/storage/BuildSettings.h"

namespace {

double Seconds(std::chrono::milliseconds duration) {
  return static_cast<double>(duration.count()) / 1000.0;
}

std::chrono::milliseconds Milliseconds(double seconds) {
  return std::chrono::milliseconds(std::max<int64_t>(1, std::llround(seconds * 1000.0)));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace af;
  CLI::App app{"Serves a content folder and the server-time endpoint on 127.0.0.1"};
  std::string root;
  int port = 0;
  std::string keysFile = AF_DEFAULT_KEYS_FILE;
  std::string logFile;
  bool maintenance = false;
  app.add_option("--root", root, "the folder to serve")->required()->check(CLI::ExistingDirectory);
  app.add_option("--port", port, "the port; 0 picks a free one")->check(CLI::Range(0, 65535));
  app.add_option("--keys", keysFile, "the key set with ServerTimeKey and ServerTimeIV")
      ->capture_default_str();
  app.add_option("--log", logFile, "write the request log here instead of stdout");
  app.add_flag("--maintenance", maintenance, "answer the server-time endpoint with \"mn\": 1");
  contentserver::HttpLimits limits;
  double keepAliveSeconds = Seconds(limits.KeepAliveTimeout);
  double readSeconds = Seconds(limits.ReadTimeout);
  double writeSeconds = Seconds(limits.WriteTimeout);
  app.add_option("--threads", limits.Threads, "threads answering requests; 0: one per core, 2 to 8")
      ->check(CLI::Range(0, 256))
      ->capture_default_str();
  app.add_option("--max-connections", limits.MaxConnections,
                 "open connections at most; past it a new one closes the longest waiting")
      ->check(CLI::Range(1, 1000000))
      ->capture_default_str();
  app.add_option("--keep-alive-timeout", keepAliveSeconds,
                 "seconds a connection may wait silent for a request")
      ->check(CLI::Range(0.001, 3600.0))
      ->capture_default_str();
  app.add_option("--read-timeout", readSeconds, "seconds a begun request has to arrive whole")
      ->check(CLI::Range(0.001, 3600.0))
      ->capture_default_str();
  app.add_option("--write-timeout", writeSeconds, "seconds an answer may go without the client taking any")
      ->check(CLI::Range(0.001, 3600.0))
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  limits.KeepAliveTimeout = Milliseconds(keepAliveSeconds);
  limits.ReadTimeout = Milliseconds(readSeconds);
  limits.WriteTimeout = Milliseconds(writeSeconds);

  BuildSettings keys;
  if (auto error = keys.Load(keysFile); !error.empty()) {
    std::cerr << "content-server: " << error << "\n";
    return 1;
  }
  std::ofstream logStream;
  if (!logFile.empty()) {
    logStream.open(logFile, std::ios::app);
    if (!logStream) {
      std::cerr << "content-server: cannot write " << logFile << "\n";
      return 1;
    }
  }

  // The signals are taken by one waiting thread, so no handler runs inside the server's threads.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  contentserver::ContentServerOptions options;
  options.Root = root;
  options.ServerTimeKeyHex = keys.Value("ServerTimeKey");
  options.ServerTimeIvHex = keys.Value("ServerTimeIV");
  options.Maintenance = maintenance;
  options.Log = logFile.empty() ? &std::cout : &logStream;
  options.Limits = limits;
  contentserver::ContentServer server(options);
  const int bound = server.Bind(port);
  if (bound < 0) {
    std::cerr << "content-server: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  std::cout << "listening on " << bound << std::endl;

  std::atomic<bool> listenEnded{false};
  std::atomic<bool> stopRequested{false};
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    stopRequested = true;
    // A signal that comes before the server runs must still stop it once it does.
    while (!listenEnded) {
      if (server.IsRunning()) {
        server.Stop();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const bool served = server.Listen();
  listenEnded = true;
  // Listen also ends on its own when serving fails; wake the waiting thread then.
  if (!stopRequested) kill(getpid(), SIGTERM);
  stopper.join();
  return served ? 0 : 1;
}

#pragma once
// A clean engine core for each test: no objects, routines, scenes or hooks, a stepped 30 fps clock,
// and the log captured so that tests can look for the errors they expect.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/HeadlessEngine.h"

namespace af::test {

// Lifecycle callbacks written down as "<name>.<callback>", in the order they happen.
class EventLog {
 public:
  void Add(std::string event) { events_.push_back(std::move(event)); }
  const std::vector<std::string>& Events() const { return events_; }
  void Clear() { events_.clear(); }
  // The events recorded since the last Take.
  std::vector<std::string> Take() {
    auto out = std::move(events_);
    events_.clear();
    return out;
  }

 private:
  std::vector<std::string> events_;
};

class Recorder : public Component {
 public:
  Recorder(EventLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  const std::string& Label() const { return name_; }

 protected:
  void Awake() override { log_.Add(name_ + ".Awake"); }
  void OnEnable() override { log_.Add(name_ + ".OnEnable"); }
  void Start() override { log_.Add(name_ + ".Start"); }
  void Update() override { log_.Add(name_ + ".Update"); }
  void LateUpdate() override { log_.Add(name_ + ".LateUpdate"); }
  void OnDisable() override { log_.Add(name_ + ".OnDisable"); }
  void OnDestroy() override { log_.Add(name_ + ".OnDestroy"); }

  EventLog& log_;
  std::string name_;
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCore();
    Log::SetEnabled(true);
    Log::SetSink([this](Log::Level level, std::string_view text) {
      if (level == Log::Level::Error || level == Log::Level::Warn) problems_.emplace_back(text);
    });
  }
  void TearDown() override {
    ResetCore();
    Log::SetSink({});
  }

  static void ResetCore() { ResetHeadlessEngine(30); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) MainLoop::Get().RunFrame();
  }

  bool Logged(std::string_view part) const {
    for (const auto& line : problems_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  EventLog log_;
  std::vector<std::string> problems_;
};

}  // namespace af::test

#pragma once
// The boot's record of the steps it ran, in order, for the run report and the tests.
#include <string>
#include <vector>

namespace af {

class BootTrace {
 public:
  static BootTrace& Get();
  void Reset();
  void Step(std::string name);
  void SetCompleted(bool completed) { completed_ = completed; }
  const std::vector<std::string>& Steps() const { return steps_; }
  bool Completed() const { return completed_; }
  // Where the boot stopped when it did not complete ("offline", "force_update", "no_network"), or "".
  const std::string& StoppedAt() const { return stoppedAt_; }
  void SetStoppedAt(std::string why) { stoppedAt_ = std::move(why); }

 private:
  std::vector<std::string> steps_;
  bool completed_ = false;
  std::string stoppedAt_;
};

}  // namespace af

/*
 * Keeps one process-wide trace, logging each step as it is added; Reset also clears the previous
 * run's outcome.
 */
#include "boot/BootTrace.h"

#include "platform/core/Log.h"

namespace af {

BootTrace& BootTrace::Get() {
  static BootTrace trace;
  return trace;
}

void BootTrace::Reset() {
  steps_.clear();
  completed_ = false;
  stoppedAt_.clear();
}

void BootTrace::Step(std::string name) {
  Log::Info("boot: " + name);
  steps_.push_back(std::move(name));
}

}  // namespace af

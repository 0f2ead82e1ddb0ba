#pragma once
// SDL's start and stop of its subsystems keeps counts that are not guarded against two threads; the
// sound device is opened on a thread of its own, so every start or stop of a subsystem holds this.
#include <mutex>

namespace af {

inline std::mutex& SdlInitLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace af

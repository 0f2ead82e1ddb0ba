#pragma once
// Work that may leave the main thread: on a thread of its own where the platform runs threads, at
// once on the caller's thread where it does not (a page that is not cross-origin isolated has no
// threads). The caller polls the future either way, so it is written once for both.
#include <future>
#include <type_traits>
#include <utility>

namespace af {

template <typename Job>
std::future<std::invoke_result_t<Job>> RunBackgroundJob(Job job) {
#if defined(__EMSCRIPTEN__)
  std::promise<std::invoke_result_t<Job>> done;
  done.set_value(job());
  return done.get_future();
#else
  return std::async(std::launch::async, std::move(job));
#endif
}

}  // namespace af

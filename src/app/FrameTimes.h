#pragma once
// Wall-clock cost of each frame of a run, from the start of its input phase to the end of its
// present, so the frame limiter's wait is not counted. The run report gives the median and the
// 95th percentile, which is how the windowed game's frame rate is read.
#include <chrono>
#include <vector>

namespace af {

class FrameTimes {
 public:
  static FrameTimes& Get();
  void Reset();
  void BeginFrame();
  void EndFrame();
  int Count() const { return static_cast<int>(samples_.size()); }
  // Milliseconds at the given quantile (0.5 = median); 0 without samples.
  double Quantile(double q) const;

 private:
  std::chrono::steady_clock::time_point start_{};
  bool open_ = false;
  std::vector<float> samples_;
};

}  // namespace af

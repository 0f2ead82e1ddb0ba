#pragma once
// Wall-clock cost of each frame of a run, from the start of its input phase to the end of its
// present, so the frame limiter's wait is not counted. The run report gives the median and the
// 95th percentile, which is how the windowed game's frame rate is read. It also keeps the boot's
// time: from the start of the process (of the run, for a later run in the same process) to the end
// of the first frame of the game scene.
#include <chrono>
#include <optional>
#include <vector>

namespace af {

class FrameTimes {
 public:
  static FrameTimes& Get();
  void Reset();
  void BeginFrame();
  void EndFrame();
  int Count() const { return static_cast<int>(samples_.size()); }
  // Milliseconds of the last frame measured; 0 before the first.
  double Last() const { return samples_.empty() ? 0.0 : samples_.back(); }
  // Milliseconds at the given quantile (0.5 = median); 0 without samples.
  double Quantile(double q) const;

  // Called at the end of every frame that shows the game scene; only the first one counts.
  void MarkGameSceneShown();
  // Milliseconds to the first frame of the game scene; none while it has not been shown.
  std::optional<double> BootMs() const { return bootMs_; }

 private:
  std::chrono::steady_clock::time_point start_{};
  std::chrono::steady_clock::time_point bootStart_{};
  bool open_ = false;
  bool firstRun_ = true;
  std::optional<double> bootMs_;
  std::vector<float> samples_;
};

}  // namespace af

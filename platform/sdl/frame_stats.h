// What the program measures about itself when asked (--stats), for the hosts' benchmarks:
// when the first frame was presented, and the CPU and wall time of the frames after it.
// Figures are printed as `name value unit` lines. Standard library and POSIX only, so an
// empty SDL program can report the same way for comparison.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

namespace sdl {

class FrameStats {
 public:
  explicit FrameStats(std::ostream& out);

  // A frame of width x height output pixels was presented. The first prints
  // `first_frame_clock` (CLOCK_MONOTONIC, for a driver that knows when it started the
  // process), the time since this object was made and the frame's size.
  void Presented(int width, int height);
  // A frame step ran, whether its frame was presented or, unchanged, not.
  void Stepped() { ++steps_; }
  // Prints the counts and the per-frame figures over the frames after the first (the
  // first carries the start-up's one-time work), and the peak resident memory.
  void Report() const;

 private:
  std::ostream& out_;
  double madeAt_;        // CLOCK_MONOTONIC, seconds
  double firstAt_ = 0;   // at the first present
  double firstCpu_ = 0;  // user + system seconds at the first present
  double lastAt_ = 0;
  double lastCpu_ = 0;
  int64_t frames_ = 0;
  int64_t steps_ = 0;
  std::vector<float> gaps_;  // seconds between consecutive presents
};

}  // namespace sdl

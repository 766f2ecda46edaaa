/*
 * Times frames from the moments Presented is called and prints the figures to the stream given at
 * construction. The first call prints the start-up figures at once and fixes the baseline; later
 * calls store a gap and move the last marks, and Report works from the distance between the two.
 * main_to_first_frame counts from the object's construction, so make the object early in main.
 */
#include "platform/sdl/frame_stats.h"

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>
#include <time.h>

namespace sdl {

namespace {

double Monotonic() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return Seconds(u.ru_utime) + Seconds(u.ru_stime);
}

void Line(std::ostream& out, const char* name, double value, const char* unit, int digits = 3) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s %.*f %s", name, digits, value, unit);
  out << buf << std::endl;
}

}  // namespace

FrameStats::FrameStats(std::ostream& out) : out_(out), madeAt_(Monotonic()) {}

void FrameStats::Presented(int width, int height) {
  const double now = Monotonic();
  const double cpu = CpuSeconds();
  if (frames_ == 0) {
    firstAt_ = now;
    firstCpu_ = cpu;
    Line(out_, "first_frame_clock", now, "s", 6);
    Line(out_, "main_to_first_frame", (now - madeAt_) * 1e3, "ms");
    Line(out_, "cpu_to_first_frame", cpu * 1e3, "ms");
    Line(out_, "frame_width", width, "px", 0);
    Line(out_, "frame_height", height, "px", 0);
  } else {
    gaps_.push_back(static_cast<float>(now - lastAt_));
  }
  lastAt_ = now;
  lastCpu_ = cpu;
  ++frames_;
}

void FrameStats::Report() const {
  Line(out_, "frames", static_cast<double>(frames_), "frames", 0);
  if (steps_ > 0) Line(out_, "steps", static_cast<double>(steps_), "steps", 0);
  if (frames_ > 1) {
    // There is one interval fewer than frames: 61 frames spanning 0.6 s give 0.6 / 60, or 10 ms.
    const double n = static_cast<double>(frames_ - 1);
    Line(out_, "cpu_per_frame", (lastCpu_ - firstCpu_) / n * 1e3, "ms");
    Line(out_, "wall_per_frame", (lastAt_ - firstAt_) / n * 1e3, "ms");
    std::vector<float> sorted = gaps_;
    std::sort(sorted.begin(), sorted.end());
    // More than one frame means at least one gap, so size() - 1 cannot wrap. With 200 gaps the
    // index is 198, the second longest; with one gap it is 0.
    const size_t p99 = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
    Line(out_, "wall_frame_p99", sorted[p99] * 1e3, "ms");
    Line(out_, "wall_frame_max", sorted.back() * 1e3, "ms");
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  Line(out_, "max_rss", static_cast<double>(u.ru_maxrss), "KiB", 0);
}

}  // namespace sdl

// ninefold-desktop-figures: the desktop game's start-up time, frame cost and peak memory,
// each beside the same figure of sdl-floor, an SDL program that only opens the same window
// and presents empty frames. Prints `name value unit` lines, with the command behind each
// figure as a comment; it never judges a time.
//
//   ninefold-desktop-figures --game NINEFOLD --floor SDL_FLOOR --script GAME.scn
//                            [--runs 20] [--script-runs 3]
//
// Start-up is measured from just before the process is spawned to the CLOCK_MONOTONIC
// instant the program reports for its first presented frame (--stats), so it includes
// loading the shared libraries. The game starts as a person starts it, over a store of its
// own, and is stopped with SIGTERM once its first frame is out. Frame cost is user + system
// time over the frames after the first, from getrusage in the program; peak memory is the
// child's ru_maxrss from wait4.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Child {
  std::map<std::string, double> figures;  // the --stats lines: name to value
  double spawnedAt = 0;                   // CLOCK_MONOTONIC seconds
  int status = -1;
  long maxRssKiB = 0;
  double cpuSeconds = 0;  // the whole process: user + system
  bool ok() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
  double Figure(const std::string& name) const {
    auto it = figures.find(name);
    return it == figures.end() ? -1 : it->second;
  }
};

double Monotonic() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

std::string Joined(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) s += (s.empty() ? "" : " ") + a;
  return s;
}

// User + system seconds of a running process, from /proc/PID/stat; -1 when unreadable.
double ProcessCpu(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const size_t end = stat.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(end + 2));
  std::string field;
  double utime = 0, stime = 0;
  // Fields 3 to 13 come before utime (14) and stime (15).
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atof(field.c_str());
    if (i == 15) stime = std::atof(field.c_str());
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Runs args with its standard output read line by line; `stopAfter`, when named, sends
// SIGTERM once that figure has been printed, after `meanwhile` (when given) had the process.
Child Run(const std::vector<std::string>& args, const std::string& stopAfter = {},
          const std::function<void(pid_t)>& meanwhile = {}) {
  Child c;
  int out[2];
  if (pipe(out) != 0) return c;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  c.spawnedAt = Monotonic();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    return c;
  }
  FILE* in = fdopen(out[0], "r");
  char* line = nullptr;
  size_t size = 0;
  while (getline(&line, &size, in) > 0) {
    std::istringstream words(line);
    std::string name;
    double value = 0;
    if (words >> name >> value) c.figures[name] = value;
    if (!stopAfter.empty() && name == stopAfter) {
      if (meanwhile) meanwhile(pid);
      kill(pid, SIGTERM);
    }
  }
  free(line);
  fclose(in);
  rusage u{};
  wait4(pid, &c.status, 0, &u);
  c.maxRssKiB = u.ru_maxrss;
  c.cpuSeconds = Seconds(u.ru_utime) + Seconds(u.ru_stime);
  return c;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Figure(const char* name, double value, const char* unit, int digits = 2) {
  std::printf("%s %.*f %s\n", name, digits, value, unit);
}

void Spread(const char* name, const std::vector<double>& v, const char* unit) {
  Figure(name, Median(v), unit);
  std::printf("#   %zu runs, min %.2f, max %.2f\n", v.size(), *std::min_element(v.begin(), v.end()),
              *std::max_element(v.begin(), v.end()));
}

std::string CpuModel() {
  std::ifstream info("/proc/cpuinfo");
  std::string line;
  while (std::getline(info, line)) {
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "unknown";
}

// The share of one core that a process takes while idle: from its first frame, `settle`
// seconds are let pass, then its CPU time is read over `seconds`.
double IdleShare(const std::vector<std::string>& args, double settle, double seconds, Child& c) {
  double share = -1;
  c = Run(args, "first_frame_clock", [&](pid_t pid) {
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    const double cpu0 = ProcessCpu(pid), at0 = Monotonic();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double cpu1 = ProcessCpu(pid), at1 = Monotonic();
    if (cpu0 >= 0 && cpu1 >= 0) share = (cpu1 - cpu0) / (at1 - at0) * 100;
  });
  return share;
}

bool Failed(const Child& c, const std::vector<std::string>& args) {
  if (c.ok() && c.Figure("first_frame_clock") > 0) return false;
  std::fprintf(stderr, "failed (status %d): %s\n", c.status, Joined(args).c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string game, floor, script;
  int runs = 20, scriptRuns = 3;
  double idleSeconds = 5;
  std::string idleAllocations;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view a = argv[i];
    if (a == "--game") {
      game = argv[i + 1];
    } else if (a == "--floor") {
      floor = argv[i + 1];
    } else if (a == "--script") {
      script = argv[i + 1];
    } else if (a == "--runs") {
      runs = std::max(1, std::atoi(argv[i + 1]));
    } else if (a == "--script-runs") {
      scriptRuns = std::max(1, std::atoi(argv[i + 1]));
    } else if (a == "--idle-seconds") {
      idleSeconds = std::max(1.0, std::atof(argv[i + 1]));
    } else if (a == "--idle-allocations") {
      idleAllocations = argv[i + 1];
    }
  }
  if (game.empty() || floor.empty() || script.empty()) {
    std::fprintf(stderr,
                 "usage: ninefold-desktop-figures --game NINEFOLD --floor SDL_FLOOR --script "
                 "GAME.scn [--idle-allocations PROGRAM] [--runs N] [--script-runs N] "
                 "[--idle-seconds S]\n");
    return 2;
  }
  // No display, no sound card: the software renderer under SDL's offscreen driver. The
  // window surface is left to that driver unless asked otherwise (see the README).
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::printf("# machine: %u cores, %s\n", std::thread::hardware_concurrency(), CpuModel().c_str());
  std::printf("# SDL_VIDEODRIVER=%s SDL_RENDER_DRIVER=%s SDL_AUDIODRIVER=%s",
              getenv("SDL_VIDEODRIVER"), getenv("SDL_RENDER_DRIVER"), getenv("SDL_AUDIODRIVER"));
  if (const char* fb = getenv("SDL_FRAMEBUFFER_ACCELERATION")) {
    std::printf(" SDL_FRAMEBUFFER_ACCELERATION=%s", fb);
  }
  std::printf("\n");

  // Start-up: a first run of each fills the page cache and the game's store; the measured
  // runs then alternate, so that the machine's drift falls on both alike.
  char pattern[] = "/tmp/ninefold-figures-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::string store = pattern;
  const std::vector<std::string> gameArgs = {game, "--stats", "--store", store};
  Child first = Run(gameArgs, "first_frame_clock");
  if (Failed(first, gameArgs)) return 1;
  const std::string w = std::to_string(static_cast<int>(first.Figure("frame_width")));
  const std::string h = std::to_string(static_cast<int>(first.Figure("frame_height")));
  const std::vector<std::string> floorArgs = {floor, "--size", w, h, "--frames", "1"};
  if (Failed(Run(floorArgs), floorArgs)) return 1;
  std::vector<double> gameStart, floorStart, gameMain, gameRss, floorRss;
  for (int i = 0; i < runs; ++i) {
    const Child g = Run(gameArgs, "first_frame_clock");
    const Child f = Run(floorArgs);
    if (Failed(g, gameArgs) || Failed(f, floorArgs)) return 1;
    gameStart.push_back((g.Figure("first_frame_clock") - g.spawnedAt) * 1e3);
    floorStart.push_back((f.Figure("first_frame_clock") - f.spawnedAt) * 1e3);
    gameMain.push_back(g.Figure("main_to_first_frame"));
    gameRss.push_back(static_cast<double>(g.maxRssKiB) / 1024);
    floorRss.push_back(static_cast<double>(f.maxRssKiB) / 1024);
  }
  std::filesystem::remove_all(store);
  std::printf("\n# Start-up, spawn to first presented frame, window %s x %s\n", w.c_str(),
              h.c_str());
  std::printf("# %s   (SIGTERM after its first frame)\n", Joined(gameArgs).c_str());
  Spread("startup_ninefold", gameStart, "ms");
  Spread("startup_ninefold_from_main", gameMain, "ms");
  std::printf("# %s\n", Joined(floorArgs).c_str());
  Spread("startup_floor", floorStart, "ms");
  Figure("startup_ratio", Median(gameStart) / Median(floorStart), "x");
  Figure("startup_max_rss_ninefold", Median(gameRss), "MiB", 1);
  Figure("startup_max_rss_floor", Median(floorRss), "MiB", 1);

  // Frames: the scripted game, every frame drawn and presented as fast as it goes.
  const std::vector<std::string> scriptArgs = {game, "--script", script, "--stats"};
  std::vector<double> cpu, wall, p99, slowest, rss, whole;
  double frames = 0;
  std::string fw, fh;
  for (int i = 0; i < scriptRuns; ++i) {
    const Child g = Run(scriptArgs);
    if (Failed(g, scriptArgs)) return 1;
    frames = g.Figure("frames");
    fw = std::to_string(static_cast<int>(g.Figure("frame_width")));
    fh = std::to_string(static_cast<int>(g.Figure("frame_height")));
    cpu.push_back(g.Figure("cpu_per_frame"));
    wall.push_back(g.Figure("wall_per_frame"));
    p99.push_back(g.Figure("wall_frame_p99"));
    slowest.push_back(g.Figure("wall_frame_max"));
    rss.push_back(static_cast<double>(g.maxRssKiB) / 1024);
    whole.push_back(g.cpuSeconds * 1e3 / frames);
  }
  const std::vector<std::string> emptyArgs = {
      floor, "--size", fw, fh, "--frames", std::to_string(static_cast<long>(frames))};
  std::vector<double> floorCpu, floorWall, floorFrameRss;
  for (int i = 0; i < scriptRuns; ++i) {
    const Child f = Run(emptyArgs);
    if (Failed(f, emptyArgs)) return 1;
    floorCpu.push_back(f.Figure("cpu_per_frame"));
    floorWall.push_back(f.Figure("wall_per_frame"));
    floorFrameRss.push_back(static_cast<double>(f.maxRssKiB) / 1024);
  }
  std::printf("\n# Frames of a scripted game, %.0f frames at %s x %s, uncapped\n", frames,
              fw.c_str(), fh.c_str());
  std::printf("# %s\n", Joined(scriptArgs).c_str());
  Spread("frame_cpu_ninefold", cpu, "ms");
  Spread("frame_wall_ninefold", wall, "ms");
  Figure("frame_wall_p99_ninefold", Median(p99), "ms");
  Figure("frame_wall_max_ninefold", Median(slowest), "ms");
  Figure("frame_cpu_share_of_60hz", Median(cpu) / (1000.0 / 60) * 100, "%", 1);
  // The whole process, start-up and exit included, over the same frames.
  Figure("frame_cpu_ninefold_whole_run", Median(whole), "ms");
  Figure("max_rss_ninefold", Median(rss), "MiB", 1);
  std::printf("# %s\n", Joined(emptyArgs).c_str());
  Spread("frame_cpu_floor", floorCpu, "ms");
  Figure("frame_wall_floor", Median(floorWall), "ms");
  Figure("max_rss_floor", Median(floorFrameRss), "MiB", 1);

  // Idle: the game on the new-game panel of a first start, its window on an X server, where
  // presenting costs what it costs a person's desktop (the offscreen driver presents for
  // nothing); beside sdl-floor --idle, which presents once and then only takes its events.
  const char* display = getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    std::printf(
        "\n# Idle: no X server (DISPLAY), not measured; bench/host/desktop-figures.sh "
        "starts one with xvfb-run\n");
    return 0;
  }
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::printf(
      "\n# Idle, over %.0f s after 2 s to settle, utime + stime from /proc/PID/stat; "
      "DISPLAY=%s SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=%s\n",
      idleSeconds, display, getenv("SDL_RENDER_DRIVER"));
  char idleStore[] = "/tmp/ninefold-idle-XXXXXX";
  if (mkdtemp(idleStore) == nullptr) return 1;
  const std::vector<std::string> idleArgs = {game, "--stats", "--store", idleStore};
  Child g;
  const double gameIdle = IdleShare(idleArgs, 2, idleSeconds, g);
  std::filesystem::remove_all(idleStore);
  const std::vector<std::string> floorIdleArgs = {floor, "--size", w, h, "--idle"};
  Child f;
  const double floorIdle = IdleShare(floorIdleArgs, 2, idleSeconds, f);
  if (Failed(g, idleArgs) || Failed(f, floorIdleArgs)) return 1;
  std::printf("# %s   (the new-game panel; SIGTERM after)\n", Joined(idleArgs).c_str());
  Figure("idle_cpu_ninefold", gameIdle, "% of a core");
  std::printf("#   aim: <= 2 %% of a core; %.0f frame steps, %.0f frames presented\n",
              g.Figure("steps"), g.Figure("frames"));
  std::printf("# %s\n", Joined(floorIdleArgs).c_str());
  Figure("idle_cpu_floor", floorIdle, "% of a core");

  if (!idleAllocations.empty()) {
    std::printf("\n# Heap allocations of the game's loop while idle, in the same window\n# %s\n",
                idleAllocations.c_str());
    std::fflush(stdout);
    const Child a = Run({idleAllocations});
    for (const auto& [name, value] : a.figures) Figure(name.c_str(), value, "allocations");
    if (!a.ok())
      std::fprintf(stderr, "failed (status %d): %s\n", a.status, idleAllocations.c_str());
  }
  return 0;
}

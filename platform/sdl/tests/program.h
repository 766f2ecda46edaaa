// Runs the desktop program on a scenario script; its screenshot is read back as a Shot.
#pragma once

#include <cstdlib>
#include <string>

#include <sys/wait.h>

#include "platform/sdl/tests/shot.h"
#include "platform/sdl/tests/temp_dir.h"

namespace sdltest {

struct Outcome {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs `ninefold --script` on `script` with a fresh store in `dir`, under SDL's dummy drivers
// and the software renderer unless `env` ("NAME=value ...") says otherwise, writing the
// screenshot to `png` when given.
inline Outcome RunNinefold(const TempDir& dir, const std::string& script, const std::string& png,
                           const std::string& flags = "", const std::string& env = "") {
  static int count = 0;
  const std::string name = dir / ("script" + std::to_string(++count));
  WriteFile(name + ".scn", script);
  std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software " +
                    env + " " NINEFOLD " --script " + name + ".scn --store " + name + ".store " +
                    flags;
  if (!png.empty()) cmd += " --screenshot " + png;
  cmd += " > " + name + ".out 2>&1";
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(name + ".out")};
}

}  // namespace sdltest

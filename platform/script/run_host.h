// A scenario host whose runs are base::Run: what the runner reads of a run, written once
// for the headless and the desktop host. Each keeps its own world (store, clock, settings)
// and how a run starts and steps a frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/run_base.h"
#include "platform/script/script_host.h"

namespace script {

class RunHost : public ScriptHost {
 public:
  bool Started() const final { return current() != nullptr; }
  void ReleaseEscape() final { current()->ReleaseEscape(); }
  void Tap(int x, int y) final { current()->Tap(x, y); }
  bool Click(std::string_view handler) final { return current()->Click(View(), handler); }
  void ClickCell(int x, int y) final { current()->ClickCell(View(), x, y); }
  void PressKey(base::Key key) final { current()->KeyDown(key); }
  std::optional<base::CellAt> Cursor() const final { return current()->cursor(); }
  const scene::ButtonDesc* Focus() const final { return current()->focus(); }
  std::optional<base::CellAt> NoRouteCue() const final {
    const std::optional<art::NoRouteCue> cue = current()->keyRings().noRoute;
    if (!cue) return std::nullopt;
    return base::CellAt{cue->x, cue->y};
  }
  World& world() final { return current()->world(); }
  host::SceneLookup& scene() final { return current()->scene(); }
  const model::MessageTrace& Messages(int x, int y) const final {
    return current()->scene().cell(x, y).messages;
  }
  void ClearMessages() final {
    if (current() != nullptr) current()->scene().ClearMessages();
  }
  int Plays(std::string_view sound) const final { return current()->scene().Plays(sound); }
  int Spawned(std::string_view t) const final { return current()->scene().Spawned(t); }
  int LiveEffects() const final { return current()->scene().LiveEffects(); }
  const std::vector<std::string>& Urls() const final { return current()->urls(); }
  bool QuitAsked() const final { return current()->quit(); }
  std::optional<int32_t> FrameCap() const final { return current()->frameCap(); }
  const std::vector<std::string>& Log() const final { return current()->log(); }

 protected:
  // The run going on, or null before `start`.
  virtual base::Run* current() const = 0;
  // The screen the run is shown on, in output pixels, for the pointer's presses.
  virtual art::Viewport View() const = 0;
};

}  // namespace script

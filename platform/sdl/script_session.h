// The scenario runner's view of the desktop host: the real window, store and mixer, with a
// scripted random source and a manual clock so that a script's results never vary. Every
// frame of the script is drawn and presented.
#pragma once

#include <memory>
#include <string>

#include "platform/script/run_host.h"
#include "platform/sdl/file_store.h"
#include "platform/sdl/run.h"
#include "platform/sdl/window.h"

namespace sdl {

class ScriptSession final : public script::RunHost {
 public:
  struct Options {
    std::string storeDir;
    bool openUrls = false;  // false: pages opened are only recorded
    bool realtime = false;  // frames wait out their time, so that sounds play to the end
    int height = 800;       // of the window; its width follows the scripted aspect
  };
  ScriptSession(Window& window, Audio* audio, Options options);

  void PresetInt(std::string_view key, int32_t value) override { store_.Preset(key, value); }
  void PresetString(std::string_view key, std::string_view value) override {
    store_.Preset(key, std::string(value));
  }
  std::string Stored(std::string_view key, bool durable) const override;
  std::vector<std::string> StoredKeys(bool durable) const override;
  int Flushes() const override { return store_.flushes(); }
  script::ScriptedRandom& random() override { return random_; }
  script::ManualClock& clock() override { return clock_; }
  void SetSystemLanguage(std::string code) override { language_ = std::move(code); }
  void SetAspect(float aspect) override { aspect_ = aspect; }
  void SetWidthOrHeight(float w) override { widthOrHeight_ = w; }

  void Start() override;
  void Restart() override;
  void Frame(float dt) override;

  // Draws what the run shows now (or an empty screen before `start`) into the back buffer.
  void Draw();

 private:
  base::Run* current() const override { return run_.get(); }
  art::Viewport View() const override { return window_.View(*run_); }

  Window& window_;
  Audio* audio_;
  Options options_;
  FileStore store_;
  script::ScriptedRandom random_;
  script::ManualClock clock_;
  std::string language_ = "en";
  float aspect_ = 0.5625f;
  float widthOrHeight_ = 0;
  std::unique_ptr<Run> run_;
};

}  // namespace sdl
